// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// Whether a window system can reach its display, asked without Qt: from
// the environment alone, or by connecting as its plugin would. Only where
// the displays are X11's and Wayland's (Linux); elsewhere nothing is known
// here and Qt's own start tells.
#pragma once

#include "app/display_problem.h"
#include "app/window_system_order.h"

#include <QString>
#include <QStringList>

#include <optional>

/// What rules the window system name out with no connection made: nothing
/// names an X display; a Wayland display in a runtime folder that is not
/// set (where libwayland would say so on the standard error itself).
std::optional<DisplayProblem> unreachableBeforeConnecting(const QString &name, const WindowSystemSetting &setting);

/// The names of the window systems whose plugins Qt finds, where it looks
/// for them once the application object exists (-platformpluginpath,
/// QT_QPA_PLATFORM_PLUGIN_PATH, then the library paths: the program's own
/// folder among them), read from the plugins' descriptions without loading
/// them.
QStringList installedWindowSystems(const WindowSystemSetting &setting);

/// Why platform, which failed to start, could not be used: not installed
/// among installed, or its display not there or not answering; nothing
/// where that cannot be told from here.
std::optional<DisplayProblem> whyItFailed(const QString &platform, const WindowSystemSetting &setting,
                                          const QStringList &installed);
