// The one-read-at-a-time walk over numbered records.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/common/record_walk.hpp"

namespace {

using hb::app::Gap;
using hb::app::RecordWalk;
using hb::app::WalkEnd;
using hb::app::WalkRules;
using hb::app::WalkStep;
using hb::backend::Json;
using hb::backend::Path;

// A database of numbered records under "r/": answers on the loop, or held
// until released, so a test can reorder them; a number may refuse its read.
class NumberedRecords : public hb::backend::Database {
public:
    // The loop is kept by reference and must outlive this object.
    explicit NumberedRecords(hb::loop::Loop& loop) : loop_(loop) {}

    std::map<std::string, Json> stored;
    std::vector<std::string> refused;
    std::vector<std::string> reads;
    bool hold = false;
    std::vector<hb::loop::Task> held;

    // A refused path returns false before it is noted in reads, and its handler is not called. For
    // the others the path is noted at once, while the answer comes later.
    bool readOnce(const Path& path, ReadHandler handler) override {
        const std::string key = path.str();
        if (std::find(refused.begin(), refused.end(), key) != refused.end()) return false;
        reads.push_back(key);
        auto it = stored.find(key);
        std::optional<Json> value = it == stored.end() ? std::nullopt : std::optional<Json>(it->second);
        // The answer carries the value as it was when the read was made; a later change to stored
        // does not reach it. It is posted or held, not called here, so the walk gets no answer
        // while it is still inside its own readOnce call.
        hb::loop::Task answer = [handler = std::move(handler), value] { handler(value); };
        if (hold)
            held.push_back(std::move(answer));
        else
            loop_.post(std::move(answer));
        return true;
    }
    // The rest of the interface does nothing: the counter calls and transact report false and drop
    // their handlers.
    void set(const Path&, const Json&) override {}
    bool raiseCounter(const Path&, CounterHandler) override { return false; }
    bool raiseCounterTo(const Path&, std::int64_t, CounterHandler) override { return false; }
    bool transact(Work, CounterHandler) override { return false; }

private:
    hb::loop::Loop& loop_;
};

// The order of the members matters: the loop refers to the clock, the database to the loop, and
// the walk to both, so they are built in this order and destroyed in reverse.
struct WalkFixture {
    hb::loop::ManualClock clock;
    hb::loop::Loop loop{clock};
    NumberedRecords db{loop};
    RecordWalk walk{db, loop};
    std::vector<std::string> seen;  // "3" for a record, "3-" for a passed-over gap
    std::vector<WalkEnd> ends;

    void store(std::initializer_list<int> numbers) {
        for (int n : numbers) db.stored["r/" + std::to_string(n)] = Json{{"n", n}};
    }
    // The hooks capture this fixture, so it must outlive the walk. The default stopAt of 0 stops
    // nothing, as no test here reads a record numbered 0.
    hb::app::WalkHooks hooks(int stopAt = 0) {
        return {[](std::int64_t n) { return Path::parse("r") / n; },
                [this, stopAt](std::int64_t n, const std::optional<Json>& r) {
                    seen.push_back(std::to_string(n) + (r ? "" : "-"));
                    return n == stopAt ? WalkStep::Stop : WalkStep::Next;
                },
                [this](WalkEnd why, std::int64_t) { ends.push_back(why); }};
    }
    // Moves the manual clock, so delays pass without real waiting. Zero seconds still lets answers
    // that were already posted arrive.
    void run(double seconds = 10) { loop.advance(clock, seconds); }
};

TEST(RecordWalk, StopRulesDecideWhatIsReadAndWhyTheWalkEnds) {
    struct Case {
        const char* name;
        WalkRules rules;
        int stopAt;
        std::vector<std::string> seen;
        WalkEnd end;
        // The number the walk stands on at its end: the gap itself after Gap, the last number
        // handled after BoundPassed or Stopped. A walk from 1 to 5 ends on 5, not 6, and one that
        // starts past its bound stays on its start.
        std::int64_t last;
    };
    // Stored: 1, 2, 4, 5 (3 is a gap).
    const Case cases[] = {
        {"pass over missing up to the bound", {1, 5, 1, Gap::PassesOver}, 0, {"1", "2", "3-", "4", "5"}, WalkEnd::BoundPassed, 5},
        {"first gap ends it", {1, 5, 1, Gap::Stops}, 0, {"1", "2"}, WalkEnd::Gap, 3},
        {"bound reached before the gap", {1, 2, 1, Gap::Stops}, 0, {"1", "2"}, WalkEnd::BoundPassed, 2},
        {"downwards to the bound", {5, 3, -1, Gap::PassesOver}, 0, {"5", "4", "3-"}, WalkEnd::BoundPassed, 3},
        {"downwards to the first gap", {5, 1, -1, Gap::Stops}, 0, {"5", "4"}, WalkEnd::Gap, 3},
        {"the caller stops it", {1, 5, 1, Gap::PassesOver}, 2, {"1", "2"}, WalkEnd::Stopped, 2},
        {"a start past the bound reads nothing", {6, 5, 1, Gap::PassesOver}, 0, {}, WalkEnd::BoundPassed, 6},
        {"a start below a downward bound reads nothing", {0, 1, -1, Gap::PassesOver}, 0, {}, WalkEnd::BoundPassed, 0},
    };
    // The braces in the table give the first number, the bound, the step and what a gap does. A
    // new fixture for each case keeps seen, ends and the stored records apart.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WalkFixture f;
        f.store({1, 2, 4, 5});
        f.walk.start(c.rules, f.hooks(c.stopAt));
        f.run();
        EXPECT_EQ(f.seen, c.seen);
        EXPECT_EQ(f.ends, std::vector<WalkEnd>{c.end});
        EXPECT_EQ(f.walk.number(), c.last);
        EXPECT_FALSE(f.walk.running());
    }
}

