// The staff offer screens over the real background, at 720 x 1280 and
// 1080 x 2340, with 130 stored offers of one horse carrying long texts:
//   Opening  the list of all offers opened again: the counter and 120 offers
//            read one at a time, the rows filled, and one frame painted. The
//            manual clock steps a frame at a time and costs nothing.
//   Drag     a frame while a finger drags a filled screen up and down: the
//            list of all offers (0), one horse's offers (1), the customer
//            panel (2).
//   Slide    a frame of the screens' slides, each 0.5 s, there and back
//            again: all offers and one horse's offers (0; each way reopens
//            the screen it brings in, with its walk), one horse's offers and
//            the customer panel (1), a decision dialog opened and cancelled (2).
// Time is wall time; CPU is the whole process's. `px` is the pixels
// repainted per frame, `new_pictures` the cached pictures a frame made anew,
// `worst_us` the wall time of the slowest frame (the loop's work and paint).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "app/app.hpp"
#include "app/offers/offers.hpp"
#include "bench/frame_setup.hpp"
#include "bench/window_frames.hpp"
#include "tests/testkit/harness.hpp"
#include "tests/testkit/people.hpp"

using namespace hb;

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kOffers = 130;
const std::string kEmail = "iroda@example.com", kPassword = "Titok-2021";

nlohmann::json storedOffer(int n) {
    return {{"idn", n},
            {"lo_id", 7},
            {"lo_nev", "Nagyszentmiklósi Őszi Villám Díjugrató Tenyészkanca Hercegnő"},
            {"user_nev", "Dr. Szentgyörgyvölgyi-Hohenzollern Anna Mária Erzsébet Kund"},
            {"user_ugyfel_id", "3"},
            {"user_orszag", "Nagy-Britannia és Észak-Írország Egyesült Királysága"},
            {"user_orszagkod", "GBR"},
            {"osszeg_ajanlott", 999999.99 + n},
            {"osszeg_osszesen", 1269999.9873 + n},
            {"osszeg_afa", 27},
            {"osszeg_afa_osszege", 269999.9973},
            {"ajanlatetel_elfogadva", n % 3 == 1},
            {"ajanlatetel_elutasitva", n % 3 == 2},
            {"ajanlatetel_uj", n % 3 == 0},
            {"ajanlatetel_datum", "2021-12-31 23:59:59"}};
}

struct Desk {
    testkit::Harness h;
    explicit Desk(const benchmark::State& state)
        : h({.width = static_cast<double>(state.range(0)), .height = static_cast<double>(state.range(1))}) {
        testkit::Person staff(kEmail, kPassword);
        testkit::makeAccount(h, staff);
        h.seed("admin_jog/1", testkit::staffGrant("Iroda", kEmail, 1, true, false));
        h.seed("ids/ajanlat_id", {{"idn", kOffers}});
        for (int n = 1; n <= kOffers; ++n) {
            h.seed("elado_ajanlat/" + std::to_string(n), storedOffer(n));
            h.seed("elado_ajanlat_lo_id/7/" + std::to_string(n), {{"idn", n}, {"idn_global", n}, {"lo_id", 7}});
        }
        nlohmann::json customer = {{"user_ugyfel_id", "3"},
                                   {"user_csaladi_nev", "Szentgyörgyvölgyi-Hohenzollern Kisfaludy Eszterházy"},
                                   {"user_cim", "Szent István király körút 123. B épület 4. emelet 17. ajtó"},
                                   {"user_language", "de"}};
        h.seed("ugyfel_lista/3", customer);
        testkit::signInThroughThePanel(h, kEmail, kPassword);
        h.tap("HEADER_MC.SIDE_MENU_ADMIN_BT.BT");
        h.advance(1.0);
        h.tap("SIDE_MENU_MC.ADMIN_MENU_LIST.ADMIN_MENU_5.BT");
        settle();
    }
    app::offers::Offers& offers() { return h.app().offers(); }
    bool filled() { return offers().ajanlatok_global_lista_load_mc_num() >= 120 && !offers().offerList().walking(); }
    // Frames until the walk has filled its 120 rows and the slides ended.
    int settle() {
        int frames = 0;
        while (frames < 2000 && (!filled() || frames < 40)) {
            h.advance(kFrame);
            ++frames;
        }
        return frames;
    }
    void advance(double seconds) {
        for (double t = 0; t < seconds; t += kFrame) h.advance(kFrame);
    }
};

