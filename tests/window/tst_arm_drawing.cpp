// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
#include "window/drawing/arm_drawing.h"
#include "window/drawing/painter_surface.h"
#include "tests/window/recording_surface.h"

#include <QImage>
#include <QTest>

// Draws the arm for given joint angles through drawArmPicture, either onto a RecordingSurface,
// which lists the calls as text, or onto a PainterSurface over a QImage, whose pixels are read
// back. The recorded calls settle the order and the coordinates; the images settle colours, pen
// width and which pixels are touched at all. Images start out in a colour that no drawing step
// uses, so a pixel left alone can be told from a painted one.
class ArmDrawingTest : public QObject {
    Q_OBJECT

private slots:
    void recordsTheStepsInOrder();
    void paintsTheSegmentsInTheirColours();
    void fillsTheDrawingAreaAndNothingElse();
    void drawsBelowTheAreaAllTheSame();
    void penIsThreePixelsWide();
    void boundsHoldEveryPose();
};

namespace {

// Differs from the white of the area and from the four segment colours; close to black, but the
// comparisons are exact.
constexpr QRgb kUntouched = qRgb(1, 2, 3);

QImage drawnImage(arm::JointAngles angles)
{
    // Larger than the drawing area on every side, so that paint outside it is caught and not
    // clipped away.
    QImage image(700, 500, QImage::Format_ARGB32_Premultiplied);
    image.fill(kUntouched);
    PainterSurface surface(image);
    drawArmPicture(surface, arm::computeArmPicture(angles));
    return image;
}

QPoint middle(arm::PixelPoint p, arm::PixelPoint q)
{
    // Whole-number division may round by half a pixel, which stays within the 3-pixel line. For
    // the pedestal, from 300,350 to 300,290, it gives 300,320.
    return {(p.x + q.x) / 2, (p.y + q.y) / 2};
}

}  // namespace

void ArmDrawingTest::recordsTheStepsInOrder()
{
    RecordingSurface surface;
    drawArmPicture(surface, arm::computeArmPicture({144, 136, 130}));
    // The width is set once for all four lines, the colour before each. Every move goes to where
    // the line before it ended, so the segments join.
    const QStringList expected = {
        "fill 85,10 515x390", "width 3",
        "color 0,0,0",   "move 300,350", "line 300,290",
        "color 255,0,0", "move 300,290", "line 336,242",
        "color 0,0,255", "move 336,242", "line 395,232",
        "color 0,128,0", "move 395,232", "line 425,257",
    };
    QCOMPARE(surface.calls, expected);
}

void ArmDrawingTest::paintsTheSegmentsInTheirColours()
{
    for (const arm::JointAngles angles : {arm::JointAngles{144, 136, 130}, arm::JointAngles{90, 90, 90}}) {
        const arm::ArmPicture p = arm::computeArmPicture(angles);
        const QImage image = drawnImage(angles);
        // Read halfway along, since at a joint the later segment paints over the end of the
        // earlier one.
        QCOMPARE(image.pixel(middle(p.foot, p.jointA)), qRgb(0, 0, 0));
        QCOMPARE(image.pixel(middle(p.jointA, p.jointB)), qRgb(255, 0, 0));
        QCOMPARE(image.pixel(middle(p.jointB, p.jointC)), qRgb(0, 0, 255));
        QCOMPARE(image.pixel(middle(p.jointC, p.tip)), qRgb(0, 128, 0));
    }
}

void ArmDrawingTest::fillsTheDrawingAreaAndNothingElse()
{
    const QImage image = drawnImage({144, 136, 130});
    // The corners of the area are its last pixels inside: 85 + 515 = 600 and 10 + 390 = 400 are
    // the first column and row beyond it.
    for (const QPoint inside : {QPoint(85, 10), QPoint(599, 10), QPoint(85, 399), QPoint(599, 399), QPoint(200, 100)})
        QCOMPARE(image.pixel(inside), qRgb(255, 255, 255));
    for (const QPoint outside : {QPoint(84, 10), QPoint(85, 9), QPoint(600, 399), QPoint(599, 400), QPoint(0, 0)})
        QCOMPARE(image.pixel(outside), kUntouched);
}

void ArmDrawingTest::drawsBelowTheAreaAllTheSame()
{
    // Hanging straight down: link 2 ends at y 410 and link 3 at 450, below
    // the area's bottom edge at 400.
    const QImage image = drawnImage({0, 180, 180});
    // Five rows below the area's last row, 399 being the last, yet still on link 2: the area is
    // filled but does not clip the arm.
    QCOMPARE(image.pixel(300, 405), qRgb(0, 0, 255));
    QCOMPARE(image.pixel(300, 430), qRgb(0, 128, 0));
    // Beside the line, which covers x 299 to 301: below the area nothing is filled with white.
    QCOMPARE(image.pixel(296, 430), kUntouched);
}

void ArmDrawingTest::penIsThreePixelsWide()
{
    const QImage image = drawnImage({144, 136, 130});  // the pedestal is vertical at x 300
    for (int x = 299; x <= 301; ++x)
        QCOMPARE(image.pixel(x, 320), qRgb(0, 0, 0));
    // Pure white right next to the line also shows that its edges are not smoothed.
    QCOMPARE(image.pixel(298, 320), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(302, 320), qRgb(255, 255, 255));
}

void ArmDrawingTest::boundsHoldEveryPose()
{
    // Every pose drawn onto one image; nothing may land outside the bounds.
    const QRect bounds = armPictureBounds();
    // The white fill is part of the picture, so the bounds have to include the area as well as the
    // arm.
    QVERIFY(bounds.contains(kDrawingArea));
    QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
    image.fill(kUntouched);
    {
        // The inner block ends the surface, and its painting, before the pixels are read.
        PainterSurface surface(image);
        // 37 angles for each joint, 0 and 180 included, make 50653 poses. They may cover each
        // other, as only the pixels they touch outside the bounds matter.
        for (int a = 0; a <= 180; a += 5)
            for (int b = 0; b <= 180; b += 5)
                for (int c = 0; c <= 180; c += 5)
                    drawArmPicture(surface, arm::computeArmPicture({a, b, c}));
    }
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!bounds.contains(x, y) && image.pixel(x, y) != kUntouched)
                QFAIL(qPrintable(QStringLiteral("drawn at %1,%2").arg(x).arg(y)));
    // The arm reaches the bottom of the bounds: the tip hangs at y 450.
    QVERIFY(image.pixel(300, 450) != kUntouched);
}

QTEST_MAIN(ArmDrawingTest)
#include "tst_arm_drawing.moc"
