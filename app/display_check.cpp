#include "app/display_check.h"

#include "app/command_line.h"
#include "app/translations.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QStringList>

#include <cstdlib>
#include <cstring>
#include <vector>

#if defined(Q_OS_LINUX) && !defined(Q_OS_ANDROID)
#define TELMARO_CHECKS_DISPLAYS 1
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>
#endif

namespace {

DisplayProblem noDisplay(const QString &why)
{
    return {1, inUserLanguage(QT_TRANSLATE_NOOP("CommandLine", "no display could be opened: %1")).arg(why)};
}

#ifdef TELMARO_CHECKS_DISPLAYS

// Nothing names a display to open.
DisplayProblem noDisplayNamed()
{
    return noDisplay(inUserLanguage(QT_TRANSLATE_NOOP("CommandLine", "set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland)")));
}

QString environment(const char *name)
{
    return QString::fromLocal8Bit(qgetenv(name));
}

// The window systems Qt would try, in its order: what the user named, else
// Wayland and X11 where the environment names their displays.
QStringList candidates(const WindowSystemChoice &choice)
{
    if (!choice.platform.isEmpty())
        return {choice.platform};
    if (const QString named = environment("QT_QPA_PLATFORM"); !named.isEmpty())
        return named.split(u';', Qt::SkipEmptyParts);
    QStringList tried;
    if (!environment("WAYLAND_DISPLAY").isEmpty() || environment("XDG_SESSION_TYPE") == QLatin1String("wayland"))
        tried << QStringLiteral("wayland");
    if (!environment("DISPLAY").isEmpty())
        tried << QStringLiteral("xcb");
    return tried;
}

// The names of the window systems whose plugins are installed, read from
// the plugins' descriptions without loading them.
QStringList installedPlatforms(const QString &pluginPath)
{
    QStringList folders;
    if (!pluginPath.isEmpty())
        folders << pluginPath;
    if (const QString fromEnvironment = environment("QT_QPA_PLATFORM_PLUGIN_PATH"); !fromEnvironment.isEmpty())
        folders << fromEnvironment.split(u':', Qt::SkipEmptyParts);
    for (const QString &path : QCoreApplication::libraryPaths())
        folders << path + QStringLiteral("/platforms");
    QStringList names;
    for (const QString &folder : folders) {
        const QDir dir(folder);
        for (const QString &file : dir.entryList(QDir::Files)) {
            const QJsonObject about = QPluginLoader(dir.filePath(file)).metaData();
            for (const QJsonValue key : about.value(QLatin1String("MetaData")).toObject().value(QLatin1String("Keys")).toArray())
                if (!names.contains(key.toString(), Qt::CaseInsensitive))
                    names << key.toString().toLower();
        }
    }
    names.sort();
    return names;
}

bool x11Answers(const QString &display)
{
    xcb_connection_t *connection = xcb_connect(display.toLocal8Bit().constData(), nullptr);
    const bool answered = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answered;
}

// A Wayland display is a socket in the runtime folder (or at a full path);
// a compositor listens there.
bool waylandAnswers(const QString &display)
{
    const QString runtime = environment("XDG_RUNTIME_DIR");
    if (!display.startsWith(u'/') && runtime.isEmpty())
        return false;
    const QByteArray path = (display.startsWith(u'/') ? display : runtime + u'/' + display).toLocal8Bit();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(path.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    const bool answered = ::connect(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    close(socket);
    return answered;
}

// Why the window system cannot be used, or nothing if it can (or cannot be
// told from here: Qt will say).
std::optional<DisplayProblem> problemWith(const QString &platform, const WindowSystemChoice &choice,
                                          const QStringList &installed)
{
    const QString name = platform.section(u':', 0, 0).toLower();  // arguments follow a colon
    if (!installed.contains(name))
        return DisplayProblem{2, inUserLanguage(QT_TRANSLATE_NOOP("CommandLine", "no window system '%1' here; there are: %2"))
                                     .arg(name, installed.join(QLatin1String(", ")))};
    if (name == QLatin1String("xcb")) {
        const QString display = choice.x11Display.isEmpty() ? environment("DISPLAY") : choice.x11Display;
        if (display.isEmpty())
            return noDisplayNamed();
        if (!x11Answers(display))
            return noDisplay(inUserLanguage(QT_TRANSLATE_NOOP("CommandLine", "the X11 display '%1' did not answer")).arg(display));
    } else if (name.startsWith(QLatin1String("wayland")) && environment("WAYLAND_SOCKET").isEmpty()) {
        // (A compositor that starts the program may hand it a connected
        // socket instead, in WAYLAND_SOCKET: that one needs no check.)
        QString display = environment("WAYLAND_DISPLAY");
        if (display.isEmpty())
            display = QStringLiteral("wayland-0");  // where Wayland clients look by default
        if (!waylandAnswers(display))
            return noDisplay(inUserLanguage(QT_TRANSLATE_NOOP("CommandLine", "the Wayland display '%1' did not answer")).arg(display));
    }
    return std::nullopt;
}

#endif

// While the window system starts: its messages are held back, to be passed
// on once it is up, or replaced by one line if it never comes up.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage> heldMessages;

void onStartMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        heldMessages.push_back({type, context.category, message});
        return;
    }
    complain(noDisplay(inUserLanguage(QT_TRANSLATE_NOOP("CommandLine", "the window system's plugin could not be started"))).message);
    std::fflush(stderr);
    std::_Exit(1);
}

}  // namespace

std::optional<DisplayProblem> displayProblem(const WindowSystemChoice &choice)
{
#ifdef TELMARO_CHECKS_DISPLAYS
    const QStringList tried = candidates(choice);
    if (tried.isEmpty())
        return noDisplayNamed();
    const QStringList installed = installedPlatforms(choice.pluginPath);
    std::optional<DisplayProblem> first;
    for (const QString &platform : tried) {
        std::optional<DisplayProblem> problem = problemWith(platform, choice, installed);
        if (!problem)
            return std::nullopt;
        if (!first)
            first = std::move(problem);
    }
    return first;
#else
    Q_UNUSED(choice);
    return std::nullopt;
#endif
}

void guardDisplayOpening()
{
    previousHandler = qInstallMessageHandler(onStartMessage);
}

void displayOpened()
{
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage &held : heldMessages) {
        const QMessageLogContext context(nullptr, 0, nullptr, held.category.isEmpty() ? nullptr : held.category.constData());
        if (previousHandler)
            previousHandler(held.type, context, held.text);
        else
            qt_message_output(held.type, context, held.text);
    }
    heldMessages.clear();
}
