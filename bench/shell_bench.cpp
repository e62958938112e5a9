// The app shell's costs a user feels: from the main screen's first show to the
// first painted frame, and the layout that runs on every turn of the phone.
//
// Start-up is measured here inside a warm process, on the test harness
// (manual clock, embedded back end in a fresh data folder): Qt, the fonts and
// the process itself are already there. BM_StartUpToFirstFrame times init_app
// and one frame; the harness's own set-up (data folder, HTTP peer) is left
// out. BM_FirstPartToFirstFrame times what the program runs before its first
// frame (init_first_frame) and that frame; the rest of the start-up, which
// the program runs after it, is left out. BM_RestartToFirstFrame also times
// building the process's services and the application object on the same
// data. A start of the whole process is timed from outside, against
// bench/bare_window.cpp.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <memory>

#include "bench/window_frames.hpp"
#include "platform/qt/paint/qt_renderer.hpp"
#include "tests/testkit/harness.hpp"

using namespace hb;

namespace {

void paintFirstFrame(const ui::Scene& scene) {
    static const qt::QtRenderer renderer;
    QImage target(720, 1280, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::black);
    QPainter painter(&target);
    const auto stats = renderer.paintFrame(painter, scene);
    painter.end();
    benchmark::DoNotOptimize(stats);
    benchmark::DoNotOptimize(target.constBits());
}

void BM_StartUpToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto h = std::make_unique<testkit::Harness>();
        state.ResumeTiming();
        h->start();
        paintFirstFrame(h->scene());
        state.PauseTiming();
        h.reset();
        state.ResumeTiming();
    }
}

void BM_FirstPartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto h = std::make_unique<testkit::Harness>();
        state.ResumeTiming();
        h->app().init_first_frame();
        paintFirstFrame(h->scene());
        state.PauseTiming();
        h.reset();
        state.ResumeTiming();
    }
}

void BM_RestartToFirstFrame(benchmark::State& state) {
    testkit::Harness h;
    h.start();
    for (auto _ : state) {
        h.restart();
        paintFirstFrame(h.scene());
    }
}

void BM_LayoutScreens(benchmark::State& state) {
    testkit::Harness h;
    h.start();
    auto& shell = h.app().shell();
    for (auto _ : state) {
        shell.layoutScreens();
        benchmark::ClobberMemory();
    }
}

// A turn of the phone with a page, the header and the footer in view: the
// layout, those three put back, and the whole frame painted at the new size.
void BM_TurnWithAPageOpen(benchmark::State& state) {
    testkit::Harness h;
    h.start();
    auto& shell = h.app().shell();
    for (auto* screen : {shell.screens().U_LO_ELADO_LISTA, shell.screens().HEADER_MC, shell.screens().FOOTER_MC})
        shell.openScreen(*screen);
    h.advance(0.6);
    bench::WindowFrames window(h.scene());
    window.paint();
    bool portrait = true;
    for (auto _ : state) {
        portrait = !portrait;
        if (portrait)
            h.scene().setSize(720, 1280);
        else
            h.scene().setSize(1280, 720);
        window.paint();
    }
}

}  // namespace

BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstPartToFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RestartToFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutScreens)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TurnWithAPageOpen)->Unit(benchmark::kMicrosecond)->UseRealTime()->MeasureProcessCPUTime();
