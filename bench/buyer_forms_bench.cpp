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
#include "bench/window_frames.hpp"
#include "tests/buyer_profile_form_scene.hpp"

using namespace hb;

namespace {

enum class Kind { Drag, Slide };
enum class Form { Profile, Registration };
constexpr double kFrame = 1.0 / 60;
const std::string kName = "Nagyszentmiklósi Őszi Villám Díjugrató Tenyészkanca Ünnepe II";
const std::string kStreet = "Hódmezővásárhelyi út 128/B, III. emelet 14. ajtó, Kistelek";

void BM_BuyerFormFrame(benchmark::State& state, Form which, Kind kind) {
    testkit::HarnessOptions options;
    options.width = static_cast<double>(state.range(0));
    options.height = static_cast<double>(state.range(1));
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
    long pixels = 0, fresh = 0;
    bool out = false;
    int frame = 0;
    const double x = options.width * 0.93, top = options.height * 0.3, bottom = options.height * 0.7;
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

BENCHMARK_CAPTURE(BM_BuyerFormFrame, ProfileDrag, Form::Profile, Kind::Drag)->Apply(sizes);
BENCHMARK_CAPTURE(BM_BuyerFormFrame, ProfileSlide, Form::Profile, Kind::Slide)->Apply(sizes);
BENCHMARK_CAPTURE(BM_BuyerFormFrame, RegistrationDrag, Form::Registration, Kind::Drag)->Apply(sizes);
BENCHMARK_CAPTURE(BM_BuyerFormFrame, RegistrationSlide, Form::Registration, Kind::Slide)->Apply(sizes);
