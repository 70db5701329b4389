// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
#include "window/main_window.h"
#include "window/arm_picture_area.h"

#include "tests/support/expected_readouts.h"
#include "tests/support/window_driver.h"

#include <QLineEdit>
#include <QApplication>
#include <QSignalSpy>
#include <QScreen>
#include <QStyle>
#include <QTest>

#include <algorithm>

namespace {

// One recalculation as the window showed it.
struct Shown {
    // The angles as read from the boxes, which may lie outside 0 to 180 while a number is being
    // typed.
    int a, b, c;
    QString x, z;
    // Lets QCOMPARE compare single entries and whole lists, readout text included, leading spaces
    // and all.
    bool operator==(const Shown &) const = default;
};

// The entry that a recalculation for these angles should leave, with the readouts worked out by
// the test support code.
Shown expectedFor(int a, int b, int c)
{
    const ExpectedReadouts readouts = expectedReadouts({a, b, c});
    return {a, b, c, readouts.x, readouts.z};
}

}  // namespace

namespace QTest {
// Gives QCOMPARE a readable form of an entry for its failure message. The result must be a heap
// copy, as qstrdup makes, because Qt Test frees it with delete[].
template <>
char *toString(const Shown &s)
{
    return qstrdup(qPrintable(QStringLiteral("(%1, %2, %3) \"%4\" \"%5\"").arg(s.a).arg(s.b).arg(s.c).arg(s.x, s.z)));
}
}  // namespace QTest

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void holdsTheLayoutBeforeItIsShown();
    void controlsReadAsTheFormNeedsThem_data();
    void controlsReadAsTheFormNeedsThem();
    void controlsStackInReadingOrder();
    void theWidestValuesShowWhole();
    void startUpShowsThePoseInThreeSteps();
    void keepsTheWholeWindowOnScreen();
    void arrowsAtTheLimitsRunNothing();
    void typingRecalculatesOnEveryDigit();
    void anEmptiedBoxReadsZeroAndStaysEmpty();
    void aPastedHexNumberIsRead();
    void aRefusedLetterRunsNothing();
    void tabCyclesThroughTheAngleBoxesOnly();
    void inAPageTabLeavesAtTheEnds();
    void comingBackByTabSelectsTheBox();
    void typedReadoutTextIsReplaced();
    void comingBackFromAnotherWindowKeepsThePose();
    void thePictureSurvivesRepaints();
    void theNextPoseLeavesNoTraceOfTheLast();
    void textBoxesLookAsTheStyleDrawsThem();

private:
    void showAndActivate();
    AngleSpinBox *box(int n) const { return angleBox(form_, n); }
    QLineEdit *edit(char axis) const { return readoutBox(form_, axis); }
    QImage screen() const { return shownImage(form_); }
    // The form paints itself in its palette's Button colour, so pixels beside the picture are
    // compared with that and not with a fixed value.
    QRgb background() const { return form_->palette().color(QPalette::Button).rgb(); }

    TForm1 *form_ = nullptr;
    // One entry per changed signal since the list was last cleared, oldest first.
    QList<Shown> shown_;
};

void MainWindowTest::init()
{
    // Not shown yet, so a test can look at the form before its start-up pose runs.
    form_ = new TForm1;
    shown_.clear();
    // Connected after the form's own handlers, so each entry sees the
    // readouts that the recalculation wrote.
    for (int n = 1; n <= 3; ++n)
        connect(box(n), &AngleSpinBox::changed, this, [this] {
            shown_ << Shown{box(1)->value(), box(2)->value(), box(3)->value(), edit('X')->text(), edit('Z')->text()};
        });
}

void MainWindowTest::cleanup()
{
    delete form_;
}

void MainWindowTest::showAndActivate()
{
    // Waits until the start-up pose has gone through all three boxes; cleared any earlier, the
    // list would pick up the rest during the test. Afterwards the boxes stand at 144, 136 and 130.
    QVERIFY(showActive(form_));
    QTRY_COMPARE(shown_.size(), 3);
    shown_.clear();
}

