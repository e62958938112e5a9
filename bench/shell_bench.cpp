// The app shell's costs a user feels: from the main screen's first show to the
// first painted frame, and the layout that runs on every turn of the phone.
//
// Start-up is measured on the test harness (manual clock, embedded back end in
// a fresh data folder). BM_StartUpToFirstFrame times init_app and one frame;
// the harness's own set-up (data folder, HTTP peer) is left out.
// BM_RestartToFirstFrame also times building the process's services and the
// application object on the same data, as a new start of the process does.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <memory>

#include "platform/qt/qt_renderer.hpp"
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
    auto& shell = h.app().shell;
    for (auto _ : state) {
        shell.layoutScreens();
        benchmark::ClobberMemory();
    }
}

// A turn of the phone with a page, the header and the footer in view: the
// layout, then those three put back.
void BM_TurnWithAPageOpen(benchmark::State& state) {
    testkit::Harness h;
    h.start();
    auto& shell = h.app().shell;
    for (auto* screen : {shell.screens.U_LO_ELADO_LISTA, shell.screens.HEADER_MC, shell.screens.FOOTER_MC})
        shell.openScreen(*screen);
    h.advance(0.6);
    bool portrait = true;
    for (auto _ : state) {
        portrait = !portrait;
        if (portrait)
            h.scene().setSize(720, 1280);
        else
            h.scene().setSize(1280, 720);
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RestartToFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutScreens)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TurnWithAPageOpen)->Unit(benchmark::kMicrosecond);
