// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
#include "window/drawing/arm_drawing.h"

namespace {

QPoint toQPoint(arm::PixelPoint p)
{
    return {p.x, p.y};
}

void drawSegment(DrawingSurface &surface, const QColor &color, arm::PixelPoint from, arm::PixelPoint to)
{
    // The pen width is left as drawArmPicture set it.
    surface.setPenColor(color);
    surface.moveTo(toQPoint(from));
    surface.lineTo(toQPoint(to));
}

}  // namespace

QRect armPictureBounds()
{
    const arm::PixelPoint jointA = arm::toPixel(0.0, static_cast<double>(arm::picture::kPedestalHeight));
    // The cast drops any fraction of the reach; the whole pen width added covers that and the half
    // pen beyond a line's end.
    const int reach = static_cast<int>(arm::picture::kReach) + kArmPenWidth;
    const QRect armReach(QPoint(jointA.x - reach, jointA.y - reach), QPoint(jointA.x + reach, jointA.y + reach));
    return kDrawingArea.united(armReach);
}

QRect armPictureBounds(const arm::ArmPicture &picture)
{
    // Equal corners make a one-pixel rectangle, not an empty one: ends at x 100 and 103 give 100
    // to 103, widened below to 97 to 106.
    QRect ends(toQPoint(picture.foot), toQPoint(picture.foot));
    for (const arm::PixelPoint p : {picture.jointA, picture.jointB, picture.jointC, picture.tip})
        ends |= QRect(toQPoint(p), toQPoint(p));
    return ends.adjusted(-kArmPenWidth, -kArmPenWidth, kArmPenWidth, kArmPenWidth);
}

void drawArmPicture(DrawingSurface &surface, const arm::ArmPicture &picture)
{
    // Filled first, or it would erase the lines; at a shared joint the later colour lies on top,
    // red over black at jointA.
    surface.fillRect(kDrawingArea);
    surface.setPenWidth(kArmPenWidth);
    drawSegment(surface, kPedestalColor, picture.foot, picture.jointA);
    drawSegment(surface, kLink1Color, picture.jointA, picture.jointB);
    drawSegment(surface, kLink2Color, picture.jointB, picture.jointC);
    drawSegment(surface, kLink3Color, picture.jointC, picture.tip);
}