// Before it is shown the form has its layout but no pose: zeros in the boxes and readouts, no
// picture, and no recalculation.
void MainWindowTest::holdsTheLayoutBeforeItIsShown()
{
    QCOMPARE(form_->objectName(), QStringLiteral("Form1"));
    QCOMPARE(form_->windowTitle(), QStringLiteral("TELMARO"));
    // In the browser the window fills the page's canvas, which Qt 6.8
    // (unlike 6.4) makes its place and size before it is shown.
    if (QGuiApplication::platformName() != QLatin1String("wasm")) {
        QCOMPARE(form_->pos(), QPoint(251, 276));
        QCOMPARE(form_->size(), QSize(625, 443));
    }
    for (int n = 1; n <= 3; ++n) {
        QCOMPARE(box(n)->text(), QStringLiteral("0"));
        QCOMPARE(box(n)->minValue(), 0);
        QCOMPARE(box(n)->maxValue(), 180);
    }
    QCOMPARE(edit('X')->text(), QStringLiteral("0"));
    QCOMPARE(edit('Z')->text(), QStringLiteral("0"));
    // There is nothing to draw until the first recalculation has run.
    QVERIFY(!form_->picture());
    QVERIFY(shown_.isEmpty());
    QCOMPARE(form_->backgroundRole(), QPalette::Button);
}

void MainWindowTest::controlsReadAsTheFormNeedsThem_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bold");
    QTest::newRow("Label1") << "Label1" << "Angle A" << true;
    QTest::newRow("Label2") << "Label2" << "Angle B" << true;
    QTest::newRow("Label3") << "Label3" << "Angle C" << true;
    QTest::newRow("Label4") << "Label4" << "X" << true;
    QTest::newRow("Label5") << "Label5" << "Z" << true;
    QTest::newRow("SpinEdit1") << "SpinEdit1" << "0" << true;
    QTest::newRow("SpinEdit2") << "SpinEdit2" << "0" << true;
    QTest::newRow("SpinEdit3") << "SpinEdit3" << "0" << true;
    QTest::newRow("EditX") << "EditX" << "0" << false;
    QTest::newRow("EditZ") << "EditZ" << "0" << false;
}

void MainWindowTest::controlsReadAsTheFormNeedsThem()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(bool, bold);
    auto *control = form_->findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->property("text").toString(), text);
    // Captions and angles in bold purple and at one size; the readouts
    // smaller, in the style's colour.
    QCOMPARE(control->font().bold(), bold);
    const int captionPixels = form_->findChild<QWidget *>(QStringLiteral("Label1"))->font().pixelSize();
    QCOMPARE(control->font().pixelSize() == captionPixels, bold);
    showAndActivate();
    const QImage drawn = shownImage(form_).copy(control->geometry());
    bool purple = false;
    for (int y = 0; y < drawn.height() && !purple; ++y)
        for (int x = 0; x < drawn.width() && !purple; ++x)
            purple = drawn.pixel(x, y) == qRgb(128, 0, 128);
    QCOMPARE(purple, bold);
}

// Down the left edge in reading order, each caption over its box, all of
// them left of the picture and inside the window.
void MainWindowTest::controlsStackInReadingOrder()
{
    const QStringList order{"Label1", "SpinEdit1", "Label2", "SpinEdit2", "Label3", "SpinEdit3",
                            "Label4", "EditX", "Label5", "EditZ"};
    const QWidget *picture = form_->findChild<ArmPictureArea *>();
    QVERIFY(picture);
    int below = 0;
    for (const QString &name : order) {
        const auto *control = form_->findChild<QWidget *>(name);
        QVERIFY2(control, qPrintable(name));
        const QRect place = control->geometry();
        QVERIFY2(place.top() >= below, qPrintable(name + QStringLiteral(" is below the control before it")));
        QVERIFY2(form_->rect().contains(place), qPrintable(name + QStringLiteral(" is inside the window")));
        QVERIFY2(place.right() < picture->geometry().left(), qPrintable(name + QStringLiteral(" is left of the picture")));
        QCOMPARE(place.left(), form_->findChild<QWidget *>(order.front())->geometry().left());
        below = place.bottom() + 1;
    }
}

