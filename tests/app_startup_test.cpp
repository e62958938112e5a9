#include <gtest/gtest.h>

#include "tests/testkit/harness.hpp"

using hb::testkit::Harness;

TEST(AppStartup, InitAppRunsOnceAndTheBackgroundFillsTheDrawingArea) {
    Harness h;
    EXPECT_FALSE(h.exists("BG_MC")) << "nothing is drawn before the window shows";
    h.start();
    h.app().init_app();  // a second call does nothing
    ASSERT_TRUE(h.exists("BG_MC"));
    EXPECT_EQ(h.scene().root().children().size(), 1u);
    for (auto [w, hgt] : std::vector<std::pair<double, double>>{{720, 1280}, {1080, 1920}, {1280, 800}}) {
        h.resize(w, hgt);
        const auto b = h.node("BG_MC").stageBounds();
        EXPECT_DOUBLE_EQ(b.x, 0);
        EXPECT_DOUBLE_EQ(b.y, 0);
        EXPECT_DOUBLE_EQ(b.w, w);
        EXPECT_DOUBLE_EQ(b.h, hgt);
    }
}

TEST(AppStartup, TheBackgroundIsPaintedOverTheWholeWindow) {
    Harness h;
    h.start();
    const auto img = h.snapshot("BG_MC");
    ASSERT_EQ(img.width, 720);
    ASSERT_EQ(img.height, 1280);
    for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {719, 1279}, {360, 640}}) {
        const auto* px = &img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4];
        EXPECT_LT(px[0] + px[1] + px[2], 3 * 64) << "dark ground at " << x << "," << y;
    }
}

TEST(AppStartup, KeepAwakeFollowsTheApplicationComingToTheFront) {
    Harness h;
    h.start();
    EXPECT_FALSE(h.keepAwake().awake());
    h.activate();
    EXPECT_TRUE(h.keepAwake().awake());
    h.deactivate();
    EXPECT_FALSE(h.keepAwake().awake());
    h.deactivate();
    h.activate();
    EXPECT_TRUE(h.keepAwake().awake());
}

TEST(AppStartup, ARestartKeepsTheStoredTreeAndStartsTheClockAgain) {
    Harness h;
    h.start();
    h.seed("app_data/kapcsolat", {{"nev", "Kovács Éva"}});
    h.advance(5);
    h.restart();
    EXPECT_DOUBLE_EQ(h.now(), 0);
    ASSERT_TRUE(h.db("app_data/kapcsolat"));
    EXPECT_EQ((*h.db("app_data/kapcsolat"))["nev"], "Kovács Éva");
    EXPECT_EQ((*h.db("ids/ugyfel_lista_id"))["idn"], 0) << "counters the application never creates are seeded";
}
