// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// One change of an angle box until the window has repainted it (the
// recalculation, the drawing and the repaint), against the least work that
// shows the same change: a plain window that computes the same pose and
// paints the same three texts and four lines with a QPainter alone, no
// child widgets. Run it under tests/app/with_x_server.sh for the X server's
// figures, or with QT_QPA_PLATFORM=offscreen. Also: a megabyte pasted into
// an angle box, until the window has settled.
#include "window/angle_spin_box.h"
#include "window/drawing/arm_drawing.h"
#include "window/drawing/painter_surface.h"
#include "window/main_window.h"
#include "window/text/readout_text.h"

#include "bench/ratio_reporter.h"
#include "tests/support/window_driver.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

// Delivers what is pending, the repaints included, and pushes the frames out.
void settle()
{
    QApplication::processEvents();
    QApplication::sendPostedEvents();
    QApplication::processEvents();
}

// Shows the window and lets it settle; false, with the reason given to the
// benchmark, when it never comes up.
bool showSettled(QWidget &window, benchmark::State &state)
{
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("the window was not exposed");
        return false;
    }
    settle();
    return true;
}

// The floor: the angle's text where the first box shows it, the readouts
// where theirs stand, and the arm, in the window's own fonts and colours.
class PaintedPose final : public QWidget {
public:
    PaintedPose()
    {
        setBackgroundRole(QPalette::Button);
        setAttribute(Qt::WA_OpaquePaintEvent);
        caption_.setPixelSize(16);
        caption_.setBold(true);
        readout_.setPixelSize(11);
        resize(625, 443);
    }

    void setAngle(int angle)
    {
        const arm::JointAngles angles{angle, 136, 130};
        angle_ = QString::number(angle);
        const TipTexts texts = formatTip(arm::computeTipReadout(angles));
        x_ = texts.x;
        z_ = texts.z;
        const arm::ArmPicture picture = arm::computeArmPicture(angles);
        update(kAngleRect);
        update(kXRect);
        update(kZRect);
        // The same small damage as the window's: what the two poses reach.
        update(armPictureBounds(picture_) | armPictureBounds(picture));
        picture_ = picture;
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        {
            QPainter painter(this);
            for (const QRect &rect : event->region() - kDrawingArea)
                painter.fillRect(rect, palette().brush(backgroundRole()));
            for (const QRect &box : {kAngleRect, kXRect, kZRect})
                painter.fillRect(box, Qt::white);
            painter.setPen(QColor(128, 0, 128));
            painter.setFont(caption_);
            painter.drawText(kAngleRect, Qt::AlignLeft | Qt::AlignVCenter, angle_);
            painter.setPen(Qt::black);
            painter.setFont(readout_);
            painter.drawText(kXRect, Qt::AlignLeft | Qt::AlignVCenter, x_);
            painter.drawText(kZRect, Qt::AlignLeft | Qt::AlignVCenter, z_);
        }
        PainterSurface surface(*this);
        drawArmPicture(surface, picture_);
    }

private:
    static constexpr QRect kAngleRect{8, 40, 65, 30};
    static constexpr QRect kXRect{8, 256, 65, 21};
    static constexpr QRect kZRect{8, 312, 65, 21};
    QFont caption_;
    QFont readout_;
    QString angle_, x_, z_;
    arm::ArmPicture picture_;
};

void BM_AngleChangeToRepaint(benchmark::State &state)
{
    TForm1 form;
    if (!showSettled(form, state))
        return;
    AngleSpinBox *box = angleBox(&form, 1);
    int angle = 0;
    for (auto _ : state) {
        box->setValue(angle);
        angle = (angle + 37) % 181;
        settle();
    }
}

// Up pressed and released in the focused first box, then Down, as a user
// steps an angle: key dispatch, the box's own selection and repaints.
void BM_FocusedUpKey(benchmark::State &state)
{
    TForm1 form;
    if (!showSettled(form, state))
        return;
    AngleSpinBox *box = angleBox(&form, 1);
    box->setFocus();
    settle();
    bool up = true;
    for (auto _ : state) {
        QTest::keyClick(box, up ? Qt::Key_Up : Qt::Key_Down);
        up = !up;
        settle();
    }
}

void BM_PaintedPose(benchmark::State &state)
{
    PaintedPose window;
    if (!showSettled(window, state))
        return;
    int angle = 0;
    for (auto _ : state) {
        window.setAngle(angle);
        angle = (angle + 37) % 181;
        settle();
    }
}

// A megabyte pasted into an angle box (zeros, then 77) until the window has
// settled with the pose it reads.
void BM_MegabytePaste(benchmark::State &state)
{
    TForm1 form;
    if (!showSettled(form, state))
        return;
    AngleSpinBox *box = angleBox(&form, 3);
    box->setFocus();
    const QString megabyte = QString(1024 * 1024 - 2, u'0') + QStringLiteral("77");
    for (auto _ : state) {
        box->selectAll();
        paste(box, megabyte);
        settle();
        if (box->value() != 77) {
            state.SkipWithError("the pasted text did not read as 77");
            return;
        }
    }
}

BENCHMARK(BM_AngleChangeToRepaint)->Repetitions(10)->UseRealTime();
BENCHMARK(BM_FocusedUpKey)->Repetitions(10)->UseRealTime();
BENCHMARK(BM_MegabytePaste)->Repetitions(5)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintedPose)->Repetitions(10)->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(RatioReporter::Ratios{{"BM_AngleChangeToRepaint", "BM_PaintedPose"}, {"BM_FocusedUpKey", "BM_PaintedPose"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
