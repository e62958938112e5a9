// Frames of the picture zoom viewer while a finger drags it, painted as the
// window paints them (bench/window_frames), at 720 x 1280 and 1080 x 2340:
// a scanned report page (2480 x 3508, a noisy JPEG like a real scan) shown
// 900 units wide, the finger moving up and down over it, one move and one
// sixtieth of a second per frame, every frame inside the viewer's slide.
// `px` is the pixels repainted per frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <random>
#include <string>

#include "app/media/image_zoom_viewer.hpp"
#include "app/media/media.hpp"
#include "bench/window_frames.hpp"
#include "tests/register_session.hpp"
#include "tests/testkit/verbs.hpp"

using namespace hb;

namespace {

constexpr double kFrame = 1.0 / 60;

// A picture with grain in it, so its JPEG is as large as a camera's or a scanner's.
std::string noisyJpeg(testkit::Harness& h, const std::string& name, int w, int height) {
    image::Image img = image::Image::filled(w, height, 200, 196, 188);
    std::mt19937 noise(7);
    for (std::size_t i = 0; i < img.rgba.size(); i += 4)
        for (int c = 0; c < 3; ++c) img.rgba[i + c] = static_cast<std::uint8_t>(img.rgba[i + c] - noise() % 60);
    const image::Bytes jpeg = h.codec().encodeJpeg(img, 90);
    const auto file = h.dataFolder() / name;
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(jpeg.data()), std::streamsize(jpeg.size()));
    return "file://" + file.string();
}

void BM_ZoomDrag(benchmark::State& state) {
    testkit::HarnessOptions options;
    options.width = static_cast<double>(state.range(0));
    options.height = static_cast<double>(state.range(1));
    testkit::Harness h(options);
    testkit::reg::signInAsStaff(h);
    testkit::openSheetOn(h, 3);
    h.advance(1);
    h.app().media().zoomViewer().show(noisyJpeg(h, "scan.jpg", 2480, 3508));
    h.advance(1);
    bench::WindowFrames window(h.scene());
    window.paint();
    const double x = options.width / 2, top = options.height * 0.3, span = options.height * 0.4;
    h.press(x, top + span);
    long pixels = 0, frames = 0;
    for (auto _ : state) {
        // Up and back down over two seconds, so the viewer is always on its way.
        const double phase = std::fmod(static_cast<double>(frames) * kFrame, 2.0);
        const double y = top + span * std::abs(1 - phase);
        h.move(x, y);
        h.advance(kFrame);
        pixels += window.paint();
        ++frames;
    }
    h.release(x, top);
    state.counters["px"] = benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(BM_ZoomDrag)->Args({720, 1280})->Args({1080, 2340})->Unit(benchmark::kMicrosecond)->UseRealTime()->MeasureProcessCPUTime();
