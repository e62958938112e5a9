// The horse list's and the print page's costs a user feels, on the test
// harness (manual clock, embedded back end in a fresh data folder):
//
// - BM_HorseListWalk200: a restart and the whole walk over 200 stored horse
//   records of 106 keys (process CPU time; goal at most 50 ms), against
//   BM_BareReads200, the same 200 reads one after the other with nothing done
//   with the answers.
// - BM_HorseListFrameWhileDragged/<width>: one frame of the list with its 200
//   rows filled while a finger drags it: a move, one tween frame, the paint
//   (goal at most 2 ms at 720 x 1280, 4 ms at 1080 x 2340; wall and process CPU).
// - BM_StartScreenFrameWhileDragged/<width>: the same frames over the screen the
//   application enters on, what every frame costs before the list adds its rows.
// - BM_PrintPageExport against BM_BareJpegEncode: a full page exported into the
//   photo library, from the call to the library's answer and the temporary
//   file's removal, against the codec encoding the same pixels at the same
//   quality with the same encoder, already drawn, into memory on one thread
//   (goal at most 1.5x, wall time and process CPU of every thread; the export
//   draws the page on the caller's thread and encodes and writes it on one of
//   its own; it fails when its file is not the bare encoding's to the byte).
//   BM_PrintPageExportUpToTheLibrary
//   leaves out the library's own work (the desktop folder library reads the
//   file's header, syncs the file, links it into its folder and syncs the
//   folder), and BM_PrintPageSnapshot the drawing of the page alone.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "app/horselist/clip_snapshot_export.hpp"
#include "app/horselist/horselist.hpp"
#include "app/horselist/print_page.hpp"
#include "platform/qt/paint/qt_renderer.hpp"
#include "tests/horselist_session.hpp"
#include "tests/testkit/verbs.hpp"

using namespace hb;

namespace {

// A horse as the savers store it: 106 keys.
nlohmann::json storedHorse(int n) {
    nlohmann::json r = horselist_fixture::horse(
        n, "Villámszemű Hajnalcsillag " + std::to_string(n),
        {{"allomanyban", true}, {"licenc_van", n % 2 == 0}, {"licenc_ev", "2021"}, {"elado", n % 3 == 0},
         {"mikrochip", "348098100" + std::to_string(100000 + n)}, {"apa", "Conthargos"}, {"anya", "Kalandos"}});
    for (int i = 0; r.size() < 106; ++i) r["tovabbi_" + std::to_string(i)] = "érték " + std::to_string(i);
    return r;
}

testkit::Harness& withHorses(testkit::Harness& h) {
    for (int n = 1; n <= 200; ++n) h.seed("lovak/adatlap/" + std::to_string(n), storedHorse(n));
    h.seed("ids/uj_lo_id", {{"idn", 200}});
    testkit::enterAsBuyer(h);
    return h;
}

void BM_HorseListWalk200(benchmark::State& state) {
    testkit::Harness h;
    withHorses(h);
    auto& list = h.app().horseList();
    for (auto _ : state) {
        // The restart leaves its row cursor at 0, where the next one starts.
        list.list().LO_LISTA_CLEAR_LOOP();
        h.settle();
        if (list.lo_lista_load_process()) state.SkipWithError("the walk did not reach its bound");
    }
}

void BM_BareReads200(benchmark::State& state) {
    testkit::Harness h;
    withHorses(h);
    auto& database = h.app().platform().backend.database();
    for (auto _ : state) {
        int n = 0;
        std::function<void()> next = [&] {
            if (++n > 200) return;
            database.readOnce(backend::Path::parse("lovak/adatlap") / n, [&](std::optional<nlohmann::json> r) {
                benchmark::DoNotOptimize(r);
                next();
            });
        };
        next();
        h.settle();
    }
}

void dragFrames(benchmark::State& state, bool listOpen) {
    const double w = static_cast<double>(state.range(0));
    const double hgt = static_cast<double>(state.range(1));
    testkit::Harness h({.width = w, .height = hgt});
    withHorses(h);
    if (listOpen) testkit::openHorseList(h);
    h.advance(2.0);
    const qt::QtRenderer renderer;
    // The window's front end has the scene measure its text through the renderer.
    h.scene().setTextMeasure([&renderer](const ui::TextNode& text) { return renderer.textInk(text); });
    QImage target(static_cast<int>(w), static_cast<int>(hgt), QImage::Format_ARGB32_Premultiplied);
    const double x = w / 2, y0 = hgt * 0.8;
    h.press(x, y0);
    double y = y0;
    double step = -hgt / 60;  // a finger travelling most of the screen in a second
    double drawn = 0, pictures = 0, reused = 0;
    for (auto _ : state) {
        y += step;
        if (y < hgt * 0.3 || y > hgt * 0.9) step = -step;
        h.move(x, y);
        h.advance(1.0 / 60);
        QPainter painter(&target);
        const qt::FrameStats stats = renderer.paintFrame(painter, h.scene());
        painter.end();
        drawn += stats.nodesDrawn;
        pictures += stats.layersPainted + stats.groupsPainted + stats.spritesPainted + stats.bitmapsScaled;
        reused += stats.layersReused + stats.groupsReused;
    }
    // What a frame paints from the nodes, paints anew into pictures, and copies from them.
    state.counters["nodes_drawn"] = benchmark::Counter(drawn, benchmark::Counter::kAvgIterations);
    state.counters["new_pictures"] = benchmark::Counter(pictures, benchmark::Counter::kAvgIterations);
    state.counters["pictures_reused"] = benchmark::Counter(reused, benchmark::Counter::kAvgIterations);
    h.release(x, y);
    h.scene().setTextMeasure(nullptr);
}

void BM_HorseListFrameWhileDragged(benchmark::State& state) { dragFrames(state, true); }
// The same frames over the catalogue the application enters on: what every
// frame costs before the list adds its rows.
void BM_StartScreenFrameWhileDragged(benchmark::State& state) { dragFrames(state, false); }

struct PageToExport {
    testkit::Harness h;
    PageToExport() {
        withHorses(h);
        testkit::openPrintPage(h);
        h.advance(2.0);
    }
    ui::Node& sheet() { return h.app().horseList().print().sheet(); }
};

image::Bytes readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return image::Bytes(std::istreambuf_iterator<char>(in), {});
}

