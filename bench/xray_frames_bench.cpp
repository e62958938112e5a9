// Frames of the two X-ray screens while a finger drags them up and down (one
// move a frame), over the real background, at 720 x 1280 and 1080 x 2340:
// the folder list with 24 folders of long dates, and the images of a folder
// whose 24 slots hold pictures stored from 12-megapixel photos (1500 x 1125
// and upright 1125 x 1500). Time is wall time; CPU is the whole process's.
// `px` is the pixels repainted per frame. Sweep: the finger strokes the
// images' page to its foot and back (0.4 of the area a stroke, ten moves and
// ten frames of glide each), so slots let their pictures go and bring them
// back as they pass; `worst_us` is the slowest frame, `loop_us` the loop
// thread's CPU in a frame on average and `worst_loop_us` at most (the
// harness waits in each frame for the decodes that run off the loop, which
// a window does not, so the wall time holds them and the loop's CPU not).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>

#include "app/media/media.hpp"
#include "app/media/xray_folders_screen.hpp"
#include "app/register/horse_record.hpp"
#include "app/register/horse_register.hpp"
#include "app/register/per_horse_menu.hpp"
#include "bench/frame_setup.hpp"
#include "bench/window_frames.hpp"
#include "tests/register_session.hpp"
#include "tests/testkit/verbs.hpp"

using namespace hb;

namespace {

enum class Screen { Folders, Images, Sweep };

double loopThreadMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// One frame each iteration of strokes down the page, then as many up.
void sweepFrames(benchmark::State& state, testkit::Harness& h, bench::WindowFrames& window) {
    const double x = h.scene().width() / 2, H = h.scene().height();
    constexpr int kStrokes = 28, kMoves = 10, kFrames = 20;
    long frame = 0, pixels = 0;
    double worst = 0, loop = 0, worstLoop = 0;
    for (auto _ : state) {
        const long k = frame++ % (2 * kStrokes * kFrames);
        const bool down = k < kStrokes * kFrames;
        const int step = static_cast<int>(k % kFrames);
        const double from = down ? 0.7 * H : 0.3 * H, by = down ? -0.4 * H : 0.4 * H;
        if (step == 0) h.press(x, from);
        if (step < kMoves) h.move(x, from + by * (step + 1) / kMoves);
        if (step == kMoves) h.release(x, from + by);
        const auto start = std::chrono::steady_clock::now();
        const double startCpu = loopThreadMicros();
        h.advance(bench::kFrameSeconds);
        pixels += window.paint();
        const double cpu = loopThreadMicros() - startCpu;
        loop += cpu;
        worstLoop = std::max(worstLoop, cpu);
        worst = std::max(worst, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    bench::perFrame(state, "px", pixels);
    state.counters["worst_us"] = worst;
    state.counters["loop_us"] = benchmark::Counter(loop, benchmark::Counter::kAvgIterations);
    state.counters["worst_loop_us"] = worstLoop;
}

void BM_XrayDrag(benchmark::State& state, Screen which) {
    const testkit::HarnessOptions options = bench::phoneOf(state);
    testkit::Harness h(options);
    app::horse_register::HorseRecord horse;
    horse.idn = 15;
    horse.nev = "Nagyszentmiklósi Őszi Villám Díjugrató Tenyészkanca";
    h.seed("lovak/adatlap/15", horse.toJson());
    testkit::reg::signInAsStaff(h);
    testkit::openSheetOn(h, 15);
    h.advance(1.0);
    const auto wide = "file://" + h.makePhoto("wide.jpg", 1500, 1125, 0x707a80).string();
    const auto tall = "file://" + h.makePhoto("tall.jpg", 1125, 1500, 0x9aa0a4).string();
    for (int n = 1; n <= 24; ++n) {
        h.seed("lovak/rontgen_mappa/15/" + std::to_string(n),
               {{"idn", n}, {"datum", "2021.12.28. - 23:59:59 (" + std::to_string(n) + ". vizsgálat, Dr. Kovács)"},
                {"publikus", n % 3 == 0}});
        h.seed("lovak/rontgen_kep/15/1/" + std::to_string(n),
               {{"idn", 15}, {"kep_url", n % 2 ? wide : tall}, {"kep_id", n}});
    }
    h.app().horseRegister().perHorseMenu().A_LO_MENU_RONTGEN();
    h.advance(1.0);
    const char* name = "A_LO_RONTGEN_MAPPAK_MC";
    if (which != Screen::Folders) {
        h.app().media().xrayFolders().A_LOAD_MAPPA_NUM_OPEN(1);
        h.advance(8.0);
        name = "A_LO_RONTGEN_KEPEK_MC";
    }
    if (!h.node(name).inView()) state.SkipWithError("the screen is not shown");
    bench::WindowFrames window(h.scene());
    window.paint();
    if (which == Screen::Sweep) return sweepFrames(state, h, window);
    const bench::FrameTotals totals = bench::dragFrames(state, h, window, bench::CountNew::No);
    bench::perFrame(state, "px", totals.pixels);
}

}  // namespace

BENCHMARK_CAPTURE(BM_XrayDrag, Folders, Screen::Folders)->Apply(bench::phoneSizesInMicroseconds);
BENCHMARK_CAPTURE(BM_XrayDrag, Images, Screen::Images)->Apply(bench::phoneSizesInMicroseconds);
BENCHMARK_CAPTURE(BM_XrayDrag, Sweep, Screen::Sweep)->Apply(bench::phoneSizesInMicroseconds);