// The widest angle and the widest readout, each whole in its box, as
// shown (the captions are tst_captions's to check).
void MainWindowTest::theWidestValuesShowWhole()
{
#ifdef Q_OS_WIN
    QSKIP("Wine's prefix here has none of the form's faces: its text is drawn in empty boxes");
#endif
    showAndActivate();
    box(1)->setValue(180);
    const auto *boxText = box(1)->findChild<QLineEdit *>();
    QVERIFY(boxText);
    const int angleWidth = boxText->fontMetrics().horizontalAdvance(box(1)->text());
    QVERIFY2(angleWidth <= boxText->width(), qPrintable(QStringLiteral("180 takes %1 of %2 pixels").arg(angleWidth).arg(boxText->width())));
    edit('X')->setText(QStringLiteral(" -160.00"));
    const int readoutWidth = edit('X')->fontMetrics().horizontalAdvance(edit('X')->text());
    QVERIFY2(readoutWidth <= edit('X')->contentsRect().width(),
             qPrintable(QStringLiteral("-160.00 takes %1 of %2 pixels").arg(readoutWidth).arg(edit('X')->contentsRect().width())));
}

void MainWindowTest::startUpShowsThePoseInThreeSteps()
{
    QVERIFY(showActive(form_));
    QTRY_COMPARE(shown_.size(), 3);
    // The angles are set one box at a time, and each one recalculates with the boxes after it
    // still at 0. The order of A, B and C therefore shows in the list.
    QCOMPARE(shown_, (QList<Shown>{expectedFor(144, 0, 0), expectedFor(144, 136, 0), expectedFor(144, 136, 130)}));
    QCOMPARE(edit('X')->text(), QStringLiteral("   78.22"));
    QCOMPARE(edit('Z')->text(), QStringLiteral("   56.45"));
    QCOMPARE(box(1)->text(), QStringLiteral("144"));
    QCOMPARE(box(2)->text(), QStringLiteral("136"));
    QCOMPARE(box(3)->text(), QStringLiteral("130"));
}

// Where the stated place, 251, 276, would put part of the window off the
// screen, the window moves just enough to show it whole.
void MainWindowTest::keepsTheWholeWindowOnScreen()
{
#ifdef Q_OS_WASM
    // In a browser the screen is the page's canvas, and the window fills it.
    QVERIFY(showActive(form_));
    QCOMPARE(form_->frameGeometry(), QGuiApplication::primaryScreen()->geometry());
    return;
#endif
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // QRect's right() and bottom() are the last pixel inside, hence the + 1. On a screen of 800 by
    // 600 at the origin this gives 800 - 625 = 175 and 600 - 443 = 157, both less than the stated
    // place, so the window moves there.
    const QPoint expected(std::min(251, available.right() + 1 - 625), std::min(276, available.bottom() + 1 - 443));
    QVERIFY(showActive(form_));
    QCOMPARE(form_->frameGeometry(), QRect(expected, QSize(625, 443)));
    QVERIFY(available.contains(form_->frameGeometry()));
    // 876 is 251 + 625 and 719 is 276 + 443: from that size on the window fits without being
    // moved.
    if (available.width() >= 876 && available.height() >= 719)
        QCOMPARE(form_->frameGeometry().topLeft(), QPoint(251, 276));
}

void MainWindowTest::arrowsAtTheLimitsRunNothing()
{
    showAndActivate();
    box(1)->setValue(180);
    box(2)->setValue(0);
    // Moving the boxes to their limits recalculated as well, and those entries are dropped here.
    shown_.clear();
    clickArrow(box(1), QStyle::SC_SpinBoxUp);
    clickArrow(box(2), QStyle::SC_SpinBoxDown);
    QVERIFY(shown_.isEmpty());
    // Shows that the arrow clicks do reach the box: one step down from 180 gives 179, with exactly
    // one recalculation.
    clickArrow(box(1), QStyle::SC_SpinBoxDown);
    QCOMPARE(shown_, (QList<Shown>{expectedFor(179, 0, 130)}));
}

