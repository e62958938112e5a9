// The credential store where no keychain runs: a private file, answers on the
// loop, and a log that says where the secrets are but never what they are.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/device/file_credential_store.hpp"
#include "platform/log/log.hpp"
#include "platform/loop/clock.hpp"
#include "platform/loop/loop.hpp"

namespace {
namespace fs = std::filesystem;
using hb::device::FileCredentialStore;

// Outer nullopt: no answer came; inner: the answer.
using LoadAnswer = std::optional<std::optional<std::string>>;
// Built in place so that the outer optional is filled and the inner one is empty. A plain
// std::nullopt would leave the outer one empty, which means no callback came, and a lost answer
// would then pass for a missing secret.
const LoadAnswer kNoSecret(std::in_place, std::nullopt);
LoadAnswer secretAnswer(const std::string& s) { return LoadAnswer(std::in_place, s); }

// Compared with == after masking, so one stray group or other bit fails the check: the file must
// be exactly 0600, the folder exactly 0700.
constexpr auto kOwnerOnlyFile = fs::perms::owner_read | fs::perms::owner_write;
constexpr auto kOwnerOnlyFolder = fs::perms::owner_all;

// The stores of a test share one loop, one file path and, unless a test makes its own, one log. A
// restart is played by letting one store go out of scope and building another on the same file, so
// what the second one knows must have come from disk.
class CredentialStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep runs that overlap in the shared temporary folder
        // from touching each other's files.
        root = fs::temp_directory_path() /
               ("hb-cred-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed never reached TearDown, and its leftovers could sit under a reused
        // process id.
        fs::remove_all(root);
        // Two folder levels that do not exist yet, so a store has to create both before it can
        // write.
        file = root / "private" / "nested" / "credentials.json";
        // The empty sink keeps the output quiet; the kept lines are what the log tests read back
        // through lines().
        log.setSink([](const std::string&) {});
        log.keep(100);
    }
    void TearDown() override { fs::remove_all(root); }

    // Returns what the callback got, or nullopt if none came by the end of runDue(). The callback
    // writes to a local, so it has to run before this returns. EXPECT_FALSE looks at whether the
    // optional is filled, not at the bool inside, so even a false given too early is caught.
    std::optional<bool> store(FileCredentialStore& s, const std::string& account, const std::string& secret) {
        std::optional<bool> answer;
        s.store(account, secret, [&](bool ok) { answer = ok; });
        EXPECT_FALSE(answer) << "answered inside the call";
        loop.runDue();
        return answer;
    }
    std::optional<bool> remove(FileCredentialStore& s, const std::string& account) {
        std::optional<bool> answer;
        s.remove(account, [&](bool ok) { answer = ok; });
        EXPECT_FALSE(answer) << "answered inside the call";
        loop.runDue();
        return answer;
    }
    // Same steps as store(), but here the outer optional tells whether an answer came and the
    // inner one whether there was a secret.
    LoadAnswer load(FileCredentialStore& s, const std::string& account) {
        LoadAnswer answer;
        s.load(account, [&](std::optional<std::string> secret) { answer = std::move(secret); });
        EXPECT_FALSE(answer) << "answered inside the call";
        loop.runDue();
        return answer;
    }

    fs::path root;
    fs::path file;
    // Declared before the loop, which is built on it, so the clock is also destroyed after it.
    hb::loop::ManualClock clock;
    hb::loop::Loop loop{clock};
    hb::log::Log log;
};

TEST_F(CredentialStoreTest, SecretsSurviveARestartPerAccount) {
    {
        FileCredentialStore first(loop, file, log);
        EXPECT_EQ(store(first, "Kiss.Anna@example.hu", "token-anna-1"), true);
        EXPECT_EQ(store(first, "bob@example.de", "token-bob"), true);
        EXPECT_EQ(store(first, "Kiss.Anna@example.hu", "token-anna-2"), true);  // replaces
    }
    FileCredentialStore second(loop, file, log);
    EXPECT_EQ(load(second, "Kiss.Anna@example.hu"), secretAnswer("token-anna-2"));
    EXPECT_EQ(load(second, "bob@example.de"), secretAnswer("token-bob"));
    // Account names are exact: another letter case is another account.
    EXPECT_EQ(load(second, "kiss.anna@example.hu"), kNoSecret);
}

