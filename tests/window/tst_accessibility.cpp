// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
#include "window/main_window.h"
#include "tests/support/expected_readouts.h"
#include "tests/support/window_driver.h"

#include <QAccessible>
#include <QLineEdit>
#include <QTest>

#include <memory>

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void controlsAreNamedByTheirLabels_data();
    void controlsAreNamedByTheirLabels();
    void readoutsReportTheirValues();
    void angleBoxesReportTheirRangeAndTakeAValue();
    void angleBoxesTakeTextAsTyped();
    void angleBoxesShowReadersWhatTheyShow_data();
    void angleBoxesShowReadersWhatTheyShow();
    void angleBoxesTakeEditsFromReaders_data();
    void angleBoxesTakeEditsFromReaders();
    void thePictureDescribesThePose();

private:
    std::unique_ptr<TForm1> form_;
};

// A window of its own for each case, in its start-up pose.
void AccessibilityTest::init()
{
    form_ = std::make_unique<TForm1>();
    QVERIFY(showActive(form_.get()));
    QTRY_COMPARE(readoutBox(form_.get(), 'X')->text(), QStringLiteral("   78.22"));
}

void AccessibilityTest::cleanup()
{
    form_.reset();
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
    QTest::newRow("window") << "" << "TELMARO" << int(QAccessible::Window);
    QTest::newRow("picture") << "ArmPicture" << "Arm" << int(QAccessible::Graphic);
}

void AccessibilityTest::controlsAreNamedByTheirLabels()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(int, role);
    QWidget *widget = control.isEmpty() ? form_.get() : form_->findChild<QWidget *>(control);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    QCOMPARE(int(accessible->role()), role);
}

void AccessibilityTest::readoutsReportTheirValues()
{
    for (const auto &[control, value] : {std::pair{"EditX", "   78.22"}, std::pair{"EditZ", "   56.45"},
                                          std::pair{"SpinEdit1", "144"}, std::pair{"SpinEdit3", "130"}}) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(form_->findChild<QWidget *>(QLatin1String(control)));
        QVERIFY(accessible);
        const QString text = accessible->textInterface()
            ? accessible->textInterface()->text(0, accessible->textInterface()->characterCount())
            : accessible->text(QAccessible::Value);
        QCOMPARE(text, QLatin1String(value));
    }
}

void AccessibilityTest::angleBoxesReportTheirRangeAndTakeAValue()
{
    for (int n = 1; n <= 3; ++n) {
        QAccessibleValueInterface *value = QAccessible::queryAccessibleInterface(angleBox(form_.get(), n))->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->minimumValue().toInt(), 0);
        QCOMPARE(value->maximumValue().toInt(), 180);
        QCOMPARE(value->minimumStepSize().toInt(), 1);
        // Editable, as its text is: a screen reader that takes it for fixed
        // text keeps the old value and speaks it after an arrow.
        QVERIFY(QAccessible::queryAccessibleInterface(angleBox(form_.get(), n))->state().editable);
    }
    // As an assistive tool sets it: clamped, and the window recalculates.
    QAccessible::queryAccessibleInterface(angleBox(form_.get(), 2))->valueInterface()->setCurrentValue(500);
    QCOMPARE(angleBox(form_.get(), 2)->text(), QStringLiteral("180"));
    QCOMPARE(readoutBox(form_.get(), 'X')->text(), expectedReadouts({144, 180, 130}).x);
}

void AccessibilityTest::angleBoxesTakeTextAsTyped()
{
    QAccessibleInterface *box = QAccessible::queryAccessibleInterface(angleBox(form_.get(), 1));
    QVERIFY(box->editableTextInterface());
    box->editableTextInterface()->replaceText(0, box->textInterface()->characterCount(), QStringLiteral("500"));
    // Kept as typed, and used as typed, as from the keyboard.
    QCOMPARE(angleBox(form_.get(), 1)->text(), QStringLiteral("500"));
    QCOMPARE(box->textInterface()->text(0, box->textInterface()->characterCount()), QStringLiteral("500"));
    QCOMPARE(readoutBox(form_.get(), 'X')->text(), expectedReadouts({500, 136, 130}).x);
    QCOMPARE(box->valueInterface()->currentValue().toInt(), 500);
}

