// What a user feels while a duplicate scan walks 200 000 horse numbers (200
// horses stored, the counter at 200 000): the scan runs on the loop under the
// real window (offscreen), with a full-screen ground and the scan's position
// shown, while a 1 ms Qt timer stands for waiting input.
//
// BM_DuplicateScanUnderTheWindow/<width>/<height> reports, per scan:
// - longest_blocked_ms: the longest stretch in which Qt's event loop handled
//   nothing (the timer's longest gap): how long a tap could wait;
// - longest_between_frames_ms: the longest gap between two painted frames
//   (the scan's start and end counting as frames);
// - frames: frames painted while it ran;
// and the scan's own time (wall and CPU of all threads). Goal: neither gap over
// one frame (16 ms).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "app/common/trouble.hpp"
#include "app/register/duplicate_scan.hpp"
#include "platform/backend/embedded/embedded_backend.hpp"
#include "platform/qt/window/qt_front_end.hpp"
#include "tests/testkit/gui_session.hpp"
#include "tests/testkit/temp_folder.hpp"
#include "tests/testkit/window_parts.hpp"

using namespace hb;

namespace {

constexpr double kCounter = 200000;

void BM_DuplicateScanUnderTheWindow(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    testkit::WindowParts parts{static_cast<double>(w), static_cast<double>(h)};
    auto& [clock, loop, scene, renderer, runtime] = parts;
    const auto folder = testkit::uniqueTempFolder("hb-walk-bench");
    {
        backend::EmbeddedBackend backend(loop, folder);
        backend.initialise();
        for (int n = 1; n <= 200; ++n)
            backend.writeNow(backend::Path::parse("lovak/adatlap") / n,
                             backend::Json{{"nev", "Ló " + std::to_string(n)},
                                           {"kereso_nev", "ló " + std::to_string(n)},
                                           {"mikrochip", "348098100" + std::to_string(100000 + n)}});
    }
    backend::EmbeddedBackend backend(loop, folder);
    backend.initialise();

    scene.root().add(std::make_unique<ui::ShapeNode>("GROUND", ui::Rect{0, 0, double(w), double(h)},
                                                     ui::Color::rgb(0x16120c)));
    ui::TextStyle style;
    style.size = 40;
    style.color = ui::Color::rgb(0xe0d8c8);
    // As on the wizard, text in this face is on the screen before the scan.
    auto& shown = scene.root().add(std::make_unique<ui::TextNode>("AT", ui::Rect{40, 200, double(w) - 80, 60}, style, "0"));

    qt::FrontEnd front(loop, scene, renderer, runtime, [] {});
    front.show(w, h, QStringLiteral("walk"));
    testkit::spinUntil([&] { return front.framesPainted() > 1; }, 5);

    log::Log log;
    app::Trouble trouble{log, [] {}};
    app::horse_register::DuplicateScan scan(app::horse_register::kNameScan,
                                            {backend.database(), loop, [] { return kCounter; }, trouble});
    scan.typedText = [] { return std::string("nincs ilyen ló"); };
    long step = 0;
    scan.onProgress = [&](double p) {
        if (++step % 64 == 0) shown.setText(std::to_string(static_cast<long>(p)));
    };
    bool ended = false;
    scan.onEnd = [&](bool) { ended = true; };

    QElapsedTimer watch;
    qint64 lastTick = 0, blocked = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 t = watch.nsecsElapsed();
        blocked = std::max(blocked, t - lastTick);
        lastTick = t;
    });

    struct {
        qint64 longestGap = 0, last = 0;
        long frames = 0;
    } painted;
    front.onFramePainted([&] {
        const qint64 t = watch.nsecsElapsed();
        painted.longestGap = std::max(painted.longestGap, t - painted.last);
        painted.last = t;
        ++painted.frames;
    });
    double worstBlocked = 0, worstBetweenFrames = 0, frames = 0;
    for (auto _ : state) {
        ended = false;
        blocked = 0;
        painted = {};
        watch.start();
        lastTick = 0;
        probe.start(1);
        scan.start();
        while (!ended) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        probe.stop();
        worstBlocked = std::max(worstBlocked, blocked / 1e6);
        worstBetweenFrames =
            std::max(worstBetweenFrames, std::max(painted.longestGap, watch.nsecsElapsed() - painted.last) / 1e6);
        frames += static_cast<double>(painted.frames);
    }
    front.onFramePainted(nullptr);
    state.counters["longest_blocked_ms"] = worstBlocked;
    state.counters["longest_between_frames_ms"] = worstBetweenFrames;
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

}  // namespace

BENCHMARK(BM_DuplicateScanUnderTheWindow)
    ->Args({1080, 2340})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
