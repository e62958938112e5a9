// The answer guard, and the path helper that reports instead of throwing.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/common/answer_guard.hpp"
#include "app/common/trouble.hpp"

namespace {

using hb::app::AnswerGuard;
using hb::backend::Path;

// A ticket pairs an opening with a record, and both must still match when the answer arrives. The
// record alone would not do: 4 is opened twice here, and the first answer must not reach the
// second opening.
TEST(AnswerGuard, AnAnswerCountsOnlyForTheOpeningAndRecordThatAskedForIt) {
    AnswerGuard g;
    std::vector<std::string> shown;
    auto ask = [&](const std::string& what) {
        // The ticket is taken when the question is asked, not when the answer comes. The label is
        // captured by value because the callback outlives this call.
        return g.guard(g.ticket(), [&shown, what](int value) { shown.push_back(what + std::to_string(value)); });
    };
    EXPECT_FALSE(g.current(g.ticket())) << "nothing is open yet";

    g.open(4);
    auto firstOpeningOf4 = ask("a");
    g.open(7);
    auto openingOf7 = ask("b");
    g.open(4);  // the same record again: the first opening's answer is stale all the same
    auto secondOpeningOf4 = ask("c");

    // All three answers arrive after the last opening, so a and b are dropped and c3 is left.
    firstOpeningOf4(1);
    openingOf7(2);
    secondOpeningOf4(3);
    EXPECT_EQ(shown, std::vector<std::string>{"c3"});
    EXPECT_EQ(g.record(), 4);

    auto beforeClose = ask("d");
    g.close();
    beforeClose(4);
    EXPECT_EQ(shown.size(), 1u) << "closed: no answer counts";
    EXPECT_FALSE(g.record());

    // A ticket of another record in the same opening (a read asked for a record the screen left).
    const auto t = g.open(9);
    EXPECT_TRUE(g.current(t));
    // The opening is the current one but the record is 8 instead of 9, which is enough to refuse
    // the ticket.
    EXPECT_FALSE(g.current({t.opening, 8}));
}

// The helper takes a callable rather than a finished path, so that a failure while building it
// happens inside the helper and becomes an empty result.
TEST(Trouble, ABadPathGivesNoValueAndIsLoggedWithTheBanner) {
    hb::log::Log log;
    log.keep(10);
    int banners = 0;
    const hb::app::Trouble trouble(log, [&] { ++banners; });

    const auto good = trouble.path("LOAD", [] { return Path::parse("users") / "abc" / "profil"; });
    ASSERT_TRUE(good);
    EXPECT_EQ(good->str(), "users/abc/profil");
    EXPECT_EQ(banners, 0);

    for (const std::string bad : {"", "a.b", "x/y", "$", "[1]"}) {
        SCOPED_TRACE(bad);
        const int before = banners;
        EXPECT_FALSE(trouble.path("SAVE_USER_DATA", [&] { return Path::parse("users") / bad; }));
        // Exactly one more banner per bad part, so neither a silent failure nor a doubled report
        // passes.
        EXPECT_EQ(banners, before + 1);
        ASSERT_FALSE(log.lines().empty());
        EXPECT_NE(log.lines().back().find("SAVE_USER_DATA"), std::string::npos) << log.lines().back();
    }
}

// A database whose set refuses one path, as a write that cannot start.
class RefusingSet : public hb::backend::Database {
public:
    std::vector<std::string> written;
    bool readOnce(const Path&, ReadHandler) override { return false; }
    void set(const Path& path, const hb::backend::Json&) override {
        // It throws before the path is noted, so the list holds accepted writes alone.
        if (path.str() == "refused") throw hb::backend::BackendError("refused");
        written.push_back(path.str());
    }
    bool raiseCounter(const Path&, CounterHandler) override { return false; }
    bool raiseCounterTo(const Path&, std::int64_t, CounterHandler) override { return false; }
    bool transact(Work, CounterHandler) override { return false; }
};

// The exception must not reach the caller, who learns of the failure from the false result.
TEST(Trouble, AWriteThatCannotStartIsReportedOnce) {
    hb::log::Log log;
    log.keep(10);
    int banners = 0;
    const hb::app::Trouble trouble(log, [&] { ++banners; });
    RefusingSet db;
    EXPECT_TRUE(trouble.set(db, "SAVE", Path::parse("ok"), 1));
    EXPECT_EQ(banners, 0);
    EXPECT_FALSE(trouble.set(db, "SAVE", Path::parse("refused"), 1));
    EXPECT_EQ(banners, 1);
    EXPECT_EQ(db.written, std::vector<std::string>{"ok"});
}

}  // namespace
