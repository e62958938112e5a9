/*
 * Sets up phone-sized harness runs and drives the scene one frame per benchmark iteration. Each
 * pass of the shared loop moves the finger or starts a slide when none is running, advances the
 * harness by one frame and then paints, so the paint shows that step. The totals go back to the
 * caller, and a helper turns a total into an average. Openings have their own loop, which reopens
 * the screen and paints once.
 */
#include "bench/frame_setup.hpp"

#include <optional>

#include "app/shell/shell.hpp"

namespace hb::bench {

testkit::HarnessOptions phoneOf(const benchmark::State& state) {
    testkit::HarnessOptions options;
    options.width = static_cast<double>(state.range(0));
    options.height = static_cast<double>(state.range(1));
    return options;
}

void phoneSizes(benchmark::internal::Benchmark* b) {
    b->Args({720, 1280})->Args({1080, 2340})->UseRealTime()->MeasureProcessCPUTime();
}

void phoneSizesInMicroseconds(benchmark::internal::Benchmark* b) {
    phoneSizes(b);
    b->Unit(benchmark::kMicrosecond);
}

UpAndDown::UpAndDown(testkit::Harness& h, double x, double height)
    : h_(h), x_(x), top_(height * 0.3), bottom_(height * 0.7) {
    h_.press(x_, bottom_);
}

void UpAndDown::next() {
    // The position repeats every 60 calls. With a height of 1280 the finger is at 896 for k = 0,
    // at 640 for k = 15 (u = 0.5), at 384 for k = 30 and back at 640 for k = 45.
    const int k = frame_++ % 60;
    const double u = k < 30 ? k / 30.0 : (60 - k) / 30.0;
    h_.move(x_, bottom_ + (top_ - bottom_) * u);
}

void UpAndDown::lift() { h_.release(x_, top_); }

FrameTotals dragOrSlideFrames(benchmark::State& state, testkit::Harness& h, WindowFrames& window, Motion motion,
                              ui::Node* screen, double x, double height, CountNew countNew) {
    FrameTotals totals;
    bool out = false;
    // Filled for a drag only, so a slide presses nothing; a drag never reads screen, which may
    // then be null.
    std::optional<UpAndDown> finger;
    if (motion == Motion::Drag) finger.emplace(h, x, height);
    for (auto _ : state) {
        if (finger) {
            finger->next();
        } else if (!h.tweener().active(*screen, tween::Prop::Move)) {
            out = !out;
            if (out)
                h.app().shell().parkScreen(*screen);
            else
                h.app().shell().openScreen(*screen);
        }
        h.advance(kFrameSeconds);
        totals.pixels += window.paint();
        if (countNew == CountNew::Yes) totals.fresh += window.newPictures();
    }
    if (finger) finger->lift();
    return totals;
}

FrameTotals dragFrames(benchmark::State& state, testkit::Harness& h, WindowFrames& window, CountNew countNew) {
    const double width = static_cast<double>(state.range(0)), height = static_cast<double>(state.range(1));
    return dragOrSlideFrames(state, h, window, Motion::Drag, nullptr, width / 2, height, countNew);
}

void openingFrames(benchmark::State& state, testkit::Harness& h, const std::function<bool()>& ready,
                   const char* notReady, const std::function<int()>& open, int limit) {
    WindowFrames window(h.scene());
    window.paint();
    // An error set before the loop makes it run no iterations, so open is not called.
    if (!ready()) state.SkipWithError(notReady);
    for (auto _ : state) {
        if (open() >= limit) state.SkipWithError("the opening did not settle");
        window.paint();
    }
}

void perFrame(benchmark::State& state, const char* name, long total) {
    state.counters[name] = benchmark::Counter(static_cast<double>(total), benchmark::Counter::kAvgIterations);
}

}  // namespace hb::bench
