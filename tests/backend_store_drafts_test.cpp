// A new store is made as a draft beside its final name; a process killed while
// it makes one leaves the draft, and the next open takes it away, while the
// draft of a process still making its store stays.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/backend/embedded/embedded_backend.hpp"
#include "platform/loop/loop.hpp"
#include "tests/testkit/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using hb::backend::EmbeddedBackend;
using hb::backend::Path;

// Names the entries with ".new-" in them, which takes in a draft's "-wal" file too. With the error
// code, a folder that cannot be opened gives an empty list instead of an exception.
std::vector<std::string> draftsIn(const fs::path& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".new-") != std::string::npos) out.push_back(name);
    }
    return out;
}

// Makes or opens the store, writes one value and closes it on return. The loop refers to the clock
// and the backend to the loop, so the order of the three locals matters: they are destroyed in
// reverse.
void open(const fs::path& folder) {
    hb::loop::ManualClock clock;
    hb::loop::Loop loop(clock);
    EmbeddedBackend backend(loop, folder);
    backend.writeNow(Path::parse("a"), 1);
}

class StoreDrafts : public ::testing::Test {
protected:
    ~StoreDrafts() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path root = hb::testkit::uniqueTempFolder("hb-store-drafts-test");
};

TEST_F(StoreDrafts, AKillDuringTheFirstCreationLeavesNoDraftAfterTheNextOpen) {
    // The fixed seed repeats the same delays, but where a kill lands still depends on the machine.
    // Hence up to 40 rounds, ending early once three drafts were caught.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> delayUs(0, 20000);
    int killedMidDraft = 0;
    for (int round = 0; round < 40 && killedMidDraft < 3; ++round) {
        const fs::path base = root / std::to_string(round);
        fs::create_directories(base);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // New stores one after the other, until killed.
            for (int i = 0;; ++i) open(base / std::to_string(i));
        }
        ::usleep(static_cast<useconds_t>(delayUs(random)));
        ::kill(child, SIGKILL);
        // The wait makes sure the child is gone before its folders are looked at; a maker still
        // alive would have the right to keep its draft.
        int status = 0;
        ::waitpid(child, &status, 0);
        for (const auto& entry : fs::directory_iterator(base)) {
            if (draftsIn(entry.path()).empty()) continue;
            ++killedMidDraft;
            open(entry.path());
            EXPECT_TRUE(draftsIn(entry.path()).empty()) << entry.path();
            EXPECT_TRUE(fs::exists(entry.path() / "backend.sqlite"));
        }
    }
    // Without this the test would pass with nothing checked if each kill missed.
    EXPECT_GT(killedMidDraft, 0) << "no kill landed while a draft was made";
}

TEST_F(StoreDrafts, ADraftOfAProcessStillRunningStaysAndOneNamingNoMakerGoes) {
    // The store exists before the drafts are planted, so the second open has to clear them
    // although it has no store to make.
    open(root);
    // The test's own process id stands in the name, so the maker is certainly running.
    const std::string running = "backend.sqlite.new-" + std::to_string(::getpid()) + "-0123abcd";
    const std::string older = "backend.sqlite.new-89abcdef";
    for (const std::string& name : {running, running + "-wal", older, older + "-wal"})
        std::ofstream(root / name) << "x";
    open(root);
    // Two of the four planted files remain, which also shows that the older draft's "-wal" file
    // went with it.
    EXPECT_EQ(draftsIn(root).size(), 2u);
    EXPECT_TRUE(fs::exists(root / running));
    EXPECT_TRUE(fs::exists(root / (running + "-wal")));
    EXPECT_FALSE(fs::exists(root / older));
}

}  // namespace
