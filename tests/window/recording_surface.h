// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// A drawing surface that writes down what is asked of it, one line a call.
#pragma once

#include "window/drawing/drawing_surface.h"

#include <QString>
#include <QStringList>

// Calls are kept in order and repeats are not merged, so a comparison of the list checks the
// sequence as well as the content.
class RecordingSurface final : public DrawingSurface {
public:
    QStringList calls;

    void fillRect(const QRect &r) override
    {
        // A 10 by 5 rectangle at the origin becomes "fill 0,0 10x5".
        calls << QStringLiteral("fill %1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }
    void setPenWidth(int width) override { calls << QStringLiteral("width %1").arg(width); }
    void setPenColor(const QColor &c) override
    {
        // Alpha is left out, so colours differing only in it record alike.
        calls << QStringLiteral("color %1,%2,%3").arg(c.red()).arg(c.green()).arg(c.blue());
    }
    void moveTo(QPoint p) override { calls << QStringLiteral("move %1,%2").arg(p.x()).arg(p.y()); }
    void lineTo(QPoint p) override { calls << QStringLiteral("line %1,%2").arg(p.x()).arg(p.y()); }
};
