// Frames of the videos screen of a horse whose six slots hold uploaded covers
// (1280 x 720, stored by the upload from 4K video stills) with long titles
// and links, over the real background, at 720 x 1280 and 1080 x 2340:
//   Drag   a frame while a finger drags the screen up and down (one move);
//   Slide  a frame while the screen slides out and back in (one tween step).
// Time is wall time; CPU is the whole process's. `px` is the pixels
// repainted per frame, `new` the cached pictures painted anew per frame.
#include <benchmark/benchmark.h>

#include <string>

#include "app/shell/shell.hpp"
#include "bench/frame_setup.hpp"
#include "bench/window_frames.hpp"
#include "tests/media_videos_session.hpp"

using namespace hb;

namespace {

enum class Kind { Drag, Slide };

void BM_VideosFrame(benchmark::State& state, Kind kind) {
    const testkit::HarnessOptions options = bench::phoneOf(state);
    testkit::videos::VideosSession s(options, "Nagyszentmiklósi Őszi Villám Díjugrató Tenyészkanca Ünnepe");
    testkit::Harness& h = s.h;
    for (int n = 1; n <= 6; ++n)
        h.seed(testkit::videos::recordOf(3, n),
               {{"idn", 3}, {"kep_url", "null"}, {"datum", ""}, {"lo_nev", ""},
                {"video_cim", "Díjugratás 140 cm – Kiskunhalas, Nemzetközi Tavaszi Kupa " + std::to_string(2015 + n)},
                {"video_url", "https://www.youtube.com/watch?v=Xq3Ttm8kL0g&list=PLnagyonhosszulejatszasilista" +
                                  std::to_string(n)}});
    s.openVideos(3);
    const auto still = h.makePhoto("still.jpg", 3840, 2160, 0x7a5230);
    for (int n = 1; n <= 6; ++n) s.upload(n, still);
    if (s.h.db(testkit::videos::recordOf(3, 6))->at("kep_url") == "null") state.SkipWithError("the uploads did not all land");
    ui::Node& screen = h.scene().at(testkit::videos::kScreen);
    bench::WindowFrames window(h.scene());
    window.paint();
    const bench::Motion motion = kind == Kind::Drag ? bench::Motion::Drag : bench::Motion::Slide;
    const bench::FrameTotals totals =
        bench::dragOrSlideFrames(state, h, window, motion, &screen, options.width / 2, options.height, bench::CountNew::Yes);
    bench::perFrame(state, "px", totals.pixels);
    bench::perFrame(state, "new", totals.fresh);
}

}  // namespace

BENCHMARK_CAPTURE(BM_VideosFrame, Drag, Kind::Drag)->Apply(bench::phoneSizesInMicroseconds);
BENCHMARK_CAPTURE(BM_VideosFrame, Slide, Kind::Slide)->Apply(bench::phoneSizesInMicroseconds);
