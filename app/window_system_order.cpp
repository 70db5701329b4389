// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
#include "app/window_system_order.h"

namespace {

// An unset variable and one set to nothing both come back as an empty string, so the isEmpty()
// tests below treat them alike.
QString environment(const char *name)
{
    return QString::fromLocal8Bit(qgetenv(name));
}

}  // namespace

WindowSystemSetting WindowSystemSetting::read(const WindowSystemChoice &choice)
{
    // Filled by position: the order must match the struct's fields, and since all but the first
    // are strings, a swap would still compile.
    return {choice,
            environment("QT_QPA_PLATFORM"),
            environment("QT_QPA_PLATFORM_PLUGIN_PATH"),
            environment("DISPLAY"),
            environment("WAYLAND_DISPLAY"),
            environment("WAYLAND_SOCKET"),
            environment("XDG_RUNTIME_DIR"),
            environment("XDG_SESSION_TYPE")};
}

QStringList windowSystemsTried(const WindowSystemSetting &setting)
{
    // The first non-empty source wins outright, with nothing appended: "wayland;xcb" gives those
    // two, and ";" alone gives an empty list.
    if (!setting.choice.platform.isEmpty())
        return setting.choice.platform.split(u';', Qt::SkipEmptyParts);
    if (!setting.qpaPlatform.isEmpty())
        return setting.qpaPlatform.split(u';', Qt::SkipEmptyParts);
    QStringList tried;
    // Either sign is enough, and Wayland goes in ahead of xcb because the list's order is the
    // order of trial.
    if (!setting.waylandDisplay.isEmpty() || setting.sessionType == QLatin1String("wayland"))
        tried << QStringLiteral("wayland");
    tried << QStringLiteral("xcb");
    return tried;
}

QString windowSystemName(const QString &platform)
{
    // "XCB:arg" gives "xcb"; without a colon the whole text is kept, in lower case.
    return platform.section(u':', 0, 0).toLower();
}

QString x11DisplayOf(const WindowSystemSetting &setting)
{
    return setting.choice.x11Display.isEmpty() ? setting.x11Display : setting.choice.x11Display;
}

QString waylandDisplayOf(const WindowSystemSetting &setting)
{
    return setting.waylandDisplay.isEmpty() ? QStringLiteral("wayland-0") : setting.waylandDisplay;
}