TEST(RecordWalk, ReadsOneAtATimeWithTheDelayOfEachOutcome) {
    WalkFixture f;
    f.store({1, 3});
    // The last two values are the delay after a record and the delay after a gap. Record 1 is read
    // at 0 s, the gap 2 at 0.5 s and record 3 at 0.7 s, that is 0.2 s later.
    WalkRules rules{1, 3, 1, Gap::PassesOver, 0.5, 0.2};
    f.walk.start(rules, f.hooks());
    f.run(0);
    EXPECT_EQ(f.db.reads, std::vector<std::string>{"r/1"}) << "the next read waits for the answer and the delay";
    // The checks stop 0.01 s short of a delay and then cross it, so both a read that comes too
    // early and one that comes too late fail.
    f.run(0.49);
    EXPECT_EQ(f.db.reads.size(), 1u);
    f.run(0.01);
    EXPECT_EQ(f.db.reads.size(), 2u) << "0.5 s after a record";
    f.run(0.19);
    EXPECT_EQ(f.db.reads.size(), 2u);
    f.run(0.01);
    EXPECT_EQ(f.db.reads, (std::vector<std::string>{"r/1", "r/2", "r/3"})) << "0.2 s after a gap";
}

TEST(RecordWalk, ARestartDropsTheAnswersAndTheDelayedReadOfTheWalkBefore) {
    WalkFixture f;
    f.store({1, 2, 3});
    f.db.hold = true;
    f.walk.start({1, 3}, f.hooks());
    // The generation tells two walks apart although they have the same rules and numbers.
    const auto firstGeneration = f.walk.generation();
    f.walk.start({1, 3}, f.hooks());
    EXPECT_NE(f.walk.generation(), firstGeneration);
    // Both walks have asked for record 1. The restart does not withdraw the first read, so its
    // answer can still arrive and has to be recognised as old.
    ASSERT_EQ(f.db.held.size(), 2u);
    f.db.held[0]();  // the first walk's answer for 1: dropped
    EXPECT_TRUE(f.seen.empty());
    // Holding ends before the second answer is given, because that answer leads to the read of 2,
    // which the loop must then answer by itself.
    f.db.hold = false;
    f.db.held[1]();
    f.run();
    EXPECT_EQ(f.seen, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(f.db.reads, (std::vector<std::string>{"r/1", "r/1", "r/2", "r/3"}));

    // Stopped during the delay before its next read: that read never comes.
    WalkFixture g;
    g.store({1, 2});
    // After record 1 the next read is due 1 s later; the stop at 0.5 s falls within that wait, and
    // the run that follows goes well past it.
    g.walk.start({1, 2, 1, Gap::PassesOver, 1.0, 1.0}, g.hooks());
    g.run(0.5);
    g.walk.stop();
    g.run();
    EXPECT_EQ(g.db.reads, std::vector<std::string>{"r/1"});
    EXPECT_TRUE(g.ends.empty()) << "a walk ended from outside reports no end";
}

TEST(RecordWalk, AReadNotIssuedEndsTheWalkOnTheNumberItTried) {
    WalkFixture f;
    f.store({1, 2, 3, 4});
    f.db.refused = {"r/3"};
    std::int64_t tried = 0;
    auto hooks = f.hooks();
    // Replaces the fixture's own end hook, which ignores the number, so that the number passed to
    // the hook can be compared with number().
    hooks.onEnd = [&](WalkEnd why, std::int64_t n) {
        f.ends.push_back(why);
        tried = n;
    };
    f.walk.start({1, 4}, hooks);
    f.run();
    // A refused read reports neither a record nor a gap: 3 appears in neither form, and 4 is not
    // tried.
    EXPECT_EQ(f.seen, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(f.ends, std::vector<WalkEnd>{WalkEnd::NotIssued});
    EXPECT_EQ(tried, 3);
    EXPECT_EQ(f.walk.number(), 3);
}

TEST(RecordWalk, AHandlerMayRestartTheWalkFromInsideAnAnswer) {
    WalkFixture f;
    f.store({1, 2, 3});
    bool restarted = false;
    hb::app::WalkHooks hooks = f.hooks();
    // The handler returns Next even after it has started a new walk. That result belongs to the
    // old walk and must not move the new one on, or 3 would be read twice.
    hooks.onRecord = [&](std::int64_t n, const std::optional<Json>&) {
        f.seen.push_back(std::to_string(n));
        if (n == 2 && !restarted) {
            restarted = true;
            f.walk.start({3, 3}, f.hooks());
        }
        return WalkStep::Next;
    };
    f.walk.start({1, 3}, hooks);
    f.run();
    EXPECT_EQ(f.seen, (std::vector<std::string>{"1", "2", "3"})) << "the old walk reads no further after its restart";
    EXPECT_EQ(f.db.reads, (std::vector<std::string>{"r/1", "r/2", "r/3"}));
    // Both sets of hooks add to the same list, so a single entry shows that the replaced walk
    // reported no end of its own.
    EXPECT_EQ(f.ends, std::vector<WalkEnd>{WalkEnd::BoundPassed});
}

}  // namespace
