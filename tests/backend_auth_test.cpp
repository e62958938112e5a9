#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "platform/backend/embedded/embedded_backend.hpp"
#include "platform/loop/loop.hpp"
#include "tests/testkit/temp_folder.hpp"

namespace {

using hb::testkit::uniqueTempFolder;

using hb::backend::Auth;
using hb::backend::AuthResult;
using hb::backend::EmbeddedBackend;

constexpr const char* kEmail = "anna.kovacs@example.com";
constexpr const char* kPassword = "Correct-Horse-77";

constexpr const char* kNetworkMessage =
    "A network error (such as timeout, interrupted connection or unreachable host) has occurred.";

std::string fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Tests create many accounts: password hashes at their cheapest.
const hb::backend::EmbeddedOptions kCheapHashes{.cheapPasswordHashes = true};

class AuthTest : public ::testing::Test {
protected:
    AuthTest() : folder(uniqueTempFolder("hb-auth-test")), loop(clock) {
        backend = std::make_unique<EmbeddedBackend>(loop, folder, kCheapHashes);
        listener = auth().onStateChanged([this](bool signedIn) {
            events.push_back(signedIn ? "in" : "out");
        });
    }
    ~AuthTest() override {
        backend.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    Auth& auth() { return backend->auth(); }

    // Runs one request and checks that it answers exactly once, and only on the loop.
    AuthResult call(const std::function<void(Auth::Handler)>& request) {
        int answers = 0;
        AuthResult result;
        request([&](const AuthResult& r) {
            ++answers;
            result = r;
        });
        EXPECT_EQ(answers, 0) << "answered inside the request";
        loop.advance(clock, 1.0);
        EXPECT_EQ(answers, 1);
        return result;
    }

    AuthResult create(const std::string& email, const std::string& password) {
        return call([&](Auth::Handler h) { auth().createAccount(email, password, std::move(h)); });
    }
    AuthResult signIn(const std::string& email, const std::string& password) {
        return call([&](Auth::Handler h) { auth().signIn(email, password, std::move(h)); });
    }
    AuthResult issueToken() {
        return call([&](Auth::Handler h) { auth().issueToken(std::move(h)); });
    }
    AuthResult signInWithToken(const std::string& token) {
        return call([&](Auth::Handler h) { auth().signInWithToken(token, std::move(h)); });
    }
    void signOut() {
        auth().signOut();
        loop.runDue();
    }

    std::string storedBytes() const {
        return fileBytes(folder / "backend.sqlite") + fileBytes(folder / "backend.sqlite-wal");
    }

    std::filesystem::path folder;
    hb::loop::ManualClock clock;
    hb::loop::Loop loop;
    std::unique_ptr<EmbeddedBackend> backend;
    std::vector<std::string> events;
    std::uint64_t listener = 0;
};

TEST_F(AuthTest, RefusalsCarryTheServiceMessageAndErrorName) {
    ASSERT_TRUE(create(kEmail, kPassword).success);
    signOut();
    struct Case {
        const char* name;
        std::function<void(Auth&, Auth::Handler)> request;
        const char* errorName;
        const char* message;
    };
    const Case cases[] = {
        {"wrong password", [](Auth& a, Auth::Handler h) { a.signIn(kEmail, "not-the-one", std::move(h)); },
         "auth/wrong-password", "The password is invalid or the user does not have a password."},
        {"empty password", [](Auth& a, Auth::Handler h) { a.signIn(kEmail, "", std::move(h)); },
         "auth/wrong-password", "The password is invalid or the user does not have a password."},
        {"unknown account",
         [](Auth& a, Auth::Handler h) { a.signIn("nobody@example.com", kPassword, std::move(h)); },
         "auth/user-not-found",
         "There is no user record corresponding to this identifier. The user may have been deleted."},
        {"reset of unknown account",
         [](Auth& a, Auth::Handler h) { a.sendPasswordReset("nobody@example.com", std::move(h)); },
         "auth/user-not-found",
         "There is no user record corresponding to this identifier. The user may have been deleted."},
        {"malformed sign-in address",
         [](Auth& a, Auth::Handler h) { a.signIn("anna.example.com", kPassword, std::move(h)); },
         "auth/invalid-email", "The email address is badly formatted."},
        {"malformed new address",
         [](Auth& a, Auth::Handler h) { a.createAccount("anna@", kPassword, std::move(h)); },
         "auth/invalid-email", "The email address is badly formatted."},
        {"address with a space",
         [](Auth& a, Auth::Handler h) { a.createAccount("an na@example.com", kPassword, std::move(h)); },
         "auth/invalid-email", "The email address is badly formatted."},
        {"address that is not UTF-8",
         [](Auth& a, Auth::Handler h) { a.createAccount("new\xE1@example.com", kPassword, std::move(h)); },
         "auth/invalid-email", "The email address is badly formatted."},
        {"malformed reset address",
         [](Auth& a, Auth::Handler h) { a.sendPasswordReset("@example.com", std::move(h)); },
         "auth/invalid-email", "The email address is badly formatted."},
        {"short password",
         [](Auth& a, Auth::Handler h) { a.createAccount("new@example.com", "12345", std::move(h)); },
         "auth/weak-password", "Password should be at least 6 characters"},
        {"five accented letters are five characters",
         [](Auth& a, Auth::Handler h) { a.createAccount("new@example.com", "őőőőő", std::move(h)); },
         "auth/weak-password", "Password should be at least 6 characters"},
        {"address in use, typed differently",
         [](Auth& a, Auth::Handler h) {
             a.createAccount("  Anna.Kovacs@EXAMPLE.com ", "another-password", std::move(h));
         },
         "auth/email-already-in-use", "The email address is already in use by another account."},
        {"verification without a user",
         [](Auth& a, Auth::Handler h) { a.sendEmailVerification(std::move(h)); }, "auth/no-current-user",
         "No user is currently signed in."},
        {"display name without a user",
         [](Auth& a, Auth::Handler h) { a.setDisplayName("Anna", std::move(h)); }, "auth/no-current-user",
         "No user is currently signed in."},
        {"token without a user", [](Auth& a, Auth::Handler h) { a.issueToken(std::move(h)); },
         "auth/no-current-user", "No user is currently signed in."},
        {"unknown token",
         [](Auth& a, Auth::Handler h) { a.signInWithToken(std::string(64, 'a'), std::move(h)); },
         "auth/invalid-token", "The sign-in token is invalid or has been revoked."},
        {"empty token", [](Auth& a, Auth::Handler h) { a.signInWithToken("", std::move(h)); },
         "auth/invalid-token", "The sign-in token is invalid or has been revoked."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AuthResult r = call([&](Auth::Handler h) { c.request(auth(), std::move(h)); });
        EXPECT_FALSE(r.success);
        EXPECT_EQ(r.errorName, c.errorName);
        EXPECT_EQ(r.message, c.message);
        EXPECT_FALSE(r.errorDetails.empty());
        EXPECT_TRUE(r.token.empty());
        EXPECT_FALSE(auth().signedIn());
    }
    EXPECT_TRUE(backend->outbox().empty()) << "a refused request sends no mail";
    EXPECT_FALSE(backend->findAccount("new@example.com"));
    EXPECT_EQ(events, (std::vector<std::string>{"in", "out"}));
}

TEST_F(AuthTest, OfflineEveryRequestAnswersTheNetworkFailure) {
    ASSERT_TRUE(create(kEmail, kPassword).success);
    const std::string token = issueToken().token;
    backend->setOnline(false);
    const std::vector<std::function<void(Auth::Handler)>> requests = {
        [&](Auth::Handler h) { auth().signIn(kEmail, kPassword, std::move(h)); },
        [&](Auth::Handler h) { auth().signInWithToken(token, std::move(h)); },
        [&](Auth::Handler h) { auth().issueToken(std::move(h)); },
        [&](Auth::Handler h) { auth().createAccount("other@example.com", kPassword, std::move(h)); },
        [&](Auth::Handler h) { auth().sendEmailVerification(std::move(h)); },
        [&](Auth::Handler h) { auth().sendPasswordReset(kEmail, std::move(h)); },
        [&](Auth::Handler h) { auth().setDisplayName("Anna", std::move(h)); },
    };
    for (std::size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE(i);
        const AuthResult r = call(requests[i]);
        EXPECT_FALSE(r.success);
        EXPECT_EQ(r.errorName, "auth/network-request-failed");
        EXPECT_EQ(r.message, kNetworkMessage);
    }
    EXPECT_TRUE(backend->outbox().empty());
    EXPECT_FALSE(backend->findAccount("other@example.com"));
    EXPECT_EQ(backend->findAccount(kEmail)->displayName, "");

    backend->setOnline(true);
    backend->setClientAvailable(false);
    EXPECT_FALSE(auth().available());
    const AuthResult r = signIn(kEmail, kPassword);
    EXPECT_FALSE(r.success);
    EXPECT_EQ(r.errorName, "auth/app-not-available");
}

TEST_F(AuthTest, CreatingAnAccountSignsItInUnverified) {
    const AuthResult r = create("  Anna.Kovacs@Example.COM ", kPassword);
    EXPECT_TRUE(r.success);
    EXPECT_EQ(r.message, "OK");
    EXPECT_TRUE(r.errorName.empty());
    EXPECT_TRUE(auth().signedIn());
    const auto user = auth().currentUser();
    ASSERT_TRUE(user);
    EXPECT_EQ(user->email, kEmail);
    EXPECT_FALSE(user->emailVerified);
    EXPECT_TRUE(user->displayName.empty());
    EXPECT_TRUE(std::regex_match(user->uid, std::regex("[0-9a-f]{28}"))) << user->uid;
    EXPECT_EQ(events, (std::vector<std::string>{"in"}));

    ASSERT_TRUE(create("second@example.com", kPassword).success);
    EXPECT_NE(auth().currentUser()->uid, user->uid);
    EXPECT_EQ(events, (std::vector<std::string>{"in", "in"})) << "a change of user is a change of state";
}

TEST_F(AuthTest, SignInAndOutReportEachChangeOfState) {
    ASSERT_TRUE(create(kEmail, kPassword).success);
    const std::string uid = auth().currentUser()->uid;
    signOut();
    EXPECT_FALSE(auth().signedIn());
    EXPECT_FALSE(auth().currentUser());
    signOut();  // nothing changes, nothing is reported
    EXPECT_EQ(events, (std::vector<std::string>{"in", "out"}));

    const AuthResult r = signIn("ANNA.KOVACS@example.com", kPassword);
    EXPECT_TRUE(r.success);
    EXPECT_EQ(auth().currentUser()->uid, uid);
    EXPECT_EQ(events, (std::vector<std::string>{"in", "out", "in"}));

    ASSERT_TRUE(signIn(kEmail, kPassword).success);
    EXPECT_EQ(events.size(), 3u) << "signing the same user in again changes nothing";

    auth().offStateChanged(listener);
    signOut();
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(AuthTest, StateNoticeComesBeforeTheAnswerAndSeesTheNewUser) {
    std::vector<std::string> order;
    auth().onStateChanged([&](bool in) { order.push_back(in ? "notice in " + auth().currentUser()->email : "notice out"); });
    auth().createAccount(kEmail, kPassword, [&](const AuthResult& r) { order.push_back(r.success ? "answer" : "x"); });
    EXPECT_TRUE(order.empty());
    loop.runDue();
    EXPECT_EQ(order, (std::vector<std::string>{std::string("notice in ") + kEmail, "answer"}));
}

TEST_F(AuthTest, ARemovedListenerIsNotCalledByANoticeAlreadyPosted) {
    bool called = false;
    const auto id = auth().onStateChanged([&](bool) { called = true; });
    auth().createAccount(kEmail, kPassword, [](const AuthResult&) {});
    auth().offStateChanged(id);
    loop.runDue();
    EXPECT_FALSE(called);
    EXPECT_EQ(events, (std::vector<std::string>{"in"}));
}

TEST_F(AuthTest, TokenSignsTheAccountInAgainUntilRevoked) {
    ASSERT_TRUE(create(kEmail, kPassword).success);
    const std::string uid = auth().currentUser()->uid;
    const AuthResult issued = issueToken();
    ASSERT_TRUE(issued.success);
    EXPECT_TRUE(std::regex_match(issued.token, std::regex("[0-9a-f]{64}"))) << "token shape";
    const std::string second = issueToken().token;
    EXPECT_NE(second, issued.token);

    signOut();
    const AuthResult back = signInWithToken(issued.token);
    EXPECT_TRUE(back.success);
    EXPECT_EQ(auth().currentUser()->uid, uid);
    EXPECT_EQ(events, (std::vector<std::string>{"in", "out", "in"}));

    signOut();
    auth().revokeToken(issued.token);
    const AuthResult revoked = signInWithToken(issued.token);
    EXPECT_FALSE(revoked.success);
    EXPECT_EQ(revoked.errorName, "auth/invalid-token");
    EXPECT_FALSE(auth().signedIn());
    EXPECT_FALSE(signInWithToken(issued.token.substr(0, 63) + "0").success) << "a near miss is no token";

    EXPECT_TRUE(signInWithToken(second).success) << "revoking one token leaves the others";
    EXPECT_EQ(backend->revokeTokensOf("Anna.Kovacs@example.com"), 1);
    signOut();
    EXPECT_EQ(signInWithToken(second).errorName, "auth/invalid-token");
    EXPECT_EQ(backend->revokeTokensOf("nobody@example.com"), 0);
}

TEST_F(AuthTest, TokensOfAnAccountAreRevokedTogether) {
    ASSERT_TRUE(create(kEmail, kPassword).success);
    const std::string a = issueToken().token;
    const std::string b = issueToken().token;
    ASSERT_TRUE(create("other@example.com", kPassword).success);
    const std::string other = issueToken().token;
    EXPECT_EQ(backend->revokeTokensOf(kEmail), 2);
    signOut();
    EXPECT_FALSE(signInWithToken(a).success);
    EXPECT_FALSE(signInWithToken(b).success);
    EXPECT_TRUE(signInWithToken(other).success);
}

TEST_F(AuthTest, PasswordsTokensAndCodesNeverReachTheFileInTheClear) {
    ASSERT_TRUE(create(kEmail, kPassword).success);
    const std::string token = issueToken().token;
    ASSERT_TRUE(call([&](Auth::Handler h) { auth().sendEmailVerification(std::move(h)); }).success);
    const std::string link = backend->outbox().at(0).link;
    const std::string code = link.substr(link.find("code=") + 5);
    ASSERT_EQ(code.size(), 32u);

    const std::string bytes = storedBytes();
    ASSERT_NE(bytes.find(kEmail), std::string::npos) << "the search must see what the file holds";
    ASSERT_NE(bytes.find("$argon2id$"), std::string::npos);
    EXPECT_EQ(bytes.find(kPassword), std::string::npos);
    EXPECT_EQ(bytes.find(token), std::string::npos);
    EXPECT_EQ(bytes.find(code), std::string::npos);
}

TEST_F(AuthTest, PasswordHashUsesTheInteractiveCostUnlessTheHarnessAsksForTheMinimum) {
    ASSERT_TRUE(create("fast@example.com", kPassword).success);
    EXPECT_NE(storedBytes().find("$argon2id$v=19$m=8,t=1,"), std::string::npos);
    signOut();

    // The application passes no options; the variable an older build read changes nothing.
    setenv("HB_FAST_HASH", "1", 1);
    backend = std::make_unique<EmbeddedBackend>(loop, folder);
    const AuthResult slow = call([&](Auth::Handler h) { auth().createAccount("slow@example.com", kPassword, std::move(h)); });
    unsetenv("HB_FAST_HASH");
    ASSERT_TRUE(slow.success);
    EXPECT_NE(storedBytes().find("$argon2id$v=19$m=65536,t=2,"), std::string::npos);

    auth().signOut();
    loop.runDue();
    EXPECT_TRUE(call([&](Auth::Handler h) { auth().signIn("slow@example.com", kPassword, std::move(h)); }).success);
    EXPECT_FALSE(call([&](Auth::Handler h) { auth().signIn("slow@example.com", "Correct-Horse-78", std::move(h)); }).success);
    EXPECT_TRUE(call([&](Auth::Handler h) { auth().signIn("fast@example.com", kPassword, std::move(h)); }).success);
}

TEST_F(AuthTest, VerificationMailIsAPlainTextEmlWithACodeLink) {
    ASSERT_TRUE(create(kEmail, kPassword).success);
    const AuthResult sent = call([&](Auth::Handler h) { auth().sendEmailVerification(std::move(h)); });
    ASSERT_TRUE(sent.success);

    const auto mails = backend->outbox();
    ASSERT_EQ(mails.size(), 1u);
    const auto& mail = mails[0];
    EXPECT_EQ(mail.file.filename(), "000001.eml");
    EXPECT_EQ(mail.file.parent_path(), folder / "outbox");
    EXPECT_EQ(mail.to, kEmail);
    EXPECT_NE(mail.subject.find("Verify"), std::string::npos);
    EXPECT_TRUE(std::regex_match(mail.link, std::regex("hbauth://verify\\?code=[0-9a-f]{32}"))) << mail.link;
    EXPECT_NE(mail.body.find(mail.link), std::string::npos);

    const std::string raw = fileBytes(mail.file);
    const std::size_t blank = raw.find("\r\n\r\n");
    ASSERT_NE(blank, std::string::npos) << "headers end with an empty line";
    const std::string headers = raw.substr(0, blank + 2);
    for (const char* header : {"From: ", "To: anna.kovacs@example.com\r\n", "Subject: ", "Date: ",
                               "MIME-Version: 1.0\r\n", "Content-Type: text/plain; charset=UTF-8\r\n",
                               "Content-Transfer-Encoding: 8bit\r\n"}) {
        SCOPED_TRACE(header);
        EXPECT_NE(("\r\n" + headers).find(std::string("\r\n") + header), std::string::npos);
    }
    EXPECT_TRUE(std::regex_search(headers, std::regex("Date: (Mon|Tue|Wed|Thu|Fri|Sat|Sun), \\d{2} [A-Z][a-z]{2} "
                                                      "\\d{4} \\d{2}:\\d{2}:\\d{2} \\+0000\r\n")));
    EXPECT_EQ(std::regex_search(raw, std::regex("[^\r]\n")), false) << "every line ends in CRLF";
}

TEST_F(AuthTest, VerifiedAddressShowsOnTheCurrentUserAndAfterTheNextSignIn) {
    ASSERT_TRUE(create(kEmail, kPassword).success);
    EXPECT_FALSE(backend->findAccount(kEmail)->emailVerified);
    {
        // The console works on the same folder through its own back end.
        EmbeddedBackend console(loop, folder);
        EXPECT_TRUE(console.markEmailVerified("ANNA.KOVACS@EXAMPLE.COM"));
        EXPECT_FALSE(console.markEmailVerified("nobody@example.com"));
    }
    EXPECT_TRUE(auth().currentUser()->emailVerified);
    signOut();
    backend = std::make_unique<EmbeddedBackend>(loop, folder);
    ASSERT_TRUE(call([&](Auth::Handler h) { backend->auth().signIn(kEmail, kPassword, std::move(h)); }).success);
    EXPECT_TRUE(backend->auth().currentUser()->emailVerified);
}

TEST_F(AuthTest, PasswordResetMailsAKnownAddressOnly) {
    ASSERT_TRUE(create(kEmail, kPassword).success);
    signOut();
    const AuthResult unknown = call([&](Auth::Handler h) { auth().sendPasswordReset("nobody@example.com", std::move(h)); });
    EXPECT_EQ(unknown.errorName, "auth/user-not-found");
    EXPECT_TRUE(backend->outbox().empty());

    const AuthResult sent = call([&](Auth::Handler h) { auth().sendPasswordReset(" Anna.Kovacs@Example.com", std::move(h)); });
    EXPECT_TRUE(sent.success);
    ASSERT_TRUE(call([&](Auth::Handler h) { auth().sendPasswordReset(kEmail, std::move(h)); }).success);
    const auto mails = backend->outbox();
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_EQ(mails[0].file.filename(), "000001.eml");
    EXPECT_EQ(mails[1].file.filename(), "000002.eml");
    EXPECT_EQ(mails[0].to, kEmail);
    EXPECT_TRUE(std::regex_match(mails[0].link, std::regex("hbauth://reset\\?code=[0-9a-f]{32}"))) << mails[0].link;
    EXPECT_NE(mails[0].link, mails[1].link);
    EXPECT_FALSE(auth().signedIn()) << "asking for a reset signs nobody in";
}

TEST_F(AuthTest, OutboxKeepsSendingOrderAcrossBackEndsOnOneFolder) {
    ASSERT_TRUE(create(kEmail, kPassword).success);
    EmbeddedBackend other(loop, folder);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(call([&](Auth::Handler h) { auth().sendPasswordReset(kEmail, std::move(h)); }).success);
        ASSERT_TRUE(call([&](Auth::Handler h) { other.auth().sendPasswordReset(kEmail, std::move(h)); }).success);
    }
    const auto mails = backend->outbox();
    ASSERT_EQ(mails.size(), 6u);
    for (std::size_t i = 0; i < mails.size(); ++i) {
        char expected[32];
        std::snprintf(expected, sizeof expected, "%06zu.eml", i + 1);
        EXPECT_EQ(mails[i].file.filename(), expected);
    }
}

TEST_F(AuthTest, DisplayNameIsStoredOnTheAccount) {
    ASSERT_TRUE(create(kEmail, kPassword).success);
    const AuthResult r = call([&](Auth::Handler h) { auth().setDisplayName("Kovács Anna", std::move(h)); });
    EXPECT_TRUE(r.success);
    EXPECT_EQ(auth().currentUser()->displayName, "Kovács Anna");
    EXPECT_EQ(backend->findAccount(kEmail)->displayName, "Kovács Anna");
}

TEST_F(AuthTest, ADisplayNameThatIsNotUtf8IsRefusedAndTheStoredOneStays) {
    ASSERT_TRUE(create(kEmail, kPassword).success);
    ASSERT_TRUE(call([&](Auth::Handler h) { auth().setDisplayName("Kovács Anna", std::move(h)); }).success);
    const AuthResult r = call([&](Auth::Handler h) { auth().setDisplayName("Kov\xE1" "cs", std::move(h)); });
    EXPECT_FALSE(r.success);
    EXPECT_EQ(r.errorName, "auth/invalid-display-name");
    EXPECT_EQ(backend->findAccount(kEmail)->displayName, "Kovács Anna");
}

TEST_F(AuthTest, HeldAuthAnswersWaitWhileTheStateNoticeDoesNot) {
    ASSERT_TRUE(create(kEmail, kPassword).success);
    signOut();
    backend->holdAnswers(true);
    bool answered = false;
    auth().signIn(kEmail, kPassword, [&](const AuthResult& r) { answered = r.success; });
    ASSERT_EQ(backend->held().size(), 1u);
    EXPECT_EQ(backend->held()[0].what, "auth signIn");
    loop.advance(clock, 5.0);
    EXPECT_FALSE(answered);
    EXPECT_TRUE(auth().signedIn());
    EXPECT_EQ(events, (std::vector<std::string>{"in", "out", "in"}));
    backend->release(0);
    loop.runDue();
    EXPECT_TRUE(answered);
}

}  // namespace
