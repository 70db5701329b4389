// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// Which window systems Qt would try, in its order, and the displays they
// would use, as the command line and the environment name them before Qt
// starts (libwayland takes WAYLAND_SOCKET out of the environment as it
// reads it).
#pragma once

#include "app/command_line.h"

#include <QString>
#include <QStringList>

struct WindowSystemSetting {
    WindowSystemChoice choice;
    QString qpaPlatform;
    QString qpaPluginPath;
    QString x11Display;
    QString waylandDisplay;
    QString waylandSocket;
    QString runtimeFolder;
    QString sessionType;

    /// The choice, with the environment as it is now.
    static WindowSystemSetting read(const WindowSystemChoice &choice);
};

/// The window systems Qt tries, in its order (Qt 6.4 to 6.8): what the
/// user named (-platform, else QT_QPA_PLATFORM; either a list, split at ';'
/// as Qt splits it), else Wayland where the environment names it, then
/// X11, Qt's own default, whether DISPLAY is set or not (-display may name
/// the display).
QStringList windowSystemsTried(const WindowSystemSetting &setting);

/// A window system's name without its arguments, which follow a colon.
QString windowSystemName(const QString &platform);

/// The X display X11 would open: -display's, else DISPLAY.
QString x11DisplayOf(const WindowSystemSetting &setting);

/// The Wayland display Wayland would open: WAYLAND_DISPLAY, else where
/// Wayland clients look by default.
QString waylandDisplayOf(const WindowSystemSetting &setting);
