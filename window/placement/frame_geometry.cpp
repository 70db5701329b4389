// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
#include "window/placement/frame_geometry.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

// Qt's own mapping of a top-level window's geometry to device pixels: each
// coordinate and each length scaled and rounded on its own.
int devicePosition(int logical, int origin, qreal scale)
{
    return origin + qRound((logical - origin) * scale);
}

int deviceLengthOf(int logical, qreal scale)
{
    return qRound(logical * scale);
}

// One axis of the client area, in logical pixels.
struct Span {
    int start;
    int length;
};

// The client's span along one axis: its frame is to start at `frameStart`
// and be `frameLength` long (device pixels), with `before` and `after`
// pixels of frame around the client, inside [lowest, highest]. Rounding
// makes the mapping skip device pixels at fractional scales: the length is
// the longest whose image is not longer, and the start the one whose image
// comes nearest while the frame stays inside, a step shorter where none does.
Span clientSpan(int frameStart, int frameLength, int before, int after, int lowest, int highest, int origin, qreal scale)
{
    const int deviceStart = frameStart + before;
    const int deviceLength = frameLength - before - after;
    int length = qRound(deviceLength / scale) + 1;
    while (length > 1 && deviceLengthOf(length, scale) > deviceLength)
        --length;
    const int guess = origin + qRound((deviceStart - origin) / scale);
    for (;; --length) {
        const int imageLength = deviceLengthOf(length, scale);
        std::optional<int> best;
        for (int start = guess - 2; start <= guess + 2; ++start) {
            const int image = devicePosition(start, origin, scale);
            const bool inside = image - before >= lowest && image + imageLength + after <= highest + 1;
            if (inside && (!best || std::abs(image - deviceStart) < std::abs(devicePosition(*best, origin, scale) - deviceStart)))
                best = start;
        }
        if (best || length <= 1)
            return {best.value_or(guess), length};
    }
}

}  // namespace

std::optional<QRect> clientGeometryFor(QRect outer, QMargins extents, const DeviceScreen &screen)
{
    const qreal scale = screen.scale;
    const QRect &available = screen.available;

    // The frame in device pixels, as large as the screen allows, moved just
    // enough to lie inside the available area.
    QRect frame(devicePosition(outer.x(), screen.origin.x(), scale), devicePosition(outer.y(), screen.origin.y(), scale),
                std::min(deviceLengthOf(outer.width(), scale), available.width()),
                std::min(deviceLengthOf(outer.height(), scale), available.height()));
    frame.moveRight(std::min(frame.right(), available.right()));
    frame.moveBottom(std::min(frame.bottom(), available.bottom()));
    frame.moveLeft(std::max(frame.left(), available.left()));
    frame.moveTop(std::max(frame.top(), available.top()));

    const bool sensible = extents.left() >= 0 && extents.top() >= 0 && extents.right() >= 0 && extents.bottom() >= 0
                          && extents.left() + extents.right() < frame.width()
                          && extents.top() + extents.bottom() < frame.height();
    if (!sensible)
        return std::nullopt;
    const Span x = clientSpan(frame.x(), frame.width(), extents.left(), extents.right(), available.left(), available.right(),
                              screen.origin.x(), scale);
    const Span y = clientSpan(frame.y(), frame.height(), extents.top(), extents.bottom(), available.top(), available.bottom(),
                              screen.origin.y(), scale);
    return QRect(x.start, y.start, x.length, y.length);
}
