// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// The toolkit's floor for start-up and memory: a window with one label,
// placed, sized and shown the way the program shows its own.
#include "bench/floor_window.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    auto *label = new QLabel(QStringLiteral("Angle A"), &window);
    label->setGeometry(8, 16, 64, 20);
    showLikeTheProgram(window);
    return application.exec();
}
