// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
#include "app/display_reachable.h"

#if defined(Q_OS_LINUX) && !defined(Q_OS_ANDROID)

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>

#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

// Shared by the check made from the environment alone and the one that connects, so both tell of
// an unreachable Wayland display in the same words and with status 1.
DisplayProblem waylandSilent(const WindowSystemSetting &setting)
{
    return noDisplay(inUserLanguage(QT_TRANSLATE_NOOP("CommandLine", "the Wayland display '%1' did not answer"))
                         .arg(waylandDisplayOf(setting)));
}

bool x11Answers(const QString &display)
{
    xcb_connection_t *connection = xcb_connect(display.toLocal8Bit().constData(), nullptr);
    // xcb_connect returns a connection object even when it fails, so failure shows only in its
    // error state, and the object is released either way.
    const bool answered = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answered;
}

// A Wayland display is a socket in the runtime folder (or at a full path);
// a compositor listens there.
bool waylandAnswers(const QString &display, const QString &runtimeFolder)
{
    // Display "wayland-0" in folder "/run/user/1000" gives "/run/user/1000/wayland-0"; "/tmp/w" is
    // taken as it stands.
    const QByteArray path = (display.startsWith(u'/') ? display : runtimeFolder + u'/' + display).toLocal8Bit();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Counted in encoded bytes, and one is left for the closing zero that address{} already put
    // there: where sun_path has 108 bytes, a path of 107 passes and one of 108 counts as not
    // answering.
    if (size_t(path.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    // A socket file alone is not enough: one left behind with nobody listening refuses the
    // connection.
    const bool answered = ::connect(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    close(socket);
    return answered;
}

}  // namespace

std::optional<DisplayProblem> unreachableBeforeConnecting(const QString &name, const WindowSystemSetting &setting)
{
    if (name == QLatin1String("xcb") && x11DisplayOf(setting).isEmpty())
        return noDisplay(inUserLanguage(QT_TRANSLATE_NOOP("CommandLine", "set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland)")));
    // A folder is needed only to complete a relative display name, so a socket handed over or a
    // full path passes here without one.
    if (name.startsWith(QLatin1String("wayland")) && setting.waylandSocket.isEmpty() && setting.runtimeFolder.isEmpty() &&
        !waylandDisplayOf(setting).startsWith(u'/'))
        return waylandSilent(setting);
    return std::nullopt;
}

QStringList installedWindowSystems(const WindowSystemSetting &setting)
{
    QStringList folders;
    if (!setting.choice.pluginPath.isEmpty())
        folders << setting.choice.pluginPath;
    // An empty part, as in "/a::/b", would otherwise become a QDir on the current folder.
    folders << setting.qpaPluginPath.split(u':', Qt::SkipEmptyParts);
    // Library paths hold one subfolder for each kind of plugin, while the two settings above name
    // the plugins' folder itself.
    for (const QString &path : QCoreApplication::libraryPaths())
        folders << path + QStringLiteral("/platforms");
    QStringList names;
    for (const QString &folder : folders) {
        const QDir dir(folder);
        for (const QString &file : dir.entryList(QDir::Files)) {
            // A file that is no plugin has no metadata, hence no keys, and adds nothing.
            const QJsonObject about = QPluginLoader(dir.filePath(file)).metaData();
            for (const QJsonValue key : about.value(QLatin1String("MetaData")).toObject().value(QLatin1String("Keys")).toArray())
                if (!names.contains(key.toString(), Qt::CaseInsensitive))
                    names << key.toString().toLower();
        }
    }
    names.sort();
    return names;
}

std::optional<DisplayProblem> whyItFailed(const QString &platform, const WindowSystemSetting &setting,
                                          const QStringList &installed)
{
    const QString name = windowSystemName(platform);
    if (!installed.contains(name))
        return DisplayProblem{2, inUserLanguage(QT_TRANSLATE_NOOP("CommandLine", "no window system '%1' here; there are: %2"))
                                     .arg(name, installed.join(QLatin1String(", ")))};
    // Asked again because the check before the start passes as soon as one of the window systems
    // tried has no problem. It also means that the connections below have a display name, or a
    // path, to work with.
    if (std::optional<DisplayProblem> problem = unreachableBeforeConnecting(name, setting))
        return problem;
    if (name == QLatin1String("xcb")) {
        if (!x11Answers(x11DisplayOf(setting)))
            return noDisplay(inUserLanguage(QT_TRANSLATE_NOOP("CommandLine", "the X11 display '%1' did not answer")).arg(x11DisplayOf(setting)));
    } else if (name.startsWith(QLatin1String("wayland"))) {
        // A compositor that starts the program may hand it a connected
        // socket instead, in WAYLAND_SOCKET, which is then all there is.
        if (!setting.waylandSocket.isEmpty())
            return noDisplay(inUserLanguage(QT_TRANSLATE_NOOP("CommandLine", "the Wayland connection in WAYLAND_SOCKET ('%1') did not answer"))
                                 .arg(setting.waylandSocket));
        if (!waylandAnswers(waylandDisplayOf(setting), setting.runtimeFolder))
            return waylandSilent(setting);
    }
    // Another window system, or a display that does answer: whyNoStart() then falls back on its
    // general line.
    return std::nullopt;
}

#else

std::optional<DisplayProblem> unreachableBeforeConnecting(const QString &, const WindowSystemSetting &)
{
    return std::nullopt;
}

QStringList installedWindowSystems(const WindowSystemSetting &)
{
    return {};
}

// With no reason from here, whyNoStart() names only the window systems that were tried.
std::optional<DisplayProblem> whyItFailed(const QString &, const WindowSystemSetting &, const QStringList &)
{
    return std::nullopt;
}

#endif
