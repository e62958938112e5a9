// Frames of the buyer's profile form and registration-completion form,
// filled with long real-looking data, over the real background, at 720 x 1280
// and 1080 x 2340:
//   Drag   a frame while a finger drags the form up and down (one move);
//   Slide  a frame while the form slides out and back in (one tween step).
// Time is wall time; CPU is the whole process's. `px` is the pixels
// repainted per frame, `new` the cached pictures painted anew per frame.
#include <benchmark/benchmark.h>

#include <string>

#include "app/shell/shell.hpp"
#include "bench/frame_setup.hpp"
#include "bench/window_frames.hpp"
#include "tests/buyer_profile_form_scene.hpp"

using namespace hb;

namespace {

enum class Kind { Drag, Slide };
enum class Form { Profile, Registration };
const std::string kName = "Nagyszentmiklósi Őszi Villám Díjugrató Tenyészkanca Ünnepe II";
const std::string kStreet = "Hódmezővásárhelyi út 128/B, III. emelet 14. ajtó, Kistelek";

void BM_BuyerFormFrame(benchmark::State& state, Form which, Kind kind) {
    const testkit::HarnessOptions options = bench::phoneOf(state);
    testkit::Harness h(options);
    const bool profile = which == Form::Profile;
    const std::string uid = testkit::offers::makeBuyer(
        h, {.registrationFull = profile, .enableBuy = profile, .name = kName});
    auto stored = *h.db("users/" + uid + "/profil");
    for (const auto& input : testkit::buyer_forms::typedInputs()) stored[input.key] = kStreet;
    stored["user_name"] = kName;
    h.seed("users/" + uid + "/profil", stored);
    testkit::signInThroughThePanel(h, testkit::offers::kEmail, testkit::offers::kPassword);
    h.advance(3);
    if (profile)
        testkit::buyer_forms::openProfileForm(h);
    else
        testkit::buyer_forms::openRegistrationForm(h);
    h.advance(1);
    ui::Node& screen = h.scene().at(profile ? "USER_ADATLAP_USER" : "USER_ADATLAP_REG");
    if (!h.node(screen.name()).inView()) state.SkipWithError("the form did not open");
    bench::WindowFrames window(h.scene());
    window.paint();
    const bench::Motion motion = kind == Kind::Drag ? bench::Motion::Drag : bench::Motion::Slide;
    const bench::FrameTotals totals =
        bench::dragOrSlideFrames(state, h, window, motion, &screen, options.width * 0.93, options.height, bench::CountNew::Yes);
    bench::perFrame(state, "px", totals.pixels);
    bench::perFrame(state, "new", totals.fresh);
}

}  // namespace

BENCHMARK_CAPTURE(BM_BuyerFormFrame, ProfileDrag, Form::Profile, Kind::Drag)->Apply(bench::phoneSizesInMicroseconds);
BENCHMARK_CAPTURE(BM_BuyerFormFrame, ProfileSlide, Form::Profile, Kind::Slide)->Apply(bench::phoneSizesInMicroseconds);
BENCHMARK_CAPTURE(BM_BuyerFormFrame, RegistrationDrag, Form::Registration, Kind::Drag)->Apply(bench::phoneSizesInMicroseconds);
BENCHMARK_CAPTURE(BM_BuyerFormFrame, RegistrationSlide, Form::Registration, Kind::Slide)->Apply(bench::phoneSizesInMicroseconds);