TEST_F(CredentialStoreTest, RemovedSecretIsGoneAfterARestartAndOthersStay) {
    {
        FileCredentialStore s(loop, file, log);
        store(s, "a@example.hu", "secret-a");
        store(s, "b@example.hu", "secret-b");
        EXPECT_EQ(remove(s, "a@example.hu"), true);
        // Removing an account that was never stored counts as success: the wanted state already
        // holds.
        EXPECT_EQ(remove(s, "never@example.hu"), true);
    }
    FileCredentialStore again(loop, file, log);
    EXPECT_EQ(load(again, "a@example.hu"), kNoSecret);
    EXPECT_EQ(load(again, "b@example.hu"), secretAnswer("secret-b"));
}

TEST_F(CredentialStoreTest, NothingStoredYetAnswersNoSecret) {
    FileCredentialStore s(loop, file, log);
    EXPECT_EQ(load(s, "a@example.hu"), kNoSecret);
    // Looking for a secret must not create the file as a side effect.
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(CredentialStoreTest, FileAndTheFoldersItMadeAreTheUsersAlone) {
    FileCredentialStore s(loop, file, log);
    ASSERT_EQ(store(s, "a@example.hu", "secret"), true);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::mask, kOwnerOnlyFile);
    EXPECT_EQ(fs::status(file.parent_path()).permissions() & fs::perms::mask, kOwnerOnlyFolder);
    EXPECT_EQ(fs::status(root / "private").permissions() & fs::perms::mask, kOwnerOnlyFolder);
    // Rewrites keep the mode and leave no temporary file beside it.
    store(s, "b@example.hu", "secret-2");
    remove(s, "a@example.hu");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::mask, kOwnerOnlyFile);
    // Counts what lies beside the credentials after three writes. One entry is the file itself; a
    // temporary file left by a rewrite would make it two.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(file.parent_path())) ++entries;
    EXPECT_EQ(entries, 1);
}

TEST_F(CredentialStoreTest, LogSaysOnceWhereSecretsAreAndNeverWhatTheyAre) {
    const std::string secret = "tok-3f9a7c1e-d00d-4b1d-9e5f-0123456789ab";
    {
        FileCredentialStore s(loop, file, log);
        store(s, "a@example.hu", secret);
        load(s, "a@example.hu");
        remove(s, "a@example.hu");
        store(s, "a@example.hu", secret);
    }
    const auto lines = log.lines();
    // Four calls on one store, yet one line: the notice about the place is not repeated per call.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("keychain"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("private file"), std::string::npos) << lines[0];
    for (const auto& line : lines) EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

TEST_F(CredentialStoreTest, SecretLoadedInALaterRunIsMaskedInEveryoneElsesLogLines) {
    const std::string secret = "tok-77aa66bb-55cc-44dd-33ee-22ff11009988";
    {
        FileCredentialStore earlier(loop, file, log);
        store(earlier, "a@example.hu", secret);
    }
    // A fresh log that was never told the secret by a store() call, so the masking checked below
    // has to be set up by the load.
    hb::log::Log laterLog;
    laterLog.setSink([](const std::string&) {});
    laterLog.keep(10);
    FileCredentialStore later(loop, file, laterLog);
    ASSERT_EQ(load(later, "a@example.hu"), secretAnswer(secret));
    laterLog.trace("auth.signInWithToken", "careless caller passes " + secret);
    const auto lines = laterLog.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].find(secret), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("careless caller"), std::string::npos);
}

TEST_F(CredentialStoreTest, DamagedFileHoldsNothingAndTheNextStoreRepairsIt) {
    fs::create_directories(file.parent_path());
    // JSON cut off inside a string, as after an interrupted write. The temporary stream closes at
    // the end of the statement, so the bytes are on file before the store reads them.
    std::ofstream(file) << "{\"a@example.hu\": \"sec";
    FileCredentialStore s(loop, file, log);
    EXPECT_EQ(load(s, "a@example.hu"), kNoSecret);
    EXPECT_EQ(store(s, "b@example.hu", "secret-b"), true);
    // A new store proves that the repair reached the disk and not just the memory of the first
    // one.
    FileCredentialStore again(loop, file, log);
    EXPECT_EQ(load(again, "b@example.hu"), secretAnswer("secret-b"));
}

TEST_F(CredentialStoreTest, StoreThatCannotWriteAnswersFalse) {
    fs::create_directories(root);
    // A plain file named like the needed folder makes creating the path fail even for root, whom
    // missing permissions would not stop.
    std::ofstream(root / "private") << "a file where a folder should be";
    FileCredentialStore s(loop, file, log);
    EXPECT_EQ(store(s, "a@example.hu", "secret"), false);
    // The failed secret must not linger in memory either, or it would seem stored until the next
    // restart.
    EXPECT_EQ(load(s, "a@example.hu"), kNoSecret);
}

}  // namespace
