// The frames of the horse list's opening with 200 stored horses, painted as
// the window paints them (bench/window_frames), the loop run as the window
// runs it: each frame is a batch of loop work (turns for at most a quarter of
// a frame where the loop runs in turns, else all that is due), then the
// frame's paint; the clock moves a frame between batches. From the side
// menu's tap to the last row filled and the list at rest.
//
// BM_HorseListOpeningFrames/<width>/<height> reports, per opening: worst_ms
// (the longest batch and paint, what keeps input and the next frame waiting;
// goal at most 16 ms), p50_ms, frames, and the whole opening's wall and CPU
// time (all threads). With HB_BENCH_FRAMES set, each frame's time, its paint's
// and the pictures it painted anew go to stderr.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/window_frames.hpp"
#include "tests/horselist_session.hpp"
#include "tests/testkit/verbs.hpp"

using namespace hb;

namespace {

using Wall = std::chrono::steady_clock;
constexpr auto kBatch = std::chrono::milliseconds(4);

// What the window's front end does with the loop between two frames.
template <class L>
void batch(L& loop) {
    if constexpr (requires { loop.runTurn(); }) {
        const auto until = Wall::now() + kBatch;
        while (loop.runTurn() > 0 && Wall::now() < until) {
        }
    } else {
        loop.runDue();
    }
}

nlohmann::json storedHorse(int n) {
    nlohmann::json r = horselist_fixture::horse(
        n, "Villámszemű Hajnalcsillag " + std::to_string(n),
        {{"allomanyban", true}, {"licenc_van", n % 2 == 0}, {"licenc_ev", "2021"}, {"elado", n % 3 == 0},
         {"mikrochip", "348098100" + std::to_string(100000 + n)}, {"apa", "Conthargos"}, {"anya", "Kalandos"}});
    for (int i = 0; r.size() < 106; ++i) r["tovabbi_" + std::to_string(i)] = "érték " + std::to_string(i);
    return r;
}

void BM_HorseListOpeningFrames(benchmark::State& state) {
    const double w = static_cast<double>(state.range(0)), hgt = static_cast<double>(state.range(1));
    std::vector<double> all;
    double worst = 0, frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        testkit::Harness h({.width = w, .height = hgt});
        for (int n = 1; n <= 200; ++n) h.seed("lovak/adatlap/" + std::to_string(n), storedHorse(n));
        h.seed("ids/uj_lo_id", {{"idn", 200}});
        testkit::enterAsBuyer(h);
        h.advance(2.0);
        bench::WindowFrames window(h.scene());
        window.paint();
        window.paint();
        auto& clock = dynamic_cast<loop::ManualClock&>(h.loop().clock());
        state.ResumeTiming();

        // The side menu's tap, as the window feeds it: a task of the first batch.
        h.loop().post([&h] { testkit::openHorseList(h); });
        // A second and a half of frames, and on to the walk's end.
        for (int frame = 0; frame < 2000; ++frame) {
            const auto start = Wall::now();
            batch(h.loop());
            const auto painting = Wall::now();
            window.paint();
            const double ms = std::chrono::duration<double, std::milli>(Wall::now() - start).count();
            all.push_back(ms);
            worst = std::max(worst, ms);
            ++frames;
            clock.set(clock.now() + 1.0 / 60);
            if (std::getenv("HB_BENCH_FRAMES"))
                std::fprintf(stderr, "frame %d: %.2f ms (paint %.2f), %d new pictures\n", frame, ms,
                             std::chrono::duration<double, std::milli>(Wall::now() - painting).count(),
                             window.newPictures());
            if (frame >= 90 && !h.app().horseList().lo_lista_load_process()) break;
        }
    }
    std::sort(all.begin(), all.end());
    state.counters["worst_ms"] = worst;
    state.counters["p50_ms"] = all.empty() ? 0 : all[all.size() / 2];
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(BM_HorseListOpeningFrames)
    ->Args({720, 1280})
    ->Args({1080, 2340})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
