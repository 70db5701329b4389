// Start-up: the application, its one window, the event loop.
#include "window/main_window.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    TForm1 Form1;
    Form1.show();
    // Without a window manager an X window never becomes active on its own;
    // the start-up pose waits for the first activation.
    Form1.activateWindow();
    return application.exec();
}
