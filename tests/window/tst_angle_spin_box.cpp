// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
#include "window/angle_spin_box.h"
#include "window/text/decimal_separator.h"
#include "tests/support/window_driver.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QImage>
#include <QInputMethodEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

// Drives one AngleSpinBox, limited to 0 to 180, with key, mouse, input method, clipboard, menu and
// focus events, then compares its text, the value read from that text and the number of changed
// signals. QTest calls init before and cleanup after each test function and each data row, so
// every case starts with a new focused box showing "0". A slot ending in _data fills the table
// that the slot of the same name fetches by column name. Where signals are counted, the spy is
// attached or cleared after the starting text is set, so that only the action under test counts.
class AngleSpinBoxTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void setValueClampsAndWritesDecimalText_data();
    void setValueClampsAndWritesDecimalText();
    void writingTheShownTextRaisesNothing();
    void stepsFromTheValueAsRead_data();
    void stepsFromTheValueAsRead();
    void arrowsAtTheLimitsChangeNothing();
    void typedDigitsAreKeptUnclamped();
    void refusedKeysLeaveTheText_data();
    void refusedKeysLeaveTheText();
    void modifiedKeysAreJudgedByWhatTheyType_data();
    void modifiedKeysAreJudgedByWhatTheyType();
    void composedTextIsFilteredToo();
    void pastedTextIsNotFiltered();
    void pastesAreTakenAsPasted_data();
    void pastesAreTakenAsPasted();
    void theMenuOpensAndStepsWithoutALoopOfItsOwn();
    void focusOutClampsANumberOutOfRange_data();
    void focusOutClampsANumberOutOfRange();
    void windowDeactivationIsNoFocusOut();
    void holdingAnArrowRepeatsUntilReleased();

private:
    // The window is the parent of the other two widgets and owns them; all three pointers are
    // renewed by each init.
    QWidget *window_ = nullptr;
    AngleSpinBox *box_ = nullptr;
    QLineEdit *other_ = nullptr;
};

void AngleSpinBoxTest::init()
{
    window_ = new QWidget;
    auto *layout = new QVBoxLayout(window_);
    box_ = new AngleSpinBox(window_);
    box_->setMinValue(0);
    box_->setMaxValue(180);
    other_ = new QLineEdit(window_);
    layout->addWidget(box_);
    layout->addWidget(other_);
    // The window has to be active before a child can hold the keyboard focus. A failed check here
    // makes QTest skip the test function.
    QVERIFY(showActive(window_));
    box_->setFocus();
    QTRY_VERIFY(box_->hasFocus());
}

void AngleSpinBoxTest::cleanup()
{
    // Deletes the box and the line edit too, as children of the window.
    delete window_;
}

void AngleSpinBoxTest::setValueClampsAndWritesDecimalText_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("inside") << qint64(136) << "136";
    QTest::newRow("maximum") << qint64(180) << "180";
    QTest::newRow("above") << qint64(500) << "180";
    QTest::newRow("below") << qint64(-1) << "0";
    // 2147483648, one more than a 32-bit int holds. Widening the 1 first keeps the sum from
    // overflowing; a box that narrowed the value to 32 bits would see a negative number and show
    // "0".
    QTest::newRow("far above") << qint64(1) + INT32_MAX << "180";
}

void AngleSpinBoxTest::setValueClampsAndWritesDecimalText()
{
    QFETCH(qint64, value);
    QFETCH(QString, text);
    QSignalSpy changed(box_, &AngleSpinBox::changed);
    // In the row "below", -1 is clamped to 0, which is already shown, so no signal is due.
    box_->setValue(value);
    QCOMPARE(box_->text(), text);
    QCOMPARE(changed.count(), text == "0" ? 0 : 1);  // it starts at "0"
}

void AngleSpinBoxTest::writingTheShownTextRaisesNothing()
{
    box_->setValue(42);
    QSignalSpy changed(box_, &AngleSpinBox::changed);
    box_->setValue(42);
    QCOMPARE(changed.count(), 0);
}