void exportPages(benchmark::State& state, bool folderLibrary) {
    PageToExport page;
    auto& p = page.h.app().platform();
    horselist_fixture::AnsweringLibrary accepting(page.h.loop(), true, true);
    device::PhotoLibrary& library = folderLibrary ? p.photos : accepting;
    app::horselist::ClipSnapshotExport exporter(p.renderer, p.codec, library, page.h.dataFolder() / "bench-exports",
                                                p.log, p.loop);
    for (auto _ : state) {
        bool inLibrary = false;
        exporter(page.sheet(), 1190, 1684, "NYILVANTARTAS_ALLOMANY_1.JPG", [&](bool ok) { inLibrary = ok; });
        page.h.settle();
        if (!inLibrary) state.SkipWithError("the page did not reach the photo library");
    }
    // The bare encoding is of the same pixels with the same encoder only while the two files agree.
    if (folderLibrary &&
        readBytes(page.h.photoLibraryFolder() / "NYILVANTARTAS_ALLOMANY_1.JPG") !=
            p.codec.encodeJpeg(app::horselist::drawAtOwnScale(p.renderer, page.sheet(), 1190, 1684), 100))
        state.SkipWithError("the exported file is not the bare encoding of the page");
}

void BM_PrintPageExport(benchmark::State& state) { exportPages(state, true); }
void BM_PrintPageExportUpToTheLibrary(benchmark::State& state) { exportPages(state, false); }

void BM_PrintPageSnapshot(benchmark::State& state) {
    PageToExport page;
    auto& p = page.h.app().platform();
    for (auto _ : state) benchmark::DoNotOptimize(app::horselist::drawAtOwnScale(p.renderer, page.sheet(), 1190, 1684));
}

void BM_BareJpegEncode(benchmark::State& state) {
    PageToExport page;
    auto& p = page.h.app().platform();
    const image::Image pixels = app::horselist::drawAtOwnScale(p.renderer, page.sheet(), 1190, 1684);
    for (auto _ : state) benchmark::DoNotOptimize(p.codec.encodeJpeg(pixels, 100));
}

}  // namespace

BENCHMARK(BM_HorseListWalk200)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_BareReads200)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_HorseListFrameWhileDragged)
    ->Args({720, 1280})
    ->Args({1080, 2340})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_StartScreenFrameWhileDragged)
    ->Args({720, 1280})
    ->Args({1080, 2340})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_PrintPageExport)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_PrintPageExportUpToTheLibrary)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_PrintPageSnapshot)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_BareJpegEncode)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
