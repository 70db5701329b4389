// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// Platforms without X11: the frame is whatever Qt reports.
#include "window/placement/x11_frame.h"

namespace x11 {

bool isPlatform()
{
    return false;
}

std::optional<QMargins> frameExtents(WId)
{
    return std::nullopt;
}

WindowManager windowManager()
{
    return WindowManager::None;
}

std::optional<QRect> workArea()
{
    return std::nullopt;
}

bool concernsFrame(const QByteArray &, const void *, WId)
{
    return false;
}

}  // namespace x11
