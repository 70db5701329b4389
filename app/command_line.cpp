#include "app/command_line.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

const char *const kHelp =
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
    "opened, 2 for an unknown option.\n";

// While the platform is being started: its messages are held back, to be
// passed on once it is up, or replaced by one line if it never comes up.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage> heldMessages;
bool displayUnreachable = false;

void onStartMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(QLatin1String("could not connect to display")) || message.contains(QLatin1String("Failed to create wl_display")))
        displayUnreachable = true;
    if (type != QtFatalMsg) {
        heldMessages.push_back({type, context.category, message});
        return;
    }
    const char *x11 = std::getenv("DISPLAY");
    const char *wayland = std::getenv("WAYLAND_DISPLAY");
    const bool noneSet = (!x11 || !*x11) && (!wayland || !*wayland);
    std::fprintf(stderr, "telmaro: no display could be opened (%s); start it from a desktop session, "
                         "or name one with DISPLAY=:0 (X11), WAYLAND_DISPLAY=wayland-0 or -platform\n",
                 noneSet               ? "neither DISPLAY nor WAYLAND_DISPLAY is set"
                 : displayUnreachable ? "the display did not answer"
                                      : "the window system's plugin could not be started");
    std::fflush(stderr);
    std::_Exit(1);
}

}  // namespace

std::optional<int> answerCommandLine(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kHelp, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0 || std::strcmp(argv[i], "-v") == 0) {
            std::printf("telmaro %s\n", TELMARO_VERSION);
            return 0;
        }
    }
    return std::nullopt;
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

std::optional<int> rejectLeftoverArguments()
{
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() <= 1)
        return std::nullopt;
    std::fprintf(stderr, "telmaro: unknown option '%s'; 'telmaro --help' lists the options\n", qPrintable(arguments.at(1)));
    return 2;
}
