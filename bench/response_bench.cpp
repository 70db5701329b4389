// One change of an angle box until the window has repainted it (the
// recalculation, the drawing and the repaint), against an empty repaint of a
// window of the same size. Run it under tests/app/with_x_server.sh for the X
// server's figures, or with QT_QPA_PLATFORM=offscreen.
#include "angle_spin_box.h"
#include "main_window.h"
#include "ratio_reporter.h"

#include <QApplication>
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

void BM_AngleChangeToRepaint(benchmark::State &state)
{
    TForm1 form;
    form.show();
    form.activateWindow();
    if (!QTest::qWaitForWindowExposed(&form)) {
        state.SkipWithError("the window was not exposed");
        return;
    }
    settle();
    auto *box = form.findChild<AngleSpinBox *>(QStringLiteral("SpinEdit1"));
    int angle = 0;
    for (auto _ : state) {
        box->setValue(angle);
        angle = (angle + 37) % 181;
        settle();
    }
}

void BM_EmptyRepaint(benchmark::State &state)
{
    QWidget window;
    window.setBackgroundRole(QPalette::Button);
    window.setAutoFillBackground(true);
    window.resize(625, 443);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("the window was not exposed");
        return;
    }
    settle();
    for (auto _ : state) {
        window.update();
        settle();
    }
}

BENCHMARK(BM_AngleChangeToRepaint)->Repetitions(10)->UseRealTime();
BENCHMARK(BM_EmptyRepaint)->Repetitions(10)->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(RatioReporter::Ratios{{"BM_AngleChangeToRepaint", "BM_EmptyRepaint"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