void AngleSpinBoxTest::stepsFromTheValueAsRead_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("after");
    QTest::newRow("up") << "136" << int(Qt::Key_Up) << "137";
    QTest::newRow("down") << "136" << int(Qt::Key_Down) << "135";
    // The step is taken first and the result clamped after: 500 - 1 = 499 becomes 180. Clamping
    // before the step would give 179.
    QTest::newRow("typed 500 up") << "500" << int(Qt::Key_Up) << "180";
    QTest::newRow("typed 500 down") << "500" << int(Qt::Key_Down) << "180";
    // Empty text counts as 0, so up gives 1, and down gives -1, clamped to 0.
    QTest::newRow("empty up") << "" << int(Qt::Key_Up) << "1";
    QTest::newRow("empty down") << "" << int(Qt::Key_Down) << "0";
    // $1F is 16 + 15 = 31; the step writes the result back in decimal.
    QTest::newRow("hex up") << "$1F" << int(Qt::Key_Up) << "32";
    // One more than this does not fit in 32 bits. A sum that wrapped round would turn negative and
    // end at 0 instead of 180; the next row is the same case at the other end.
    QTest::newRow("32-bit maximum up") << "2147483647" << int(Qt::Key_Up) << "180";
    QTest::newRow("32-bit minimum down") << "-2147483648" << int(Qt::Key_Down) << "0";
}

void AngleSpinBoxTest::stepsFromTheValueAsRead()
{
    QFETCH(QString, shown);
    QFETCH(int, key);
    QFETCH(QString, after);
    // Set on the inner line edit, which passes by both the key filter and the clamping of
    // setValue, so the box can show "500" or "$1F".
    editorOf(box_)->setText(shown);
    QTest::keyClick(box_, Qt::Key(key));
    QCOMPARE(box_->text(), after);
}

void AngleSpinBoxTest::arrowsAtTheLimitsChangeNothing()
{
    box_->setValue(180);
    QSignalSpy changed(box_, &AngleSpinBox::changed);
    clickArrow(box_, QStyle::SC_SpinBoxUp);
    QTest::keyClick(box_, Qt::Key_Up);
    QCOMPARE(box_->text(), QStringLiteral("180"));
    box_->setValue(0);
    // Going from 180 to 0 raised a signal of its own; dropping it leaves the count below to the
    // two attempts to go under 0.
    changed.clear();
    clickArrow(box_, QStyle::SC_SpinBoxDown);
    QTest::keyClick(box_, Qt::Key_Down);
    QCOMPARE(box_->text(), QStringLiteral("0"));
    QCOMPARE(changed.count(), 0);

    // The arrows themselves work.
    clickArrow(box_, QStyle::SC_SpinBoxUp);
    QCOMPARE(box_->text(), QStringLiteral("1"));
    clickArrow(box_, QStyle::SC_SpinBoxDown);
    QCOMPARE(box_->text(), QStringLiteral("0"));
    // One signal for 0 to 1 and one for 1 to 0.
    QCOMPARE(changed.count(), 2);
}

void AngleSpinBoxTest::typedDigitsAreKeptUnclamped()
{
    QSignalSpy changed(box_, &AngleSpinBox::changed);
    QStringList seen;
    // Records the text as it stands when each signal arrives, which the spy's count alone cannot
    // show.
    connect(box_, &AngleSpinBox::changed, this, [&] { seen << box_->text(); });
    replaceText(box_, QStringLiteral("500"));
    // One signal for each digit, and none for an emptied box in between.
    QCOMPARE(seen, (QStringList{"5", "50", "500"}));
    // value() reports the number as typed, although the maximum is 180.
    QCOMPARE(box_->value(), 500);
    // Enter and Escape leave the text as typed; only leaving the box clamps.
    QTest::keyClick(box_, Qt::Key_Return);
    QTest::keyClick(box_, Qt::Key_Escape);
    QCOMPARE(box_->text(), QStringLiteral("500"));
    QCOMPARE(changed.count(), 3);
}

void AngleSpinBoxTest::refusedKeysLeaveTheText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("letter") << "a";
    QTest::newRow("dollar") << "$";
    QTest::newRow("space") << " ";
    QTest::newRow("star") << "*";
    QTest::newRow("accented") << QString(QChar(0x00E9));
}