void AccessibilityTest::angleBoxesShowReadersWhatTheyShow_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("selectionStart");  // -1: nothing selected
    QTest::addColumn<int>("selectionLength");
    QTest::newRow("a number, the caret inside") << QStringLiteral("144") << 1 << -1 << 0;
    QTest::newRow("hexadecimal as typed, part selected") << QStringLiteral("$1F") << 1 << 1 << 2;
    QTest::newRow("all selected") << QStringLiteral("-0045") << 0 << 0 << 5;
    QTest::newRow("emptied") << QString() << 0 << -1 << 0;
    // Wider than the box, the caret at its end: the box scrolls its text.
    QTest::newRow("longer than the box, scrolled") << QStringLiteral("-000000000000000000045") << 21 << -1 << 0;
}

// What a screen reader reads of a box (its characters, the caret, the
// selection, where each character is) is what the box shows, not its value.
void AccessibilityTest::angleBoxesShowReadersWhatTheyShow()
{
    QFETCH(QString, shown);
    QFETCH(int, caret);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    AngleSpinBox *box = angleBox(form_.get(), 2);
    auto *edit = box->findChild<QLineEdit *>();
    box->setFocus();
    edit->setText(shown);
    if (selectionStart >= 0)
        edit->setSelection(selectionStart, selectionLength);
    else
        edit->setCursorPosition(caret);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(box);
    QAccessibleTextInterface *text = accessible->textInterface();
    QVERIFY(text);

    QCOMPARE(accessible->text(QAccessible::Value), shown);
    QCOMPARE(text->characterCount(), shown.size());
    QCOMPARE(text->text(0, text->characterCount()), shown);
    for (int i = 0; i < shown.size(); ++i)
        QCOMPARE(text->text(i, i + 1), shown.mid(i, 1));
    QCOMPARE(text->cursorPosition(), edit->cursorPosition());

    // The character at the caret and the one before it, asked for at the
    // caret's own offset (-2), as Windows' readers ask.
    int start = -1;
    int end = -1;
    const int at = edit->cursorPosition();
    QCOMPARE(text->textAtOffset(-2, QAccessible::CharBoundary, &start, &end), shown.mid(at, 1));
    if (at < shown.size())
        QCOMPARE(start, at);
    if (at > 0)
        QCOMPARE(text->textBeforeOffset(-2, QAccessible::CharBoundary, &start, &end), shown.mid(at - 1, 1));

    QCOMPARE(text->selectionCount(), selectionStart >= 0 ? 1 : 0);
    if (selectionStart >= 0) {
        text->selection(0, &start, &end);
        QCOMPARE(start, selectionStart);
        QCOMPARE(end, selectionStart + selectionLength);
    }
    if (shown.size() >= 2) {
        text->setSelection(0, 0, 2);
        QCOMPARE(edit->selectedText(), shown.left(2));
    }

    // Each character where the box draws it: the box's own caret goes
    // before it left of its middle and after it right of its middle.
    if (shown.size() >= 2)
        edit->setCursorPosition(caret);  // as the row has it
    edit->grab();  // a line edit scrolls its text to the caret as it paints it
    int seen = 0;
    for (int i = 0; i < shown.size(); ++i) {
        const QRect rect = text->characterRect(i).translated(-edit->mapToGlobal(QPoint()));
        // Across the box; along it, where the box has scrolled it (a text
        // too long, or a face too wide for the box, as Windows' "MS Sans
        // Serif" is): only those in view can be pointed at.
        QVERIFY(rect.top() >= 0 && rect.bottom() < edit->height() && rect.width() > 0);
        if (rect.left() < edit->contentsRect().left() || rect.right() >= edit->contentsRect().right())
            continue;
        ++seen;
        const int middle = rect.left() + rect.width() / 2;
        const int y = rect.center().y();
        QCOMPARE(edit->cursorPositionAt(QPoint(middle - 1, y)), i);
        QCOMPARE(edit->cursorPositionAt(QPoint(middle + 1, y)), i + 1);
        QCOMPARE(text->offsetAtPoint(edit->mapToGlobal(QPoint(middle - 1, y))), i);
    }
    QCOMPARE(seen > 0, !shown.isEmpty());
    QVERIFY(text->characterRect(shown.size()).isNull());
}

