// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// form_point box N | up N | readout N
// Prints where a user points on the form, "X Y" in its client area: the
// middle of angle box N's text, of its up arrow, or of readout N (1 for X,
// 2 for Z). For the test scripts that drive the real program with a
// pointer from outside.
#include "tests/support/window_driver.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int n = argc == 3 ? std::atoi(argv[2]) : 0;
    const char *const kind = argc == 3 ? argv[1] : "";
    const bool readout = std::strcmp(kind, "readout") == 0;
    if (n < 1 || n > (readout ? 2 : 3) || (std::strcmp(kind, "box") != 0 && std::strcmp(kind, "up") != 0 && !readout)) {
        std::fprintf(stderr, "usage: form_point box|up N (N from 1 to 3) | readout N (1 or 2)\n");
        return 2;
    }
    const QPoint at = readout ? readoutPoint(n) : std::strcmp(kind, "box") == 0 ? angleBoxTextPoint(n) : angleBoxUpArrowPoint(n);
    std::printf("%d %d\n", at.x(), at.y());
}