void MainWindowTest::typingRecalculatesOnEveryDigit()
{
    showAndActivate();
    box(1)->setFocus();
    replaceText(box(1), QStringLiteral("500"));
    // The numbers are used as typed, so even 500 goes into the calculation unclamped.
    QCOMPARE(shown_, (QList<Shown>{expectedFor(5, 136, 130), expectedFor(50, 136, 130), expectedFor(500, 136, 130)}));
    QCOMPARE(edit('X')->text(), QStringLiteral("   79.88"));
    QCOMPARE(edit('Z')->text(), QStringLiteral("   50.93"));
    // Tab takes the focus away, which clamps 500 to 180, and that change is the fourth
    // recalculation.
    QTest::keyClick(box(1), Qt::Key_Tab);
    QCOMPARE(box(1)->text(), QStringLiteral("180"));
    QCOMPARE(shown_.size(), 4);
    QCOMPARE(shown_.last(), expectedFor(180, 136, 130));
}

void MainWindowTest::anEmptiedBoxReadsZeroAndStaysEmpty()
{
    showAndActivate();
    box(2)->setFocus();
    replaceText(box(2), QString());
    // Emptying the box is a single change, calculated with B as 0.
    QCOMPARE(shown_, (QList<Shown>{expectedFor(144, 0, 130)}));
    QTest::keyClick(box(2), Qt::Key_Tab);
    // Leaving the box must not write the 0 into it, nor recalculate again.
    QCOMPARE(box(2)->text(), QString());
    QCOMPARE(shown_.size(), 1);
    QCOMPARE(edit('X')->text(), expectedFor(144, 0, 130).x);
}

void MainWindowTest::aPastedHexNumberIsRead()
{
    showAndActivate();
    box(1)->setFocus();
    box(1)->selectAll();
    paste(box(1), QStringLiteral("$1F"));
    QCOMPARE(box(1)->text(), QStringLiteral("$1F"));
    // "$1F" is 31. Only the last entry is compared, so the test does not fix how many
    // recalculations a paste may take.
    QCOMPARE(shown_.last(), expectedFor(31, 136, 130));
}

void MainWindowTest::aRefusedLetterRunsNothing()
{
    showAndActivate();
    box(3)->setFocus();
    QTest::keyClick(box(3), Qt::Key_Q);
    QCOMPARE(box(3)->text(), QStringLiteral("130"));
    QVERIFY(shown_.isEmpty());
}

