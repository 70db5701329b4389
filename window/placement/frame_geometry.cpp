#include "window/placement/frame_geometry.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

namespace {

// Qt's own mapping of a top-level window's geometry to device pixels: each
// coordinate and each length scaled and rounded on its own.
int devicePosition(int logical, int origin, qreal scale)
{
    return origin + qRound((logical - origin) * scale);
}

int deviceLength(int logical, qreal scale)
{
    return qRound(logical * scale);
}

// The logical value whose device image comes nearest `target` among those
// that `fits` accepts (any, if none does). Rounding makes the mapping skip
// device pixels at fractional scales, so the neighbours are tried too.
template <typename Map, typename Fits>
int nearestLogical(int target, int guess, Map toDevice, Fits fits)
{
    int best = guess;
    int bestScore = -1;
    for (int candidate = guess - 2; candidate <= guess + 2; ++candidate) {
        const int device = toDevice(candidate);
        const int score = std::abs(device - target) + (fits(device) ? 0 : 1 << 20);
        if (bestScore < 0 || score < bestScore) {
            best = candidate;
            bestScore = score;
        }
    }
    return best;
}

}  // namespace

std::optional<QRect> clientGeometryFor(QRect outer, QMargins extents, const DeviceScreen &screen)
{
    const qreal scale = screen.scale;
    const QRect &available = screen.available;
    const int originX = screen.origin.x();
    const int originY = screen.origin.y();

    // The frame in device pixels, as large as the screen allows, moved just
    // enough to lie inside the available area.
    QRect frame(devicePosition(outer.x(), originX, scale), devicePosition(outer.y(), originY, scale),
                std::min(deviceLength(outer.width(), scale), available.width()),
                std::min(deviceLength(outer.height(), scale), available.height()));
    frame.moveRight(std::min(frame.right(), available.right()));
    frame.moveBottom(std::min(frame.bottom(), available.bottom()));
    frame.moveLeft(std::max(frame.left(), available.left()));
    frame.moveTop(std::max(frame.top(), available.top()));

    const bool sensible = extents.left() >= 0 && extents.top() >= 0 && extents.right() >= 0 && extents.bottom() >= 0
                          && extents.left() + extents.right() < frame.width()
                          && extents.top() + extents.bottom() < frame.height();
    if (!sensible)
        return std::nullopt;
    const QRect client = frame.marginsRemoved(extents);

    // Lengths never above the client's; positions keep the frame inside.
    const auto length = [scale](int device) {
        return nearestLogical(device, qRound(device / scale), [scale](int l) { return deviceLength(l, scale); },
                              [device](int d) { return d <= device; });
    };
    const int width = length(client.width());
    const int height = length(client.height());
    const int deviceWidth = deviceLength(width, scale);
    const int deviceHeight = deviceLength(height, scale);
    const int x = nearestLogical(
        client.x(), originX + qRound((client.x() - originX) / scale),
        [&](int l) { return devicePosition(l, originX, scale); },
        [&](int d) { return d - extents.left() >= available.left() && d + deviceWidth + extents.right() <= available.right() + 1; });
    const int y = nearestLogical(
        client.y(), originY + qRound((client.y() - originY) / scale),
        [&](int l) { return devicePosition(l, originY, scale); },
        [&](int d) { return d - extents.top() >= available.top() && d + deviceHeight + extents.bottom() <= available.bottom() + 1; });
    return QRect(x, y, width, height);
}
