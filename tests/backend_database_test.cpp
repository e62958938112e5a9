/*
 * Tests the database of an embedded back end through a fixture that gives each test a fresh
 * folder, a hand-moved clock and a loop. Reads, counter raises and transactions return at once
 * whether they were issued, and their answer reaches a callback only when the loop runs. The
 * helpers read, raise, raiseTo and run wrap that pattern: issue, check that nothing has answered
 * yet, run the loop, check for exactly one answer. Plain sets take effect at the call and throw
 * when refused. Tests that go offline, drop the client or hold answers must put that back before
 * using read, raise or raiseTo, which expect an issued call and a prompt answer.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/embedded/embedded_backend.hpp"
#include "platform/loop/loop.hpp"
#include "tests/testkit/temp_folder.hpp"

namespace {

using hb::testkit::uniqueTempFolder;

using hb::backend::BackendError;
using hb::backend::EmbeddedBackend;
using hb::backend::Json;
using hb::backend::Path;

class DatabaseTest : public ::testing::Test {
protected:
    // The back end is made in the body because it takes both the loop and the folder, which the
    // initialiser list has set up by then.
    DatabaseTest() : folder(uniqueTempFolder("hb-database-test")), loop(clock) {
        backend = std::make_unique<EmbeddedBackend>(loop, folder);
    }
    ~DatabaseTest() override {
        // The back end must be gone before its folder is deleted, as its database file lives
        // there. The error code overload keeps a failed delete from throwing out of the
        // destructor.
        backend.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // Looked up through the pointer on each call, so it follows the back end when a test replaces
    // it.
    hb::backend::Database& db() { return backend->database(); }

    // An issued read, answered on the loop and never inside the call.
    std::optional<Json> read(const Path& path) {
        // The callback writes to these locals by reference, so the loop has to run before the
        // helper returns. The count also tells a missing value, which is one answer holding
        // nothing, from no answer at all.
        int answers = 0;
        std::optional<Json> value;
        const bool issued = db().readOnce(path, [&](std::optional<Json> v) {
            ++answers;
            value = std::move(v);
        });
        EXPECT_TRUE(issued) << path.str();
        EXPECT_EQ(answers, 0) << "answered inside readOnce";
        loop.runDue();
        EXPECT_EQ(answers, 1);
        return value;
    }

    // Raises the counter on the fixture's back end, or on the one given. That other back end must
    // share the fixture's loop, since only this loop is run here. An empty result means the raise
    // was issued but gave no number.
    std::optional<std::int64_t> raise(const Path& path, EmbeddedBackend* on = nullptr) {
        EmbeddedBackend& b = on ? *on : *backend;
        int answers = 0;
        std::optional<std::int64_t> value;
        EXPECT_TRUE(b.database().raiseCounter(path, [&](std::optional<std::int64_t> v) {
            ++answers;
            value = v;
        }));
        EXPECT_EQ(answers, 0) << "answered inside raiseCounter";
        loop.runDue();
        EXPECT_EQ(answers, 1);
        return value;
    }

    // Same pattern and same loop rule as raise, but asks for a number of at least atLeast instead
    // of the next one.
    std::optional<std::int64_t> raiseTo(const Path& path, std::int64_t atLeast, EmbeddedBackend* on = nullptr) {
        EmbeddedBackend& b = on ? *on : *backend;
        int answers = 0;
        std::optional<std::int64_t> value;
        EXPECT_TRUE(b.database().raiseCounterTo(path, atLeast, [&](std::optional<std::int64_t> v) {
            ++answers;
            value = v;
        }));
        EXPECT_EQ(answers, 0) << "answered inside raiseCounterTo";
        loop.runDue();
        EXPECT_EQ(answers, 1);
        return value;
    }

    // The order of these members matters: the loop is built on the clock, so the clock must be
    // declared before it, and the back end comes last because it uses the loop.
    std::filesystem::path folder;
    hb::loop::ManualClock clock;
    hb::loop::Loop loop;
    std::unique_ptr<EmbeddedBackend> backend;
};

const Path kHorse = Path::parse("lovak/adatlap/42");

TEST_F(DatabaseTest, MissingValueReadsAsNothing) {
    EXPECT_EQ(read(kHorse), std::nullopt);
    // The empty path is the root, which also reads as nothing while the tree is empty.
    EXPECT_EQ(read(Path()), std::nullopt);
}

TEST_F(DatabaseTest, ReadBringsTheWholeSubtree) {
    const Json horse = {{"nev", "Villám"}, {"ar", 1500}, {"adatok", {{"szin", "sárga"}, {"kor", 4}}}};
    db().set(kHorse, horse);
    EXPECT_EQ(read(kHorse), horse);
    EXPECT_EQ(read(kHorse / "adatok"), horse["adatok"]);
    EXPECT_EQ(read(kHorse / "adatok" / "kor"), Json(4));
    // Reading an ancestor nests the value under the keys between them, so the record at 42 comes
    // back inside adatlap.
    EXPECT_EQ(read(Path::parse("lovak")), Json({{"adatlap", {{"42", horse}}}}));
    EXPECT_EQ(read(kHorse / "nev" / "x"), std::nullopt) << "nothing lives below a leaf";
}

// Each case makes one condition fail, checks that the read is refused and stays silent, then
// restores the condition and reads again to show that nothing else was in the way.
TEST_F(DatabaseTest, ReadThatIsNotIssuedNeverAnswers) {
    db().set(kHorse, {{"nev", "x"}});
    struct Case {
        const char* name;
        std::function<void(EmbeddedBackend&)> arrange;
        std::function<void(EmbeddedBackend&)> restore;
    };
    const Case cases[] = {
        {"offline", [](EmbeddedBackend& b) { b.setOnline(false); }, [](EmbeddedBackend& b) { b.setOnline(true); }},
        {"no client", [](EmbeddedBackend& b) { b.setClientAvailable(false); },
         [](EmbeddedBackend& b) { b.setClientAvailable(true); }},
        {"failNextRead", [](EmbeddedBackend& b) { b.failNextRead(kHorse); }, [](EmbeddedBackend&) {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange(*backend);
        bool answered = false;
        EXPECT_FALSE(db().readOnce(kHorse, [&](std::optional<Json>) { answered = true; }));
        // Moves the clock well on, so that an answer merely scheduled for later would show up too.
        loop.advance(clock, 5.0);
        EXPECT_FALSE(answered);
        c.restore(*backend);
        EXPECT_EQ(read(kHorse), Json({{"nev", "x"}}));
    }
}

TEST_F(DatabaseTest, FailNextReadHitsOnlyThatExactPathOnce) {
    db().set(kHorse, {{"nev", "x"}});
    backend->failNextRead(kHorse);
    // Reads of a child and of the parent go through and leave the mark in place. Only the read of
    // the marked path itself uses it up, and the one after that succeeds.
    EXPECT_EQ(read(kHorse / "nev"), Json("x"));
    EXPECT_EQ(read(Path::parse("lovak/adatlap")), Json({{"42", {{"nev", "x"}}}}));
    EXPECT_FALSE(db().readOnce(kHorse, [](std::optional<Json>) { ADD_FAILURE(); }));
    EXPECT_EQ(read(kHorse), Json({{"nev", "x"}}));
}

TEST_F(DatabaseTest, SetReplacesTheWholeSubtreeAndKeepsSiblings) {
    db().set(kHorse, {{"nev", "Villám"}, {"ar", 1500}, {"kepek", {{"1", "a"}, {"2", "b"}}}});
    db().set(Path::parse("lovak/adatlap/43"), {{"nev", "Szellő"}});
    // A set replaces and does not merge: ar and pictures 1 and 2 are absent from the new value, so
    // they must disappear, while record 43 beside it stays.
    db().set(kHorse, {{"nev", "Villám II"}, {"kepek", {{"3", "c"}}}});
    EXPECT_EQ(read(kHorse), Json({{"nev", "Villám II"}, {"kepek", {{"3", "c"}}}}));
    EXPECT_EQ(read(Path::parse("lovak/adatlap/43")), Json({{"nev", "Szellő"}}));
}

TEST_F(DatabaseTest, EmptyObjectOrNullRemovesTheValue) {
    // The third value holds only an empty object and a null, so it is empty all the way down and
    // must act like the first two.
    for (const Json& blank : {Json::object(), Json(nullptr), Json({{"a", Json::object()}, {"b", nullptr}})}) {
        SCOPED_TRACE(blank.dump());
        db().set(kHorse, {{"nev", "x"}});
        // Written by a separate set, to check that the removal also takes children that did not
        // come with the record.
        db().set(kHorse / "ar", 5);
        db().set(kHorse, blank);
        EXPECT_EQ(read(kHorse), std::nullopt);
        EXPECT_EQ(read(kHorse / "ar"), std::nullopt);
    }
}

TEST_F(DatabaseTest, NeighbouringKeysThatShareAPrefixStayApart) {
    // '!' sorts before '/', '0' right after it: the subtree bounds must hold both ways.
    const char* neighbours[] = {"a/bc", "a/b0", "a/b!", "a/b-", "a/ab", "a"};
    for (const char* n : neighbours) {
        // A value set at "a" would cover the whole subtree that this test compares, so it is left
        // out here and in the final loop.
        if (std::string(n) != "a") db().set(Path::parse(n), {{"v", n}});
    }
    db().set(Path::parse("a/b"), {{"x", 1}, {"y", {{"z", 2}}}});
    EXPECT_EQ(read(Path::parse("a/b")), Json({{"x", 1}, {"y", {{"z", 2}}}}));
    db().set(Path::parse("a/b"), {{"x", 3}});
    EXPECT_EQ(read(Path::parse("a/b")), Json({{"x", 3}}));
    // Replacing and removing a/b must clear its own children x and y/z without reaching into a/bc,
    // a/b0 or the others that merely start alike.
    db().set(Path::parse("a/b"), nullptr);
    EXPECT_EQ(read(Path::parse("a/b")), std::nullopt);
    for (const char* n : neighbours) {
        if (std::string(n) == "a") continue;
        SCOPED_TRACE(n);
        EXPECT_EQ(read(Path::parse(n)), Json({{"v", n}}));
    }
}

TEST_F(DatabaseTest, LeavesKeepTheirJsonTypes) {
    const Json values[] = {
        Json(0),
        Json(42),
        Json(-7),
        Json(std::numeric_limits<std::int64_t>::max()),
        Json(std::numeric_limits<std::int64_t>::min()),
        Json(std::numeric_limits<std::uint64_t>::max()),
        Json(337.5),
        Json(42.0),
        Json(-0.001),
        Json(1e300),
        Json(true),
        Json(false),
        Json(""),
        Json("42"),
        Json("true"),
        Json("Öszvér „idézet” 🐎"),
    };
    for (const Json& v : values) {
        SCOPED_TRACE(v.dump());
        db().set(kHorse, {{"mezo", v}});
        const auto back = read(kHorse);
        ASSERT_TRUE(back);
        const Json& got = (*back)["mezo"];
        // The type is compared apart from the value because Json equality works across number
        // types: 42 equals 42.0, so a real stored as an integer would pass the last check alone.
        EXPECT_EQ(got.type(), v.type());
        EXPECT_EQ(got.is_number_integer(), v.is_number_integer());
        EXPECT_EQ(got, v);
        db().set(kHorse / "ertek", v);  // a plain value at a path
        EXPECT_EQ(read(kHorse / "ertek"), v);
    }
}

TEST_F(DatabaseTest, ArraysAreStoredAsObjectsKeyedByIndex) {
    // The null at index 1 is dropped but the later items are not renumbered, so "c" keeps key 2
    // and the keys read 0 and 2.
    db().set(kHorse, {{"kepek", {"a", nullptr, "c"}}, {"ertekek", {1, 2.5}}});
    EXPECT_EQ(read(kHorse), Json({{"kepek", {{"0", "a"}, {"2", "c"}}}, {"ertekek", {{"0", 1}, {"1", 2.5}}}}));
}

TEST_F(DatabaseTest, AValueReplacesLeavesAboveAndBelowIt) {
    // A path holds either a plain value or children. Writing nev below the 5 therefore drops the
    // 5, and the later plain value at lovak drops the whole record under it.
    db().set(kHorse, 5);
    db().set(kHorse / "nev", "x");
    EXPECT_EQ(read(kHorse), Json({{"nev", "x"}}));
    db().set(Path::parse("lovak"), "plain");
    EXPECT_EQ(read(Path::parse("lovak")), Json("plain"));
    EXPECT_EQ(read(kHorse), std::nullopt);
    db().set(Path(), {{"gyoker", 1}});
    EXPECT_EQ(read(Path()), Json({{"gyoker", 1}}));
    // The root may be a plain value as well, and a deep write then replaces it just as it does
    // further down.
    db().set(Path(), 7);
    EXPECT_EQ(read(Path()), Json(7));
    db().set(kHorse, {{"nev", "y"}});
    EXPECT_EQ(read(Path()), Json({{"lovak", {{"adatlap", {{"42", {{"nev", "y"}}}}}}}}));
}

TEST_F(DatabaseTest, ValueWithABadKeyOrNumberIsRefusedAndNothingIsWritten) {
    const Json before = {{"nev", "eredeti"}};
    db().set(kHorse, before);
    const Json bad[] = {
        {{"nev", "uj"}, {"x.y", 1}},
        {{"nev", "uj"}, {"ok", {{"a/b", 1}}}},
        {{"$k", 1}},
        {{"a", {{"#", 1}}}},
        {{"[0]", 1}},
        {{"", 1}},
        {{"nev", std::numeric_limits<double>::quiet_NaN()}},
        {{"nev", std::numeric_limits<double>::infinity()}},
    };
    for (const Json& v : bad) {
        SCOPED_TRACE(v.dump());
        // The set throws inside the call, and the record read afterwards is the old one in full,
        // however deep the bad key sat.
        EXPECT_THROW(db().set(kHorse, v), BackendError);
        EXPECT_EQ(read(kHorse), before);
    }
}

TEST_F(DatabaseTest, ThrowOnSetHitsThePathAndBelowForTheGivenTimes) {
    const Path offers = Path::parse("ajanlatok");
    // Two refusals are armed. The set on child 1 uses the first and the set on ajanlatok itself
    // the second, while ajanlatokx uses none, so the third set on the child succeeds.
    backend->throwOnSet(offers, 2);
    EXPECT_THROW(db().set(offers / "1", {{"ar", 1}}), BackendError);
    EXPECT_NO_THROW(db().set(Path::parse("ajanlatokx"), 1)) << "a name sharing the prefix is another node";
    EXPECT_THROW(db().set(offers, {{"x", 1}}), BackendError);
    EXPECT_EQ(read(offers), std::nullopt) << "a refused set writes nothing";
    EXPECT_NO_THROW(db().set(offers / "1", {{"ar", 1}}));
    EXPECT_EQ(read(offers), Json({{"1", {{"ar", 1}}}}));
}

TEST_F(DatabaseTest, SetWorksOfflineButNotWithoutTheClient) {
    backend->setOnline(false);
    // Unlike a read, a set is accepted offline, and its value is there once the back end is online
    // again. Without the client it throws and the old value stays.
    EXPECT_NO_THROW(db().set(kHorse, {{"nev", "offline"}}));
    backend->setOnline(true);
    EXPECT_EQ(read(kHorse), Json({{"nev", "offline"}}));
    backend->setClientAvailable(false);
    EXPECT_THROW(db().set(kHorse, {{"nev", "x"}}), BackendError);
    EXPECT_FALSE(backend->initialise());
    backend->setClientAvailable(true);
    EXPECT_TRUE(backend->initialise());
    // Repeating initialise after it has succeeded must succeed again and leave the stored data
    // alone.
    EXPECT_TRUE(backend->initialise());
    EXPECT_EQ(read(kHorse), Json({{"nev", "offline"}}));
}

TEST_F(DatabaseTest, StoredTreeOutlivesTheBackEnd) {
    db().set(kHorse, {{"nev", "Villám"}, {"ar", 337.5}});
    // The first back end is destroyed before the next one opens, so the values read below can only
    // come from the folder.
    backend.reset();
    backend = std::make_unique<EmbeddedBackend>(loop, folder);
    EXPECT_EQ(read(kHorse), Json({{"nev", "Villám"}, {"ar", 337.5}}));
    EXPECT_TRUE(std::filesystem::exists(folder / "backend.sqlite"));
}

TEST_F(DatabaseTest, CounterStartsFromAMissingRecordAndCountsUp) {
    const Path counter = Path::parse("ids/uj_lo_id");
    // A missing record counts as 0, so the first number given out is 1. The record then holds the
    // last number given, not the next one.
    EXPECT_EQ(raise(counter), 1);
    EXPECT_EQ(raise(counter), 2);
    EXPECT_EQ(raise(counter), 3);
    EXPECT_EQ(read(counter), Json({{"idn", 3}}));
}

TEST_F(DatabaseTest, CounterKeepsTheOtherKeysOfItsRecord) {
    const Path counter = Path::parse("ids/x");
    // 5.0 is a whole number stored as a real, so it counts as 5 and the raise gives 6. Only idn is
    // rewritten, so the note beside it stays.
    db().set(counter, {{"idn", 5.0}, {"megjegyzes", "kézi"}});
    EXPECT_EQ(raise(counter), 6);
    EXPECT_EQ(read(counter), Json({{"idn", 6}, {"megjegyzes", "kézi"}}));
}

// Such a raise is still issued and answers once, but with nothing, and the record stays as it was
// instead of being reset to a guess.
TEST_F(DatabaseTest, CounterWhoseIdnIsNotWholeAnswersNothingAndWritesNothing) {
    const Path counter = Path::parse("ids/uj_lo_id");
    const Json records[] = {
        {{"idn", "5"}},
        {{"idn", 1.5}},
        {{"idn", true}},
        {{"masik", 1}},
        {{"idn", {{"belul", 1}}}},
        Json(7),
        {{"idn", std::numeric_limits<std::int64_t>::max()}},
        {{"idn", 2147483647}},
        {{"idn", 2147483648.0}},
        {{"idn", 9007199254740992.0}},
        {{"idn", -1}},
        {{"idn", std::numeric_limits<std::uint64_t>::max()}},
    };
    for (const Json& r : records) {
        SCOPED_TRACE(r.dump());
        db().set(counter, r);
        EXPECT_EQ(raise(counter), std::nullopt);
        EXPECT_EQ(read(counter), r);
    }
}

TEST_F(DatabaseTest, CounterIsNotIssuedOfflineOrWithoutTheClient) {
    const Path counter = Path::parse("ids/uj_lo_id");
    backend->setOnline(false);
    EXPECT_FALSE(db().raiseCounter(counter, [](std::optional<std::int64_t>) { ADD_FAILURE(); }));
    backend->setOnline(true);
    backend->setClientAvailable(false);
    EXPECT_FALSE(db().raiseCounter(counter, [](std::optional<std::int64_t>) { ADD_FAILURE(); }));
    // The loop runs before the client is restored, so a callback queued by mistake would fire here
    // and fail the test.
    loop.advance(clock, 1.0);
    backend->setClientAvailable(true);
    EXPECT_EQ(read(counter), std::nullopt) << "a counter that was not issued writes nothing";
}

TEST_F(DatabaseTest, TwoBackEndsOnOneFolderNeverHandOutTheSameNumber) {
    EmbeddedBackend other(loop, folder);
    const Path counter = Path::parse("ids/elado_ajanlat_id");
    std::vector<std::int64_t> numbers;
    for (int i = 0; i < 100; ++i) {
        // Back end two takes the turns where i is 1, 4, 7 and so on, so the first one raises once
        // or twice in a row between them. A number cached by either would soon repeat.
        EmbeddedBackend& b = (i % 3 == 1) ? other : *backend;  // an uneven interleave
        const auto n = raise(counter, &b);
        ASSERT_TRUE(n);
        numbers.push_back(*n);
    }
    // Checks more than uniqueness: the numbers must run 1, 2, 3 up to 100 with no gap.
    for (std::size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], static_cast<std::int64_t>(i + 1));
}

TEST_F(DatabaseTest, CountersRaisedFromTwoThreadsAtOnceStayDistinctAndConsecutive) {
    const Path counter = Path::parse("ids/ugyfel_lista_id");
    constexpr int kPerThread = 150;
    // Each thread has its own clock, loop, back end and output vector, so the folder on disk is
    // the only thing they contend for.
    auto raiser = [&](std::vector<std::int64_t>& out) {
        hb::loop::ManualClock ownClock;
        hb::loop::Loop ownLoop(ownClock);
        EmbeddedBackend own(ownLoop, folder);
        for (int i = 0; i < kPerThread; ++i) {
            // An empty answer is recorded as -1, which would fail the check on the smallest
            // number. A raise that was not issued adds nothing and would fail the size check.
            own.database().raiseCounter(counter, [&](std::optional<std::int64_t> n) { out.push_back(n.value_or(-1)); });
            ownLoop.runDue();
        }
    };
    std::vector<std::int64_t> a, b;
    std::thread ta(raiser, std::ref(a));
    std::thread tb(raiser, std::ref(b));
    ta.join();
    tb.join();
    ASSERT_EQ(a.size(), static_cast<std::size_t>(kPerThread));
    ASSERT_EQ(b.size(), static_cast<std::size_t>(kPerThread));
    std::set<std::int64_t> all(a.begin(), a.end());
    all.insert(b.begin(), b.end());
    // With 300 distinct numbers, a smallest of 1 and a largest of 300, no number can be missing.
    EXPECT_EQ(all.size(), static_cast<std::size_t>(2 * kPerThread)) << "a number was handed out twice";
    EXPECT_EQ(*all.begin(), 1);
    EXPECT_EQ(*all.rbegin(), 2 * kPerThread);
    EXPECT_EQ(read(counter), Json({{"idn", 2 * kPerThread}}));
}

TEST_F(DatabaseTest, SeedingWritesOnlyMissingCounters) {
    db().set(Path::parse("ids/uj_lo_id"), {{"idn", 17}});
    backend->seedCounters({Path::parse("ids/uj_lo_id"), Path::parse("ids/admin_log_id")});
    // A second seeding of the same counter must leave it alone. Seeded counters hold 0, so their
    // first raise gives 1.
    backend->seedCounters({Path::parse("ids/admin_log_id")});
    EXPECT_EQ(read(Path::parse("ids")), Json({{"uj_lo_id", {{"idn", 17}}}, {"admin_log_id", {{"idn", 0}}}}));
}

TEST_F(DatabaseTest, DirectAccessIgnoresTheClientConditions) {
    backend->setOnline(false);
    backend->setClientAvailable(false);
    // The empty path marks the root and so covers every path below it, yet writeNow still goes
    // through.
    backend->throwOnSet(Path());
    backend->writeNow(kHorse, {{"nev", "x"}});
    EXPECT_EQ(backend->readNow(kHorse), Json({{"nev", "x"}}));
    // The client conditions are skipped, but the check on keys is not.
    EXPECT_THROW(backend->writeNow(kHorse, {{"a.b", 1}}), BackendError);
}

TEST_F(DatabaseTest, HeldAnswersWaitAndComeInTheOrderReleased) {
    db().set(Path::parse("a"), 1);
    db().set(Path::parse("b"), 2);
    backend->holdAnswers(true);
    std::vector<std::string> order;
    // These callbacks use the value without checking it, which works because a and b are set above
    // and the counter starts from a missing record.
    ASSERT_TRUE(db().readOnce(Path::parse("a"), [&](std::optional<Json> v) { order.push_back("a=" + v->dump()); }));
    ASSERT_TRUE(db().raiseCounter(Path::parse("ids/c"),
                                  [&](std::optional<std::int64_t> n) { order.push_back("c=" + std::to_string(*n)); }));
    ASSERT_TRUE(db().readOnce(Path::parse("b"), [&](std::optional<Json> v) { order.push_back("b=" + v->dump()); }));
    db().set(Path::parse("b"), 20);  // the held read keeps the value it was issued with

    const auto held = backend->held();
    ASSERT_EQ(held.size(), 3u);
    EXPECT_EQ(held[0].what, "read a");
    EXPECT_EQ(held[1].what, "counter ids/c");
    EXPECT_EQ(held[2].what, "read b");
    // Time alone does not let held answers go; only a release does.
    loop.advance(clock, 10.0);
    EXPECT_TRUE(order.empty());

    // The number is a position in the current list of held answers. Position 2 is the read of b,
    // which still answers 2 although b is now 20; two answers then remain, so position 2 is out of
    // range.
    backend->release(2);
    loop.runDue();
    EXPECT_EQ(order, (std::vector<std::string>{"b=2"}));
    ASSERT_EQ(backend->held().size(), 2u);
    EXPECT_THROW(backend->release(2), std::out_of_range);
    // The rest go out in the order they were issued, and they too reach their callbacks through
    // the loop.
    backend->releaseAll();
    loop.runDue();
    EXPECT_EQ(order, (std::vector<std::string>{"b=2", "a=1", "c=1"}));
    EXPECT_TRUE(backend->held().empty());

    // Must be switched off before the read helper is used, since it expects its answer on the next
    // run of the loop.
    backend->holdAnswers(false);
    EXPECT_EQ(read(Path::parse("b")), Json(20));
}

// With a usable record the result is the highest of the stored idn, the given number and 0: stored
// 9 and given 7 gives 9, a missing record and -3 gives 0. A damaged idn or a number past the
// largest answers nothing and changes nothing.
TEST_F(DatabaseTest, RaiseToTakesTheHigherOfTheStoredIdnAndTheGivenNumber) {
    const Path counter = Path::parse("ids/ugyfel_lista_id");
    struct Case {
        const char* what;
        // Empty means the counter has no record at all before the raise.
        std::optional<Json> stored;
        std::int64_t atLeast;
        // Empty means the raise was issued but gave no number.
        std::optional<std::int64_t> answer;
        std::optional<Json> after;
    };
    const Case cases[] = {
        {"missing record counts as 0", std::nullopt, 5, 5, Json{{"idn", 5}}},
        {"missing record raised to 0 is created", std::nullopt, 0, 0, Json{{"idn", 0}}},
        {"missing record never goes below 0", std::nullopt, -3, 0, Json{{"idn", 0}}},
        {"lower stored idn is raised", Json{{"idn", 3}}, 7, 7, Json{{"idn", 7}}},
        {"equal stays", Json{{"idn", 7}}, 7, 7, Json{{"idn", 7}}},
        {"higher stored idn is never lowered", Json{{"idn", 9}}, 7, 9, Json{{"idn", 9}}},
        {"whole real idn counts", Json{{"idn", 5.0}}, 6, 6, Json{{"idn", 6}}},
        {"other keys stay", Json{{"idn", 2}, {"megjegyzes", "kézi"}}, 4, 4, Json{{"idn", 4}, {"megjegyzes", "kézi"}}},
        {"text idn", Json{{"idn", "5"}}, 9, std::nullopt, Json{{"idn", "5"}}},
        {"fractional idn", Json{{"idn", 1.5}}, 9, std::nullopt, Json{{"idn", 1.5}}},
        {"no idn", Json{{"masik", 1}}, 9, std::nullopt, Json{{"masik", 1}}},
        {"plain value", Json(7), 9, std::nullopt, Json(7)},
        {"the largest number", Json{{"idn", 3}}, 2147483647, 2147483647, Json{{"idn", 2147483647}}},
        {"beyond the largest number", Json{{"idn", 3}}, 2147483648, std::nullopt, Json{{"idn", 3}}},
        {"stored beyond the largest number", Json{{"idn", 9007199254740992.0}}, 9, std::nullopt,
         Json{{"idn", 9007199254740992.0}}},
        {"negative idn", Json{{"idn", -4}}, 9, std::nullopt, Json{{"idn", -4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Setting null removes the record left by the previous case, so the missing record cases
        // really start from nothing.
        db().set(counter, nullptr);
        if (c.stored) db().set(counter, *c.stored);
        EXPECT_EQ(raiseTo(counter, c.atLeast), c.answer);
        EXPECT_EQ(read(counter), c.after);
    }
}

TEST_F(DatabaseTest, RaiseToIsNotIssuedOfflineOrWithoutTheClient) {
    const Path counter = Path::parse("ids/uj_lo_id");
    backend->setOnline(false);
    EXPECT_FALSE(db().raiseCounterTo(counter, 4, [](std::optional<std::int64_t>) { ADD_FAILURE(); }));
    backend->setOnline(true);
    backend->setClientAvailable(false);
    EXPECT_FALSE(db().raiseCounterTo(counter, 4, [](std::optional<std::int64_t>) { ADD_FAILURE(); }));
    loop.advance(clock, 1.0);
    backend->setClientAvailable(true);
    EXPECT_EQ(read(counter), std::nullopt) << "a raise that was not issued writes nothing";
}

TEST_F(DatabaseTest, AStaleRaiseToFromAnotherBackEndNeverTakesANumberBack) {
    EmbeddedBackend other(loop, folder);
    const Path counter = Path::parse("ids/ajanlat_id");
    EXPECT_EQ(raise(counter), 1);           // this device gives out 1
    EXPECT_EQ(raise(counter, &other), 2);   // the other gives out 2 and 3
    EXPECT_EQ(raise(counter, &other), 3);
    // The given number is compared with what is stored, not with what this back end last gave out:
    // 1 against a stored 3 answers 3 and lowers nothing.
    EXPECT_EQ(raiseTo(counter, 1), 3);      // this device's saver still holds 1
    EXPECT_EQ(raise(counter), 4) << "the next number follows the highest given out";
    // Raising to 10 counts 10 as given out, so the next number from either back end is 11.
    EXPECT_EQ(raiseTo(counter, 10, &other), 10);
    EXPECT_EQ(raise(counter), 11);
}

// Holding delays only the answer: the record is written during the call, so whoever waits for the
// answer may already find the number stored.
TEST_F(DatabaseTest, RaiseToTakesItsValueWhenCalledAndItsAnswerCanBeHeld) {
    const Path counter = Path::parse("ids/c");
    backend->holdAnswers(true);
    std::optional<std::int64_t> answer;
    ASSERT_TRUE(db().raiseCounterTo(counter, 5, [&](std::optional<std::int64_t> n) { answer = n; }));
    ASSERT_EQ(backend->held().size(), 1u);
    EXPECT_EQ(backend->held()[0].what, "counter ids/c");
    // Uses the direct read because an ordinary one would itself be held.
    EXPECT_EQ(backend->readNow(counter), Json({{"idn", 5}})) << "written at the call";
    loop.advance(clock, 5.0);
    EXPECT_EQ(answer, std::nullopt);
    backend->releaseAll();
    loop.runDue();
    EXPECT_EQ(answer, 5);
    backend->holdAnswers(false);
}

// A transaction keeps all it wrote or nothing, and answers on the loop.
class Transactions : public DatabaseTest {
protected:
    // The transaction's answer: nullopt when it was not issued.
    std::optional<std::optional<std::int64_t>> run(hb::backend::Database::Work work) {
        int answers = 0;
        std::optional<std::int64_t> value;
        if (!db().transact(std::move(work), [&](std::optional<std::int64_t> v) {
                ++answers;
                value = v;
            }))
            return std::nullopt;
        EXPECT_EQ(answers, 0) << "answered inside transact";
        loop.runDue();
        EXPECT_EQ(answers, 1);
        // The value is wrapped in the outer optional, so work that was issued and undone gives a
        // filled outer optional with an empty one inside. Callers must look at both levels.
        return value;
    }
    const Path counter = Path::parse("ids/uj_lo_id");
};

TEST_F(Transactions, ANumberAndItsRecordAreWrittenTogether) {
    const auto numbered = [&](hb::backend::Transaction& tx) -> std::optional<std::int64_t> {
        const auto n = tx.raiseCounter(counter);
        if (!n) return std::nullopt;
        // The new number becomes the last key of the path, so number 1 is stored at
        // lovak/adatlap/1. The value the work returns is also the transaction's answer.
        tx.set(Path::parse("lovak/adatlap") / *n, {{"idn", *n}});
        EXPECT_EQ(tx.read(Path::parse("lovak/adatlap") / *n), Json({{"idn", *n}})) << "reads see the writes";
        return n;
    };
    EXPECT_EQ(run(numbered), std::optional<std::int64_t>(1));
    EXPECT_EQ(run(numbered), std::optional<std::int64_t>(2));
    EXPECT_EQ(read(counter), Json({{"idn", 2}}));
    EXPECT_EQ(read(Path::parse("lovak/adatlap")), Json({{"1", {{"idn", 1}}}, {"2", {{"idn", 2}}}}));
}

// Each case raises the counter from 5 to 6 first and then fails in its own way, so the raise
// itself has to be undone along with the record at 6.
TEST_F(Transactions, WhatStopsOneUndoesAllOfIt) {
    db().set(counter, {{"idn", 5}});
    struct Case {
        const char* what;
        std::function<void()> arrange;
        hb::backend::Database::Work work;
        // Only work that returns nothing still counts as issued. Work stopped by an exception, or
        // started offline, makes transact return false, and the exception does not reach the
        // caller.
        bool issued;
    };
    const Path horse = Path::parse("lovak/adatlap/6");
    const auto raiseThen = [&](std::function<std::optional<std::int64_t>(hb::backend::Transaction&)> then) {
        // The step is captured by copy because the returned work is called after raiseThen has
        // ended, when its parameter is gone.
        return [&, then](hb::backend::Transaction& tx) -> std::optional<std::int64_t> {
            if (!tx.raiseCounter(counter)) return std::nullopt;
            return then(tx);
        };
    };
    const Case cases[] = {
        {"the work says undo", [] {},
         raiseThen([&](hb::backend::Transaction& tx) -> std::optional<std::int64_t> {
             tx.set(horse, {{"nev", "x"}});
             return std::nullopt;
         }),
         true},
        {"a refused value", [] {},
         raiseThen([&](hb::backend::Transaction& tx) -> std::optional<std::int64_t> {
             tx.set(horse, {{"nev", "x"}});
             // The set before this one was accepted, so the case shows that a later refusal takes
             // earlier writes back too.
             tx.set(horse / "b", {{"a.b", 1}});
             return 6;
         }),
         false},
        {"a set marked to throw", [&] { backend->throwOnSet(horse); },
         raiseThen([&](hb::backend::Transaction& tx) -> std::optional<std::int64_t> {
             tx.set(horse, {{"nev", "x"}});
             return 6;
         }),
         false},
        {"offline", [&] { backend->setOnline(false); }, raiseThen([](hb::backend::Transaction&) { return 6; }), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        const auto answer = run(c.work);
        EXPECT_EQ(answer.has_value(), c.issued);
        if (answer) {
            EXPECT_EQ(*answer, std::nullopt);
        }
        // Needed after the offline case, since the reads below would not be issued otherwise; it
        // changes nothing for the others.
        backend->setOnline(true);
        EXPECT_EQ(read(counter), Json({{"idn", 5}})) << "the counter was not raised";
        EXPECT_EQ(read(horse), std::nullopt);
    }
}

TEST_F(Transactions, ADamagedOrFullCounterGivesNoNumber) {
    for (const Json& idn : {Json(2147483647), Json(9007199254740992.0), Json(-2), Json(0.5), Json("3")}) {
        SCOPED_TRACE(idn.dump());
        db().set(counter, {{"idn", idn}});
        // Starts at a number that no counter gives, so work that never ran would leave -1 here and
        // fail the check.
        std::optional<std::int64_t> given = -1;
        EXPECT_TRUE(run([&](hb::backend::Transaction& tx) -> std::optional<std::int64_t> {
            given = tx.raiseCounter(counter);
            // The work carries on and returns a number, so the transaction is issued and kept: a
            // counter without a number to give does not stop it by itself.
            return 0;
        }));
        EXPECT_EQ(given, std::nullopt);
        EXPECT_EQ(read(counter), Json({{"idn", idn}}));
    }
    db().set(counter, {{"idn", 2147483646}});
    EXPECT_EQ(raise(counter), 2147483647) << "the largest number is given out";
    EXPECT_EQ(raise(counter), std::nullopt) << "and none after it";
}

TEST(CounterIdn, IsAWholeNumberFromZeroToTheLargest) {
    using hb::backend::counterIdn;
    EXPECT_EQ(counterIdn({{"idn", 0}}), 0);
    EXPECT_EQ(counterIdn({{"idn", 2147483647}}), 2147483647);
    // Whole reals and unsigned integers count as well as signed ones, because the check is on the
    // value and not on how the number is stored.
    EXPECT_EQ(counterIdn({{"idn", 2147483647.0}}), 2147483647);
    EXPECT_EQ(counterIdn({{"idn", 12u}}), 12);
    // Nothing is rounded or converted: -0.5 does not become 0, the text "4" is not read as 4, and
    // true does not count as 1.
    for (const Json& bad : {Json(2147483648), Json(9007199254740992.0), Json(-1), Json(-0.5), Json(1.5), Json("4"),
                            Json(true), Json(nullptr), Json::object()})
        EXPECT_EQ(counterIdn({{"idn", bad}}), std::nullopt) << bad.dump();
    EXPECT_EQ(counterIdn(Json(4)), std::nullopt) << "no record";
    EXPECT_EQ(counterIdn(Json::object()), std::nullopt) << "no idn";
}

}  // namespace
