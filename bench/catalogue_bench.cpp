// The for-sale catalogue with 30 horses on sale, each with long real-looking
// texts and a stored 1500 x 1125 profile picture, over the real background,
// at 720 x 1280 and 1080 x 2340:
//   Opening  the catalogue opened again: 30 rows read and filled, their 30
//            pictures fetched, decoded and fitted, and one frame painted.
//            The manual clock steps a frame at a time and costs nothing, so
//            the slides and fades take no time of their own.
//   Drag     a frame while a finger drags the filled catalogue up and down.
// Time is wall time; CPU is the whole process's (decoding runs on other
// threads). `px` is the pixels repainted per frame, `new_pictures` the
// cached pictures (scaled bitmaps, sprites, layers) a drag frame made anew.
#include <benchmark/benchmark.h>

#include <string>

#include "app/market/market.hpp"
#include "bench/frame_setup.hpp"
#include "bench/window_frames.hpp"
#include "tests/testkit/verbs.hpp"

using namespace hb;

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kHorses = 30;

nlohmann::json storedHorse(int n) {
    const std::string k = std::to_string(n);
    return {{"idn", n},
            {"nev", "Nagyszentmiklósi Őszi Villám Díjugrató Tenyészkanca Ünnepe " + k},
            {"elado", true},
            {"szuletesi_ev", "2016"},
            {"szine_hu", "sötétpej kesely lábakkal"},
            {"neme_hu", "tenyészkanca"},
            {"fajta", "Magyar sportló (Hungarian Warmblood)"},
            {"magassag", "168"},
            {"size_l", true},
            {"apa", "Cornet Obolensky Lux Z"},
            {"anya_apa", "Quidam de Revel du Bois Margot"},
            {"anya_anya_apa", "Lord Calando Heidelberg"},
            {"rovid_leiras_hu",
             "Kiváló mozgású, nagy ugróképességű kanca, amely fiatal kora ellenére már nemzetközi versenyeken "
             "is bizonyított; nyugodt vérmérsékletű, amatőr lovasnak is ajánlott."},
            {"elado_ar", "125.000"},
            {"elado_afa", 27}};
}

struct Catalogue {
    testkit::Harness h;
    explicit Catalogue(const benchmark::State& state)
        : h({.width = static_cast<double>(state.range(0)), .height = static_cast<double>(state.range(1))}) {
        const std::string photo = "file://" + h.makePhoto("profil.jpg", 1500, 1125, 0x7a5230).string();
        h.seed("ids/elado_lo_katszam_id", {{"idn", kHorses}});
        for (int n = 1; n <= kHorses; ++n) {
            const std::string k = std::to_string(n);
            h.seed("elado_katalogus/" + k, {{"lo_elado", true}, {"lo_idn", n}});
            h.seed("lovak/adatlap/" + k, storedHorse(n));
            h.seed("lovak/profilkep/" + k + "/1", {{"kep_url", photo}, {"datum", "2021.4.1. 9:5:7"}});
        }
        testkit::enterAsBuyer(h);
        settle();
    }
    bool picturesShown() {
        for (int k = 1; k <= kHorses; ++k)
            if (!h.node("U_LO_ELADO_LISTA.LISTA_ITEM_" + std::to_string(k) + ".PICTURE_AREA.IMAGE_MC").visible())
                return false;
        return true;
    }
    // Frames until the walk has ended and every row shows its picture.
    int settle() {
        int frames = 0;
        while (frames < 600 && (h.app().market().catalogue().walking() || !picturesShown())) {
            h.advance(kFrame);
            ++frames;
        }
        return frames;
    }
};

void BM_CatalogueOpening(benchmark::State& state) {
    Catalogue c(state);
    bench::openingFrames(
        state, c.h, [&] { return c.picturesShown(); }, "the pictures did not all arrive",
        [&] {
            c.h.app().market().U_MENU_ELADO_LO_LISTA();
            return c.settle();
        },
        600);
}

void BM_CatalogueDrag(benchmark::State& state) {
    Catalogue c(state);
    bench::WindowFrames window(c.h.scene());
    window.paint();
    const bench::FrameTotals totals = bench::dragFrames(state, c.h, window, bench::CountNew::Yes);
    bench::perFrame(state, "new_pictures", totals.fresh);
    bench::perFrame(state, "px", totals.pixels);
}

}  // namespace

BENCHMARK(BM_CatalogueOpening)->Apply(bench::phoneSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CatalogueDrag)->Apply(bench::phoneSizes)->Unit(benchmark::kMicrosecond);
