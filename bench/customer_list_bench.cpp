// The staff customer list with 100 customers, each with long real-looking
// texts, over the real background, at 720 x 1280 and 1080 x 2340:
//   Opening  the list opened again from the side menu: 100 records read one
//            at a time and their rows filled, and one frame painted. The
//            manual clock steps a frame at a time and costs nothing.
//   Drag     a frame while a finger drags the filled list up and down.
//   Sheet    a frame while a finger drags a customer's sheet up and down.
//   Slide    the frames of the sheet sliding in from its row and back out.
// Time is wall time; CPU is the whole process's. `px` is the pixels
// repainted per frame.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/frame_setup.hpp"
#include "bench/window_frames.hpp"
#include "tests/offers_customer_scene.hpp"

using namespace hb;
using namespace hb::testkit::customers;

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kCustomers = 100;

struct CustomerList {
    testkit::Harness h;
    explicit CustomerList(const benchmark::State& state)
        : h({.width = static_cast<double>(state.range(0)), .height = static_cast<double>(state.range(1))}) {
        for (int n = 1; n <= kCustomers; ++n)
            storeCustomer(h, n,
                          {"Nagyszentmiklósi-Szabó Őszike Ünige Dr. Kovácsné Vértessy " + std::to_string(n),
                           "oszike.unige." + std::to_string(n) + "@lovastenyeszet.test", "+36 30 123 4567",
                           n % 2 ? "hu" : "de", n % 3 == 0});
        signInStaff(h);
        open();
    }
    bool filled() { return h.app().offers().ugyfel_lista_mc_load_num() == kCustomers; }
    // Frames until every row is filled.
    int open() {
        h.app().shell().sideMenu().SIDE_MENU_A_UGYFELEK();
        int frames = 0;
        while (frames < 1200 && !filled()) {
            h.advance(kFrame);
            ++frames;
        }
        // The list's slide in.
        for (int k = 0; k < 40; ++k) h.advance(kFrame);
        return frames;
    }
};

void BM_CustomerListOpening(benchmark::State& state) {
    CustomerList c(state);
    bench::openingFrames(
        state, c.h, [&] { return c.filled(); }, "the rows were not all filled", [&] { return c.open(); }, 1200);
}

void dragFrames(benchmark::State& state, testkit::Harness& h, bench::WindowFrames& window) {
    bench::perFrame(state, "px", bench::dragFrames(state, h, window, bench::CountNew::No).pixels);
}

void BM_CustomerListDrag(benchmark::State& state) {
    CustomerList c(state);
    bench::WindowFrames window(c.h.scene());
    window.paint();
    dragFrames(state, c.h, window);
}

void BM_CustomerSheetDrag(benchmark::State& state) {
    CustomerList c(state);
    c.h.tap(row(1) + "BT");
    for (int k = 0; k < 60; ++k) c.h.advance(kFrame);
    bench::WindowFrames window(c.h.scene());
    window.paint();
    dragFrames(state, c.h, window);
}

void BM_CustomerSheetSlide(benchmark::State& state) {
    CustomerList c(state);
    bench::WindowFrames window(c.h.scene());
    window.paint();
    long pixels = 0;
    int frame = 0;
    for (auto _ : state) {
        // In from the first row over 30 frames, then back to the list.
        const int k = frame++ % 60;
        if (k == 0) c.h.app().offers().customerSheet().START_A_LOAD_UGYFEL_CLEAR(*app::CustomerNumber::fromStored(1.0));
        if (k == 30) c.h.app().offers().customerSheet().A_UGYFEL_ADAT_BACK();
        c.h.advance(kFrame);
        pixels += window.paint();
    }
    bench::perFrame(state, "px", pixels);
}

}  // namespace

BENCHMARK(BM_CustomerListOpening)->Apply(bench::phoneSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CustomerListDrag)->Apply(bench::phoneSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CustomerSheetDrag)->Apply(bench::phoneSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CustomerSheetSlide)->Apply(bench::phoneSizes)->Unit(benchmark::kMicrosecond);
