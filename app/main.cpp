// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// Start-up: the command line, the application, its one window, the event loop.
#include "app/command_line.h"
#include "app/display_check.h"
#include "app/messages.h"
#include "app/translations.h"
#include "web/page_start.h"
#include "window/main_window.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

// One name ties the window to its desktop entry: the Wayland app_id, the
// entry's file name and the icon's; the X11 WM_CLASS is "telmaro", which
// the entry names as its StartupWMClass.
const char *const kDesktopId = "org.telmaro.Telmaro";

// What the first frame does not need is done just after it is on the
// screen, so that the pose shows as soon as it can.
class AfterFirstFrame final : public QObject {
public:
    AfterFirstFrame(QWidget *window, std::function<void()> then)
        : QObject(window)
        , then_(std::move(then))
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Queued: the frame being painted is shown before this runs.
            QMetaObject::invokeMethod(this, [this] {
                then_();
                deleteLater();
            }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void()> then_;
};

// The window's icon (X11's _NET_WM_ICON, which task bars show), built into
// the program: the desktop icon's picture at its sizes up to 128 pixels
// (docks that want more go by the desktop entry, whose theme icon has
// 256). Decoding it and handing it to the window system costs as much as
// a fifth of start-up, so it waits for the first frame; read as PNG
// without guessing, since a guess loads every image plugin Qt has to ask
// it.
void setWindowIcon()
{
    QIcon icon;
    for (const int size : {TELMARO_ICON_SIZES}) {
        if (size > 128)
            continue;
        QImageReader reader(QStringLiteral(":/icons/%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    QApplication::setWindowIcon(icon);
}

}  // namespace

int main(int argc, char *argv[])
{
    loadProgramTranslation();
    WindowSystemChoice windowSystem;
    if (const std::optional<int> answered = answerCommandLine(argc, argv, windowSystem))
        return endOfOutput(*answered);
    if (const std::optional<DisplayProblem> problem = displayProblemBeforeStart(windowSystem)) {
        complain(problem->message);
        return endOfOutput(problem->status);
    }

    QCoreApplication::setApplicationName(QStringLiteral("telmaro"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TELMARO_VERSION));
    QGuiApplication::setDesktopFileName(QLatin1String(kDesktopId));
    guardDisplayOpening(windowSystem);
    pageStart::beforeApplication();
    QApplication application(argc, argv);
    displayOpened();
    pageStart::applicationMade();
    installTranslations(application);

    int status = 0;
    {
        TForm1 Form1;
        pageStart::formMade(Form1);
        new AfterFirstFrame(&Form1, [] {
            windowShown();
            pageStart::firstFrame();
            setWindowIcon();
        });
        Form1.show();
        pageStart::formShown(Form1, programLanguage());
        // Without a window manager an X window never becomes active on its own.
        Form1.activateWindow();
        status = application.exec();
    }
    // Qt's Wayland plugin (checked against Qt 6.4.2) can wait forever when
    // the application object goes: ~QWaylandDisplay stops its two
    // event-reading threads one after the other, and the first may be held
    // in wl_display_read_events until the second, still waiting in poll(),
    // reads too, as when the compositor closes the window. With the window gone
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
