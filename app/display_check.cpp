#include "app/display_check.h"

#include "app/messages.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QScreen>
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

QString environment(const char *name)
{
    return QString::fromLocal8Bit(qgetenv(name));
}

// What the window system is to be chosen by, as it was before Qt started
// (libwayland takes WAYLAND_SOCKET out of the environment as it reads it).
struct Setting {
    WindowSystemChoice choice;
    QString qpaPlatform = environment("QT_QPA_PLATFORM");
    QString qpaPluginPath = environment("QT_QPA_PLATFORM_PLUGIN_PATH");
    QString x11Display = environment("DISPLAY");
    QString waylandDisplay = environment("WAYLAND_DISPLAY");
    QString waylandSocket = environment("WAYLAND_SOCKET");
    QString runtimeFolder = environment("XDG_RUNTIME_DIR");
    QString sessionType = environment("XDG_SESSION_TYPE");
};

// The window systems Qt tries, in its order (Qt 6.4 to 6.8): what the user
// named (-platform, else QT_QPA_PLATFORM; either a list, split at ';' as
// Qt splits it), else Wayland where the environment names it, then X11,
// Qt's own default, whether DISPLAY is set or not (-display may name the
// display).
QStringList candidates(const Setting &setting)
{
    if (!setting.choice.platform.isEmpty())
        return setting.choice.platform.split(u';', Qt::SkipEmptyParts);
    if (!setting.qpaPlatform.isEmpty())
        return setting.qpaPlatform.split(u';', Qt::SkipEmptyParts);
    QStringList tried;
    if (!setting.waylandDisplay.isEmpty() || setting.sessionType == QLatin1String("wayland"))
        tried << QStringLiteral("wayland");
    tried << QStringLiteral("xcb");
    return tried;
}

// A window system's name without its arguments, which follow a colon.
QString nameOf(const QString &platform)
{
    return platform.section(u':', 0, 0).toLower();
}

#ifdef TELMARO_CHECKS_DISPLAYS

DisplayProblem noDisplayNamed()
{
    return noDisplay(inUserLanguage(QT_TRANSLATE_NOOP("CommandLine", "set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland)")));
}

QString x11DisplayOf(const Setting &setting)
{
    return setting.choice.x11Display.isEmpty() ? setting.x11Display : setting.choice.x11Display;
}

QString waylandDisplayOf(const Setting &setting)
{
    // Where Wayland clients look by default.
    return setting.waylandDisplay.isEmpty() ? QStringLiteral("wayland-0") : setting.waylandDisplay;
}

// What rules a window system out with no connection made: nothing names an
// X display; a Wayland display in a runtime folder that is not set (where
// libwayland would say so on the standard error itself).
std::optional<DisplayProblem> hopeless(const QString &name, const Setting &setting)
{
    if (name == QLatin1String("xcb") && x11DisplayOf(setting).isEmpty())
        return noDisplayNamed();
    if (name.startsWith(QLatin1String("wayland")) && setting.waylandSocket.isEmpty() && setting.runtimeFolder.isEmpty() &&
        !waylandDisplayOf(setting).startsWith(u'/'))
        return noDisplay(inUserLanguage(QT_TRANSLATE_NOOP("CommandLine", "the Wayland display '%1' did not answer"))
                             .arg(waylandDisplayOf(setting)));
    return std::nullopt;
}

