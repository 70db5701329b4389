// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// A long random run of what a user can do to the window. After every action
// the readouts and the picture must be those of the angles the boxes read.
// The run is the same every time unless asked otherwise: SOAK_SEED=N picks
// another seed, SOAK_SEED=random a fresh one (printed, to replay it), and
// SOAK_ACTIONS=N sets its length.
#include "window/main_window.h"

#include "tests/support/expected_readouts.h"
#include "tests/support/window_driver.h"

#include <QLineEdit>
#include <QRandomGenerator>
#include <QTest>
#include <QWheelEvent>

#include <deque>

// The slot owns the form and alternates act() with invariantBroken(); the raw pointers below refer
// to its locals and hold only while it runs. Every choice of action draws from random_, so adding,
// dropping or reordering a draw changes what follows for a given seed.
class SoakTest : public QObject {
    Q_OBJECT

private slots:
    void randomUserActionsKeepTheWindowTrue();

private:
    void act();
    QString invariantBroken() const;
    AngleSpinBox *randomBox();
    QLineEdit *randomReadout();
    QString randomText(int maxLength);
    void note(const QString &action);

    QRandomGenerator random_;
    TForm1 *form_ = nullptr;
    QWidget *elsewhere_ = nullptr;
    AngleSpinBox *boxes_[3] = {};
    QLineEdit *readouts_[2] = {};
    // True from the moment keys or a paste go to a readout until a box next reports a change.
    // Meanwhile the readouts' texts are left uncompared, since they may hold what was typed; the
    // picture is still compared.
    bool readoutEdited_ = false;
    std::deque<QString> lastActions_;
};

namespace {

constexpr quint32 kDefaultSeed = 20261222;

// An unset variable or one that is not an int gives the fallback, so SOAK_SEED=3000000000, too
// large for an int, runs the default seed.
int environmentNumber(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

}  // namespace

void SoakTest::note(const QString &action)
{
    lastActions_.push_back(action);
    // The thirteenth note pushes out the first, so a failure lists at most twelve actions, the
    // newest last.
    if (lastActions_.size() > 12)
        lastActions_.pop_front();
}

AngleSpinBox *SoakTest::randomBox()
{
    return boxes_[random_.bounded(3)];
}

QLineEdit *SoakTest::randomReadout()
{
    return readouts_[random_.bounded(2)];
}

// Mostly short texts of the characters that matter to the reader, now and
// then anything at all, rarely up to a megabyte.
QString SoakTest::randomText(int maxLength)
{
    static const QString likely = QStringLiteral("0123456789+-$xX .,\tabcdefABCDEF");
    // Other scripts' digits and letters, all with glyphs in the usual fonts.
    static const QString unlikely = QString::fromUtf16(u"\u00e9\u00df\u0661\u0662\u066b\u0394\u0416\uff11\uff0d\u2212\u00a0\u3000");
    // bounded() excludes its upper end, hence the + 1: a maxLength of 3 gives 0 to 3 characters,
    // and an empty text is a valid draw.
    const int length = random_.bounded(maxLength + 1);
    QString text;
    text.reserve(length);
    for (int i = 0; i < length; ++i)
        text += random_.bounded(10) == 0 ? unlikely[random_.bounded(int(unlikely.size()))]
                                         : likely[random_.bounded(int(likely.size()))];
    return text;
}

void SoakTest::act()
{
    QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : form_;
    // The limits below are cumulative, in thousandths: typing takes rolls 0 to 249, a quarter of
    // the actions, and the editing keys 250 to 329, or 8 %.
    const int roll = random_.bounded(1000);
    if (roll < 250) {
        const QString typed = randomText(3);
        note(QStringLiteral("type \"%1\" into %2").arg(typed, focus->objectName()));
        typeCharacters(focus, typed);
        // A line edit inside a spin box has the box as its parent, so this picks out just the
        // readouts, which sit directly on the form.
        if (qobject_cast<QLineEdit *>(focus) && focus->parentWidget() == form_)
            readoutEdited_ = true;
    } else if (roll < 330) {
        const Qt::Key keys[] = {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Home, Qt::Key_End, Qt::Key_Left, Qt::Key_Right, Qt::Key_Return, Qt::Key_Escape};
        const Qt::Key key = keys[random_.bounded(int(std::size(keys)))];
        note(QStringLiteral("key %1 in %2").arg(key).arg(focus->objectName()));
        QTest::keyClick(focus, key);
        // Set even for keys that leave the text alone, such as Home: this only skips a comparison
        // until the next angle change.
        if (qobject_cast<QLineEdit *>(focus) && focus->parentWidget() == form_)
            readoutEdited_ = true;
    } else if (roll < 380) {
        note(QStringLiteral("select all in %1").arg(focus->objectName()));
        QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
    } else if (roll < 450) {
        // About 7 % of actions paste, and one paste in 200 may be up to 1048576 characters long:
        // some seven in a run of 20000.
        const QString text = random_.bounded(200) == 0 ? randomText(1 << 20) : randomText(12);
        note(QStringLiteral("paste %1 characters \"%2\" into %3").arg(text.size()).arg(text.left(20), focus->objectName()));
        paste(focus, text);
        if (qobject_cast<QLineEdit *>(focus) && focus->parentWidget() == form_)
            readoutEdited_ = true;
    } else if (roll < 600) {
        AngleSpinBox *box = randomBox();
        const bool up = random_.bounded(2);
        note(QStringLiteral("click %1 arrow of %2").arg(up ? "up" : "down", box->objectName()));
        clickArrow(box, up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown);
    } else if (roll < 601) {
        // Only roll 600 gets here, about 20 times in 20000 actions, because the hold takes real
        // time.
        AngleSpinBox *box = randomBox();
        const bool up = random_.bounded(2);
        const int ms = random_.bounded(300, 700);
        note(QStringLiteral("hold %1 arrow of %2 for %3 ms").arg(up ? "up" : "down", box->objectName()).arg(ms));
        const QPoint at = arrowCentre(box, up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown);
        QTest::mousePress(box, Qt::LeftButton, {}, at);
        // qWait() keeps the event loop turning, so the box's repeat timer can fire between press
        // and release.
        QTest::qWait(ms);
        QTest::mouseRelease(box, Qt::LeftButton, {}, at);
    } else if (roll < 700) {
        const Qt::Key keys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown};
        const Qt::Key key = keys[random_.bounded(4)];
        note(QStringLiteral("key %1 in %2").arg(key).arg(focus->objectName()));
        QTest::keyClick(focus, key);
    } else if (roll < 730) {
        AngleSpinBox *box = randomBox();
        // One or two wheel steps of 120 either way: bounded(1, 3) yields 1 or 2, so delta is ±120
        // or ±240.
        const int delta = (random_.bounded(2) ? 120 : -120) * random_.bounded(1, 3);
        note(QStringLiteral("wheel %1 on %2").arg(delta).arg(box->objectName()));
        const QPoint at = box->rect().center();
        QWheelEvent wheel(at, box->mapToGlobal(at), {}, QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(box, &wheel);
    } else if (roll < 800) {
        const bool back = random_.bounded(3) == 0;
        note(back ? QStringLiteral("backtab") : QStringLiteral("tab"));
        QTest::keyClick(focus, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    } else if (roll < 860) {
        QWidget *target = random_.bounded(4) == 0 ? static_cast<QWidget *>(randomReadout()) : randomBox();
        note(QStringLiteral("click into %1").arg(target->objectName()));
        // Near the left edge, to land in the text rather than on a box's arrows.
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(8, target->height() / 2));
    } else if (roll < 890) {
        const QSize size(random_.bounded(100, 1000), random_.bounded(80, 800));
        note(QStringLiteral("resize to %1x%2").arg(size.width()).arg(size.height()));
        form_->resize(size);
    } else if (roll < 910) {
        note(QStringLiteral("hide and show"));
        form_->hide();
        form_->show();
    } else if (roll < 930) {
        note(QStringLiteral("switch away and back"));
        elsewhere_->activateWindow();
        // A failed QVERIFY here returns from act() alone; the caller has to ask whether the test
        // failed.
        QVERIFY(QTest::qWaitForWindowActive(elsewhere_));
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_));
    } else if (roll < 950) {
        note(QStringLiteral("minimise and restore"));
        form_->showMinimized();
        form_->showNormal();
    } else {
        note(QStringLiteral("repaint"));
        form_->repaint();
    }
}

