// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// The captions fit their labels in whatever face the machine offers: ctest
// runs this with the fonts installed and with a fontconfig that offers only
// DejaVu, and names the face to expect in EXPECTED_FONT_FAMILY.
#include "window/main_window.h"

#include "tests/support/window_driver.h"

#include <QFontInfo>
#include <QLabel>
#include <QTest>

class CaptionsTest : public QObject {
    Q_OBJECT

private slots:
    void everyCaptionFitsItsLabel_data();
    void everyCaptionFitsItsLabel();

private:
    TForm1 form_;
};

void CaptionsTest::everyCaptionFitsItsLabel_data()
{
    QTest::addColumn<QString>("label");
    for (const char *name : {"Label1", "Label2", "Label3", "Label4", "Label5"})
        QTest::newRow(name) << name;
}

void CaptionsTest::everyCaptionFitsItsLabel()
{
    QFETCH(QString, label);
    QLabel *caption = form_.findChild<QLabel *>(label);
    QVERIFY(caption);
    const QString family = qEnvironmentVariable("EXPECTED_FONT_FAMILY");
    if (!family.isEmpty())
        QCOMPARE(QFontInfo(caption->font()).family(), family);
    QVERIFY(caption->font().pixelSize() >= 12);  // made to fit, still readable

    // Drawn as the window draws it: no caption ink in the label's last
    // column, where a cut-off letter would end.
    QImage drawn(caption->size(), QImage::Format_RGB32);
    drawn.fill(Qt::white);
    caption->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
    QRect ink;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixel(x, y) != qRgb(255, 255, 255))
                ink |= QRect(x, y, 1, 1);
    QVERIFY(!ink.isEmpty());
    QVERIFY2(ink.right() < caption->width() - 1, qPrintable(QStringLiteral("ink reaches x %1 of %2").arg(ink.right()).arg(caption->width())));
    const QFontMetrics metrics(caption->font());
    QVERIFY(metrics.horizontalAdvance(caption->text()) <= caption->width());
}

QTEST_MAIN(CaptionsTest)
#include "tst_captions.moc"