// The names of the window systems whose plugins Qt finds, where it looks
// for them once the application object exists (the program's own folder
// among them), read from the plugins' descriptions without loading them.
QStringList installedPlatforms(const Setting &setting)
{
    QStringList folders;
    if (!setting.choice.pluginPath.isEmpty())
        folders << setting.choice.pluginPath;
    folders << setting.qpaPluginPath.split(u':', Qt::SkipEmptyParts);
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
bool waylandAnswers(const QString &display, const QString &runtimeFolder)
{
    const QByteArray path = (display.startsWith(u'/') ? display : runtimeFolder + u'/' + display).toLocal8Bit();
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

// Why a window system that failed to start could not be used, or nothing
// where that cannot be told from here.
std::optional<DisplayProblem> problemWith(const QString &platform, const Setting &setting, const QStringList &installed)
{
    const QString name = nameOf(platform);
    if (!installed.contains(name))
        return DisplayProblem{2, inUserLanguage(QT_TRANSLATE_NOOP("CommandLine", "no window system '%1' here; there are: %2"))
                                     .arg(name, installed.join(QLatin1String(", ")))};
    if (std::optional<DisplayProblem> problem = hopeless(name, setting))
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
            return noDisplay(inUserLanguage(QT_TRANSLATE_NOOP("CommandLine", "the Wayland display '%1' did not answer"))
                                 .arg(waylandDisplayOf(setting)));
    }
    return std::nullopt;
}

#endif

// The first problem among the window systems tried, where each has one.
template <typename Check>
std::optional<DisplayProblem> firstProblem(const QStringList &tried, Check check)
{
    std::optional<DisplayProblem> first;
    for (const QString &platform : tried) {
        std::optional<DisplayProblem> problem = check(platform);
        if (!problem)
            return std::nullopt;
        if (!first)
            first = std::move(problem);
    }
    return first;
}

// While the window system starts: its messages are held back, to be passed
// on once it is up, or replaced by one line if it never comes up.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage> heldMessages;
std::optional<Setting> startSetting;

// Read once, before Qt starts, for both the checks and the guard.
const Setting &settingAtStart(const WindowSystemChoice &choice)
{
    if (!startSetting)
        startSetting.emplace(Setting{choice});
    return *startSetting;
}

DisplayProblem whyNoStart()
{
    const QStringList tried = candidates(*startSetting);
#ifdef TELMARO_CHECKS_DISPLAYS
    const QStringList installed = installedPlatforms(*startSetting);
    if (std::optional<DisplayProblem> problem = firstProblem(tried, [&](const QString &platform) {
            return problemWith(platform, *startSetting, installed);
        }))
        return *problem;
#endif
    QStringList names;
    for (const QString &platform : tried)
        names << nameOf(platform);
    if (names.isEmpty())
        return noDisplay(inUserLanguage(QT_TRANSLATE_NOOP("CommandLine", "the window system's plugin could not be started")));
    return noDisplay(inUserLanguage(QT_TRANSLATE_NOOP("CommandLine", "the window system '%1' could not be started"))
                         .arg(names.join(QLatin1String(", "))));
}

[[noreturn]] void endWith(const DisplayProblem &problem)
{
    complain(problem.message);
    std::fflush(stdout);
    std::_Exit(endOfOutput(problem.status));
}

// Qt's Wayland plugin (6.4 to 6.8) does not fail through qFatal when its
// connection breaks: it warns in these words and calls _exit(1) at once.
bool waylandLastWords(const QString &message)
{
    return message.startsWith(QLatin1String("The Wayland connection broke")) ||
           message.startsWith(QLatin1String("The Wayland connection experienced a fatal error"));
}

void onStartMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg && !waylandLastWords(message)) {
        heldMessages.push_back({type, context.category, message});
        return;
    }
    endWith(whyNoStart());
}

}  // namespace

std::optional<DisplayProblem> displayProblemBeforeStart(const WindowSystemChoice &choice)
{
#ifdef TELMARO_CHECKS_DISPLAYS
    const Setting &setting = settingAtStart(choice);
    return firstProblem(candidates(setting), [&](const QString &platform) { return hopeless(nameOf(platform), setting); });
#else
    Q_UNUSED(choice);
    return std::nullopt;
#endif
}

void guardDisplayOpening(const WindowSystemChoice &choice)
{
    settingAtStart(choice);
    previousHandler = qInstallMessageHandler(onStartMessage);
}

void displayOpened()
{
    const QString platform = QGuiApplication::platformName();
    // linuxfb with no framebuffer comes up with no screen, and Qt aborts
    // when the first window is made.
    if (QGuiApplication::screens().isEmpty())
        endWith(noDisplay(inUserLanguage(QT_TRANSLATE_NOOP("CommandLine", "the window system '%1' has no screen")).arg(platform)));
    // vkkhrdisplay presents Vulkan surfaces only: a window painted as this
    // one is would never be seen.
    if (platform == QLatin1String("vkkhrdisplay"))
        endWith(noDisplay(inUserLanguage(QT_TRANSLATE_NOOP("CommandLine", "the window system '%1' shows Vulkan surfaces only")).arg(platform)));
}

void windowShown()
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
