// Start-up: the command line, the application, its one window, the event loop.
#include "app/command_line.h"
#include "window/main_window.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <cstdlib>

namespace {

// One name ties the window to its desktop entry: the Wayland app_id, the
// entry's file name and the icon's; the X11 WM_CLASS is "telmaro", which
// the entry names as its StartupWMClass.
const char *const kDesktopId = "org.telmaro.Telmaro";

QIcon programIcon()
{
    // The installed theme's icon, else the copy built into the program, so
    // that a run from the build tree shows it too.
    QIcon builtIn;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        builtIn.addFile(QStringLiteral(":/icons/%1.png").arg(size), QSize(size, size));
    return QIcon::fromTheme(QLatin1String(kDesktopId), builtIn);
}

}  // namespace

int main(int argc, char *argv[])
{
    if (const std::optional<int> answered = answerCommandLine(argc, argv))
        return *answered;

    QCoreApplication::setApplicationName(QStringLiteral("telmaro"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TELMARO_VERSION));
    QGuiApplication::setDesktopFileName(QLatin1String(kDesktopId));
    guardDisplayOpening();
    QApplication application(argc, argv);
    displayOpened();
    QApplication::setWindowIcon(programIcon());

    int status = 0;
    {
        TForm1 Form1;
        Form1.show();
        // Without a window manager an X window never becomes active on its own.
        Form1.activateWindow();
        status = application.exec();
    }
    // Qt's Wayland plugin (checked against Qt 6.4.2) can wait forever when
    // the application object goes: ~QWaylandDisplay stops its two
    // event-reading threads one after the other, and the first may be held
    // in wl_display_read_events until the second, still waiting in poll(),
    // reads too. Seen when sway closes the window. With the window gone
    // nothing is left to save or tell the compositor, which frees what the
    // program held when its connection closes: end here, without the
    // teardown.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(status);
    }
    return status;
}
