/*
 * Drives the event loop on a hand-moved clock and checks the order, timing and thread of the calls
 * it runs. Delayed calls and posts append to a string or list as they run, and the tests compare
 * that record with the expected one. Time passes through advance, which steps to each due time on
 * the way; settle waits for tickets held by workers, while runTurn and runDue run what is due
 * without moving the clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/loop/loop.hpp"

using hb::loop::Loop;
using hb::loop::ManualClock;

TEST(Loop, RunsTasksAndDelayedCallsInDueOrderWithTiesInSchedulingOrder) {
    ManualClock clock;
    Loop loop(clock);
    std::string order;
    // Due times are 0.5 for A and D, 0.2 for C and 0 for the posts B and E, so the ties B, E and
    // A, D keep the order they were scheduled in.
    loop.after(0.5, [&] { order += "A"; });
    loop.post([&] { order += "B"; });
    loop.after(0.2, [&] { order += "C"; });
    loop.after(0.5, [&] { order += "D"; });
    loop.post([&] { order += "E"; });
    loop.advance(clock, 1.0);
    EXPECT_EQ(order, "BECAD");
    EXPECT_DOUBLE_EQ(clock.now(), 1.0);
}

TEST(Loop, EachDelayedCallSeesTheClockAtItsDueTime) {
    ManualClock clock;
    Loop loop(clock);
    std::vector<double> seen;
    for (double d : {0.1, 1.0, 0.35}) loop.after(d, [&] { seen.push_back(loop.now()); });
    loop.advance(clock, 2.0);
    EXPECT_EQ(seen, (std::vector<double>{0.1, 0.35, 1.0}));
}

TEST(Loop, CallsScheduledWhileAdvancingRunWhenTheyFallDueInTheSameAdvance) {
    ManualClock clock;
    Loop loop(clock);
    std::vector<std::pair<std::string, double>> seen;
    loop.after(0.3, [&] {
        seen.emplace_back("first", loop.now());
        // The delay counts from this call's own due time: 0.3 + 0.3 = 0.6, beyond the first
        // advance to 0.5 but within the second to 0.7.
        loop.after(0.3, [&] { seen.emplace_back("chained", loop.now()); });
        loop.post([&] { seen.emplace_back("posted", loop.now()); });
    });
    loop.advance(clock, 0.5);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].first, "posted");
    EXPECT_DOUBLE_EQ(seen[1].second, 0.3);
    loop.advance(clock, 0.2);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].first, "chained");
    EXPECT_DOUBLE_EQ(seen[2].second, 0.6);
}

TEST(Loop, NothingRunsBeforeItIsDueAndCancelledCallsNeverRun) {
    ManualClock clock;
    Loop loop(clock);
    int ran = 0;
    loop.after(1.0, [&] { ++ran; });
    auto id = loop.after(0.5, [&] { ran += 100; });
    loop.advance(clock, 0.4);
    loop.cancel(id);
    loop.advance(clock, 0.59);
    EXPECT_EQ(ran, 0);
    loop.advance(clock, 0.01);
    EXPECT_EQ(ran, 1);
    // The cancelled call must leave no due time behind either.
    EXPECT_FALSE(loop.nextDue().has_value());
}

TEST(Loop, WorkerResultsComeBackOnTheLoopThreadOnlyThroughPost) {
    ManualClock clock;
    Loop loop(clock);
    const auto loopThread = std::this_thread::get_id();
    std::thread::id ranOn;
    // Taken before the thread starts, so the work is already counted when settle is called.
    auto ticket = loop.startWork();
    std::thread worker([&loop, &ranOn, t = std::move(ticket)]() mutable {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        t.finish([&ranOn] { ranOn = std::this_thread::get_id(); });
    });
    EXPECT_EQ(loop.outstandingWork(), 1);
    EXPECT_TRUE(loop.settle(5.0));
    worker.join();
    EXPECT_EQ(ranOn, loopThread);
    EXPECT_EQ(loop.outstandingWork(), 0);
}

TEST(Loop, ADroppedTicketCountsAsDoneSoSettleDoesNotWaitForever) {
    ManualClock clock;
    Loop loop(clock);
    { auto ticket = loop.startWork(); }
    EXPECT_EQ(loop.outstandingWork(), 0);
    EXPECT_TRUE(loop.settle(0.1));
}

TEST(Loop, SettleReportsATimeoutWhenWorkNeverComesBack) {
    ManualClock clock;
    Loop loop(clock);
    auto ticket = loop.startWork();
    EXPECT_FALSE(loop.settle(0.05));
    // The ticket outlives the timed-out settle and can still be finished, which lets the next
    // settle succeed.
    ticket.finish([] {});
    EXPECT_TRUE(loop.settle(1.0));
}

// A chain of posts (one read's answer issuing the next read) runs one link a
// turn; what arrives between two turns (a tap) runs in the next one, before the
// chain's later links.
TEST(Loop, ATurnRunsWhatWasDueWhenItBeganAndWhatArrivesBetweenTurnsComesNext) {
    ManualClock clock;
    Loop loop(clock);
    std::string order;
    int links = 0;
    std::function<void()> link = [&] {
        order += std::to_string(++links);
        // Posted ahead of the zero-delay call, so in the next turn the following link runs before
        // this link's "a".
        if (links < 5) loop.post(link);
        loop.after(0, [&] { order += "a"; });
    };
    loop.post(link);
    EXPECT_EQ(loop.runTurn(), 1u);
    EXPECT_EQ(order, "1");
    loop.post([&] { order += "T"; });
    EXPECT_EQ(loop.runTurn(), 3u);
    EXPECT_EQ(order, "12aT") << "what the turn before scheduled, then the tap";
    // Links 3, 4 and 5 plus the "a" of links 2 to 5 make seven calls; link 5 posts no successor,
    // so its "a" directly follows link 4's.
    EXPECT_EQ(loop.runDue(), 7u);
    EXPECT_EQ(order, "12aT3a4a5aa");
    EXPECT_EQ(loop.runTurn(), 0u);
}
