// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// The window under the locale its environment sets: ctest runs this once
// with a comma locale and once with one that cannot be read, and says which
// separator to expect in EXPECTED_DECIMAL_SEPARATOR.
#include "window/main_window.h"
#include "tests/support/window_driver.h"

#include <QLineEdit>
#include <QTest>

class LocaleTest : public QObject {
    Q_OBJECT

private slots:
    void readoutsUseTheLocalesSeparator();
    void theAngleBoxTakesTheLocalesSeparatorOnly();
};

namespace {

QString expectedSeparator()
{
    return qEnvironmentVariable("EXPECTED_DECIMAL_SEPARATOR", QStringLiteral("."));
}

}  // namespace

void LocaleTest::readoutsUseTheLocalesSeparator()
{
    TForm1 form;
    QVERIFY(showActive(&form));
    const QString s = expectedSeparator();
    QTRY_COMPARE(readoutBox(&form, 'X')->text(), QStringLiteral("   78") + s + QStringLiteral("22"));
    QCOMPARE(readoutBox(&form, 'Z')->text(), QStringLiteral("   56") + s + QStringLiteral("45"));
}

void LocaleTest::theAngleBoxTakesTheLocalesSeparatorOnly()
{
    AngleSpinBox box;
    QVERIFY(showActive(&box));
    const QString separator = expectedSeparator();
    const QString other = separator == QStringLiteral(",") ? QStringLiteral(".") : QStringLiteral(",");
    typeCharacters(&box, QStringLiteral("1") + other);
    QCOMPARE(box.text(), QStringLiteral("01"));
    typeCharacters(&box, separator + QStringLiteral("5"));
    QCOMPARE(box.text(), QStringLiteral("01") + separator + QStringLiteral("5"));
    QCOMPARE(box.value(), 0);  // not a whole number
}

QTEST_MAIN(LocaleTest)
#include "tst_locale.moc"
