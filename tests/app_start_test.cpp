// The application's own start on a data folder, as its program: a damaged or
// unusable store gives a window that says what is wrong and where, one log
// line naming the folder, nothing written, and the window quits as asked; a
// new folder and everything the start makes in it are the user's alone.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QImage>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "tests/folder_snapshot.hpp"
#include "tests/program_run.hpp"
#include "tests/testkit/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using hb::testing::runProgram;

const auto snapshot = hb::testing::snapshotOf;

int linesHolding(const std::string& text, const std::string& part) {
    std::istringstream in(text);
    int n = 0;
    for (std::string line; std::getline(in, line);) n += line.find(part) != std::string::npos;
    return n;
}

class AppStart : public ::testing::Test {
protected:
    hb::testing::ProgramRun start(double seconds, const fs::path& screenshot = {},
                                  const std::vector<std::string>& more = {}) {
        std::vector<std::string> args{"--data", data.string(), "--quit-after", std::to_string(seconds)};
        if (!screenshot.empty()) args.insert(args.end(), {"--screenshot", screenshot.string()});
        args.insert(args.end(), more.begin(), more.end());
        return runProgram(HB_APP_PROGRAM, args, {}, {"QT_QPA_PLATFORM=offscreen"});
    }

    hb::testing::ScratchFolder scratch{"hb-app-start-test"};
    fs::path data = scratch.path / "data";
};

struct Unusable {
    const char* what;
    std::function<void(const fs::path& database)> make;
};

void PrintTo(const Unusable& u, std::ostream* os) { *os << u.what; }

class UnusableStoreStart : public AppStart, public ::testing::WithParamInterface<Unusable> {};

TEST_P(UnusableStoreStart, ShowsWhatIsWrongLogsOneLineWritesNothingAndQuits) {
    fs::create_directories(data / "backend");
    GetParam().make(data / "backend" / "backend.sqlite");
    const auto before = snapshot(data);
    const fs::path shot = scratch.path / "shot.png";

    const auto run = start(0.5, shot);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(linesHolding(run.err, "WARNING"), 1) << run.err;
    EXPECT_EQ(linesHolding(run.err, "WARNING data folder " + data.string() + ": "), 1) << run.err;
    EXPECT_EQ(snapshot(data), before) << "the start wrote into the data folder";

    const QImage frame(QString::fromStdString(shot.string()));
    ASSERT_FALSE(frame.isNull()) << "the window painted nothing";
    int gold = 0;  // the title and the quit button
    for (int y = 0; y < frame.height(); y += 2)
        for (int x = 0; x < frame.width(); x += 2) gold += frame.pixelColor(x, y).red() > 180 && frame.pixelColor(x, y).blue() < 140;
    EXPECT_GT(gold, 500);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, UnusableStoreStart,
    ::testing::Values(Unusable{"an empty file", [](const fs::path& f) { std::ofstream{f}; }},
                      Unusable{"a text file", [](const fs::path& f) { std::ofstream(f) << "horse,price\n"; }},
                      Unusable{"a folder", [](const fs::path& f) { fs::create_directory(f); }},
                      Unusable{"a read-only file",
                               [](const fs::path& f) {
                                   std::ofstream(f) << "SQLite format 3";
                                   fs::permissions(f, fs::perms::owner_read);
                               }}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(AppStart, ANewDataFolderAndEverythingTheStartMakesInItAreTheUsersAlone) {
    const auto run = start(1.5);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_TRUE(fs::exists(data / "backend" / "backend.sqlite"));
    struct stat st {};
    ::stat(data.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        ::stat(entry.path().c_str(), &st);
        EXPECT_EQ(st.st_mode & 0777, entry.is_directory() ? 0700u : 0600u) << entry.path();
    }
}

TEST_F(AppStart, TheWindowTakesTheSizeAskedForAndRefusesOneItCannotHold) {
    const fs::path shot = scratch.path / "sized.png";
    const auto run = start(0.5, shot, {"--size", "720x1280"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QImage frame(QString::fromStdString(shot.string()));
    EXPECT_EQ(frame.width(), 720);
    EXPECT_EQ(frame.height(), 1280);

    for (const char* bad : {"720", "720x", "x1280", "0x1280", "-720x1280", "720x1280x3", "99999x1280", "wide"}) {
        const auto refused = start(0.5, {}, {"--size", bad});
        EXPECT_EQ(refused.exitCode, 2) << bad;
        EXPECT_NE(refused.err.find("--size needs"), std::string::npos) << bad << ": " << refused.err;
    }
}

// The password-hash cost is lowered only through the option a test harness
// passes; no variable of the environment can do it to the program.
TEST(Program, ReadsNoVariableThatLowersThePasswordHashCost) {
    const std::string program = hb::testing::wholeFile(HB_APP_PROGRAM);
    ASSERT_GT(program.size(), 100000u);
    EXPECT_EQ(program.find("HB_FAST_HASH"), std::string::npos);
}

}  // namespace
