// Frames of the public sheet with eight camera-sized pictures and three video
// covers, over the real background, at 720 x 1280 and 1080 x 2340: a finger
// drags the picture (or video) strip sideways, to its end and back, never
// lifted, while the strip's pictures fade in again every second as a new
// opening's walk fades them in. Time is wall time; CPU is the whole
// process's. `px` is the pixels repainted per frame, `new` the cached
// pictures painted anew per frame.
#include <benchmark/benchmark.h>

#include <string>

#include "app/market/market.hpp"
#include "app/shell/shell.hpp"
#include "bench/frame_setup.hpp"
#include "bench/window_frames.hpp"
#include "tests/testkit/verbs.hpp"

using namespace hb;

namespace {

enum class Strip { Pictures, Videos };
constexpr double kFrame = 1.0 / 60;
const std::string kSheet = "U_LO_ELADO_ADATLAP";

void BM_SheetStripFrame(benchmark::State& state, Strip which) {
    const testkit::HarnessOptions options = bench::phoneOf(state);
    testkit::Harness h(options);
    h.seed("lovak/adatlap/1", {{"idn", 1},
                               {"nev", "Nagyszentmiklósi Őszi Villám Díjugrató Tenyészkanca Ünnepe II"},
                               {"elado", true},
                               {"elado_ar", "1.250.000"}});
    const auto photo = "file://" + h.makePhoto("photo.jpg", 4000, 3000, 0x7a5230).string();
    const auto still = "file://" + h.makePhoto("still.jpg", 3840, 2160, 0x305a7a).string();
    for (int n = 1; n <= 8; ++n) h.seed("lovak/profilkep/1/" + std::to_string(n), {{"kep_url", photo}});
    for (int n = 1; n <= 3; ++n)
        h.seed("lovak/borito/1/" + std::to_string(n),
               {{"kep_url", still}, {"video_url", "https://video.example/" + std::to_string(n)}});
    h.start();
    testkit::enterAsBuyer(h);
    h.advance(1);
    h.app().market().openPublicSheet(*app::HorseNumber::fromStored(1.0));
    h.advance(10);
    const bool videos = which == Strip::Videos;
    const std::string strip = kSheet + (videos ? ".E_L_VIDEOK_MC.E_L_VIDEOK_LIST" : ".E_L_KEPEK_MC.E_L_KEPEK_LIST");
    const std::string frame = strip + (videos ? ".E_L_VIDEO_P_" : ".E_L_KEP_FRAME_");
    const std::string holder = videos ? ".BORITO_MC.IMG_MC" : ".HOLDER.IMAGE_MC";
    const int frames = videos ? 3 : 8;
    if (!h.node(frame + std::to_string(frames) + holder).visible()) state.SkipWithError("the strip did not fill");
    // The strip in the middle of the drawing area.
    for (int i = 0; i < 20 && h.node(strip).stageBounds().y > options.height / 2; ++i) {
        h.drag(options.width / 2, options.height * 0.7, options.width / 2, options.height * 0.4, 8);
        h.advance(1);
    }
    bench::WindowFrames window(h.scene());
    window.paint();
    const ui::Rect first = h.node(frame + "1.FRAME_ART").stageBounds();
    const double x0 = options.width * 0.9, y = first.y + first.h * 0.8;
    h.press(x0, y);
    long pixels = 0, fresh = 0;
    int k = 0;
    for (auto _ : state) {
        // Left over 45 frames, then right again.
        const int step = k % 90;
        const double u = step < 45 ? step / 45.0 : (90 - step) / 45.0;
        h.move(x0 - options.width * 0.8 * u, y);
        if (k % 60 == 0) {
            for (int n = 1; n <= frames; ++n) {
                ui::Node& picture = h.node(frame + std::to_string(n) + holder).raw();
                picture.setAlpha(0);
                h.tweener().fadeTo(picture, 1, 0.5);
            }
        }
        ++k;
        h.advance(kFrame);
        pixels += window.paint();
        fresh += window.newPictures();
    }
    h.release(x0, y);
    bench::perFrame(state, "px", pixels);
    bench::perFrame(state, "new", fresh);
}

}  // namespace

BENCHMARK_CAPTURE(BM_SheetStripFrame, Pictures, Strip::Pictures)->Apply(bench::phoneSizesInMicroseconds);
BENCHMARK_CAPTURE(BM_SheetStripFrame, Videos, Strip::Videos)->Apply(bench::phoneSizesInMicroseconds);
