// Frames of the two X-ray screens while a finger drags them up and down (one
// move a frame), over the real background, at 720 x 1280 and 1080 x 2340:
// the folder list with 24 folders of long dates, and the images of a folder
// whose 24 slots hold pictures stored from 12-megapixel photos (1500 x 1125
// and upright 1125 x 1500). Time is wall time; CPU is the whole process's.
// `px` is the pixels repainted per frame.
#include <benchmark/benchmark.h>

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

enum class Screen { Folders, Images };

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
    if (which == Screen::Images) {
        h.app().media().xrayFolders().A_LOAD_MAPPA_NUM_OPEN(1);
        h.advance(8.0);
        name = "A_LO_RONTGEN_KEPEK_MC";
    }
    if (!h.node(name).inView()) state.SkipWithError("the screen is not shown");
    bench::WindowFrames window(h.scene());
    window.paint();
    const bench::FrameTotals totals = bench::dragFrames(state, h, window, bench::CountNew::No);
    bench::perFrame(state, "px", totals.pixels);
}

}  // namespace

BENCHMARK_CAPTURE(BM_XrayDrag, Folders, Screen::Folders)->Apply(bench::phoneSizesInMicroseconds);
BENCHMARK_CAPTURE(BM_XrayDrag, Images, Screen::Images)->Apply(bench::phoneSizesInMicroseconds);
