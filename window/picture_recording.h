// A drawing surface that keeps what it is asked to draw, to draw it again.
#pragma once

#include "drawing_surface.h"

#include <vector>

/// The retained picture of the window: the drawing operations of the last
/// recalculation, replayed onto the window's painter on every repaint, so the
/// picture survives covering and resizing and is drawn at the screen's own
/// resolution.
class PictureRecording final : public DrawingSurface {
public:
    void fillRect(const QRect &area) override;
    void setPenWidth(int width) override;
    void setPenColor(const QColor &color) override;
    void moveTo(QPoint point) override;
    void lineTo(QPoint point) override;

    /// Performs the recorded operations on the surface, in their order.
    void replay(DrawingSurface &surface) const;
    bool isEmpty() const { return operations_.empty(); }
    void clear() { operations_.clear(); }

private:
    struct Operation {
        enum Kind { FillRect, SetPenWidth, SetPenColor, MoveTo, LineTo } kind;
        QRect area;
        int width = 0;
        QColor color;
        QPoint point;
    };
    std::vector<Operation> operations_;
};
