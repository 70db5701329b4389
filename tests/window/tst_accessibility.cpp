#include "window/main_window.h"
#include "tests/support/window_driver.h"

#include <QAccessible>
#include <QLineEdit>
#include <QTest>

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void controlsAreNamedByTheirLabels_data();
    void controlsAreNamedByTheirLabels();
    void readoutsReportTheirValues();

private:
    TForm1 form_;
};

void AccessibilityTest::initTestCase()
{
    QVERIFY(showActive(&form_));
    QTRY_COMPARE(readoutBox(&form_, 'X')->text(), QStringLiteral("   78.22"));
}

void AccessibilityTest::controlsAreNamedByTheirLabels_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    QTest::newRow("A") << "SpinEdit1" << "Angle A" << int(QAccessible::SpinBox);
    QTest::newRow("B") << "SpinEdit2" << "Angle B" << int(QAccessible::SpinBox);
    QTest::newRow("C") << "SpinEdit3" << "Angle C" << int(QAccessible::SpinBox);
    QTest::newRow("X") << "EditX" << "X" << int(QAccessible::EditableText);
    QTest::newRow("Z") << "EditZ" << "Z" << int(QAccessible::EditableText);
}

void AccessibilityTest::controlsAreNamedByTheirLabels()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(int, role);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(form_.findChild<QWidget *>(control));
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    QCOMPARE(int(accessible->role()), role);
}

void AccessibilityTest::readoutsReportTheirValues()
{
    for (const auto &[control, value] : {std::pair{"EditX", "   78.22"}, std::pair{"EditZ", "   56.45"},
                                          std::pair{"SpinEdit1", "144"}, std::pair{"SpinEdit3", "130"}}) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(form_.findChild<QWidget *>(QLatin1String(control)));
        QVERIFY(accessible);
        const QString text = accessible->textInterface()
            ? accessible->textInterface()->text(0, accessible->textInterface()->characterCount())
            : accessible->text(QAccessible::Value);
        QCOMPARE(text, QLatin1String(value));
    }
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
