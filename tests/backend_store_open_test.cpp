// Opening a data folder: only a missing database file makes a new store; a
// damaged or unusable one is refused with one clear line naming it, and the
// folder is left byte for byte as it was; the full check reports what SQLite
// finds; and many processes opening one folder at once all get in.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/backend/embedded/embedded_backend.hpp"
#include "platform/loop/loop.hpp"
#include "tests/folder_snapshot.hpp"
#include "tests/testkit/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using hb::backend::BackendError;
using hb::backend::EmbeddedBackend;
using hb::backend::Json;
using hb::backend::Path;

struct Opened {
    hb::loop::ManualClock clock;
    hb::loop::Loop loop{clock};
    EmbeddedBackend backend;
    explicit Opened(const fs::path& folder) : backend(loop, folder) {}
};

const auto snapshot = hb::testing::snapshotOf;

void overwrite(const fs::path& file, std::size_t offset, std::size_t length, unsigned seed) {
    std::mt19937 random(seed);
    std::string junk(length, '\0');
    for (char& c : junk) c = static_cast<char>(random());
    std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(static_cast<std::streamoff>(offset));
    f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}

unsigned modeOf(const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 0777;
}

class StoreOpening : public ::testing::Test {
protected:
    StoreOpening() : folder(hb::testkit::uniqueTempFolder("hb-store-open-test")), file(folder / "backend.sqlite") {}
    ~StoreOpening() override {
        std::error_code ec;
        fs::permissions(file, fs::perms::owner_all, ec);
        fs::remove_all(folder, ec);
    }

    // A store with enough records to fill many pages, closed again.
    void makeStoreWithRecords() {
        Json horses = Json::object();
        for (int i = 0; i < 300; ++i)
            horses[std::to_string(i)] = {{"nev", "Villám " + std::to_string(i)}, {"ar", 18500 + i}, {"elado", i % 2 == 0}};
        Opened(folder).backend.writeNow(Path::parse("lovak/adatlap"), horses);
    }

