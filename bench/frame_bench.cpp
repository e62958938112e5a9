// Frames a user sees, painted as the window paints them (bench/window_frames):
// the login panel at the first start, the catalogue after signing in and the
// staff list of an administrator, each over the real background, at a phone's
// 720 x 1280 and 1080 x 2340. For each screen in view:
//   Whole  a frame that repaints everything (an expose, the first frame);
//   Slide  a frame while the screen slides out and back in (one tween step);
//   Fade   a frame while the background cross-fades (one tween step);
//   Idle   a frame in which a task ran (a timer's tick) but nothing changed.
// Time is wall time; CPU is the whole process's, all threads (Qt's painting
// and scaling helpers included). `px` is the pixels repainted per frame,
// `new_pictures` the cached pictures painted anew per frame.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/window_frames.hpp"
#include "tests/testkit/harness.hpp"
#include "tests/testkit/people.hpp"

using namespace hb;

namespace {

enum class Screen { LoginPanel, Catalogue, StaffList };
enum class Kind { Whole, Slide, Fade, Idle };

constexpr double kFrame = 1.0 / 60;

// Brings the screen into view as a user gets there; returns its node.
ui::Node& bringIntoView(testkit::Harness& h, Screen screen) {
    if (screen == Screen::LoginPanel) {
        h.start();
        h.advance(3.1);
        return h.scene().at("LOGIN_SIGNUP_MC");
    }
    testkit::Person anna("anna@stud.test", "Lovak-2021");
    testkit::makeAccount(h, anna);
    if (screen == Screen::StaffList) {
        h.seed("admin_jog/1", testkit::staffGrant("Kovács Anna", anna.email, 1, true, false));
        for (int slot = 2; slot <= 8; ++slot)
            h.seed("admin_jog/" + std::to_string(slot),
                   testkit::staffGrant("Munkatárs " + std::to_string(slot), "staff" + std::to_string(slot) + "@stud.test",
                                       slot, slot % 3 == 0, slot % 2 == 0));
    }
    testkit::signInThroughThePanel(h, anna.email, anna.password);
    if (screen == Screen::Catalogue) return h.scene().at("U_LO_ELADO_LISTA");
    h.tap("HEADER_MC.SIDE_MENU_ADMIN_BT.BT");
    h.advance(1.1);
    h.tap("SIDE_MENU_MC.ADMIN_MENU_LIST.ADMIN_MENU_1.BT");
    h.advance(1.0);
    return h.scene().at("ADMIN_LIST_MC");
}

// One step of what the frames of `kind` show.
class Motion {
public:
    Motion(testkit::Harness& h, ui::Node& screen, Kind kind) : h_(h), screen_(screen), kind_(kind) {}

    void step() {
        auto& tweener = h_.tweener();
        if (kind_ == Kind::Slide && !tweener.active(screen_, tween::Prop::Move)) {
            auto& shell = h_.app().shell();
            out_ = !out_;
            if (out_)
                shell.parkScreen(screen_);
            else
                shell.openScreen(screen_);
        }
        if (kind_ == Kind::Fade) {
            ui::Node& gold = h_.scene().at("BG_MC.BG_GOLD");
            ui::Node& dark = h_.scene().at("BG_MC.DARK_GOLD");
            if (!tweener.active(gold, tween::Prop::Alpha)) {
                const bool toDark = gold.alpha() > 0.5;
                tweener.fadeTo(gold, toDark ? 0 : 1, 0.5);
                tweener.fadeTo(dark, toDark ? 1 : 0, 0.5);
            }
        }
        if (kind_ == Kind::Whole) h_.scene().markDirty();
        if (kind_ == Kind::Idle) h_.loop().post([] {});
        h_.advance(kFrame);
    }

private:
    testkit::Harness& h_;
    ui::Node& screen_;
    Kind kind_;
    bool out_ = false;
};

void BM_Frame(benchmark::State& state, Screen screen, Kind kind) {
    testkit::HarnessOptions options;
    options.width = static_cast<double>(state.range(0));
    options.height = static_cast<double>(state.range(1));
    testkit::Harness h(options);
    ui::Node& shown = bringIntoView(h, screen);
    bench::WindowFrames window(h.scene());
    Motion motion(h, shown, kind);
    window.paint();  // the first frame, and what it fills in once
    long pixels = 0;
    double painted = 0;  // pictures painted anew: layers, groups, sprites, scaled bitmaps
    for (auto _ : state) {
        motion.step();
        pixels += window.paint();
        painted += window.newPictures();
    }
    state.counters["px"] = benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kAvgIterations);
    state.counters["new_pictures"] = benchmark::Counter(painted, benchmark::Counter::kAvgIterations);
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Args({720, 1280})->Args({1080, 2340})->Unit(benchmark::kMicrosecond)->UseRealTime()->MeasureProcessCPUTime();
}

}  // namespace

BENCHMARK_CAPTURE(BM_Frame, LoginPanel_Whole, Screen::LoginPanel, Kind::Whole)->Apply(sizes);
BENCHMARK_CAPTURE(BM_Frame, LoginPanel_Slide, Screen::LoginPanel, Kind::Slide)->Apply(sizes);
BENCHMARK_CAPTURE(BM_Frame, LoginPanel_Fade, Screen::LoginPanel, Kind::Fade)->Apply(sizes);
BENCHMARK_CAPTURE(BM_Frame, LoginPanel_Idle, Screen::LoginPanel, Kind::Idle)->Apply(sizes);
BENCHMARK_CAPTURE(BM_Frame, Catalogue_Whole, Screen::Catalogue, Kind::Whole)->Apply(sizes);
BENCHMARK_CAPTURE(BM_Frame, Catalogue_Slide, Screen::Catalogue, Kind::Slide)->Apply(sizes);
BENCHMARK_CAPTURE(BM_Frame, Catalogue_Fade, Screen::Catalogue, Kind::Fade)->Apply(sizes);
BENCHMARK_CAPTURE(BM_Frame, Catalogue_Idle, Screen::Catalogue, Kind::Idle)->Apply(sizes);
BENCHMARK_CAPTURE(BM_Frame, StaffList_Whole, Screen::StaffList, Kind::Whole)->Apply(sizes);
BENCHMARK_CAPTURE(BM_Frame, StaffList_Slide, Screen::StaffList, Kind::Slide)->Apply(sizes);
BENCHMARK_CAPTURE(BM_Frame, StaffList_Fade, Screen::StaffList, Kind::Fade)->Apply(sizes);
BENCHMARK_CAPTURE(BM_Frame, StaffList_Idle, Screen::StaffList, Kind::Idle)->Apply(sizes);
