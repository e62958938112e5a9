// Frames of the staff sheet while an administrator steps to the next horse
// with the header's forward arrow, over the real background, painted as the
// window paints them (bench/window_frames), at 720 x 1280 and 1080 x 2340.
// Twenty horses are stored, each with every text filled, boxes ticked and
// long descriptions, so that every step clears a full sheet and fills it again.
//   Step       the frame of the tap: the sheet cleared, the record read and
//              shown, and the repaint of what that changed;
//   Following  each frame of a stepping run, one step every half second,
//              the frames between steps included;
//   Logic      the tap's frame without its painting: the application's share.
// Time is wall time; CPU is the whole process's, all threads. `px` is the
// pixels repainted per frame, `pictures` the cached pictures (groups, texts,
// shapes, bitmaps) painted anew per frame.
#include <benchmark/benchmark.h>

#include <string>
#include <variant>

#include "app/accounts/accounts.hpp"
#include "app/register/horse_record.hpp"
#include "app/register/horse_register.hpp"
#include "app/register/staff_sheet.hpp"
#include "bench/window_frames.hpp"
#include "tests/register_session.hpp"
#include "tests/testkit/verbs.hpp"

using namespace hb;

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kHorses = 20;
constexpr int kFramesPerStep = 30;

const std::string kDescription =
    "Kiváló vérvonalú, nyugodt természetű sportló. Díjugratásban 130 cm-ig versenyzett, gyakorlott lovasnak "
    "ajánljuk. Állatorvosi vizsgálaton megfelelt, röntgenfelvételek rendelkezésre állnak. ";

app::horse_register::HorseRecord filledHorse(int number) {
    using R = app::horse_register::HorseRecord;
    R r;
    for (const auto& k : R::keys())
        if (const auto* s = std::get_if<std::string R::*>(&k.member))
            r.**s = "Nagyszentmiklósi " + std::string(k.name) + " " + std::to_string(number);
    r.idn = number;
    r.nev = "Őszi Villám Díjugrató " + std::to_string(number);
    r.szuletesi_ev = "2016";
    r.rovid_leiras_hu = r.rovid_leiras_en = r.rovid_leiras_de = kDescription;
    r.hosszu_leiras_hu = r.hosszu_leiras_en = r.hosszu_leiras_de = kDescription + kDescription + kDescription;
    r.neme_kanca = r.vemhes = r.allomanyban = r.elado = number % 2 == 0;
    r.neme_men = r.ujdonsag = r.size_l = number % 2 == 1;
    r.elado_afa = 27;
    r.aukcio_ar = 12500;
    return r;
}

enum class Kind { Step, Following, Logic };

void BM_SheetStepping(benchmark::State& state, Kind kind) {
    testkit::HarnessOptions options;
    options.width = static_cast<double>(state.range(0));
    options.height = static_cast<double>(state.range(1));
    testkit::Harness h(options);
    h.seed("ids/uj_lo_id", {{"idn", kHorses}});
    for (int n = 1; n <= kHorses; ++n) h.seed("lovak/adatlap/" + std::to_string(n), filledHorse(n).toJson());
    testkit::reg::signInAsStaff(h);
    h.app().accounts().LOAD_UJ_LO_ID();
    hb::testkit::openSheetOn(h, 1);
    h.advance(1.0);
    auto& sheet = h.app().horseRegister().staffSheet();
    bench::WindowFrames window(h.scene());
    window.paint();  // the first frame, and what it fills in once
    long pixels = 0;
    long pictures = 0;
    int frame = 0;
    for (auto _ : state) {
        if (kind != Kind::Following || frame++ % kFramesPerStep == 0) sheet.A_LO_LEPTET_ELORE();
        h.advance(kFrame);
        if (kind == Kind::Logic) continue;
        pixels += window.paint();
        pictures += window.newPictures();
    }
    state.counters["px"] = benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kAvgIterations);
    state.counters["pictures"] =
        benchmark::Counter(static_cast<double>(pictures), benchmark::Counter::kAvgIterations);
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Args({720, 1280})->Args({1080, 2340})->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
}

}  // namespace

BENCHMARK_CAPTURE(BM_SheetStepping, Step, Kind::Step)->Apply(sizes);
BENCHMARK_CAPTURE(BM_SheetStepping, Following, Kind::Following)->Apply(sizes);
BENCHMARK_CAPTURE(BM_SheetStepping, Logic, Kind::Logic)->Apply(sizes);
