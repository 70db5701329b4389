// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// Start-up and memory against the toolkit's floor. Launches the program, the
// same form made of plain Qt widgets, and a bare one-label window by turns,
// each as a new process in the running X server (run it under
// tests/app/with_x_server.sh), and times from launch to the first frame on
// screen: for the program and the form, the start-up pose's last link; for
// the bare window, its background. Peak resident memory is read once each
// shows.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <vector>

namespace {

struct Launch {
    const char *name;
    QString path;
    QPoint probe;  // a screen pixel that the first wanted frame colours
    QRgb colour;
};

struct Figures {
    double milliseconds;
    double peakKiB;
};

QRgb screenPixel(QPoint at)
{
    return QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), 1, 1).toImage().pixel(0, 0) | 0xff000000;
}

double peakResidentKiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble();
    return 0;
}

bool runOnce(const Launch &launch, Figures &figures)
{
    // The probe must not already show the colour from a previous window.
    for (int i = 0; i < 500 && screenPixel(launch.probe) == launch.colour; ++i)
        QThread::msleep(2);
    QProcess process;
    QElapsedTimer clock;
    clock.start();
    process.start(launch.path, {});
    if (!process.waitForStarted())
        return false;
    bool shown = false;
    while (clock.elapsed() < 20000 && !(shown = screenPixel(launch.probe) == launch.colour))
        QThread::usleep(200);
    figures.milliseconds = double(clock.nsecsElapsed()) / 1e6;
    QThread::msleep(300);  // let it settle before reading its peak
    figures.peakKiB = peakResidentKiB(process.processId());
    process.kill();
    process.waitForFinished();
    return shown;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    const QString dir = QCoreApplication::applicationDirPath();
    // Link 3's middle in the start-up pose, which the form paints too, on a
    // window placed at 251, 276 without a frame; the bare window's inside.
    const QPoint lastLink(251 + 410, 276 + 244);
    const QRgb lastLinkColour = qRgb(0, 128, 0);
    const Launch launches[] = {
        {"program", QStringLiteral(PROGRAM_PATH), lastLink, lastLinkColour},
        {"bare form", dir + QStringLiteral("/bare_form"), lastLink, lastLinkColour},
        {"bare window", dir + QStringLiteral("/bare_window"), QPoint(251 + 300, 276 + 300), qRgb(0xef, 0xef, 0xef)},
    };
    constexpr int kinds = std::size(launches);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 15;

    std::vector<double> time[kinds], memory[kinds];
    for (int round = 0; round < rounds + 1; ++round)
        for (int which = 0; which < kinds; ++which) {
            const Launch &launch = launches[which];
            Figures figures{};
            if (!runOnce(launch, figures)) {
                std::fprintf(stderr, "%s did not show its first frame\n", launch.name);
                return 1;
            }
            if (round > 0) {  // the first round warms the file cache
                time[which].push_back(figures.milliseconds);
                memory[which].push_back(figures.peakKiB);
            }
        }
    // Each against the bare window, and the program against the bare form:
    // what the form's widgets cost in Qt, and what the program adds to them.
    const int bareWindow = kinds - 1;
    std::printf("medians of %d, launch to first frame and peak resident memory:\n", rounds);
    for (int which = 0; which < kinds; ++which) {
        const double t = median(time[which]), m = median(memory[which]);
        std::printf("  %-12s %6.1f ms  %7.0f KiB   against the bare window %.3f, %.3f\n", launches[which].name, t, m,
                    t / median(time[bareWindow]), m / median(memory[bareWindow]));
    }
    std::printf("  program against the bare form: %.3f, %.3f\n", median(time[0]) / median(time[1]),
                median(memory[0]) / median(memory[1]));
}
