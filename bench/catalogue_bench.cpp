// The for-sale catalogue with 30 horses on sale, each with long real-looking
// texts and a stored profile picture as the upload pipeline keeps slot 1
// (1500 x 1125 at quality 90, with a photo's detail and grain, not one flat
// colour that decodes in no time), over the real background, at 720 x 1280
// and 1080 x 2340, each picture stored in the embedded file store:
//   Opening       the catalogue opened again: 30 rows read and filled, the
//                 pictures of the rows in view shown, and one frame painted.
//   FirstOpening  the same in an application just entered, whose catalogue
//                 has shown no picture yet (the buyer's first screen): from
//                 the tap until the walk has ended and the rows in view show
//                 their pictures, their decodes included, and the frame after.
//                 Not in it: the decodes of the rows out of reach, which wait
//                 until a drag brings them near (DragAfterFirstOpening shows
//                 where they went), and the slides' and fades' own time.
//   Drag          a frame while a finger drags the filled catalogue up and down.
//   DragAfterFirstOpening
//                 right after a first opening, the catalogue dragged from its
//                 top to its foot and back (strokes of 0.6 of the area over
//                 20 frames, each left to glide 20 frames): every frame's CPU,
//                 its move, the loop's work and its paint, with the decodes
//                 that run off the loop (the harness waits for them in the
//                 frame that starts them, which a window does not, so a frame
//                 that starts one holds all of its cost). p50_ms, p99_ms,
//                 worst_ms: that CPU of all threads; loop_p99_ms,
//                 loop_worst_ms: the loop thread's own; frames per sweep.
// The manual clock steps a frame at a time and costs nothing, so the slides
// and fades take no time of their own. Time is wall time; CPU is the whole
// process's, every thread. `px` is the pixels repainted per frame,
// `new_pictures` the cached pictures (scaled bitmaps, sprites, layers) a drag
// frame made anew, `jpeg_kB` the size of the stored picture.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/market/market.hpp"
#include "app/media/upload_pipeline.hpp"
#include "bench/frame_setup.hpp"
#include "bench/window_frames.hpp"
#include "platform/qt/codec/qt_jpeg.hpp"
#include "tests/testkit/verbs.hpp"

using namespace hb;

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kHorses = 30;
constexpr int kPhotoW = 1500, kPhotoH = 1125;

// A horse in a paddock as a phone photographs it: sky, a tree line, grass, a
// shaded body, and a sensor's grain over all, encoded row by row as the
// upload pipeline encodes. Made once per process.
const std::vector<std::uint8_t>& storedPhoto() {
    static const std::vector<std::uint8_t> bytes = [] {
        std::vector<std::uint8_t> out;
        qt::JpegEncoder encoder(kPhotoW, kPhotoH, app::media::kUploadJpegQuality, qt::PixelLayout::Rgbx,
                                [&out](const std::uint8_t* b, std::size_t n) {
                                    out.insert(out.end(), b, b + n);
                                    return true;
                                });
        std::mt19937 grain(7);
        std::normal_distribution<double> noise(0, 5);
        std::vector<std::uint8_t> row(static_cast<std::size_t>(kPhotoW) * 4);
        for (int y = 0; y < kPhotoH; ++y) {
            for (int x = 0; x < kPhotoW; ++x) {
                const double u = static_cast<double>(x) / kPhotoW, v = static_cast<double>(y) / kPhotoH;
                const double trees = 0.32 + 0.04 * std::sin(u * 37) + 0.02 * std::sin(u * 151 + 1);
                double r, g, b;
                if (v < trees) {  // sky, lighter towards the horizon
                    r = 120 + 300 * v, g = 160 + 220 * v, b = 225;
                } else if (v < trees + 0.1) {  // leaves
                    const double leaf = std::sin(x * 0.9) * std::sin(y * 1.3);
                    r = 40 + 25 * leaf, g = 80 + 35 * leaf, b = 35;
                } else {  // grass, its blades drawn as stripes
                    const double blade = std::sin(x * 2.1 + std::sin(y * 0.7) * 3) * std::sin(y * 0.45);
                    r = 90 + 30 * blade, g = 130 + 40 * blade, b = 50 + 10 * blade;
                }
                const double dx = (u - 0.5) / 0.28, dy = (v - 0.55) / 0.2;
                if (dx * dx + dy * dy < 1) {  // the bay body, shaded, with its coat's sheen
                    const double shade = 1 - 0.5 * (dx * 0.6 + dy * 0.8 + 1) / 2;
                    const double coat = 0.08 * std::sin(x * 0.35 + y * 0.2);
                    r = 140 * (shade + coat), g = 75 * (shade + coat), b = 40 * (shade + coat);
                }
                const double n = noise(grain);
                std::uint8_t* px = row.data() + static_cast<std::size_t>(x) * 4;
                px[0] = static_cast<std::uint8_t>(std::clamp(r + n, 0.0, 255.0));
                px[1] = static_cast<std::uint8_t>(std::clamp(g + n, 0.0, 255.0));
                px[2] = static_cast<std::uint8_t>(std::clamp(b + n, 0.0, 255.0));
                px[3] = 255;
            }
            encoder.writeRows(row.data(), row.size(), 1);
        }
        if (!encoder.finish()) out.clear();
        return out;
    }();
    return bytes;
}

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

