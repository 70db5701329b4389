// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// What the X11 window manager says about a window's frame, read from the X
// server itself: Qt caches the frame it last measured and tells no one when
// the window manager changes it. Elsewhere these answer nothing.
#pragma once

#include <QMargins>
#include <QRect>
#include <QWindow>

#include <optional>

namespace x11 {

/// Whether the program runs on X11 (Qt's xcb platform).
bool isPlatform();

/// The frame's extents around the window (_NET_FRAME_EXTENTS), in device
/// pixels; nothing until the window manager has framed the window.
std::optional<QMargins> frameExtents(WId window);

enum class WindowManager {
    None,        // no window manager runs
    Announcing,  // one that sets _NET_FRAME_EXTENTS on the windows it frames
    Silent,      // one that frames windows without saying how
};
WindowManager windowManager();

/// The area windows may take (the root window, within _NET_WORKAREA where
/// the window manager sets one), in device pixels.
std::optional<QRect> workArea();

/// Whether a native event from Qt's xcb platform may have changed the
/// window's frame: its extents, its parent, its mapping or its geometry.
bool concernsFrame(const QByteArray &eventType, const void *message, WId window);

}  // namespace x11
