// Frames of the pictures screen of a horse whose eight slots hold uploaded
// photos (1500 x 1125 and one portrait, stored by the upload from 12-megapixel
// picks), over the real background, at 720 x 1280 and 1080 x 2340:
//   Drag   a frame while a finger drags the screen up and down (one move);
//   Slide  a frame while the screen slides out and back in (one tween step).
// Time is wall time; CPU is the whole process's. `px` is the pixels
// repainted per frame.
#include <benchmark/benchmark.h>

#include <string>

#include "app/media/media.hpp"
#include "app/media/pictures_screen.hpp"
#include "app/register/horse_record.hpp"
#include "app/shell/shell.hpp"
#include "bench/frame_setup.hpp"
#include "bench/window_frames.hpp"
#include "tests/register_session.hpp"
#include "tests/testkit/verbs.hpp"

using namespace hb;

namespace {

enum class Kind { Drag, Slide };

void BM_PicturesFrame(benchmark::State& state, Kind kind) {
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
    h.app().horseRegister().perHorseMenu().A_LO_MENU_KEPEK();
    h.advance(1.0);
    const auto landscape = h.makePhoto("landscape.jpg", 4000, 3000, 0x7a5230);
    const auto portrait = h.makePhoto("portrait.jpg", 3000, 4000, 0x4d6b3a);
    for (int slot = 1; slot <= 8; ++slot) {
        h.photoPicks().answer({slot == 2 ? portrait : landscape});
        h.app().media().pictures().BT_OPEN_GALLERY(slot);
        h.advance(1.0);
    }
    if (!h.db("lovak/profilkep/3/8")) state.SkipWithError("the uploads did not all land");
    ui::Node& screen = h.scene().at("A_LO_KEPEK_MC");
    bench::WindowFrames window(h.scene());
    window.paint();
    const bench::Motion motion = kind == Kind::Drag ? bench::Motion::Drag : bench::Motion::Slide;
    const bench::FrameTotals totals =
        bench::dragOrSlideFrames(state, h, window, motion, &screen, options.width / 2, options.height, bench::CountNew::No);
    bench::perFrame(state, "px", totals.pixels);
}

}  // namespace

BENCHMARK_CAPTURE(BM_PicturesFrame, Drag, Kind::Drag)->Apply(bench::phoneSizesInMicroseconds);
BENCHMARK_CAPTURE(BM_PicturesFrame, Slide, Kind::Slide)->Apply(bench::phoneSizesInMicroseconds);
