// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// The installed program as a user meets it: started as its own process in a
// real X server, driven with real key presses, clicks and pastes, and read
// back from the screen's pixels.
#include "arm/arm_geometry.h"
#include "window/drawing/arm_drawing.h"

#include "tests/support/reference_picture.h"
#include "tests/support/window_driver.h"
#include "tests/support/x11_probe.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWidget>


#include <algorithm>
#include <functional>
#include <vector>

namespace {

// Runs a command to its end and returns what it printed.
QString run(const QString &program, const QStringList &arguments, int timeoutMs = 20000)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

void xdotool(const QStringList &arguments)
{
    run(QStringLiteral("xdotool"), arguments);
}

}  // namespace

class RealProgramTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void opensWithItsCaptionWhereItBelongs();
    void carriesItsClassAndIcon();
    void showsTheStartUpPose();
    void followsAKeyPress();
    void followsTypingAndClampsOnLeaving();
    void readsAPastedNumber();
    void repeatsAHeldArrowAfter400msThenEvery100ms();
    void refusesModifiedLettersAndAltGrCharacters();
    void keepsTheEditingShortcuts();
    void takesALongPasteWhole();
    void keepsThePictureWhenCoveredAndUncovered();
    void keepsThePictureWhenMinimisedAndResized();
    void leavesNoTraceOfTheLastPose();
    void endsCleanlyWhenClosed();

private:
    QImage client() const;
    QString poseMismatch(arm::JointAngles angles) const;
    void waitForPose(arm::JointAngles angles);
    void selectBoxText(int n);
    void setBox(int n, const QString &typed);
    void setPose(arm::JointAngles angles);
    bool hasWindowManager() { return x11_.hasWindowManager(); }

    X11Probe x11_;
    QProcess program_;
    xcb_window_t id_ = 0;
    QString window_;  // the id, as xdotool takes it
    QRect client_;
};

void RealProgramTest::initTestCase()
{
    program_.setProcessChannelMode(QProcess::ForwardedChannels);
    // TELMARO_PROGRAM names another build of the program, an installed one say.
    program_.start(qEnvironmentVariable("TELMARO_PROGRAM", QStringLiteral(PROGRAM_PATH)), {});
    QVERIFY(program_.waitForStarted());
    std::optional<xcb_window_t> found;
    QTRY_VERIFY2_WITH_TIMEOUT((found = x11_.viewableWindowNamed("TELMARO")).has_value(), "the window did not appear", 20000);
    id_ = *found;
    window_ = QString::number(id_);

    // Under a window manager the window is framed some time after it
    // appears, and then fits its frame to the outer size: measured after that.
    const auto fitted = [this] {
        const std::optional<X11Rect> inside = x11_.client(id_);
        if (!inside)
            return false;
        client_ = QRect(inside->x, inside->y, inside->width, inside->height);
        if (!hasWindowManager())
            return true;
        const auto e = x11_.frameExtents(id_);
        return e && client_.size() == QSize(625 - int((*e)[0] + (*e)[1]), 443 - int((*e)[2] + (*e)[3]));
    };
    QTRY_VERIFY2_WITH_TIMEOUT(fitted(), "the frame was never fitted to 625 x 443", 20000);
    QVERIFY(client_.width() > 600 && client_.height() > 400);
}

void RealProgramTest::cleanupTestCase()
{
    if (program_.state() != QProcess::NotRunning) {
        program_.kill();
        program_.waitForFinished();
    }
}

