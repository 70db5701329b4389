// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// Where a window's client area goes so that its outer frame lands on a
// stated rectangle, in whole device pixels.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>

#include <optional>

/// A screen as the window system counts it: the area windows may take, in
/// device pixels, and how Qt maps logical pixels onto it.
struct DeviceScreen {
    QRect available;
    QPoint origin;  // the screen's top-left, the same in logical and device pixels
    qreal scale = 1;
};

/// The client geometry, in logical pixels, that puts the outer frame at
/// `outer` (logical) with frame extents `extents` (device pixels): moved just
/// enough to lie inside the available area and never larger than it. It is
/// chosen so that Qt's rounding to device pixels lands on the frame's own
/// pixels, at any scale factor. Nothing when the extents make no sense for a
/// window of that size (negative, or as large as the frame).
std::optional<QRect> clientGeometryFor(QRect outer, QMargins extents, const DeviceScreen &screen);