void BM_OfferListOpening(benchmark::State& state) {
    Desk d(state);
    bench::openingFrames(
        state, d.h, [&] { return d.filled(); }, "the list did not fill",
        [&] {
            d.offers().restartOfferList();
            d.h.advance(kFrame);
            return d.settle();
        },
        2000);
}

void BM_OfferScreensDrag(benchmark::State& state) {
    Desk d(state);
    const int screen = static_cast<int>(state.range(2));
    if (screen >= 1) {
        d.h.tap("A_AJANLATOK_MC.A_AJANLAT_LISTA.A_AJANLAT_L_MC_1.BT");
        d.advance(4.0);
    }
    if (screen == 2) {
        d.h.tap("A_AJANLATOK_LO_ID_MC.A_AJANLATOK_LISTA_LO_ID.A_AJANLAT_ID_MC_1.BT_USER.L_BT");
        d.advance(1.5);
    }
    bench::WindowFrames window(d.h.scene());
    window.paint();
    long pixels = 0, fresh = 0;
    double worst = 0;
    int frame = 0;
    const double w = static_cast<double>(state.range(0)), height = static_cast<double>(state.range(1));
    // The customer panel fills the lower half of the drawing area.
    const double x = w / 2, top = height * (screen == 2 ? 0.65 : 0.3), bottom = height * (screen == 2 ? 0.85 : 0.7);
    d.h.press(x, bottom);
    for (auto _ : state) {
        const int k = frame++ % 60;
        const double u = k < 30 ? k / 30.0 : (60 - k) / 30.0;
        const auto began = std::chrono::steady_clock::now();
        d.h.move(x, bottom + (top - bottom) * u);
        d.h.advance(kFrame);
        pixels += window.paint();
        worst = std::max(worst, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - began).count());
        fresh += window.newPictures();
    }
    d.h.release(x, top);
    bench::perFrame(state, "new_pictures", fresh);
    bench::perFrame(state, "px", pixels);
    state.counters["worst_us"] = worst;
}

void BM_OfferScreensSlide(benchmark::State& state) {
    Desk d(state);
    const int pair = static_cast<int>(state.range(2));
    const auto horse = *app::HorseNumber::fromStored(7.0);
    auto& offers = d.offers();
    offers.horseOffers().START_A_LOAD_LO_ID_AJANLATOK(horse);
    d.advance(4.0);
    if (pair == 0) {
        offers.horseOffers().LO_ID_AJANLATOK_BACK();
        d.advance(4.0);
    }
    bench::WindowFrames window(d.h.scene());
    window.paint();
    long pixels = 0, fresh = 0;
    double worst = 0;
    int frame = 0;
    bool there = false;
    const auto offer = *app::OfferNumber::fromStored(1.0);
    const auto customer = app::CustomerNumber::fromStored(3.0);
    for (auto _ : state) {
        const auto began = std::chrono::steady_clock::now();
        if (frame++ % 36 == 0) {
            there = !there;
            if (pair == 0 && there) offers.horseOffers().START_A_LOAD_LO_ID_AJANLATOK(horse);
            if (pair == 0 && !there) offers.horseOffers().LO_ID_AJANLATOK_BACK();
            if (pair == 1 && there) offers.customerPanel().START_A_LOAD_FELHASZNALO(*customer);
            if (pair == 1 && !there) offers.customerPanel().A_AJANLATOK_USER_BACK();
            if (pair == 2 && there) offers.decision().START_A_LOAD_AJANLAT_ELFOGAD(offer, customer);
            if (pair == 2 && !there) offers.decision().A_AJANLAT_ADMIN_ELFOGAD_MEGSEM();
        }
        d.h.advance(kFrame);
        pixels += window.paint();
        worst = std::max(worst, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - began).count());
        fresh += window.newPictures();
    }
    bench::perFrame(state, "new_pictures", fresh);
    bench::perFrame(state, "px", pixels);
    state.counters["worst_us"] = worst;
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Args({720, 1280})->Args({1080, 2340})->UseRealTime()->MeasureProcessCPUTime();
}
void screensAndSizes(benchmark::internal::Benchmark* b) {
    for (int s = 0; s <= 2; ++s) b->Args({720, 1280, s})->Args({1080, 2340, s});
    b->UseRealTime()->MeasureProcessCPUTime();
}

}  // namespace

BENCHMARK(BM_OfferListOpening)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OfferScreensDrag)->Apply(screensAndSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OfferScreensSlide)->Apply(screensAndSizes)->Unit(benchmark::kMicrosecond);
