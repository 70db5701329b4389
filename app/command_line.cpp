#include "app/command_line.h"

#include "app/translations.h"

#include <QByteArray>
#include <QCommandLineParser>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <vector>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// The command line's words, in the user's language where the program has
// it; each is marked where it stands, for lupdate.
QString said(const char *source)
{
    return translated("CommandLine", source);
}

const char *const kHelp = QT_TRANSLATE_NOOP("CommandLine",
    "Usage: telmaro [OPTION]...\n"
    "Interactive model of a planar arm with three links: set the three joint\n"
    "angles and the window shows where the tip lands and draws the arm.\n"
    "\n"
    "Options:\n"
    "  -h, --help            show this help and exit\n"
    "  -v, --version         show the version and exit\n"
    "\n"
    "Options of the Qt toolkit that matter here:\n"
    "  -platform NAME        the window system to use: xcb (X11), wayland, offscreen\n"
    "  -display DISPLAY      the X11 display to open, instead of $DISPLAY\n"
    "  -style NAME           the look of the controls, such as Fusion\n"
    "\n"
    "Environment:\n"
    "  QT_QPA_PLATFORM       the window system, as -platform\n"
    "  QT_SCALE_FACTOR       scales the whole window, such as 2 on a dense screen\n"
    "  DISPLAY, WAYLAND_DISPLAY  the X11 or Wayland display to open\n"
    "\n"
    "Exit status: 0 when the window is closed, 1 when no display could be\n"
    "opened, 2 for a mistake on the command line.\n");

// The options that Qt's application object takes for itself (QGuiApplication,
// QApplication and the xcb platform, checked against Qt 6.4.2), so that they
// are known here before it exists: those that take a value, and flags.
const char *const kQtOptionsWithValue[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "geometry", "qwindowtitle", "title",
    "qwindowicon", "icon", "display", "name", "visual", "style", "stylesheet", "session", "qmljsdebugger",
};
const char *const kQtFlags[] = {"reverse", "nograb", "dograb", "testability", "qdebug", "qdevel", "widgetcount"};

// The X11 display named on the command line, which Qt prefers to DISPLAY.
QString displayArgument;

// The answers are written in UTF-8 on every platform. On Windows a program
// of the window subsystem has no console: its output is a pipe or a file
// (or a terminal on Linux, under Wine), which the ANSI code page would
// garble in every language but the one the system was set up with.
void writeText(std::FILE *stream, const QString &text)
{
    std::fputs(text.toUtf8().constData(), stream);
}

// One line on the standard error, under the program's name.
void complain(const QString &what)
{
    writeText(stderr, QStringLiteral("telmaro: %1\n").arg(what));
}

int refuse(const QString &what)
{
    complain(said(QT_TRANSLATE_NOOP("CommandLine", "%1; 'telmaro --help' lists the options")).arg(what));
    return 2;
}

// The argument as it was typed whose option name is `name`.
QString spelled(const QStringList &arguments, const QString &name)
{
    for (const QString &argument : arguments) {
        QString bare = argument.section(u'=', 0, 0);
        while (bare.startsWith(u'-'))
            bare.remove(0, 1);
        if (bare == name && argument.startsWith(u'-'))
            return argument;
    }
    return name;
}

}  // namespace

std::optional<int> answerCommandLine(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser parser;
    // Qt's own options are spelled with one dash: -platform, not -p -l -a ...
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    for (const char *name : kQtOptionsWithValue)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    for (const char *name : kQtFlags)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name)));

    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            return refuse(said(QT_TRANSLATE_NOOP("CommandLine", "unknown option '%1'")).arg(spelled(arguments.mid(1), unknown.first())));
        // The one other mistake the parser knows: the last argument is an
        // option that takes a value.
        return refuse(said(QT_TRANSLATE_NOOP("CommandLine", "option '%1' needs a value")).arg(arguments.last()));
    }
    if (!parser.positionalArguments().isEmpty())
        return refuse(said(QT_TRANSLATE_NOOP("CommandLine", "unexpected argument '%1'")).arg(parser.positionalArguments().first()));
    displayArgument = parser.value(QStringLiteral("display"));
    if (parser.isSet(help)) {
        writeText(stdout, said(kHelp));
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("telmaro %s\n", TELMARO_VERSION);
        return 0;
    }
    return std::nullopt;
}

namespace {

// While the platform is being started: its messages are held back, to be
// passed on once it is up, or replaced by one line if it never comes up.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage> heldMessages;
enum class Unreachable { None, X11, Wayland } unreachable = Unreachable::None;

// The standard error's own descriptor, held in a temporary file meanwhile,
// for what is written there without Qt's message handler.
#ifdef Q_OS_UNIX
int savedStandardError = -1;
std::FILE *heldStandardError = nullptr;

void holdStandardError()
{
    std::fflush(stderr);
    heldStandardError = std::tmpfile();
    savedStandardError = heldStandardError ? dup(STDERR_FILENO) : -1;
    if (savedStandardError >= 0)
        dup2(fileno(heldStandardError), STDERR_FILENO);
}

void releaseStandardError(bool passOn)
{
    if (savedStandardError < 0)
        return;
    std::fflush(stderr);
    dup2(savedStandardError, STDERR_FILENO);
    close(savedStandardError);
    savedStandardError = -1;
    if (passOn) {
        std::rewind(heldStandardError);
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, heldStandardError)) > 0;)
            std::fwrite(buffer, 1, n, stderr);
        std::fflush(stderr);
    }
    std::fclose(heldStandardError);
    heldStandardError = nullptr;
}
#else
void holdStandardError() {}
void releaseStandardError(bool) {}
#endif

QString environment(const char *name)
{
    return QString::fromLocal8Bit(qgetenv(name));
}

void onStartMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Qt's wording as of 6.4.2, from the xcb and Wayland platforms.
    if (message.contains(QLatin1String("could not connect to display")))
        unreachable = Unreachable::X11;
    else if (message.contains(QLatin1String("Failed to create wl_display")))
        unreachable = Unreachable::Wayland;
    if (type != QtFatalMsg) {
        heldMessages.push_back({type, context.category, message});
        return;
    }
    releaseStandardError(false);
    const QString x11 = displayArgument.isEmpty() ? environment("DISPLAY") : displayArgument;
    const QString wayland = environment("WAYLAND_DISPLAY");
    QString why;
    if ((unreachable == Unreachable::X11 && x11.isEmpty()) || (unreachable == Unreachable::Wayland && wayland.isEmpty()))
        why = said(QT_TRANSLATE_NOOP("CommandLine", "set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland)"));
    else if (unreachable == Unreachable::X11)
        why = said(QT_TRANSLATE_NOOP("CommandLine", "the X11 display '%1' did not answer")).arg(x11);
    else if (unreachable == Unreachable::Wayland)
        why = said(QT_TRANSLATE_NOOP("CommandLine", "the Wayland display '%1' did not answer")).arg(wayland);
    else
        why = said(QT_TRANSLATE_NOOP("CommandLine", "the window system's plugin could not be started"));
    complain(said(QT_TRANSLATE_NOOP("CommandLine", "no display could be opened: %1")).arg(why));
    std::fflush(stderr);
    std::_Exit(1);
}

}  // namespace

void guardDisplayOpening()
{
    previousHandler = qInstallMessageHandler(onStartMessage);
    holdStandardError();
}

void displayOpened()
{
    releaseStandardError(true);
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
