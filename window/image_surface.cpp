/*
 * Paints onto a QImage, which must outlive the surface because the painter is opened on it at
 * construction.
 */
#include "image_surface.h"

ImageSurface::ImageSurface(QImage &image)
    : painter_(&image)
    , pen_(Qt::black, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)
{
    painter_.setPen(pen_);
}

void ImageSurface::fillRect(const QRect &area)
{
    painter_.fillRect(area, brush_);
}

void ImageSurface::setPenWidth(int width)
{
    pen_.setWidth(width);
    painter_.setPen(pen_);
}

void ImageSurface::setPenColor(const QColor &color)
{
    // Only the colour changes here; the width set earlier carries over to later lines.
    pen_.setColor(color);
    painter_.setPen(pen_);
}

void ImageSurface::moveTo(QPoint point)
{
    position_ = point;
}

void ImageSurface::lineTo(QPoint point)
{
    painter_.drawLine(position_, point);
    position_ = point;
}
