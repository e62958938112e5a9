// The log's masking of forgotten secrets: it always ends, never searches the
// replacement again, and a short secret masks only where it stands as a word
// of its own, so ordinary lines keep their letters.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/embedded/auth_messages.hpp"
#include "platform/log/log.hpp"
#include "tests/registration_steps.hpp"

namespace {

using namespace std::chrono_literals;

// Ends the test program with a message when the work it guards outlasts the
// limit: a masking that never ends would otherwise hang the suite silently.
class Watchdog {
public:
    Watchdog(std::chrono::seconds limit, std::string what)
        : what_(std::move(what)), thread_([this, limit] {
              std::unique_lock lock(mutex_);
              if (!done_.wait_for(lock, limit, [this] { return finished_; })) {
                  std::fprintf(stderr, "did not end within the limit: %s\n", what_.c_str());
                  std::abort();
              }
          }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            finished_ = true;
        }
        done_.notify_one();
        thread_.join();
    }

private:
    std::string what_;
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread thread_;
};

// The line as the log keeps it after `secrets` were forgotten.
std::string masked(const std::vector<std::string>& secrets, const std::string& line) {
    Watchdog watchdog(10s, "masking " + line);
    hb::log::Log log;
    log.setSink([](const std::string&) {});
    log.keep(1);
    for (const auto& s : secrets) log.forget(s);
    log.trace(line);
    return log.lines().at(0);
}

struct MaskCase {
    const char* what;
    std::vector<std::string> secrets;
    std::string line;
    std::string expected;
};

void PrintTo(const MaskCase& c, std::ostream* os) { *os << c.what; }

class Masking : public ::testing::TestWithParam<MaskCase> {};

TEST_P(Masking, EndsAndMasksOnlyTheSecret) {
    const MaskCase& c = GetParam();
    EXPECT_EQ(masked(c.secrets, c.line), c.expected);
}

const std::string kMask = "<redacted>";

INSTANTIATE_TEST_SUITE_P(
    Secrets, Masking,
    ::testing::Values(
        MaskCase{"one letter, standing alone", {"e"}, "createAccount password=e", "createAccount password=" + kMask},
        MaskCase{"one letter leaves ordinary words alone", {"e"}, "sendEmailVerification queued",
                 "sendEmailVerification queued"},
        MaskCase{"part of the replacement text", {"red"}, "login red", "login " + kMask},
        MaskCase{"part of the replacement, masked twice", {"act"}, "act act", kMask + " " + kMask},
        MaskCase{"the whole replacement text", {"redacted"}, "x redacted y", "x " + kMask + " y"},
        MaskCase{"the replacement text with its marks", {"<redacted>"}, "a <redacted> b", "a " + kMask + " b"},
        MaskCase{"a secret containing itself twice", {"tok-42tok-42"}, "tok-42tok-42tok-42", kMask + "tok-42"},
        MaskCase{"a short secret glued to itself is no word of its own", {"aa"}, "aaa aa", "aaa " + kMask},
        MaskCase{"two secrets, the second inside the first's replacement", {"tok-0123456789", "act"},
                 "t=tok-0123456789", "t=" + kMask},
        MaskCase{"long secrets mask anywhere", {"tok-0123456789"}, "xtok-0123456789y", "x" + kMask + "y"},
        MaskCase{"the longer of two overlapping secrets wins", {"secret", "secret-token-9"},
                 "k=secret-token-9", "k=" + kMask},
        MaskCase{"empty secret masks nothing", {""}, "nothing to mask", "nothing to mask"},
        MaskCase{"accented letters count as letters", {"ő"}, "kő ő", "kő " + kMask}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(Masking, ASecretForgottenTwiceMasksOnceAndLinesAfterItStayReadable) {
    Watchdog watchdog(10s, "masking a one-letter secret");
    hb::log::Log log;
    log.setSink([](const std::string&) {});
    log.keep(3);
    log.forget("a");
    log.forget("a");
    log.trace("signIn", "a");
    log.trace("panel", "a banner and a dialog");
    EXPECT_EQ(log.lines().at(0), "signIn " + kMask);
    EXPECT_EQ(log.lines().at(1), "panel " + kMask + " banner and " + kMask + " dialog");
}

// A one-letter password through the registration panel: the request comes
// back with the service's refusal in the prompt, and the next log line (the
// application's own at quitting, say) neither hangs nor loses its letters.
TEST(Masking, RegistrationWithAOneLetterPasswordEndsWithTheServiceRefusal) {
    hb::testkit::Harness h;
    {
        Watchdog watchdog(60s, "a registration with a one-letter password");
        hb::testing::registerOnFirstStart(h, {.password = "e"});
        h.advance(2);
        h.log().trace("main", "exit=0");
    }
    EXPECT_EQ(h.node("LOGIN_SIGNUP_MC.BELEP_REG.promptTX").text(), hb::backend::embedded::messages::kWeakPassword);
    EXPECT_EQ(h.logLines().back(), "main exit=0");
}

}  // namespace
