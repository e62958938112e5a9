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
#include "bench/window_frames.hpp"
#include "tests/media_videos_session.hpp"

using namespace hb;

namespace {

enum class Kind { Drag, Slide };
constexpr double kFrame = 1.0 / 60;

void BM_VideosFrame(benchmark::State& state, Kind kind) {
    testkit::HarnessOptions options;
    options.width = static_cast<double>(state.range(0));
    options.height = static_cast<double>(state.range(1));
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
    long pixels = 0, fresh = 0;
    bool out = false;
    int frame = 0;
    const double x = options.width / 2, top = options.height * 0.3, bottom = options.height * 0.7;
    if (kind == Kind::Drag) h.press(x, bottom);
    for (auto _ : state) {
        if (kind == Kind::Drag) {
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
    if (kind == Kind::Drag) h.release(x, top);
    state.counters["px"] = benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kAvgIterations);
    state.counters["new"] = benchmark::Counter(static_cast<double>(fresh), benchmark::Counter::kAvgIterations);
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Args({720, 1280})->Args({1080, 2340})->Unit(benchmark::kMicrosecond)->UseRealTime()->MeasureProcessCPUTime();
}

}  // namespace

BENCHMARK_CAPTURE(BM_VideosFrame, Drag, Kind::Drag)->Apply(sizes);
BENCHMARK_CAPTURE(BM_VideosFrame, Slide, Kind::Slide)->Apply(sizes);
