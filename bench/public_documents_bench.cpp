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
#include "bench/frame_setup.hpp"
#include "bench/window_frames.hpp"
#include "tests/market_public_documents_session.hpp"

using namespace hb;

namespace {

enum class Kind { XrayDrag, ReportDrag, ReportSlide };

void BM_PublicDocumentsFrame(benchmark::State& state, Kind kind) {
    const testkit::HarnessOptions options = bench::phoneOf(state);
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
    const bench::Motion motion = kind == Kind::ReportSlide ? bench::Motion::Slide : bench::Motion::Drag;
    const bench::FrameTotals totals = bench::dragOrSlideFrames(state, h, window, motion, &screen, options.width / 2,
                                                               options.height, bench::CountNew::Yes);
    bench::perFrame(state, "px", totals.pixels);
    bench::perFrame(state, "new", totals.fresh);
}

}  // namespace

BENCHMARK_CAPTURE(BM_PublicDocumentsFrame, XrayDrag, Kind::XrayDrag)->Apply(bench::phoneSizesInMicroseconds);
BENCHMARK_CAPTURE(BM_PublicDocumentsFrame, ReportDrag, Kind::ReportDrag)->Apply(bench::phoneSizesInMicroseconds);
BENCHMARK_CAPTURE(BM_PublicDocumentsFrame, ReportSlide, Kind::ReportSlide)->Apply(bench::phoneSizesInMicroseconds);