QImage RealProgramTest::client() const
{
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, client_.x(), client_.y(), client_.width(), client_.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Empty when the screen shows the pose pixel for pixel: the picture as the
// program's own drawing code paints it, over the window's background, where
// it falls inside the client area.
QString RealProgramTest::poseMismatch(arm::JointAngles angles) const
{
    const QImage screen = client();
    return firstDifference(screen, referencePicture(angles, screen.size(), screen.pixel(605, 100)), armPictureBounds());
}

void RealProgramTest::waitForPose(arm::JointAngles angles)
{
    QString mismatch;
    for (int tries = 0; tries < 100; ++tries) {
        mismatch = poseMismatch(angles);
        if (mismatch.isEmpty())
            return;
        QTest::qWait(100);
    }
    QFAIL(qPrintable(QStringLiteral("pose %1 %2 %3 not shown: %4").arg(angles.A).arg(angles.B).arg(angles.C).arg(mismatch)));
}

// Clicks into angle box n (1 to 3) and selects its text.
void RealProgramTest::selectBoxText(int n)
{
    const QPoint inBox = client_.topLeft() + angleBoxTextPoint(n);
    xdotool({"mousemove", QString::number(inBox.x()), QString::number(inBox.y()), "click", "1"});
    xdotool({"key", "--clearmodifiers", "ctrl+a"});
}

// Types into angle box n in place of its text and leaves it with Tab.
void RealProgramTest::setBox(int n, const QString &typed)
{
    selectBoxText(n);
    xdotool({"type", "--delay", "20", typed});
    xdotool({"key", "Tab"});
}

// Each case sets the pose it starts from, so that any case runs alone and a
// failure in one stays in that one.
void RealProgramTest::setPose(arm::JointAngles angles)
{
    setBox(1, QString::number(angles.A));
    setBox(2, QString::number(angles.B));
    setBox(3, QString::number(angles.C));
    waitForPose(angles);
}

// At 251, 276, or moved just enough to show the whole window on a screen
// too small for it there.
void RealProgramTest::opensWithItsCaptionWhereItBelongs()
{
    QCOMPARE(run(QStringLiteral("xdotool"), {"getwindowname", window_}), QStringLiteral("TELMARO"));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect expected(std::min(251, screen.right() + 1 - 625), std::min(276, screen.bottom() + 1 - 443), 625, 443);
    QRect outer = client_;
    if (hasWindowManager()) {
        const std::optional<X11Rect> frame = x11_.outerFrame(id_);
        QVERIFY(frame);
        outer = QRect(frame->x, frame->y, frame->width, frame->height);
    }
    QCOMPARE(outer, expected);
}

// The desktop ties the window to its entry by the class, which the entry
// names as its StartupWMClass, and shows the icon the window carries.
void RealProgramTest::carriesItsClassAndIcon()
{
    QCOMPARE(x11_.string(id_, "WM_CLASS"), std::string("telmaro\0telmaro\0", 16));
    // _NET_WM_ICON: width, height and the pixels, for each size in turn. It
    // is set just after the first frame.
    static constexpr uint32_t kSizes[] = {16, 32, 48};
    std::vector<uint32_t> sizes;
    const auto iconSizes = [&] {
        sizes.clear();
        const std::vector<uint32_t> icon = x11_.cardinals(id_, "_NET_WM_ICON", XCB_ATOM_CARDINAL);
        for (size_t at = 0; at + 2 <= icon.size() && icon[at] == icon[at + 1]; at += 2 + size_t(icon[at]) * icon[at + 1])
            sizes.push_back(icon[at]);
        return sizes;
    };
    // All of them, once it is set: read too early (a slow machine, qemu)
    // the property may not be there yet.
    const auto hasSizes = [&] {
        iconSizes();
        return std::all_of(std::begin(kSizes), std::end(kSizes),
                           [&](uint32_t size) { return std::find(sizes.begin(), sizes.end(), size) != sizes.end(); });
    };
    QTRY_VERIFY_WITH_TIMEOUT(hasSizes(), 10000);
}

void RealProgramTest::showsTheStartUpPose()
{
    waitForPose({144, 136, 130});
    const QImage image = client();
    QCOMPARE(image.pixel(500, 100), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(84, 100), image.pixel(605, 100));  // background on both sides
    QVERIFY(image.pixel(605, 100) != qRgb(255, 255, 255));
}

void RealProgramTest::followsAKeyPress()
{
    setPose({144, 136, 130});
    selectBoxText(1);
    xdotool({"key", "Up"});
    waitForPose({145, 136, 130});
}

void RealProgramTest::followsTypingAndClampsOnLeaving()
{
    setPose({144, 136, 130});
    setBox(2, QStringLiteral("500"));
    waitForPose({144, 180, 130});
    setBox(2, QStringLiteral("90"));
    waitForPose({144, 90, 130});
}

void RealProgramTest::readsAPastedNumber()
{
    setPose({144, 90, 130});
    QGuiApplication::clipboard()->setText(QStringLiteral("$1F"));
    selectBoxText(3);
    // The clipboard is served from this process, so wait with its events running.
    QProcess paste;
    paste.start(QStringLiteral("xdotool"), {"key", "--clearmodifiers", "ctrl+v"});
    QTRY_COMPARE(paste.state(), QProcess::NotRunning);
    waitForPose({144, 90, 31});
}

namespace {

// When the image changed while an arrow was held, in ms from the start; the
// press itself is the first change.
std::vector<qint64> stepTimes(const std::function<QImage()> &grab, QPoint arrow, int holdMs)
{
    std::vector<qint64> times;
    QImage last = grab();
    QElapsedTimer clock;
    clock.start();
    QProcess press;
    press.start(QStringLiteral("xdotool"), {"mousemove", QString::number(arrow.x()), QString::number(arrow.y()), "mousedown", "1"});
    while (clock.elapsed() < holdMs) {
        const QImage now = grab();
        if (now != last) {
            times.push_back(clock.elapsed());
            last = now;
        }
    }
    press.waitForFinished();
    xdotool({"mouseup", "1"});
    return times;
}

}  // namespace

// Measured from outside, on the screen: the first repeat comes 400 ms after
// the press, the next ones every 100 ms. A busy machine only delays steps,
// so a try whose timing is off is taken again before the test gives up.
void RealProgramTest::repeatsAHeldArrowAfter400msThenEvery100ms()
{
    // The X readout changes on every step (the picture may not move a
    // pixel for one degree), and a small grab is quick.
    const QRect readoutX = readoutXRect().translated(client_.topLeft());
    const auto grab = [&] {
        return QGuiApplication::primaryScreen()->grabWindow(0, readoutX.x(), readoutX.y(), readoutX.width(), readoutX.height()).toImage();
    };
    const QPoint upArrow = client_.topLeft() + angleBoxUpArrowPoint(3);
    QString verdict;
    for (int attempt = 0; attempt < 3; ++attempt) {
        setPose({144, 90, 0});
        const std::vector<qint64> times = stepTimes(grab, upArrow, 1300);
        if (times.size() < 5) {
            verdict = QStringLiteral("only %1 steps in 1.3 s").arg(times.size());
            continue;
        }
        const qint64 firstRepeat = times[1] - times[0];
        std::vector<qint64> intervals;
        for (size_t i = 2; i < times.size(); ++i)
            intervals.push_back(times[i] - times[i - 1]);
        std::sort(intervals.begin(), intervals.end());
        const qint64 median = intervals[intervals.size() / 2];
        verdict = QStringLiteral("first repeat after %1 ms, then every %2 ms (median of %3)")
                      .arg(firstRepeat).arg(median).arg(intervals.size());
        qInfo("%s", qPrintable(verdict));
        if (firstRepeat >= 370 && firstRepeat <= 480 && median >= 85 && median <= 125) {
            verdict.clear();
            break;
        }
    }
    QVERIFY2(verdict.isEmpty(), qPrintable(verdict));
}

// A key is judged by what it would type, whatever the modifiers: Alt, Super
// and AltGr with a letter type nothing into a box that holds 12, and the
// digit after them makes 123, not a text that reads as 0.
void RealProgramTest::refusesModifiedLettersAndAltGrCharacters()
{
    setPose({144, 90, 31});
    selectBoxText(3);
    xdotool({"type", "12"});
    waitForPose({144, 90, 12});
    xdotool({"key", "alt+q", "super+c", "alt+shift+x", "super+shift+a"});
    // A German layout: AltGr with Q, E, 7, 8 and plus types @, the euro sign, {, [ and ~.
    run(QStringLiteral("setxkbmap"), {"de"});
    for (const char *key : {"q", "e", "7", "8", "plus"})
        xdotool({"keydown", "ISO_Level3_Shift", "key", key, "keyup", "ISO_Level3_Shift"});
    run(QStringLiteral("setxkbmap"), {"us"});
    xdotool({"type", "3"});
    waitForPose({144, 90, 123});
}

// The shortcuts that do not type their own character keep working: cut,
// paste, undo and redo, and the keys that move and delete.
void RealProgramTest::keepsTheEditingShortcuts()
{
    setPose({144, 90, 123});
    selectBoxText(3);  // "123", all selected
    xdotool({"key", "ctrl+x"});
    waitForPose({144, 90, 0});
    xdotool({"key", "ctrl+v"});
    waitForPose({144, 90, 123});
    xdotool({"key", "Home", "Delete"});
    waitForPose({144, 90, 23});
    xdotool({"key", "End", "BackSpace"});
    waitForPose({144, 90, 2});
    xdotool({"key", "ctrl+z"});
    waitForPose({144, 90, 23});
    xdotool({"key", "ctrl+shift+z"});
    waitForPose({144, 90, 2});
    xdotool({"key", "End", "Left"});
    xdotool({"type", "5"});
    waitForPose({144, 90, 52});
    xdotool({"key", "ctrl+a", "ctrl+c", "Right"});
    xdotool({"key", "ctrl+v"});
    waitForPose({144, 90, 5252});
}

// 40,000 zeros and 77 through the X clipboard: the box reads 77.
void RealProgramTest::takesALongPasteWhole()
{
    setPose({144, 90, 31});
    // The program owns the clipboard since it copied; the X server gives it
    // to this process only with a newer timestamp than that, which this
    // process learns from the events of a window of its own.
    QWidget timestampSource;
    timestampSource.setWindowFlags(Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint);
    timestampSource.setGeometry(0, 0, 1, 1);
    timestampSource.show();
    QVERIFY(QTest::qWaitForWindowExposed(&timestampSource));
    QTest::qWait(50);
    QGuiApplication::clipboard()->setText(QString(40000, u'0') + QStringLiteral("77"));
    selectBoxText(3);
    QProcess paste;
    paste.start(QStringLiteral("xdotool"), {"key", "--clearmodifiers", "ctrl+v"});
    QTRY_COMPARE(paste.state(), QProcess::NotRunning);
    waitForPose({144, 90, 77});
}

void RealProgramTest::keepsThePictureWhenCoveredAndUncovered()
{
    setPose({144, 90, 31});
    QWidget cover;
    cover.setWindowFlags(Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    cover.setGeometry(client_);
    cover.setStyleSheet(QStringLiteral("background: #202020"));
    cover.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cover));
    QTRY_COMPARE(client().pixel(500, 100), qRgb(0x20, 0x20, 0x20));
    cover.hide();
    waitForPose({144, 90, 31});
    QCOMPARE(client().pixel(500, 100), qRgb(255, 255, 255));
}

