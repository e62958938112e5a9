// Frames of the veterinary report and the contracts of a horse whose every
// slot holds a page uploaded from a 12-megapixel photo of it (portrait, stored at
// within 1200 x 1698 by the upload), over the real background, at 720 x 1280 and
// 1080 x 2340, while a finger drags the screen up and down (one move per
// frame). Time is wall time; CPU is the whole process's. `px` is the pixels
// repainted per frame, `new` the pictures made anew per frame (layers, groups,
// sprites, scaled bitmaps).
#include <benchmark/benchmark.h>

#include <string>

#include "app/media/media.hpp"
#include "app/media/page_slots_screen.hpp"
#include "app/register/horse_record.hpp"
#include "bench/window_frames.hpp"
#include "tests/register_session.hpp"
#include "tests/testkit/verbs.hpp"

using namespace hb;

namespace {

constexpr double kFrame = 1.0 / 60;

struct PagesScreen {
    void (app::horse_register::PerHorseMenu::*entry)();
    app::media::PageSlotsScreen& (app::media::Media::*screen)();
    const char* path;
    const char* lastRecord;
    int count;
};
const PagesScreen kReport{&app::horse_register::PerHorseMenu::A_LO_MENU_ORIPORT, &app::media::Media::report,
                          "A_LO_ORVOSI_RIPORT_MC", "lovak/riport/3/9", 9};
const PagesScreen kContracts{&app::horse_register::PerHorseMenu::A_LO_MENU_SZERZODESEK,
                             &app::media::Media::contracts, "A_LO_SZERZODES_MC", "lovak/szerzodes/3/12", 12};

void BM_PagesDrag(benchmark::State& state, const PagesScreen* pages) {
    testkit::HarnessOptions options;
    options.width = static_cast<double>(state.range(0));
    options.height = static_cast<double>(state.range(1));
    testkit::Harness h(options);
    app::horse_register::HorseRecord horse;
    horse.idn = 3;
    horse.nev = "Nagyszentmiklósi Őszi Villám Díjugrató Tenyészkanca Ünnepe";
    h.seed("lovak/adatlap/3", horse.toJson());
    testkit::reg::signInAsStaff(h);
    h.photoLibrary().setPermission(device::Permission::Authorised);
    testkit::openSheetOn(h, 3);
    h.advance(1.0);
    (h.app().horseRegister().perHorseMenu().*pages->entry)();
    h.advance(3.0);
    const auto scan = h.makePhoto("scan.jpg", 3000, 4000, 0xe4e0d4);
    for (int slot = 1; slot <= pages->count; ++slot) {
        h.photoPicks().answer({scan});
        (h.app().media().*pages->screen)().BT_OPEN_GALLERY(slot);
        h.advance(1.0);
    }
    if (!h.db(pages->lastRecord)) state.SkipWithError("the uploads did not all land");
    bench::WindowFrames window(h.scene());
    window.paint();
    long pixels = 0, pictures = 0;
    int frame = 0;
    const double x = options.width / 2, top = options.height * 0.3, bottom = options.height * 0.7;
    h.press(x, bottom);
    for (auto _ : state) {
        // Up over 30 frames, then down again, the finger never lifted.
        const int k = frame++ % 60;
        const double u = k < 30 ? k / 30.0 : (60 - k) / 30.0;
        h.move(x, bottom + (top - bottom) * u);
        h.advance(kFrame);
        pixels += window.paint();
        pictures += window.newPictures();
    }
    h.release(x, top);
    state.counters["px"] = benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kAvgIterations);
    state.counters["new"] = benchmark::Counter(static_cast<double>(pictures), benchmark::Counter::kAvgIterations);
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Args({720, 1280})->Args({1080, 2340})->Unit(benchmark::kMicrosecond)->UseRealTime()->MeasureProcessCPUTime();
}

}  // namespace

BENCHMARK_CAPTURE(BM_PagesDrag, Report, &kReport)->Apply(sizes);
BENCHMARK_CAPTURE(BM_PagesDrag, Contracts, &kContracts)->Apply(sizes);