QString SoakTest::invariantBroken() const
{
    const arm::JointAngles angles{boxes_[0]->value(), boxes_[1]->value(), boxes_[2]->value()};
    if (!readoutEdited_) {
        const ExpectedReadouts expected = expectedReadouts(angles);
        if (readouts_[0]->text() != expected.x)
            return QStringLiteral("X shows \"%1\"").arg(readouts_[0]->text());
        if (readouts_[1]->text() != expected.z)
            return QStringLiteral("Z shows \"%1\"").arg(readouts_[1]->text());
    }
    if (form_->picture() != arm::computeArmPicture(angles))
        return QStringLiteral("the picture is not that of %1 %2 %3").arg(angles.A).arg(angles.B).arg(angles.C);
    return {};
}

void SoakTest::randomUserActionsKeepTheWindowTrue()
{
    // A fresh seed stays below 2^30 so that it fits the int that environmentNumber() reads back on
    // replay.
    const quint32 seed = qEnvironmentVariable("SOAK_SEED") == QLatin1String("random")
        ? QRandomGenerator::system()->bounded(1u << 30)
        : quint32(environmentNumber("SOAK_SEED", int(kDefaultSeed)));
    const int actions = environmentNumber("SOAK_ACTIONS", 20000);
    // Printed before the first action, so that a run that crashes or hangs can still be replayed.
    qInfo("soak seed: %u (replay with SOAK_SEED=%u), %d actions", seed, seed, actions);
    random_.seed(seed);

    TForm1 form;
    QWidget elsewhere;
    form_ = &form;
    elsewhere_ = &elsewhere;
    for (int n = 0; n < 3; ++n) {
        boxes_[n] = angleBox(&form, n + 1);
        // A changed angle is expected to rewrite both readouts, so whatever was typed there is
        // gone and they can be compared again.
        connect(boxes_[n], &AngleSpinBox::changed, this, [this] { readoutEdited_ = false; });
    }
    readouts_[0] = readoutBox(&form, 'X');
    readouts_[1] = readoutBox(&form, 'Z');
    elsewhere.show();
    QVERIFY(showActive(&form));

    for (int i = 0; i < actions; ++i) {
        act();
        // Stops the run when act() failed, before a second failure is reported on top.
        if (QTest::currentTestFailed())
            return;
        if (const QString broken = invariantBroken(); !broken.isEmpty()) {
            QString history;
            for (const QString &a : lastActions_)
                history += QStringLiteral("\n  ") + a;
            // The index counts from 0, and the failing action is the last in the history, as act()
            // notes it before doing it.
            QFAIL(qPrintable(QStringLiteral("seed %1, action %2: %3; last actions:%4").arg(seed).arg(i).arg(broken, history)));
        }
    }
}

QTEST_MAIN(SoakTest)
#include "tst_soak.moc"
