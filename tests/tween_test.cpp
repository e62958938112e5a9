/*
 * Checks how the tweener moves, fades, resizes and tints a node, and when it replaces, delays and
 * completes such changes. The fixture joins a hand-driven clock, a loop, a tweener and a one-box
 * scene; a test starts tweens, advances the loop by exact amounts and reads the box, so no real
 * time passes. The final test needs none of this and checks the easing curve alone.
 */
#include <gtest/gtest.h>

#include "platform/tween/tweener.hpp"
#include "platform/ui/scene.hpp"

using namespace hb;
using tween::Options;
using tween::Prop;

namespace {

// Frames every 0.125 s, so a 0.5 s move has frames exactly at quarter fractions.
struct TweenFixture : ::testing::Test {
    // The order of these members matters: the loop is built on the clock, the tweener on the loop
    // and the box inside the scene. The 8 is the frame rate behind the 0.125 s step.
    loop::ManualClock clock;
    loop::Loop loop{clock};
    tween::Tweener tweener{loop, 8};
    ui::Scene scene{720, 1280};
    ui::Node& box = scene.root().add(
        std::make_unique<ui::ShapeNode>("BOX", ui::Rect{0, 0, 100, 50}, ui::Color::rgb(0xff0000)));
    void advance(double s) { loop.advance(clock, s); }
};

}  // namespace

TEST_F(TweenFixture, AMoveFollowsTheQuadraticEaseOutAtGivenFractions) {
    struct Case {
        double fraction, eased;
    };
    tweener.moveTo(box, 100, 200, 0.5);
    double t = 0;
    // Each eased value is 1 - (1 - f)²: for 0.25 that is 1 - 0.5625 = 0.4375.
    for (Case c : {Case{0.25, 0.4375}, Case{0.5, 0.75}, Case{0.75, 0.9375}, Case{1.0, 1.0}}) {
        // Advances only by what is left since the last case, 0.125 s each time, because `t` holds
        // the time already run.
        advance(c.fraction * 0.5 - t);
        t = c.fraction * 0.5;
        EXPECT_NEAR(box.x(), 100 * c.eased, 1e-9) << "fraction " << c.fraction;
        EXPECT_NEAR(box.y(), 200 * c.eased, 1e-9) << "fraction " << c.fraction;
    }
    EXPECT_FALSE(tweener.active(box, Prop::Move));
}

TEST_F(TweenFixture, ANewerMoveReplacesTheRunningOneAndOnlyItCompletes) {
    int firstDone = 0, secondDone = 0;
    tweener.moveTo(box, 400, 0, 0.5, {0, [&] { ++firstDone; }});
    advance(0.25);
    // Half of the time gives 0.75 of the way, so the box stands near 300 when the second move
    // takes over.
    const double midway = box.x();
    tweener.moveTo(box, -100, 0, 0.5, {0, [&] { ++secondDone; }});
    advance(0.125);
    EXPECT_LT(box.x(), midway) << "the new move starts from where the node stands";
    advance(1.0);
    EXPECT_DOUBLE_EQ(box.x(), -100);
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(secondDone, 1);
}

TEST_F(TweenFixture, ANewerMoveDropsAMoveStillWaitingOutItsDelay) {
    // The banner case: a withdrawal scheduled 1 s later must not hide a newer report.
    int withdrawn = 0;
    box.setPos(0, 0);
    tweener.moveTo(box, 0, -2000, 0.5, {1.0, [&] { ++withdrawn; }});
    // 0.4 s is inside the 1 s delay, so the first move has not begun when the second is asked for.
    // The 3 s below run well past 1.5 s, when the first would have ended.
    advance(0.4);
    tweener.moveTo(box, 0, 0, 0.5);
    advance(3.0);
    EXPECT_DOUBLE_EQ(box.y(), 0);
    EXPECT_EQ(withdrawn, 0);
}

TEST_F(TweenFixture, ARunningMoveEndsAtItsTargetEvenIfCodeSetsThePositionMeanwhile) {
    tweener.moveTo(box, 300, 300, 0.5);
    advance(0.25);
    // Setting the position does not cancel the tween; its later frames write over it.
    box.setPos(-50, -50);
    advance(0.25);
    EXPECT_DOUBLE_EQ(box.x(), 300);
    EXPECT_DOUBLE_EQ(box.y(), 300);
}

TEST_F(TweenFixture, StartValuesAreReadWhenTheDelayEnds) {
    tweener.moveTo(box, 100, 0, 0.5, {0.5, {}});
    advance(0.25);
    box.setPos(60, 0);
    advance(0.25 + 0.25);  // delay over, then half of the move
    // Starting from 60 this gives 90; a start value read at the call would have given 75.
    EXPECT_NEAR(box.x(), 60 + 40 * 0.75, 1e-9);
}

TEST_F(TweenFixture, PropertiesOfOneNodeRunSideBySide) {
    tweener.moveTo(box, 100, 0, 0.5);
    tweener.fadeTo(box, 0, 0.5);
    tweener.widthTo(box, 300, 0.5);
    advance(0.5);
    EXPECT_DOUBLE_EQ(box.x(), 100);
    EXPECT_DOUBLE_EQ(box.alpha(), 0);
    EXPECT_DOUBLE_EQ(box.width(), 300);
    // The width tween must leave the height alone.
    EXPECT_DOUBLE_EQ(box.height(), 50);
}

TEST_F(TweenFixture, ATintMovesColourAndAmountAndCompletesOnTheLoop) {
    bool done = false;
    tweener.tintTo(box, {ui::Color::rgb(0x00ff00), 1.0}, 0.5, {0, [&] { done = true; }});
    advance(0.25);
    EXPECT_NEAR(box.tint().amount, 0.75, 1e-9);
    EXPECT_FALSE(done);
    advance(0.25);
    EXPECT_TRUE(done);
    EXPECT_EQ(box.tint().color, ui::Color::rgb(0x00ff00));
    EXPECT_DOUBLE_EQ(box.tint().amount, 1.0);
}

TEST_F(TweenFixture, ACompletionRunsExactlyAtTheEndTimeInDueOrderWithDelayedCalls) {
    std::string order;
    // The tween and "call" are both due at 0.5 s and run in the order they were asked for. "early"
    // was scheduled last but is due at 0.49 s, between two frames, and still comes first.
    tweener.moveTo(box, 10, 10, 0.5, {0, [&] { order += "tween@" + std::to_string(loop.now()).substr(0, 4) + " "; }});
    loop.after(0.5, [&] { order += "call "; });
    loop.after(0.49, [&] { order += "early "; });
    advance(1.0);
    EXPECT_EQ(order, "early tween@0.50 call ");
}

TEST(Ease, IsQuadraticEaseOutClampedToTheUnitInterval) {
    // The outer pairs test the clamp: without it -1 would give -3 and 2 would fall back to 0.
    for (auto [u, e] : std::vector<std::pair<double, double>>{{-1, 0}, {0, 0}, {0.1, 0.19}, {0.5, 0.75}, {0.9, 0.99}, {1, 1}, {2, 1}})
        EXPECT_NEAR(tween::easeOut(u), e, 1e-12) << u;
}
