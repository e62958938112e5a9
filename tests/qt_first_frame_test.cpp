// The window's first frame: it shows what the start-up built (no empty frame
// first), and the work left for after it runs once, on the loop, after that
// frame, with what it changes painted in a later one.
#include <gtest/gtest.h>

#include <QImage>

#include <memory>

#include "platform/device/runtime.hpp"
#include "platform/loop/clock.hpp"
#include "platform/loop/loop.hpp"
#include "platform/qt/paint/qt_renderer.hpp"
#include "platform/qt/window/qt_front_end.hpp"
#include "platform/ui/scene.hpp"
#include "tests/testkit/gui_session.hpp"
#include "tests/testkit/window_parts.hpp"

using namespace hb;
using ui::Color;
using ui::Rect;

namespace {

bool red(const QImage& frame, int x, int y) { return frame.pixelColor(x, y) == QColor(0xff, 0, 0); }

TEST(FirstFrame, ShowsTheStartUpsWorkAndTheRestFollowsAfterIt) {
    testkit::WindowParts parts{160, 200};
    auto& [clock, loop, scene, renderer, runtime] = parts;
    struct Seen {
        int framesAtStart = -1, framesAtRest = -1, rests = 0;
        QImage firstFrame;
    } seen;
    std::unique_ptr<qt::FrontEnd> front;
    front = std::make_unique<qt::FrontEnd>(
        loop, scene, renderer, runtime,
        [&] {
            seen.framesAtStart = front->framesPainted();
            scene.root().add(std::make_unique<ui::ShapeNode>("FIRST", Rect{0, 0, 40, 40}, Color::rgb(0xff0000)));
        },
        [&] {
            seen.framesAtRest = front->framesPainted();
            seen.firstFrame = front->lastFrame();
            ++seen.rests;
            scene.root().add(std::make_unique<ui::ShapeNode>("REST", Rect{100, 100, 40, 40}, Color::rgb(0xff0000)));
        });
    front->keepFrames(true);
    front->show(160, 200, QStringLiteral("first frame"));
    ASSERT_TRUE(testkit::spinUntil([&] { return front->framesPainted() > 0; }, 2));
    EXPECT_EQ(seen.framesAtStart, 0) << "the start-up ran after a frame was painted";
    const int first = front->framesPainted();
    ASSERT_TRUE(testkit::spinUntil([&] { return seen.rests > 0 && front->framesPainted() > first; }, 2));
    EXPECT_EQ(seen.framesAtRest, 1) << "the rest did not wait for the first frame, or came late";
    EXPECT_TRUE(red(seen.firstFrame, 20, 20)) << "the first frame did not show the start-up's work";
    EXPECT_FALSE(red(seen.firstFrame, 120, 120));
    EXPECT_TRUE(red(front->lastFrame(), 120, 120)) << "what the rest built was not painted";
    EXPECT_TRUE(red(front->lastFrame(), 20, 20));
    testkit::spinUntil([] { return false; }, 0.2);
    EXPECT_EQ(seen.rests, 1);
}

// The first frame paints a cached layer as it is; the frame asked for right
// after it paints the layer's picture, with nothing changed in the scene.
TEST(FirstFrame, TheFrameAfterItPaintsTheLayersPictures) {
    testkit::WindowParts parts{160, 200};
    auto& [clock, loop, scene, renderer, runtime] = parts;
    auto& layer = scene.root().addContainer("LAYER");
    layer.setCachedLayer(true);
    layer.add(std::make_unique<ui::ShapeNode>("BASE", Rect{0, 0, 160, 200}, Color::rgb(0x4a3417)));
    layer.add(std::make_unique<ui::ShapeNode>("GLOW", Rect{-40, -60, 240, 180}, Color::rgb(0x8a6330, 40), 0,
                                              ui::ShapeNode::Form::Ellipse));
    qt::FrontEnd front(loop, scene, renderer, runtime, [] {});
    front.show(160, 200, QStringLiteral("first frame"));
    ASSERT_TRUE(testkit::spinUntil([&] { return front.framesPainted() >= 2; }, 2)) << "no frame followed the first";
    QImage img(160, 200, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    const qt::FrameStats stats = renderer.paintFrame(p, scene);
    EXPECT_EQ(stats.layersReused, 1) << "the window's frames left no picture of the layer";
    EXPECT_EQ(stats.layersPainted, 0);
}

}  // namespace

// A layer faded out at the start (the background a cross-fade brings in
// later) gets its picture in an idle moment after the first frames, so the
// fade's first frame paints no picture.
TEST(FirstFrame, AFadedOutLayerHasItsPictureBeforeItFadesIn) {
    testkit::WindowParts parts{160, 200};
    auto& [clock, loop, scene, renderer, runtime] = parts;
    auto layer = [&](const char* name, Color base) -> ui::Node& {
        auto& l = scene.root().addContainer(name);
        l.setCachedLayer(true);
        l.add(std::make_unique<ui::ShapeNode>("BASE", Rect{0, 0, 160, 200}, base));
        l.add(std::make_unique<ui::ShapeNode>("GLOW", Rect{-40, -60, 240, 180}, Color::rgb(0x8a6330, 40), 0,
                                              ui::ShapeNode::Form::Ellipse));
        return l;
    };
    layer("GOLD", Color::rgb(0x4a3417));
    ui::Node& dark = layer("DARK", Color::rgb(0x16120c));
    dark.setAlpha(0);
    qt::FrontEnd front(loop, scene, renderer, runtime, [] {});
    front.show(160, 200, QStringLiteral("first frame"));
    ASSERT_TRUE(testkit::spinUntil([&] { return front.framesPainted() >= 2; }, 2));
    testkit::spinUntil([] { return false; }, 0.2);

    dark.setAlpha(0.5);
    QImage img(160, 200, QImage::Format_ARGB32_Premultiplied);
    const qt::FrameStats stats = renderer.repaint(img, scene, QRect(0, 0, 160, 200));
    EXPECT_EQ(stats.layersPainted, 0) << "the fade's first frame painted the layer's picture";
    EXPECT_EQ(stats.layersReused, 2);
}

// A layer hidden under an opaque screen from the start (the background
// behind the page a sign-in leaves) gets its picture in an idle moment too, so
// the frame in which the screen goes paints no picture.
TEST(FirstFrame, ALayerUnderAScreenHasItsPictureBeforeTheScreenGoes) {
    testkit::WindowParts parts{160, 200};
    auto& [clock, loop, scene, renderer, runtime] = parts;
    auto& layer = scene.root().addContainer("BG");
    layer.setCachedLayer(true);
    layer.add(std::make_unique<ui::ShapeNode>("BASE", Rect{0, 0, 160, 200}, Color::rgb(0x16120c)));
    layer.add(std::make_unique<ui::ShapeNode>("GLOW", Rect{-40, -60, 240, 180}, Color::rgb(0x3a2e1c, 40), 0,
                                              ui::ShapeNode::Form::Ellipse));
    auto& page = scene.root().addContainer("PAGE");
    page.add(std::make_unique<ui::ShapeNode>("FACE", Rect{0, 0, 160, 200}, Color::rgb(0xffffff)));
    qt::FrontEnd front(loop, scene, renderer, runtime, [] {});
    front.show(160, 200, QStringLiteral("first frame"));
    ASSERT_TRUE(testkit::spinUntil([&] { return front.framesPainted() >= 2; }, 2));
    testkit::spinUntil([] { return false; }, 0.2);

    page.setVisible(false);
    QImage img(160, 200, QImage::Format_ARGB32_Premultiplied);
    const qt::FrameStats stats = renderer.repaint(img, scene, QRect(0, 0, 160, 200));
    EXPECT_EQ(stats.layersPainted, 0) << "the frame the screen left painted the layer's picture";
    EXPECT_EQ(stats.layersReused, 1);
}
