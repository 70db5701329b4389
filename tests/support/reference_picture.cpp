// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
#include "tests/support/reference_picture.h"

#include "window/drawing/arm_drawing.h"
#include "window/drawing/painter_surface.h"

#include <QString>

// Renders a pose into an off-screen image with the same drawing calls the window code uses, and
// compares two images pixel by pixel. The first difference in row order ends the comparison and is
// returned as text; an empty string means none was found.
QImage referencePicture(arm::JointAngles angles, QSize size, QRgb background)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(background);
    PainterSurface surface(image);
    drawArmPicture(surface, arm::computeArmPicture(angles));
    return image;
}

QString firstDifference(const QImage &shown, const QImage &expected, const QRect &area)
{
    const QImage a = shown.convertToFormat(QImage::Format_RGB32);
    const QImage b = expected.convertToFormat(QImage::Format_RGB32);
    // Clipping to both images keeps pixel() within bounds; whatever lies outside either image is
    // not compared.
    const QRect compared = area & a.rect() & b.rect();
    for (int y = compared.top(); y <= compared.bottom(); ++y)
        for (int x = compared.left(); x <= compared.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("at %1,%2 #%3 instead of #%4")
                    .arg(x).arg(y)
                    .arg(a.pixel(x, y) & 0xffffff, 6, 16, QChar(u'0'))
                    .arg(b.pixel(x, y) & 0xffffff, 6, 16, QChar(u'0'));
    return {};
}
