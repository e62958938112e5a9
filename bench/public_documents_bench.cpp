// Frames of the buyer's X-ray and report screens of a horse with a public
// X-ray folder of 24 images (2400 x 1800 photographs) and a report of three
// pages per language (1700 x 2400 scans), over the real background, at
// 720 x 1280 and 1080 x 2340:
//   XrayDrag     a frame while a finger drags the X-ray screen up and down (one move);
//   ReportDrag   the same on the report screen;
//   ReportSlide  a frame while the report screen slides out and back in (one tween step).
// Time is wall time; CPU is the whole process's. `px` is the pixels
// repainted per frame, `new` the cached pictures painted anew per frame.
#include <benchmark/benchmark.h>

#include <string>

#include "app/shell/shell.hpp"
#include "bench/window_frames.hpp"
#include "tests/market_public_documents_session.hpp"

using namespace hb;

namespace {

enum class Kind { XrayDrag, ReportDrag, ReportSlide };
constexpr double kFrame = 1.0 / 60;

void BM_PublicDocumentsFrame(benchmark::State& state, Kind kind) {
    testkit::HarnessOptions options;
    options.width = static_cast<double>(state.range(0));
    options.height = static_cast<double>(state.range(1));
    testkit::documents::DocumentsSession s("hu", options);
    testkit::Harness& h = s.h;
    const std::string xray = s.photo(2400, 1800, 0x445566), page = s.photo(1700, 2400, 0xe8e4da);
    s.folder(15, 1, true);
    std::vector<int> all;
    for (int n = 1; n <= 24; ++n) all.push_back(n);
    s.images(15, 1, all, xray);
    s.pages(15, {1, 2, 3, 4, 5, 6, 7, 8, 9}, page);
    s.sheet(15);
    const bool onXray = kind == Kind::XrayDrag;
    if (onXray)
        h.app().market().U_E_A_RONTGEN();
    else
        h.app().market().U_E_A_RIPORT();
    h.advance(onXray ? 8.0 : 4.0);
    if (!(onXray ? s.slotShown(24) : s.frameShown(3))) state.SkipWithError("the pictures did not all arrive");
    ui::Node& screen = h.scene().at(onXray ? "U_LO_ELADO_RONTGEN" : "U_LO_ELADO_RIPORT");
    bench::WindowFrames window(h.scene());
    window.paint();
    long pixels = 0, fresh = 0;
    bool out = false;
    int frame = 0;
    const double x = options.width / 2, top = options.height * 0.3, bottom = options.height * 0.7;
    const bool drag = kind != Kind::ReportSlide;
    if (drag) h.press(x, bottom);
    for (auto _ : state) {
        if (drag) {
            // Up over 30 frames, then down again, the finger never lifted.
            const int k = frame++ % 60;
            const double u = k < 30 ? k / 30.0 : (60 - k) / 30.0;
            h.move(x, bottom + (top - bottom) * u);
        } else if (!h.tweener().active(screen, tween::Prop::Move)) {
            out = !out;
            if (out)
                h.app().shell().parkScreen(screen);
            else
                h.app().shell().openScreen(screen);
        }
        h.advance(kFrame);
        pixels += window.paint();
        fresh += window.newPictures();
    }
    if (drag) h.release(x, top);
    state.counters["px"] = benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kAvgIterations);
    state.counters["new"] = benchmark::Counter(static_cast<double>(fresh), benchmark::Counter::kAvgIterations);
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Args({720, 1280})->Args({1080, 2340})->Unit(benchmark::kMicrosecond)->UseRealTime()->MeasureProcessCPUTime();
}

}  // namespace

BENCHMARK_CAPTURE(BM_PublicDocumentsFrame, XrayDrag, Kind::XrayDrag)->Apply(sizes);
BENCHMARK_CAPTURE(BM_PublicDocumentsFrame, ReportDrag, Kind::ReportDrag)->Apply(sizes);
BENCHMARK_CAPTURE(BM_PublicDocumentsFrame, ReportSlide, Kind::ReportSlide)->Apply(sizes);