void MainWindowTest::tabCyclesThroughTheAngleBoxesOnly()
{
    showAndActivate();
    box(1)->setFocus();
    QTRY_VERIFY(box(1)->hasFocus());
    // From box 1 the focus goes round the three boxes and back, never stopping at a readout.
    const QList<QWidget *> expected = {box(2), box(3), box(1), box(2)};
    for (QWidget *next : expected) {
        // Sent to whichever widget has the focus now, so each press goes on from where the last
        // one landed.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), box(1));
}

void MainWindowTest::inAPageTabLeavesAtTheEnds()
{
    // Tab no longer goes round: past the last or before the first box the form raises tabPastEnd
    // and keeps the focus where it is, leaving the next move to the page.
    form_->setTabLeavesAtEnds(true);
    QSignalSpy pastEnd(form_, &TForm1::tabPastEnd);
    showAndActivate();
    box(1)->setFocus();
    QTRY_VERIFY(box(1)->hasFocus());
    // Each key, and whether it went past an end (and which way), in turn.
    const struct {
        Qt::Key key;
        QWidget *focusAfter;
        // The signal's argument: true past the last box, false before the first, and an empty list
        // where no signal is due.
        QList<QVariant> told;
    } steps[] = {
        {Qt::Key_Tab, box(2), {}},
        {Qt::Key_Tab, box(3), {}},
        {Qt::Key_Tab, box(3), {true}},
        {Qt::Key_Backtab, box(2), {}},
        {Qt::Key_Backtab, box(1), {}},
        {Qt::Key_Backtab, box(1), {false}},
    };
    for (const auto &step : steps) {
        QTest::keyClick(QApplication::focusWidget(), step.key, step.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(QApplication::focusWidget(), step.focusAfter);
        // Takes the signal out of the spy, so the check below finds it empty unless one key press
        // raised two.
        QCOMPARE(pastEnd.isEmpty() ? QList<QVariant>() : pastEnd.takeFirst(), step.told);
        QVERIFY(pastEnd.isEmpty());
    }
    QCOMPARE(box(1)->text(), QStringLiteral("144"));
}

void MainWindowTest::comingBackByTabSelectsTheBox()
{
    form_->setTabLeavesAtEnds(true);
    showAndActivate();
    // Coming back with the focus still on the box it left (the page held
    // it meanwhile), its caret at the end: the text is selected all the
    // same, and a digit typed replaces it.
    const struct {
        // The direction of the Tab that comes in: forwards it enters at box 1, backwards at box 3.
        bool forward;
        int reached;
        // Each direction is tried with the focus already on the box to be reached and with it on
        // another one.
        int focusedBefore;
    } cases[] = {{false, 3, 3}, {false, 3, 1}, {true, 1, 1}, {true, 1, 2}};
    for (const auto &step : cases) {
        box(step.focusedBefore)->setFocus();
        QTRY_VERIFY(box(step.focusedBefore)->hasFocus());
        QLineEdit *field = box(step.focusedBefore)->findChild<QLineEdit *>();
        // Clears the selection and moves the caret to the end, so a selection found later can only
        // come from tabInto.
        field->deselect();
        field->end(false);
        form_->tabInto(step.forward);
        QCOMPARE(QApplication::focusWidget(), box(step.reached));
        const QString before = box(step.reached)->text();
        QCOMPARE(box(step.reached)->findChild<QLineEdit *>()->selectedText(), before);
        // With the text selected the digit replaces it; with only a caret at the end 144 would
        // become 1447.
        QTest::keyClick(box(step.reached), Qt::Key_7);
        QCOMPARE(box(step.reached)->text(), QStringLiteral("7"));
        // Puts the number back, since the next case may enter the same box.
        box(step.reached)->setValue(before.toInt());
    }
}

void MainWindowTest::typedReadoutTextIsReplaced()
{
    showAndActivate();
    QTest::mouseClick(edit('X'), Qt::LeftButton);
    QVERIFY(edit('X')->hasFocus());
    QTest::keyClick(edit('X'), Qt::Key_End);
    QTest::keyClicks(edit('X'), QStringLiteral("typed"));
    QVERIFY(edit('X')->text().endsWith(QStringLiteral("typed")));
    // Text typed into a readout is not input, so nothing is recalculated.
    QVERIFY(shown_.isEmpty());
    // The next recalculation writes the readout anew and the typed letters go with it.
    box(1)->setValue(90);
    QCOMPARE(edit('X')->text(), expectedFor(90, 136, 130).x);
}

void MainWindowTest::comingBackFromAnotherWindowKeepsThePose()
{
    showAndActivate();
    box(1)->setValue(10);
    QWidget other;
    QVERIFY(showActive(&other));
    // Minimising and restoring shows the form a second time. The start-up pose must not run again,
    // or box 1 would go back to 144.
    form_->showMinimized();
    form_->showNormal();
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_));
    QCOMPARE(box(1)->text(), QStringLiteral("10"));
    // Only the setValue above is in the list.
    QCOMPARE(shown_, (QList<Shown>{expectedFor(10, 136, 130)}));
}