// Before: the catalogue's counter is stored before the buyer enters, so the
// entering's own opening fills it; After: it is stored after, and the
// catalogue has never shown a row.
enum class Listed { Before, After };

struct Catalogue {
    testkit::Harness h;
    // HB_NO_PICTURES=1: the same catalogue without picture records, for the walk's and the rows' own cost.
    bool pictures;
    explicit Catalogue(benchmark::State& state, Listed listed = Listed::Before)
        : h({.width = static_cast<double>(state.range(0)), .height = static_cast<double>(state.range(1))}),
          pictures(!std::getenv("HB_NO_PICTURES")) {
        const auto& bytes = storedPhoto();
        if (bytes.empty()) state.SkipWithError("the photo could not be encoded");
        state.counters["jpeg_kB"] = static_cast<double>(bytes.size()) / 1000;
        if (listed == Listed::Before) list();
        for (int n = 1; n <= kHorses; ++n) {
            const std::string k = std::to_string(n);
            // Each horse its own upload in the file store, and so its own address.
            std::string photo;
            h.backend().files().upload(backend::Path::parseFile("profil/" + k + "/profil.jpg"), bytes,
                                       [&photo](const backend::UploadResult& r) { photo = r.url; });
            h.advance(0.01);
            if (photo.empty()) state.SkipWithError("the photo could not be stored");
            h.seed("elado_katalogus/" + k, {{"lo_elado", true}, {"lo_idn", n}});
            h.seed("lovak/adatlap/" + k, storedHorse(n));
            if (pictures)
                h.seed("lovak/profilkep/" + k + "/1", {{"kep_url", photo}, {"datum", "2021.4.1. 9:5:7"}});
        }
        testkit::enterAsBuyer(h);
        settle();
    }
    void list() { h.seed("ids/elado_lo_katszam_id", {{"idn", kHorses}}); }
    int open() {
        h.app().market().U_MENU_ELADO_LO_LISTA();
        return settle();
    }
    std::string row(int k) { return "U_LO_ELADO_LISTA.LISTA_ITEM_" + std::to_string(k); }
    bool inView(int k) {
        const ui::Rect frame = h.node(row(k) + ".PICTURE_FRAME").stageBounds();
        return frame.y + frame.h > 0 && frame.y < h.scene().height();
    }
    // Every row in view shows its picture.
    bool picturesShown() {
        if (!pictures) return true;
        for (int k = 1; k <= kHorses; ++k)
            if (inView(k) && !h.node(row(k) + ".PICTURE_AREA.IMAGE_MC").visible()) return false;
        return true;
    }
    // Frames until the walk has ended and every row in view shows its picture.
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
        [&] { return c.open(); }, 600);
}

