// The desktop's photo chooser program as the application runs it: its answer
// read as paths, how many photos it is asked for, and every way it can end
// without a choice (cancelled, failed, missing) answering nothing, once.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <optional>
#include <string>
#include <vector>

#include "platform/log/log.hpp"
#include "platform/qt/device/qt_photo_chooser.hpp"
#include "tests/testkit/gui_session.hpp"

namespace {

using hb::device::PickedPhoto;
using hb::qt::chosenPhotos;

// Reduces the photos to plain strings that can be compared with a list. On the way it checks that
// each id is the file's path as text. That check does not stop the test, so the list still comes
// back and the order is judged as well.
std::vector<std::string> paths(const std::vector<PickedPhoto>& photos) {
    std::vector<std::string> out;
    for (const auto& p : photos) {
        EXPECT_EQ(p.id, p.file.string());
        out.push_back(p.file.string());
    }
    return out;
}

struct Answer {
    const char* what;
    QByteArray bytes;
    std::vector<std::string> paths;
};

// Makes a failed case print its name, where the test framework would otherwise dump the raw bytes
// of the struct.
void PrintTo(const Answer& a, std::ostream* os) { *os << a.what; }

class ChooserAnswer : public ::testing::TestWithParam<Answer> {};

TEST_P(ChooserAnswer, IsReadAsThePathsInTheirOrder) { EXPECT_EQ(paths(chosenPhotos(GetParam().bytes)), GetParam().paths); }

// The lengths are given by hand because a QByteArray built from a bare C string would stop at the
// first NUL: "/p/a.png" is 8 characters, and its closing NUL makes 9.
INSTANTIATE_TEST_SUITE_P(
    Answers, ChooserAnswer,
    ::testing::Values(Answer{"nothing", QByteArray(), {}},
                      Answer{"one path", QByteArray("/p/a.png\0", 9), {"/p/a.png"}},
                      Answer{"blanks and newlines stay in a name", QByteArray("/p/a b\n.jpg\0/p/c.png\0", 21),
                             {"/p/a b\n.jpg", "/p/c.png"}},
                      Answer{"empty entries are skipped", QByteArray("\0\0/p/a.png\0\0", 12), {"/p/a.png"}},
                      Answer{"a last path without its end", QByteArray("/p/a.png\0/p/b.png", 17), {"/p/a.png", "/p/b.png"}},
                      Answer{"bytes that are no UTF-8", QByteArray("/p/\xff\xfe.png\0", 11), {"/p/\xff\xfe.png"}}));

// The chooser program stood in by a shell script: `sh -c <script> chooser --max <n>`.
struct Run {
    const char* what;
    const char* script;
    int maxCount;
    // Empty when the run must end without a choice.
    std::optional<std::vector<std::string>> picked;
};

void PrintTo(const Run& r, std::ostream* os) { *os << r.what; }

class ChooserProgram : public ::testing::TestWithParam<Run> {};

// The outer optional tells whether any answer came, the inner one whether that answer holds a
// choice. A timeout and a cancelled chooser therefore stay distinguishable for the callers.
std::optional<std::optional<std::vector<PickedPhoto>>> pickWith(const QString& program, const QStringList& args,
                                                                int maxCount, hb::log::Log& log) {
    hb::testkit::ensureGuiSession();
    auto chooser = hb::qt::processChooser(log, program, args);
    std::optional<std::optional<std::vector<PickedPhoto>>> answer;
    int answers = 0;
    chooser(1, maxCount, [&](std::optional<std::vector<PickedPhoto>> picked) {
        ++answers;
        // Assigning an empty choice still gives the outer optional a value, which is what ends the
        // wait below.
        answer = std::move(picked);
    });
    QElapsedTimer waited;
    waited.start();
    while (!answer && waited.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Whatever else the process still signals must not answer again.
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Zero passes here; the callers' own assertion catches a missing answer.
    EXPECT_LE(answers, 1);
    return answer;
}

TEST_P(ChooserProgram, AnswersOnceWithItsChoiceOrNothing) {
    hb::log::Log log;
    log.setSink([](const std::string&) {});
    // The shell takes the word after the script as $0, so the arguments appended for the count
    // begin at $1.
    const auto answer = pickWith(QStringLiteral("/bin/sh"),
                                 {QStringLiteral("-c"), QString::fromUtf8(GetParam().script), QStringLiteral("chooser")},
                                 GetParam().maxCount, log);
    ASSERT_TRUE(answer) << "no answer";
    if (!GetParam().picked) {
        EXPECT_FALSE(*answer);
        return;
    }
    ASSERT_TRUE(*answer);
    EXPECT_EQ(paths(**answer), *GetParam().picked);
}

// In the raw strings the \0 reaches the shell's printf, which turns it into the NUL that ends a
// path. With a count of 4 the first script prints /p/4.png. The last two print a complete path
// before ending badly, so a correct output alone must not count as a choice.
INSTANTIATE_TEST_SUITE_P(
    Runs, ChooserProgram,
    ::testing::Values(
        // $1 $2 are the chooser's own arguments: --max <count>.
        Run{"asked for the count", R"(test "$1" = --max && printf '/p/%s.png\0' "$2")", 4, std::vector<std::string>{"/p/4.png"}},
        Run{"several photos", R"(printf '/p/a.png\0/p/b.png\0')", 3, std::vector<std::string>{"/p/a.png", "/p/b.png"}},
        Run{"cancelled", "exit 0", 1, std::nullopt},
        Run{"failed after printing", R"(printf '/p/a.png\0'; exit 3)", 1, std::nullopt},
        Run{"killed", R"(printf '/p/a.png\0'; kill -9 $$)", 1, std::nullopt}));

TEST(ChooserProgramMissing, AnswersNothingAndSaysSo) {
    hb::log::Log log;
    log.setSink([](const std::string&) {});
    // The sink discards its lines, so the message is read back from the ones kept here.
    log.keep(10);
    const auto answer = pickWith(QStringLiteral("/nonexistent/horse-photo-chooser"), {}, 1, log);
    ASSERT_TRUE(answer) << "no answer";
    EXPECT_FALSE(*answer);
    const auto lines = log.lines();
    // Must hold before lines[0] is read.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("could not be started"), std::string::npos) << lines[0];
}

}  // namespace