void MainWindowTest::thePictureSurvivesRepaints()
{
    showAndActivate();
    // The arm's points are the middles of its links in the start pose: link 1 from 300,290 to
    // 336,242 has its middle at 318,266. The last two points lie inside the white area and just
    // beyond its right edge at x 599.
    const auto checkStartPose = [this] {
        const QImage image = screen();
        QCOMPARE(image.pixel(300, 320), qRgb(0, 0, 0));      // pedestal
        QCOMPARE(image.pixel(318, 266), qRgb(255, 0, 0));    // link 1
        QCOMPARE(image.pixel(365, 237), qRgb(0, 0, 255));    // link 2
        QCOMPARE(image.pixel(410, 244), qRgb(0, 128, 0));    // link 3
        QCOMPARE(image.pixel(500, 100), qRgb(255, 255, 255));  // the drawing area
        QCOMPARE(image.pixel(605, 200), background());         // beside it
    };
    checkStartPose();
    form_->hide();
    form_->show();
    checkStartPose();
    // At 300 by 200 most of the arm lies outside the window, so growing it back has to paint that
    // part again.
    form_->resize(300, 200);
    form_->resize(625, 443);
    form_->repaint();
    checkStartPose();
}

void MainWindowTest::theNextPoseLeavesNoTraceOfTheLast()
{
    showAndActivate();
    // Together these three let the arm hang straight down, partly below the white area, which ends
    // at y 399.
    box(1)->setValue(0);
    box(2)->setValue(180);
    box(3)->setValue(180);
    QImage image = screen();
    QCOMPARE(image.pixel(300, 405), qRgb(0, 0, 255));  // link 2, below the area
    QCOMPARE(image.pixel(300, 430), qRgb(0, 128, 0));  // link 3 down to 450
    box(1)->setValue(90);
    image = screen();
    // The white fill does not reach this far down, so the old links vanish only if the window
    // repaints its own background there.
    QCOMPARE(image.pixel(300, 405), background());
    QCOMPARE(image.pixel(300, 430), background());
    QCOMPARE(image.pixel(300, 380), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(440, 290), qRgb(0, 128, 0));  // the arm now points right
}

// The text boxes' panels come from a cache: pixel for pixel what the
// application's style draws itself, focused or not, at rest and after
// their texts change.
void MainWindowTest::textBoxesLookAsTheStyleDrawsThem()
{
    showAndActivate();
    const QList<QWidget *> boxes{edit('X'), edit('Z'), box(1), box(2), box(3)};
    // Cuts every box out of one picture of the window, so all of them show the same moment.
    const auto shots = [&] {
        QList<QImage> images;
        const QImage whole = screen();
        for (QWidget *widget : boxes)
            images << whole.copy(widget->geometry());
        return images;
    };
    // Takes the boxes as they are, gives each the application's own style, takes them again and
    // compares pixel by pixel. Every box gets its former style back during the comparison, so the
    // next call starts from the cached look again.
    const auto compareWithThePlainStyle = [&](const char *when) {
        const QList<QImage> cached = shots();
        QList<QStyle *> styles;
        for (QWidget *widget : boxes) {
            styles << widget->style();
            widget->setStyle(QApplication::style());
        }
        const QList<QImage> plain = shots();
        for (int i = 0; i < boxes.size(); ++i) {
            boxes[i]->setStyle(styles[i]);
            QVERIFY2(cached[i] == plain[i], qPrintable(QStringLiteral("%1 differs %2").arg(boxes[i]->objectName(), QLatin1String(when))));
        }
    };
    compareWithThePlainStyle("at rest");
    // A new angle also rewrites the readouts, so this one call changes the text of several boxes.
    box(2)->setValue(90);
    compareWithThePlainStyle("after a change");
    // Moves the focus to a readout, so that its panel is compared in the focused state as well and
    // the angle boxes' without it.
    edit('X')->setFocus();
    QTRY_VERIFY(edit('X')->hasFocus());
    compareWithThePlainStyle("with the focus in a readout");
}

QTEST_MAIN(MainWindowTest)
#include "tst_main_window.moc"
