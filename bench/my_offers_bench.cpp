// The buyer's offer list with 30 offers, each with a 60-character horse name,
// large figures and a stored 1500 x 1125 profile picture, over the real
// background, at 720 x 1280 and 1080 x 2340:
//   Opening  the list opened again from the buyer menu's entry: the counter,
//            30 index entries, 30 offers and 30 picture records read, the 30
//            slots filled, their pictures fetched, decoded and fitted, and
//            one frame painted. The manual clock steps a frame at a time and
//            costs nothing, so the slides and fades take no time of their own.
//   Drag     a frame while a finger drags the filled list up and down.
//   Menu     a frame of the buyer menu sliding in over the list and out.
// Time is wall time; CPU is the whole process's (decoding runs on other
// threads). `px` is the pixels repainted per frame, `new_pictures` the
// cached pictures a drag frame made anew.
#include <benchmark/benchmark.h>

#include <string>

#include "app/buyer/buyer.hpp"
#include "bench/frame_setup.hpp"
#include "bench/window_frames.hpp"
#include "tests/market_offer_scene.hpp"

using namespace hb;

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kOffers = 30;

struct OfferList {
    testkit::Harness h;
    explicit OfferList(const benchmark::State& state)
        : h({.width = static_cast<double>(state.range(0)), .height = static_cast<double>(state.range(1))}) {
        const std::string uid = testkit::offers::signedInBuyer(h);
        const std::string photo = "file://" + h.makePhoto("profil.jpg", 1500, 1125, 0x7a5230).string();
        h.seed("users/" + uid + "/ajanlatom_id", {{"idn", kOffers}});
        for (int k = 1; k <= kOffers; ++k) {
            const std::string n = std::to_string(100 + k);
            h.seed("users/" + uid + "/ajanlataim/" + std::to_string(k), {{"idn", k}, {"idn_global", 100 + k}, {"lo_id", k}});
            h.seed("elado_ajanlat/" + n,
                   {{"idn", 100 + k}, {"lo_id", k}, {"lo_nev", "Nagyszentmiklósi Őszi Villám Díjugrató Tenyészkanca " + n},
                    {"osszeg_ajanlott", 125000.5}, {"osszeg_osszesen", 158750.635}, {"osszeg_afa", 27},
                    {"osszeg_afa_osszege", 33750.135}, {"ajanlatetel_uj", k % 2 == 0},
                    {"ajanlatetel_elfogadva", k % 2 == 1}, {"ajanlatetel_elutasitva", false},
                    {"ajanlatetel_datum", "2021.4.1. 9:5:7"}});
            h.seed("lovak/profilkep/" + std::to_string(k) + "/1", {{"kep_url", photo}});
        }
        open();
    }
    app::buyer::MyOffersScreen& list() { return h.app().buyer().myOffers(); }
    void open() {
        h.app().buyer().U_MENUK_OPEN_AJANLATAIM();
        settle();
    }
    bool picturesShown() {
        for (int m = 1; m <= kOffers; ++m)
            if (!h.node("U_EL_AJANLATOK_MC.U_EL_AJANLATOK_LISTA.USER_A_EL_L_MC_" + std::to_string(m) +
                        ".PROFIL_IMG.PICTURE_AREA.IMAGE_MC")
                     .visible())
                return false;
        return true;
    }
    // Frames until the walk has ended and every slot shows its picture.
    int settle() {
        int frames = 0;
        while (frames < 600 && (list().walking() || !picturesShown())) {
            h.advance(kFrame);
            ++frames;
        }
        return frames;
    }
};

void BM_MyOffersOpening(benchmark::State& state) {
    OfferList c(state);
    bench::openingFrames(
        state, c.h, [&] { return c.picturesShown(); }, "the pictures did not all arrive",
        [&] {
            c.h.app().buyer().U_MENUK_OPEN_AJANLATAIM();
            return c.settle();
        },
        600);
}

void BM_MyOffersDrag(benchmark::State& state) {
    OfferList c(state);
    c.h.advance(1);
    bench::WindowFrames window(c.h.scene());
    window.paint();
    const bench::FrameTotals totals = bench::dragFrames(state, c.h, window, bench::CountNew::Yes);
    bench::perFrame(state, "new_pictures", totals.fresh);
    bench::perFrame(state, "px", totals.pixels);
}

// A frame of the buyer menu sliding in over the filled list, its entries and
// icons after it, and sliding out again: 0.5 s each way and the entries'
// delays, a frame at a time.
void BM_BuyerMenuSlide(benchmark::State& state) {
    OfferList c(state);
    c.h.advance(1);
    bench::WindowFrames window(c.h.scene());
    window.paint();
    long pixels = 0;
    int frame = 0;
    constexpr int kCycle = 120;  // 1 s in, 1 s out
    for (auto _ : state) {
        const int k = frame++ % kCycle;
        if (k == 0) c.h.app().buyer().U_MENUK_OPEN();
        if (k == kCycle / 2) c.h.app().buyer().U_MENUK_OPEN_CLOSE();
        c.h.advance(kFrame);
        pixels += window.paint();
    }
    bench::perFrame(state, "px", pixels);
}

}  // namespace

BENCHMARK(BM_MyOffersOpening)->Apply(bench::phoneSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MyOffersDrag)->Apply(bench::phoneSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuyerMenuSlide)->Apply(bench::phoneSizes)->Unit(benchmark::kMicrosecond);
