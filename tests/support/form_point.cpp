// form_point box N | up N
// Prints where a user points on the form, "X Y" in its client area: the
// middle of angle box N's text, or of its up arrow. For the test scripts
// that drive the real program with a pointer from outside.
#include "tests/support/window_driver.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int n = argc == 3 ? std::atoi(argv[2]) : 0;
    if (n < 1 || n > 3 || (std::strcmp(argv[1], "box") != 0 && std::strcmp(argv[1], "up") != 0)) {
        std::fprintf(stderr, "usage: form_point box|up N (N from 1 to 3)\n");
        return 2;
    }
    const QPoint at = std::strcmp(argv[1], "box") == 0 ? angleBoxTextPoint(n) : angleBoxUpArrowPoint(n);
    std::printf("%d %d\n", at.x(), at.y());
}