// A screen reader's edits through the box's text interface, each where
// offsets can be taken wrongly (an end for a length, one off).
void AccessibilityTest::angleBoxesTakeEditsFromReaders_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("text");  // what the box then holds
    QTest::addColumn<QString>("selected");
    QTest::newRow("a selection inside") << QStringLiteral("select") << 1 << 3 << QStringLiteral("1234") << QStringLiteral("23");
    QTest::newRow("a selection to the end") << QStringLiteral("select") << 2 << 4 << QStringLiteral("1234") << QStringLiteral("34");
    QTest::newRow("a selection added") << QStringLiteral("add") << 1 << 2 << QStringLiteral("1234") << QStringLiteral("2");
    QTest::newRow("deleted inside") << QStringLiteral("delete") << 1 << 3 << QStringLiteral("14") << QString();
    QTest::newRow("deleted at the start") << QStringLiteral("delete") << 0 << 1 << QStringLiteral("234") << QString();
    QTest::newRow("inserted") << QStringLiteral("insert") << 2 << 2 << QStringLiteral("12534") << QString();
    QTest::newRow("replaced inside") << QStringLiteral("replace") << 1 << 3 << QStringLiteral("154") << QString();
}

void AccessibilityTest::angleBoxesTakeEditsFromReaders()
{
    QFETCH(QString, edit);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, text);
    QFETCH(QString, selected);
    AngleSpinBox *box = angleBox(form_.get(), 3);
    auto *line = box->findChild<QLineEdit *>();
    box->setFocus();
    line->setText(QStringLiteral("1234"));
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(box);
    if (edit == QLatin1String("select"))
        accessible->textInterface()->setSelection(0, start, end);
    else if (edit == QLatin1String("add"))
        accessible->textInterface()->addSelection(start, end);
    else if (edit == QLatin1String("delete"))
        accessible->editableTextInterface()->deleteText(start, end);
    else if (edit == QLatin1String("insert"))
        accessible->editableTextInterface()->insertText(start, QStringLiteral("5"));
    else
        accessible->editableTextInterface()->replaceText(start, end, QStringLiteral("5"));
    QCOMPARE(line->text(), text);
    QCOMPARE(line->selectedText(), selected);
    if (!selected.isEmpty()) {
        int from = -1;
        int to = -1;
        accessible->textInterface()->selection(0, &from, &to);
        QCOMPARE(from, start);
        QCOMPARE(to, end);
    }
}

void AccessibilityTest::thePictureDescribesThePose()
{
    QAccessibleInterface *picture = QAccessible::queryAccessibleInterface(form_->findChild<QWidget *>(QStringLiteral("ArmPicture")));
    QCOMPARE(picture->text(QAccessible::Description), QStringLiteral("Angle A 144, angle B 136, angle C 130; the tip at X 78.22, Z 56.45"));
    angleBox(form_.get(), 1)->setValue(90);
    const ExpectedReadouts readouts = expectedReadouts({90, 136, 130});
    QCOMPARE(picture->text(QAccessible::Description), QStringLiteral("Angle A 90, angle B 136, angle C 130; the tip at X %1, Z %2")
                                                          .arg(readouts.x.trimmed(), readouts.z.trimmed()));
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
