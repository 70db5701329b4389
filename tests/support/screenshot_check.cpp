// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// screenshot_check IMAGE A B C
// Finds the program's window in a screenshot of a whole desktop (by the
// white drawing area, which no pose reaches into at its edges) and compares
// the picture, pixel for pixel, with the pose as the program's own drawing
// code paints it, as far as the client area reaches: to where the window's
// background ends right of and below the drawing area.
#include "window/drawing/arm_drawing.h"

#include "tests/support/reference_picture.h"

#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <optional>

namespace {

constexpr QRgb kWhite = qRgb(255, 255, 255);

bool whiteRun(const QImage &image, QPoint from, QPoint step, int length)
{
    for (int i = 0; i < length; ++i, from += step)
        if (!image.valid(from) || image.pixel(from) != kWhite)
            return false;
    return true;
}

// The client area's top-left corner: where the drawing area's top edge and
// left edge are white all along and the pixels just outside them are not.
std::optional<QPoint> findClient(const QImage &image)
{
    const QRect area = kDrawingArea;
    for (int y = 1; y < image.height(); ++y)
        for (int x = 1; x < image.width(); ++x) {
            const QPoint p(x, y);
            if (image.pixel(p) != kWhite || image.pixel(x - 1, y) == kWhite || image.pixel(x, y - 1) == kWhite)
                continue;
            if (whiteRun(image, p, {1, 0}, area.width()) && whiteRun(image, p, {0, 1}, area.height()))
                return p - area.topLeft();
        }
    return std::nullopt;
}

// How far the client area reaches from its corner: its background runs on
// beside and below the drawing area up to the window's frame or edge.
QSize clientSize(const QImage &image, QPoint client)
{
    const QRgb background = image.pixel(client + QPoint(605, 100));
    int width = 605;
    while (client.x() + width < image.width() && image.pixel(client.x() + width, client.y() + 100) == background)
        ++width;
    int height = 405;
    while (client.y() + height < image.height() && image.pixel(client.x() + 605, client.y() + height) == background)
        ++height;
    return {width, height};
}

}  // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: screenshot_check IMAGE A B C\n");
        return 2;
    }
    const QImage screenshot = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    if (screenshot.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    const arm::JointAngles angles{std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4])};
    const std::optional<QPoint> client = findClient(screenshot);
    if (!client) {
        std::printf("no drawing area in the screenshot\n");
        return 1;
    }
    const QImage shown = screenshot.copy(QRect(*client, clientSize(screenshot, *client)));
    const QImage expected = referencePicture(angles, shown.size(), shown.pixel(605, 100));
    const QString difference = firstDifference(shown, expected, armPictureBounds());
    if (!difference.isEmpty()) {
        std::printf("pose %d %d %d not shown in the window at %d,%d: %s\n", angles.A, angles.B, angles.C, client->x(), client->y(),
                    qPrintable(difference));
        return 1;
    }
    std::printf("pose %d %d %d shown in the window at %d,%d\n", angles.A, angles.B, angles.C, client->x(), client->y());
    return 0;
}
