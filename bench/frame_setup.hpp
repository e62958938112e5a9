#pragma once
// What the frame benchmarks share: the phone the two arguments name, the
// finger that drags a screen up and down, the slide out and back in, and the
// per-frame counters.
#include <benchmark/benchmark.h>

#include <functional>

#include "bench/window_frames.hpp"
#include "tests/testkit/harness.hpp"

namespace hb::bench {

inline constexpr double kFrameSeconds = 1.0 / 60;

// The drawing area of arguments 0 (width) and 1 (height).
testkit::HarnessOptions phoneOf(const benchmark::State& state);

// 720 x 1280 and 1080 x 2340, in wall time with the whole process's CPU.
void phoneSizes(benchmark::internal::Benchmark* b);
// The same, reported in microseconds.
void phoneSizesInMicroseconds(benchmark::internal::Benchmark* b);

// A finger pressed at column `x`, 70 % down the area, that goes up to 30 %
// over 30 frames and down again over 30, never lifted until `lift`.
class UpAndDown {
public:
    UpAndDown(testkit::Harness& h, double x, double height);
    // Moves the finger to where the next frame has it.
    void next();
    void lift();

private:
    testkit::Harness& h_;
    double x_, top_, bottom_;
    int frame_ = 0;
};

// The pixels repainted and the cached pictures painted anew, over the frames.
struct FrameTotals {
    long pixels = 0, fresh = 0;
};

enum class Motion { Drag, Slide };
enum class CountNew { No, Yes };

// One frame each iteration: `UpAndDown` at `x` for a drag; for a slide,
// `screen` parked and opened again in turn, each once the last move ended.
FrameTotals dragOrSlideFrames(benchmark::State& state, testkit::Harness& h, WindowFrames& window, Motion motion,
                              ui::Node* screen, double x, double height, CountNew countNew);
// The drag alone, at the middle column of the phone the arguments name.
FrameTotals dragFrames(benchmark::State& state, testkit::Harness& h, WindowFrames& window, CountNew countNew);

// A screen opened again each iteration and one frame painted: `ready` is
// asked once the first frame is painted and skips the bench with `notReady`
// when false; `open` reopens the screen and returns the frames it took to
// settle, `limit` or more skips the bench.
void openingFrames(benchmark::State& state, testkit::Harness& h, const std::function<bool()>& ready,
                   const char* notReady, const std::function<int()>& open, int limit);

// `total` as a counter per iteration.
void perFrame(benchmark::State& state, const char* name, long total);

}  // namespace hb::bench