void AngleSpinBoxTest::refusedKeysLeaveTheText()
{
    QFETCH(QString, typed);
    box_->setValue(12);
    // Moves the cursor to the end and selects nothing, so an accepted character is appended
    // instead of replacing the text.
    editorOf(box_)->end(false);
    QSignalSpy changed(box_, &AngleSpinBox::changed);
    typeCharacters(box_, typed);
    QCOMPARE(box_->text(), QStringLiteral("12"));
    QCOMPARE(changed.count(), 0);

    // Digits, signs and the decimal separator go through.
    typeCharacters(box_, QStringLiteral("3-+") + systemDecimalSeparator());
    // The filter judges single characters, not the whole: the result is no number, yet each
    // character in it is allowed.
    QCOMPARE(box_->text(), QStringLiteral("123-+") + systemDecimalSeparator());
}

void AngleSpinBoxTest::modifiedKeysAreJudgedByWhatTheyType_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    QTest::newRow("Alt+Q") << int(Qt::Key_Q) << int(Qt::AltModifier) << "q" << "12";
    QTest::newRow("Super+C") << int(Qt::Key_C) << int(Qt::MetaModifier) << "c" << "12";
    QTest::newRow("Alt+Shift+X") << int(Qt::Key_X) << int(Qt::AltModifier | Qt::ShiftModifier) << "X" << "12";
    QTest::newRow("AltGr+Q, X11") << int(Qt::Key_At) << int(Qt::GroupSwitchModifier) << "@" << "12";
    // Windows reports AltGr as Ctrl and Alt together, so these modifiers alone must not mark a key
    // as a shortcut: the euro sign is refused for what it is, while the minus two rows on goes in.
    QTest::newRow("AltGr+E, Windows") << int(Qt::Key_E) << int(Qt::ControlModifier | Qt::AltModifier) << QString(QChar(0x20AC)) << "12";
    QTest::newRow("Alt+5") << int(Qt::Key_5) << int(Qt::AltModifier) << "5" << "125";
    QTest::newRow("AltGr+minus, Windows") << int(Qt::Key_Minus) << int(Qt::ControlModifier | Qt::AltModifier) << "-" << "12-";
    QTest::newRow("keypad 7") << int(Qt::Key_7) << int(Qt::KeypadModifier) << "7" << "127";
    QTest::newRow("Ctrl+Q inserts nothing") << int(Qt::Key_Q) << int(Qt::ControlModifier) << "q" << "12";
    // A phone's browser names the editing keys in their text.
    QTest::newRow("Backspace named") << int(Qt::Key_Backspace) << 0 << "Backspace" << "1";
    // The key must act by its code: its four-letter text may not land in the box, and moving the
    // cursor leaves "12" as it is.
    QTest::newRow("Home named") << int(Qt::Key_Home) << 0 << "Home" << "12";
    QTest::newRow("F2 named") << int(Qt::Key_F2) << 0 << "F2" << "12";
}

void AngleSpinBoxTest::modifiedKeysAreJudgedByWhatTheyType()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    box_->setValue(12);
    editorOf(box_)->end(false);
    // Built by hand so that a row can pair any key and modifiers with any text, as the platforms
    // do.
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), typed);
    QApplication::sendEvent(box_, &press);
    QCOMPARE(box_->text(), after);
}

void AngleSpinBoxTest::composedTextIsFilteredToo()
{
    box_->setValue(12);
    editorOf(box_)->end(false);
    // Both commits go to the same box in this order: the refused letter must leave "12" and the
    // cursor alone for the 3 to make "123".
    for (const auto &[committed, after] : {std::pair{QString(QChar(0x00E9)), QStringLiteral("12")}, std::pair{QStringLiteral("3"), QStringLiteral("123")}}) {
        QInputMethodEvent composed;
        composed.setCommitString(committed);
        QApplication::sendEvent(box_, &composed);
        QCOMPARE(box_->text(), after);
    }
}

