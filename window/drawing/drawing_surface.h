// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// What drawing the arm needs of a surface, and nothing more.
#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>

class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;

    /// Fills the rectangle with the surface's brush (solid white).
    virtual void fillRect(const QRect &area) = 0;
    virtual void setPenWidth(int width) = 0;
    virtual void setPenColor(const QColor &color) = 0;
    /// Sets the current position without drawing.
    virtual void moveTo(QPoint point) = 0;
    /// Draws a solid line with the current pen from the current position to
    /// the point, which becomes the current position.
    virtual void lineTo(QPoint point) = 0;
};