// Each iteration a new application, entered on an empty catalogue; only its
// first opening with the 30 horses and the frame after it are timed.
void BM_CatalogueFirstOpening(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto c = std::make_unique<Catalogue>(state, Listed::After);
        auto window = std::make_unique<bench::WindowFrames>(c->h.scene());
        window->paint();
        c->list();
        state.ResumeTiming();
        if (c->open() >= 600 || !c->picturesShown()) state.SkipWithError("the pictures did not all arrive");
        window->paint();
        state.PauseTiming();
        window.reset();
        c.reset();
        state.ResumeTiming();
    }
}

void BM_CatalogueDrag(benchmark::State& state) {
    Catalogue c(state);
    bench::WindowFrames window(c.h.scene());
    window.paint();
    const bench::FrameTotals totals = bench::dragFrames(state, c.h, window, bench::CountNew::Yes);
    bench::perFrame(state, "new_pictures", totals.fresh);
    bench::perFrame(state, "px", totals.pixels);
}

double cpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(p * static_cast<double>(sorted.size())))];
}

// Each iteration a new application and its first opening (not timed), then
// the sweep down and back up, timed.
void BM_CatalogueDragAfterFirstOpening(benchmark::State& state) {
    std::vector<double> all, loop;
    double sweeps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto c = std::make_unique<Catalogue>(state, Listed::After);
        auto window = std::make_unique<bench::WindowFrames>(c->h.scene());
        window->paint();
        c->list();
        if (c->open() >= 600 || !c->picturesShown()) state.SkipWithError("the pictures did not all arrive");
        window->paint();
        state.ResumeTiming();
        const double H = c->h.scene().height(), x = c->h.scene().width() / 2;
        const auto frame = [&](const std::function<void()>& finger) {
            const double cpu = cpuMs(CLOCK_PROCESS_CPUTIME_ID), own = cpuMs(CLOCK_THREAD_CPUTIME_ID);
            finger();
            c->h.advance(kFrame);
            window->paint();
            all.push_back(cpuMs(CLOCK_PROCESS_CPUTIME_ID) - cpu);
            loop.push_back(cpuMs(CLOCK_THREAD_CPUTIME_ID) - own);
        };
        const auto stroke = [&](double dy) {
            const double from = dy < 0 ? 0.8 * H : 0.2 * H;
            frame([&] { c->h.press(x, from); });
            for (int i = 1; i <= 20; ++i) frame([&] { c->h.move(x, from + dy * i / 20); });
            c->h.release(x, from + dy);
            for (int i = 0; i < 20; ++i) frame([] {});
        };
        for (int n = 0; n < 200 && !c->inView(kHorses); ++n) stroke(-0.6 * H);
        if (!c->inView(kHorses)) state.SkipWithError("the sweep did not reach the foot");
        for (int n = 0; n < 200 && c->h.node(c->row(1)).raw().toStage({0, 0}).y < 0; ++n) stroke(0.6 * H);
        if (!c->inView(1)) state.SkipWithError("the sweep did not come back");
        ++sweeps;
        state.PauseTiming();
        window.reset();
        c.reset();
        state.ResumeTiming();
    }
    std::sort(all.begin(), all.end());
    std::sort(loop.begin(), loop.end());
    state.counters["p50_ms"] = percentile(all, 0.50);
    state.counters["p99_ms"] = percentile(all, 0.99);
    state.counters["worst_ms"] = all.empty() ? 0 : all.back();
    state.counters["loop_p99_ms"] = percentile(loop, 0.99);
    state.counters["loop_worst_ms"] = loop.empty() ? 0 : loop.back();
    state.counters["frames"] = sweeps > 0 ? static_cast<double>(all.size()) / sweeps : 0;
}

}  // namespace

BENCHMARK(BM_CatalogueOpening)->Apply(bench::phoneSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CatalogueFirstOpening)->Apply(bench::phoneSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CatalogueDrag)->Apply(bench::phoneSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CatalogueDragAfterFirstOpening)->Apply(bench::phoneSizes)->Unit(benchmark::kMillisecond)->Iterations(3);
