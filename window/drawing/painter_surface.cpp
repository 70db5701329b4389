// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
#include "window/drawing/painter_surface.h"

PainterSurface::PainterSurface(QPaintDevice &device)
    : painter_(&device)
    , pen_(Qt::black, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)
{
    // QPainter keeps its own copy of the pen, so a change to pen_ shows only once it is set again,
    // as both setters do.
    painter_.setPen(pen_);
}

void PainterSurface::fillRect(const QRect &area)
{
    painter_.fillRect(area, brush_);
}

void PainterSurface::setPenWidth(int width)
{
    pen_.setWidth(width);
    painter_.setPen(pen_);
}

void PainterSurface::setPenColor(const QColor &color)
{
    pen_.setColor(color);
    painter_.setPen(pen_);
}

void PainterSurface::moveTo(QPoint point)
{
    position_ = point;
}

void PainterSurface::lineTo(QPoint point)
{
    painter_.drawLine(position_, point);
    // The end becomes the next start, so successive calls draw a connected line; before any moveTo
    // the start is (0, 0).
    position_ = point;
}
