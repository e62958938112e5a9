// The window and a long chain of loop work (a walk of reads, one answer a
// turn): a press and frames come between the chain's links, not after it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWindow>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "platform/qt/window/qt_front_end.hpp"
#include "tests/testkit/window_parts.hpp"

using namespace hb;
using ui::Color;
using ui::Rect;

namespace {

TEST(LoopTurns, APressAndFramesComeBetweenTheLinksOfALongChain) {
    testkit::WindowParts parts{160, 200};
    auto& [clock, loop, scene, renderer, runtime] = parts;
    auto& pad = scene.root().add(std::make_unique<ui::ShapeNode>("PAD", Rect{0, 0, 160, 200}, Color::rgb(0x202020)));
    auto& marker = scene.root().add(std::make_unique<ui::ShapeNode>("MARK", Rect{0, 0, 20, 20}, Color::rgb(0xff0000)));
    constexpr int kLinks = 300;
    int linksDone = 0, linksAtPress = -1, framesAtStart = 0, framesAtEnd = 0;
    pad.on(ui::PointerKind::Press, [&](const ui::PointerEvent&) { linksAtPress = linksDone; });
    qt::FrontEnd front(loop, scene, renderer, runtime, [] {});
    front.show(160, 200, QStringLiteral("turns"));
    ASSERT_TRUE(testkit::spinUntil([&] { return front.framesPainted() > 0; }, 2));

    std::function<void()> link = [&] {
        // Each link costs a little, so the whole chain is many frames long.
        std::this_thread::sleep_for(std::chrono::microseconds(500));
        marker.setPos(linksDone % 140, 0);
        if (++linksDone == 1) {
            framesAtStart = front.framesPainted();
            const QPointF at(80, 100);
            QCoreApplication::postEvent(&front.window(), new QMouseEvent(QEvent::MouseButtonPress, at, at, Qt::LeftButton,
                                                                         Qt::LeftButton, Qt::NoModifier));
        }
        if (linksDone < kLinks)
            loop.post(link);
        else
            framesAtEnd = front.framesPainted();
    };
    loop.post(link);
    ASSERT_TRUE(testkit::spinUntil([&] { return linksDone == kLinks; }, 30));
    EXPECT_GE(linksAtPress, 1) << "the press was not handled while the chain ran";
    EXPECT_LT(linksAtPress, kLinks / 2) << "the press waited for the chain";
    EXPECT_GT(framesAtEnd, framesAtStart) << "no frame was painted while the chain ran";
}

}  // namespace