void RealProgramTest::keepsThePictureWhenMinimisedAndResized()
{
    setPose({144, 90, 31});
    if (hasWindowManager()) {
        xdotool({"windowminimize", "--sync", window_});
        xdotool({"windowactivate", "--sync", window_});
        waitForPose({144, 90, 31});
    }
    xdotool({"windowsize", "--sync", window_, "300", "200"});
    xdotool({"windowsize", "--sync", window_, QString::number(client_.width()), QString::number(client_.height())});
    waitForPose({144, 90, 31});
}

void RealProgramTest::leavesNoTraceOfTheLastPose()
{
    setBox(1, QStringLiteral("0"));
    setBox(2, QStringLiteral("180"));
    setBox(3, QStringLiteral("180"));
    waitForPose({0, 180, 180});
    const QRgb background = client().pixel(605, 100);
    QCOMPARE(client().pixel(300, 405), qRgb(0, 0, 255));  // link 2, below the drawing area
    QCOMPARE(client().pixel(300, 412), qRgb(0, 128, 0));  // link 3
    setBox(1, QStringLiteral("90"));
    waitForPose({90, 180, 180});
    QCOMPARE(client().pixel(300, 405), background);
    QCOMPARE(client().pixel(300, 412), background);
}

// Closed as by the frame's close button, the program ends on its own, with
// no error; in the sanitizer build that includes its leak check at exit.
void RealProgramTest::endsCleanlyWhenClosed()
{
    x11_.askToClose(id_);
    QVERIFY(program_.waitForFinished(20000));
    QCOMPARE(program_.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program_.exitCode(), 0);
}

QTEST_MAIN(RealProgramTest)
#include "tst_real_program.moc"