void AngleSpinBoxTest::pastedTextIsNotFiltered()
{
    box_->selectAll();
    paste(box_, QStringLiteral("$1F"));
    QCOMPARE(box_->text(), QStringLiteral("$1F"));
    // 1 * 16 + 15 = 31: the text stays as pasted and only the reading turns it into a number.
    QCOMPARE(box_->value(), 31);
    box_->selectAll();
    paste(box_, QStringLiteral("hello"));
    QCOMPARE(box_->text(), QStringLiteral("hello"));
    QCOMPARE(box_->value(), 0);
    // Whole, however long: no length limit cuts the 77 off.
    const QString longText = QString(40000, u'0') + QStringLiteral("77");
    box_->selectAll();
    paste(box_, longText);
    // A QLineEdit holds 32767 characters unless told otherwise, fewer than the 40002 here; cut
    // there, the text would be all zeros and read as 0.
    QCOMPARE(box_->text().size(), longText.size());
    QCOMPARE(box_->value(), 77);
    // A paste with no text in it leaves the selected text where it is.
    box_->selectAll();
    auto *picture = new QMimeData;
    picture->setImageData(QImage(2, 2, QImage::Format_RGB32));
    // The clipboard takes ownership of the data, so it is not deleted here.
    QApplication::clipboard()->setMimeData(picture);
    QTest::keyClick(box_, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box_->text().size(), longText.size());
    QApplication::clipboard()->clear();
    // An empty clipboard must likewise leave the selected text in place.
    QTest::keyClick(box_, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box_->value(), 77);
}

// The table the browser's engine tests paste from too.
void AngleSpinBoxTest::pastesAreTakenAsPasted_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<int>("angle");
    QFile file(QStringLiteral(":/pastes.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonArray rows = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("rows")).toArray();
    // JSON that cannot be parsed ends up as an empty array without an error, so the check on the
    // rows is what reports it.
    QVERIFY(!rows.isEmpty());
    for (const QJsonValue &row : rows) {
        const QString pasted = row[QStringLiteral("pasted")].toString();
        // The quotes make leading and trailing blanks visible in the row's name.
        QTest::newRow(qPrintable(QStringLiteral("\"%1\"").arg(pasted))) << pasted << row[QStringLiteral("angle")].toInt();
    }
}

void AngleSpinBoxTest::pastesAreTakenAsPasted()
{
    QFETCH(QString, pasted);
    QFETCH(int, angle);
    // Starts from a known text, so a paste that did nothing would show up as "136".
    box_->setValue(136);
    box_->selectAll();
    paste(box_, pasted);
    QCOMPARE(box_->text(), pasted);
    QCOMPARE(box_->value(), angle);
}

// Qt's own menu for a spin box runs a loop of its own until it closes,
// which froze the browser's page: this one is open as the event returns,
// and its steps act when chosen.
void AngleSpinBoxTest::theMenuOpensAndStepsWithoutALoopOfItsOwn()
{
    // Should the menu hold the event, it is closed here, and found closed.
    QTimer guard;
    // A menu with its own loop would keep sendEvent from returning, but timers still fire inside
    // that loop. The guard then closes the menu, openMenu finds no popup and returns null, and the
    // test fails instead of hanging.
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, this, [] {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    });
    const auto openMenu = [this, &guard] {
        guard.start(5000);
        QContextMenuEvent event(QContextMenuEvent::Mouse, box_->rect().center(), box_->mapToGlobal(box_->rect().center()));
        QApplication::sendEvent(box_, &event);
        guard.stop();
        return qobject_cast<QMenu *>(QApplication::activePopupWidget());
    };
    // An action's text may carry its shortcut after a tab, so only the part before the tab is
    // compared. The ampersand counts, which tells "&Select All" from "Select All".
    const auto action = [](QMenu *menu, const QString &text) -> QAction * {
        for (QAction *each : menu->actions())
            if (each->text().section(u'\t', 0, 0) == text)
                return each;
        return nullptr;
    };
    // One below the maximum: the first step up reaches 180, and the second menu must then offer
    // that step disabled.
    box_->setValue(179);
    QMenu *menu = openMenu();
    QVERIFY2(menu, "the menu is open when the event returns");
    for (const char *text : {"&Undo", "&Paste", "&Select All", "&Step up", "Step &down"})
        QVERIFY2(action(menu, QLatin1String(text)), text);
    QVERIFY(!action(menu, QStringLiteral("Select All")));  // the line edit's, replaced by the box's
    QVERIFY(action(menu, QStringLiteral("&Step up"))->isEnabled());
    action(menu, QStringLiteral("&Step up"))->trigger();
    menu->close();
    QCOMPARE(box_->text(), QStringLiteral("180"));
    // A step from the menu leaves the new text selected.
    QCOMPARE(editorOf(box_)->selectedText(), QStringLiteral("180"));

    menu = openMenu();
    QVERIFY(menu);
    QVERIFY(!action(menu, QStringLiteral("&Step up"))->isEnabled());  // at the limit
    action(menu, QStringLiteral("Step &down"))->trigger();
    menu->close();
    QCOMPARE(box_->value(), 179);
    QTRY_VERIFY(!QApplication::activePopupWidget());
}

