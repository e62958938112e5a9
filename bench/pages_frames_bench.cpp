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
#include "bench/frame_setup.hpp"
#include "bench/window_frames.hpp"
#include "tests/register_session.hpp"
#include "tests/testkit/verbs.hpp"

using namespace hb;

namespace {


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
    const testkit::HarnessOptions options = bench::phoneOf(state);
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
    const bench::FrameTotals totals = bench::dragFrames(state, h, window, bench::CountNew::Yes);
    bench::perFrame(state, "px", totals.pixels);
    bench::perFrame(state, "new", totals.fresh);
}

}  // namespace

BENCHMARK_CAPTURE(BM_PagesDrag, Report, &kReport)->Apply(bench::phoneSizesInMicroseconds);
BENCHMARK_CAPTURE(BM_PagesDrag, Contracts, &kContracts)->Apply(bench::phoneSizesInMicroseconds);
