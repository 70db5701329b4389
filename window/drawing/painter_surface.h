// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// A drawing surface that paints with a QPainter: onto an image, the window,
// or any other paint device.
#pragma once

#include "window/drawing/drawing_surface.h"

#include <QBrush>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

/// Paints onto the device for as long as it lives. Lines are drawn without
/// antialiasing, with round caps and joins, and are not clipped.
class PainterSurface final : public DrawingSurface {
public:
    explicit PainterSurface(QPaintDevice &device);

    void fillRect(const QRect &area) override;
    void setPenWidth(int width) override;
    void setPenColor(const QColor &color) override;
    void moveTo(QPoint point) override;
    void lineTo(QPoint point) override;

private:
    QPainter painter_;
    QPen pen_;
    const QBrush brush_{Qt::white};
    QPoint position_;
};