    // A process that opens the store and is gone without closing it, as a kill leaves it.
    void endUncleanly() {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            try {
                Opened o(folder);
                ::_exit(0);
            } catch (...) {
                ::_exit(1);
            }
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    int marks() const {
        int n = 0;
        for (const auto& entry : fs::directory_iterator(folder))
            n += entry.path().filename().string().find("backend.sqlite.open-") != std::string::npos;
        return n;
    }

    fs::path folder;
    fs::path file;
};

struct Damage {
    const char* what;
    std::function<void(const fs::path& file)> apply;
    bool checkFindsIt;  // by the full check too (a read-only file is sound, only unusable here)
    bool pagesOnly = false;  // found by reading every page: at an open only after an unclean end
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.what; }

class DamagedStore : public StoreOpening, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedStore, IsRefusedWithOneLineNamingTheFileAndLeftExactlyAsItWas) {
    makeStoreWithRecords();
    if (GetParam().pagesOnly) endUncleanly();
    GetParam().apply(file);
    const hb::testing::FolderSnapshot before = snapshot(folder);
    std::string message;
    try {
        Opened o(folder);
        ADD_FAILURE() << "the damaged store was opened";
    } catch (const BackendError& e) {
        message = e.what();
    }
    EXPECT_NE(message.find(file.string()), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    EXPECT_EQ(snapshot(folder), before) << "the folder was changed by a refused open: " << message;

    // A second start finds it the same way: nothing was repaired or replaced.
    EXPECT_THROW(Opened{folder}, BackendError);
    EXPECT_EQ(snapshot(folder), before);

    // The check reads through SQLite's journal files (it may make them), never writes the store.
    const auto check = EmbeddedBackend::checkStore(folder);
    EXPECT_EQ(check.sound, !GetParam().checkFindsIt);
    EXPECT_EQ(check.problems.empty(), !GetParam().checkFindsIt);
    if (fs::is_regular_file(file)) {
        EXPECT_EQ(snapshot(folder)["backend.sqlite"], before.at("backend.sqlite"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedStore,
    ::testing::Values(
        Damage{"an empty file", [](const fs::path& f) { fs::resize_file(f, 0); }, true},
        Damage{"cut to its first pages", [](const fs::path& f) { fs::resize_file(f, 3 * 4096); }, true},
        Damage{"cut in the middle of a page", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2 + 100); },
               true},
        Damage{"pages overwritten with random bytes",
               [](const fs::path& f) { overwrite(f, 4096, fs::file_size(f) - 2 * 4096, 7); }, true, true},
        Damage{"its first page overwritten", [](const fs::path& f) { overwrite(f, 0, 4096, 11); }, true},
        Damage{"a text file in its place",
               [](const fs::path& f) { std::ofstream(f, std::ios::trunc) << "horse,price\nVillám,18500\n"; }, true},
        Damage{"a folder in its place",
               [](const fs::path& f) {
                   fs::remove(f);
                   fs::create_directory(f);
               },
               true},
        Damage{"a SQLite file of another program",
               [](const fs::path& f) {
                   fs::remove(f);
                   sqlite3* db = nullptr;
                   sqlite3_open(f.c_str(), &db);
                   sqlite3_exec(db, "CREATE TABLE notes (t TEXT)", nullptr, nullptr, nullptr);
                   sqlite3_close(db);
               },
               true},
        Damage{"a read-only file", [](const fs::path& f) { fs::permissions(f, fs::perms::owner_read); }, false}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// An open reads every page only after an unclean end: a clean end leaves no
// mark, the mark of a store still open elsewhere is no unclean end, and the
// mark a killed process left makes the next open check (and a sound open
// takes it away).
TEST_F(StoreOpening, OnlyAnOpenAfterAnUncleanEndReadsEveryPage) {
    makeStoreWithRecords();
    EXPECT_EQ(marks(), 0) << "a clean end left its mark";
    endUncleanly();
    EXPECT_EQ(marks(), 1);
    {
        Opened sound(folder);
        EXPECT_EQ(marks(), 1) << "the killed process's mark stayed, or this open left none";
    }
    EXPECT_EQ(marks(), 0);

    overwrite(file, 4096, fs::file_size(file) - 2 * 4096, 7);
    {
        Opened cleanEnd(folder);
        Opened alongside(folder);  // the first one's mark is held: no unclean end
    }
    EXPECT_FALSE(EmbeddedBackend::checkStore(folder).sound) << "the full check still finds the damage";
    endUncleanly();
    EXPECT_THROW(Opened{folder}, BackendError) << "the open after the kill read no page";
    EXPECT_EQ(marks(), 1) << "a refused open changed the folder";
}

TEST_F(StoreOpening, OnlyAMissingFileMakesANewStoreAndItIsTheUsersAlone) {
    {
        Opened o(folder);
        o.backend.writeNow(Path::parse("a"), 1);
    }
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(file), 0600u);
    EXPECT_EQ(Opened(folder).backend.readNow(Path::parse("a")), Json(1));
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().find(".new-"), std::string::npos) << "a draft was left behind";
    const auto check = EmbeddedBackend::checkStore(folder);
    EXPECT_TRUE(check.sound);
    EXPECT_TRUE(check.problems.empty());
}

TEST_F(StoreOpening, AFolderWithoutAStoreChecksAsNoStoreAndGetsNone) {
    fs::create_directories(folder);
    const auto check = EmbeddedBackend::checkStore(folder);
    EXPECT_FALSE(check.sound);
    ASSERT_EQ(check.problems.size(), 1u);
    EXPECT_NE(check.problems[0].find("no database file"), std::string::npos) << check.problems[0];
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(StoreOpening, AStoreAnOlderBuildLeftReadableByOthersBecomesTheUsersAlone) {
    makeStoreWithRecords();
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    Opened o(folder);
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(file), 0600u);
}

TEST_F(StoreOpening, TheStoreKeepsItsWalJournal) {
    makeStoreWithRecords();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &q, nullptr);
    ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)), "wal");
    sqlite3_finalize(q);
    sqlite3_close(db);
}

// Many processes start at once on a folder that has no store yet, each opening
// and closing it again and again and writing each time: every open gets in.
TEST_F(StoreOpening, ManyProcessesOpeningOneFolderAtOnceAllGetIn) {
    constexpr int kProcesses = 30;
    constexpr int kOpens = 40;  // enough racing opens to catch a busy WAL switch, few enough for a loaded CI machine
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int failures = 0;
            for (int i = 0; i < kOpens; ++i) {
                try {
                    Opened o(folder);
                    o.backend.writeNow(Path::parse("opens") / p, i);
                } catch (const std::exception& e) {
                    ++failures;
                    std::fprintf(stderr, "process %d, open %d: %s\n", p, i, e.what());
                }
            }
            std::fflush(stderr);
            ::_exit(failures > 100 ? 100 : failures);
        }
        children.push_back(pid);
    }
    int failures = 0;
    for (const pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        failures += WIFEXITED(status) ? WEXITSTATUS(status) : kOpens;
    }
    EXPECT_EQ(failures, 0) << "of " << kProcesses * kOpens << " opens";
    const auto opens = Opened(folder).backend.readNow(Path::parse("opens"));
    ASSERT_TRUE(opens);
    for (int p = 0; p < kProcesses; ++p) EXPECT_EQ(opens->at(std::to_string(p)), Json(kOpens - 1)) << p;
}

}  // namespace
