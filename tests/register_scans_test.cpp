// The duplicate name and microchip scans on a small stored register: matches,
// no match, gaps passed over, the bound, restarts and failed reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/register/duplicate_scan.hpp"
#include "platform/backend/embedded/embedded_backend.hpp"
#include "platform/loop/loop.hpp"
#include "tests/testkit/temp_folder.hpp"

namespace {

using namespace hb::app::horse_register;
using hb::backend::Json;
using hb::backend::Path;

// The scan under test walks horse numbers upward from 1. Its callbacks fill the lists here, and
// its bound and typed text are read back through lambdas, so a test steers a running scan by
// changing a member.
class Scan : public ::testing::Test {
protected:
    Scan() : folder(hb::testkit::uniqueTempFolder("hb-scan-test")), loop(clock) {
        backend = std::make_unique<hb::backend::EmbeddedBackend>(loop, folder);
        backend->initialise();
        // Horses 1, 2 and 4; number 3 has no record.
        horse(1, "Villám", "villám", "900 1");
        horse(2, "VILLÁM", "villám", "HU-77");
        horse(4, "Szellő", "szellő", "hu-77");
    }
    // The backend goes first because it works in the folder that is removed next; the error code
    // keeps a failed removal from throwing out of a destructor.
    ~Scan() override {
        backend.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    void horse(int n, const std::string& name, const std::string& search, const std::string& chip) {
        backend->writeNow(Path::parse("lovak/adatlap") / n,
                          Json{{"nev", name}, {"kereso_nev", search}, {"mikrochip", chip}});
    }

    // The lambdas hold this fixture's address, so a scan must not outlive the test that made it.
    std::unique_ptr<DuplicateScan> make(ScanKind kind) {
        auto s = std::make_unique<DuplicateScan>(kind,
                                                 ScanPorts{backend->database(), loop, [this] { return bound; }, trouble});
        s->typedText = [this] { return typed; };
        s->onProgress = [this](double p) { progress.push_back(p); };
        s->onMatch = [this](const std::string& n) { warnings.push_back(n); };
        s->onEnd = [this](bool m) { ends.push_back(m); };
        return s;
    }
    // An answer can lead to the next read, so one pass need not finish a walk. Fifty passes leave
    // ample room for walks of at most five numbers.
    void settle() {
        for (int i = 0; i < 50; ++i) loop.runDue();
    }

    std::filesystem::path folder;
    // Declared before the loop, which is constructed from it; members are built in this order.
    hb::loop::ManualClock clock;
    hb::loop::Loop loop;
    std::unique_ptr<hb::backend::EmbeddedBackend> backend;
    // A double, so that tests can also set a fraction, a NaN or a number too large for an int.
    double bound = 4;
    std::string typed;
    int banners = 0;
    std::vector<double> progress;
    std::vector<std::string> warnings;
    std::vector<bool> ends;
    hb::log::Log log;
    // Needs the log above it to exist already. Each call of its callback counts as one banner.
    hb::app::Trouble trouble{log, [this] { ++banners; }};
};

// Only the typed side is lowered: "HU-77" becomes "hu-77", which equals horse 4's chip but not
// horse 2's "HU-77". A name is compared with kereso_nev, while the warning carries nev as stored.
TEST_F(Scan, ComparesTheTypedTextLowerCasedWithTheStoredKey) {
    struct Case {
        ScanKind kind;
        std::string typed;
        std::vector<std::string> warnings;
        bool matched;
    };
    const Case cases[] = {
        {kNameScan, "VILLÁM", {"Villám", "VILLÁM"}, true},  // two matches: the later warning last
        {kNameScan, "Szellő", {"Szellő"}, true},
        {kNameScan, "Villá", {}, false},                    // contained in a stored name: no match
        {kNameScan, "Villám II", {}, false},                // contains one: no match
        {kNameScan, " villám", {}, false},                  // nothing is trimmed
        {kChipScan, "HU-77", {"Szellő"}, true},             // the stored chip as typed: only "hu-77"
        {kChipScan, "900 1", {"Villám"}, true},
        {kChipScan, "", {}, false},
    };
    // The cases share one fixture, so what the previous scan recorded is cleared before the next
    // starts.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        warnings.clear();
        ends.clear();
        progress.clear();
        typed = c.typed;
        auto scan = make(c.kind);
        scan->start();
        settle();
        EXPECT_EQ(warnings, c.warnings);
        EXPECT_EQ(ends, std::vector<bool>{c.matched});
        EXPECT_EQ(progress, (std::vector<double>{1, 2, 3, 4})) << "the gap at 3 is read and passed over";
        // A walk that reached its end goes back to 0, unlike one stopped by a failed read.
        EXPECT_EQ(scan->position(), 0);
    }
}

// Number 3 is filled here, so no gap is left and it is the one record whose key equals the empty
// text.
TEST_F(Scan, AnEmptyNameMatchesStoredHorsesWithAnEmptySearchName) {
    horse(3, "", "", "");
    typed = "";
    auto scan = make(kNameScan);
    scan->start();
    settle();
    EXPECT_EQ(warnings, std::vector<std::string>{""});
    EXPECT_EQ(ends, std::vector<bool>{true});
}

// With 2.5 the walk reads 1 and 2 and stops, since 3 lies above the bound. A NaN or an
// out-of-range bound gives no reads at all, yet the end is still reported once, without a match.
TEST_F(Scan, EndsAtTheBoundWhateverItHolds) {
    struct Case {
        const char* name;
        double bound;
        std::vector<double> read;
    };
    const Case cases[] = {
        {"no horse yet: ends at once with the tick", 0, {}},
        {"a bound that is not whole", 2.5, {1, 2}},
        {"not a number", std::nan(""), {}},
        {"negative", -3, {}},
        {"beyond the counters' range: a damaged counter", 2147483648.0, {}},
        {"a counter of 1e15", 1e15, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        progress.clear();
        ends.clear();
        bound = c.bound;
        auto scan = make(kNameScan);
        scan->start();
        settle();
        EXPECT_EQ(progress, c.read);
        EXPECT_EQ(ends, std::vector<bool>{false});
    }
}

TEST_F(Scan, TheBoundIsReadAtEveryStepSoAHorseSavedDuringTheScanIsRead) {
    typed = "Új";
    auto scan = make(kNameScan);
    scan->start();
    ASSERT_TRUE(loop.runOne());  // horse 1 answered, the read of 2 issued
    horse(5, "Új", "új", "");
    // The walk started with a bound of 4; had it kept that value, horse 5 would never be read.
    bound = 5;
    settle();
    EXPECT_EQ(progress.back(), 5);
    EXPECT_EQ(warnings, std::vector<std::string>{"Új"});
}

TEST_F(Scan, ARestartDropsTheAnswersOfTheEarlierWalk) {
    typed = "Villám";
    auto scan = make(kNameScan);
    backend->holdAnswers(true);
    scan->start();  // read of 1 held
    // This affects later reads only; the answer already held waits for releaseAll.
    backend->holdAnswers(false);
    scan->start();  // a new walk: its read of 1 answers normally
    backend->releaseAll();  // the first walk's late answer comes after
    settle();
    EXPECT_EQ(ends, std::vector<bool>{true}) << "one walk ended, once";
    EXPECT_EQ(warnings.size(), 2u) << "each matching horse warned once";
    // Progress is reported as a number is read, not as it is answered: the two 1s come from the
    // two starts, and the late answer adds nothing.
    EXPECT_EQ(progress, (std::vector<double>{1, 1, 2, 3, 4}));
}

TEST_F(Scan, AReadThatCannotBeIssuedEndsTheScanWithTheBannerAndNoMark) {
    // The failure is used up by one read, so the second start gets past number 3.
    backend->failNextRead(Path::parse("lovak/adatlap/3"));
    auto scan = make(kNameScan);
    scan->start();
    settle();
    EXPECT_EQ(banners, 1);
    EXPECT_TRUE(ends.empty());
    EXPECT_EQ(scan->position(), 3) << "kept until the next start";
    scan->start();
    settle();
    EXPECT_EQ(ends, std::vector<bool>{false});
}

// Horse 1 holds 12 as a number, which is not taken for the text "12". Horse 3 matches by its text
// key, and its numeric name is turned into text for the warning.
TEST_F(Scan, HostileStoredRecordsDoNotMatchAndDoNotStopTheWalk) {
    backend->writeNow(Path::parse("lovak/adatlap/1"), Json{{"kereso_nev", 12}, {"nev", Json::array({1})}});
    backend->writeNow(Path::parse("lovak/adatlap/2"), Json("just a text"));
    backend->writeNow(Path::parse("lovak/adatlap/3"), Json{{"kereso_nev", "12"}, {"nev", 42}});
    typed = "12";
    auto scan = make(kNameScan);
    scan->start();
    settle();
    EXPECT_EQ(warnings, std::vector<std::string>{"42"}) << "only the text key matched";
    EXPECT_EQ(ends, std::vector<bool>{true});
}

}  // namespace