void AngleSpinBoxTest::focusOutClampsANumberOutOfRange_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("changes");
    QTest::newRow("above") << "500" << "180" << 1;
    QTest::newRow("below") << "-7" << "0" << 1;
    QTest::newRow("hex above") << "$FFFF" << "180" << 1;
    QTest::newRow("inside") << "90" << "90" << 0;
    // Text whose number is in range is not rewritten, so the plus sign stays.
    QTest::newRow("inside, with sign") << "+90" << "+90" << 0;
    // Empty text steps as 0 but is no number to clamp, so it stays empty.
    QTest::newRow("empty") << "" << "" << 0;
    QTest::newRow("not a number") << "1.5" << "1.5" << 0;
    // Too large to be read as a 32-bit number, so it is left as typed and not brought down to 180.
    QTest::newRow("beyond 32 bits") << "99999999999" << "99999999999" << 0;
}

void AngleSpinBoxTest::focusOutClampsANumberOutOfRange()
{
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QFETCH(int, changes);
    editorOf(box_)->setText(typed);
    QSignalSpy changed(box_, &AngleSpinBox::changed);
    // The focus moves within the same window, which counts as leaving the box.
    other_->setFocus();
    QTRY_VERIFY(other_->hasFocus());
    QCOMPARE(box_->text(), after);
    QCOMPARE(changed.count(), changes);
}

void AngleSpinBoxTest::windowDeactivationIsNoFocusOut()
{
    editorOf(box_)->setText(QStringLiteral("500"));
    QWidget elsewhere;
    // Another window becoming active also takes the keyboard focus, but the user has not left the
    // box within its own window, so 500 must stay unclamped.
    QVERIFY(showActive(&elsewhere));
    QCOMPARE(box_->text(), QStringLiteral("500"));
}

// Its timing is measured on the real program's screen.
void AngleSpinBoxTest::holdingAnArrowRepeatsUntilReleased()
{
#ifdef Q_OS_WASM
    QSKIP("A page cannot wait for the repeat's timers within a test; the real page's test holds an arrow.");
#endif
    QTest::mousePress(box_, Qt::LeftButton, {}, arrowCentre(box_, QStyle::SC_SpinBoxUp));
    // The first step comes with the press itself, before any timer has run.
    QCOMPARE(box_->text(), QStringLiteral("1"));
    // Waiting runs the event loop, which the repeat needs; reaching 4 takes three repeats after
    // the first step.
    QTRY_VERIFY_WITH_TIMEOUT(box_->value() >= 4, 5000);
    QTest::mouseRelease(box_, Qt::LeftButton, {}, arrowCentre(box_, QStyle::SC_SpinBoxUp));
    const int released = box_->value();
    // Gives a repeat that outlived the release time to change the value.
    QTest::qWait(300);
    QCOMPARE(box_->value(), released);
}

QTEST_MAIN(AngleSpinBoxTest)
#include "tst_angle_spin_box.moc"
