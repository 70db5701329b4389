// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// The window at a device pixel ratio of 2 (ctest sets QT_SCALE_FACTOR=2): the
// layout keeps its logical positions and the picture is drawn at device
// resolution, its 3-pixel pen 6 device pixels wide and sharp.
#include "window/main_window.h"
#include "tests/support/window_driver.h"

#include <QLineEdit>
#include <QTest>

class HighDensityTest : public QObject {
    Q_OBJECT

private slots:
    void drawsAtDeviceResolution();
};

void HighDensityTest::drawsAtDeviceResolution()
{
    TForm1 form;
    QVERIFY(showActive(&form));
    QTRY_COMPARE(readoutBox(&form, 'X')->text(), QStringLiteral("   78.22"));
    QCOMPARE(form.devicePixelRatioF(), 2.0);
    QCOMPARE(angleBox(&form, 1)->geometry(), QRect(8, 40, 65, 30));

    // A fresh rendering: at a scale factor the offscreen platform keeps the
    // window's area in logical pixels and hands back a quarter of what was
    // painted. What a repaint leaves out is tst_main_window's to see.
    const QImage image = form.grab().toImage();
    QCOMPARE(image.size(), form.size() * 2);
    // Across the pedestal (logical x 300, y 320): exactly six black device
    // pixels between pure white ones, no blur of an upscaled picture.
    const int y = 2 * 320;
    int black = 0;
    for (int x = 2 * 290; x < 2 * 310; ++x) {
        const QRgb pixel = image.pixel(x, y);
        QVERIFY2(pixel == qRgb(0, 0, 0) || pixel == qRgb(255, 255, 255), qPrintable(QString::number(pixel, 16)));
        black += pixel == qRgb(0, 0, 0);
    }
    QCOMPARE(black, 6);
    // And a thin slanted link stays crisp too: only its own colour and white.
    for (int x = 2 * 305; x < 2 * 330; ++x) {
        const QRgb pixel = image.pixel(x, 2 * 266);
        QVERIFY(pixel == qRgb(255, 0, 0) || pixel == qRgb(255, 255, 255));
    }
}

QTEST_MAIN(HighDensityTest)
#include "tst_high_density.moc"
