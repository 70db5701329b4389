/*
 * Turns each drawing call into a tagged entry on one list, which replay() later walks onto another
 * surface. Pen changes and moves are entries too, so each line is redrawn from the same point and
 * with the same pen as when it was recorded.
 */
#include "picture_recording.h"

void PictureRecording::fillRect(const QRect &area)
{
    operations_.push_back({Operation::FillRect, area, 0, {}, {}});
}

void PictureRecording::setPenWidth(int width)
{
    operations_.push_back({Operation::SetPenWidth, {}, width, {}, {}});
}

void PictureRecording::setPenColor(const QColor &color)
{
    operations_.push_back({Operation::SetPenColor, {}, 0, color, {}});
}

void PictureRecording::moveTo(QPoint point)
{
    operations_.push_back({Operation::MoveTo, {}, 0, {}, point});
}

void PictureRecording::lineTo(QPoint point)
{
    operations_.push_back({Operation::LineTo, {}, 0, {}, point});
}

void PictureRecording::replay(DrawingSurface &surface) const
{
    // Replaying only reads the list, so one recording can serve many repaints.
    for (const Operation &op : operations_) {
        switch (op.kind) {
        case Operation::FillRect: surface.fillRect(op.area); break;
        case Operation::SetPenWidth: surface.setPenWidth(op.width); break;
        case Operation::SetPenColor: surface.setPenColor(op.color); break;
        case Operation::MoveTo: surface.moveTo(op.point); break;
        case Operation::LineTo: surface.lineTo(op.point); break;
        }
    }
}
