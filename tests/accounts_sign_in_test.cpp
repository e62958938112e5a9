/*
 * Drives the login side of the panel against an embedded service: which entries count as not
 * filled, what an answer to a sign-in changes on the screen, how a stored token signs in after a
 * restart, and what a password reset sends. A typical test makes an account, starts the
 * application, opens the login side, holds the service's answers, then types and taps. It counts
 * the requests still held and releases them to see their effect. The order matters: accounts are
 * made and signed out before the start, and holding begins before the tap whose request is
 * counted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/accounts/login_texts.hpp"
#include "platform/backend/embedded/auth_messages.hpp"
#include "tests/testkit/harness.hpp"

using hb::testkit::Harness;
namespace texts = hb::app::accounts::texts;
namespace messages = hb::backend::embedded::messages;

namespace {

constexpr const char* kPanel = "LOGIN_SIGNUP_MC";
const std::string kLog = "LOGIN_SIGNUP_MC.BELEP_LOG.";
const std::string kMail = kLog + "LOGIN_TEXT_INPUT_MAIL.mailTX";
const std::string kPassword = kLog + "LOGIN_TEXT_INPUT_PASWD.passwdTX";
const std::string kPrompt = kLog + "promptTX";
const std::string kLoginButton = kLog + "BT_REGISTER.L_BT";
const std::string kForgot = kLog + "ELFELEJTETT_MC.FORGOT_BT";

constexpr const char* kEmail = "anna@stud.test";
// The refusal cases use "Lovak-2020", which differs from this in the last character alone, so a
// near miss must be refused too.
constexpr const char* kSecret = "Lovak-2021";

const std::map<std::string, std::string> kLanguageButton = {
    {"hu", "LANG_HUN_MC.LANG_BT"}, {"en", "LANG_ENG_MC.LANG_BT"}, {"de", "LANG_GER_MC.LANG_BT"}};

// The result is dereferenced without a check, so the language must be one the text has; the tests
// pass "hu", "en" and "de".
std::string in(const hb::app::Tr& t, const std::string& lang) { return *hb::app::inLanguage(t, lang); }

// Gives access to the node itself, so that a test can plant a text and later see whether it was
// left alone. The cast to a reference throws std::bad_cast if the path leads to a node that is not
// a text.
hb::ui::TextNode& textNode(Harness& h, const std::string& path) {
    return dynamic_cast<hb::ui::TextNode&>(h.node(path).raw());
}

// An account of the service, made before the start and not signed in.
void makeAccount(Harness& h, const std::string& email, const std::string& password) {
    bool made = false;
    h.backend().auth().createAccount(email, password, [&](const hb::backend::AuthResult& r) { made = r.success; });
    h.settle();
    // A fatal assertion in a helper returns from the helper only; the calling test goes on and
    // fails at its own checks.
    ASSERT_TRUE(made);
    // Creating an account leaves its user signed in. Without this, a tap on the login button would
    // enter at once and send no request.
    h.backend().auth().signOut();
    h.settle();
}

// The login side in view after a start without a stored login.
void openLoginSide(Harness& h) {
    h.start();
    // The registration side appears first and holds the button that leads to the login side, so
    // the show must have brought the panel in before that tap.
    h.advance(3.1);
    ASSERT_TRUE(h.node(kPanel).inView()) << "the first-start show did not run";
    h.tap("LOGIN_SIGNUP_MC.BELEP_REG.BT_LOGIN_REGISTER.L_BT");
    h.advance(1.0);
}

// An unknown language code makes at() throw instead of tapping some other button. Callers fill the
// fields afterwards, because the change puts them back to their placeholders.
void chooseLanguage(Harness& h, const std::string& lang) { h.tap(kLog + kLanguageButton.at(lang)); }

// Puts exactly this text into a field as the user would: a tap empties it.
void fill(Harness& h, const std::string& field, const std::string& text) {
    h.tap(field);
    // For an empty text the tap alone is enough, and the field is left truly empty, without its
    // placeholder.
    if (!text.empty()) h.key(text);
}

// Anna's address and this password typed, then the login button.
void loginWith(Harness& h, const std::string& password) {
    fill(h, kMail, kEmail);
    fill(h, kPassword, password);
    h.tap(kLoginButton);
}

// Compares the whole description and not just its start: "auth signIn" is also the beginning of
// "auth signInWithToken", and the tests of the automatic road must tell the two apart.
std::size_t heldOf(Harness& h, const std::string& what) {
    const auto held = h.backend().held();
    return static_cast<std::size_t>(
        std::count_if(held.begin(), held.end(), [&](const auto& a) { return a.what == what; }));
}

void expectNoSecretInLog(Harness& h, const std::string& secret) {
    for (const auto& line : h.logLines()) EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

// True only when the banner stands exactly at its place. While it is still moving, or parked at
// -2000, this is false.
bool bannerInView(Harness& h) { return h.node("ERROR_MC").y() == 0; }

}  // namespace

// --- The check of the login button.

TEST(SignInCheck, EveryPlaceholderAndErrorTextOfEveryLanguageCountsAsNotFilled) {
    struct Case {
        std::string mail, password;
        bool mailFails;  // else the password fails
    };
    std::vector<Case> cases;
    // The first list puts an unfilled text into the mail field beside a good password; the second
    // does the reverse. With the last case that makes 5 + 7 + 1 = 13 cases, each run in three
    // languages.
    for (const std::string t : {"", "Email", "Nem adtál meg email címet!", "Enter Your email address!",
                                "Sie haben keine E-Mail-Adresse eingegeben!"})
        cases.push_back({t, kSecret, true});
    for (const std::string t : {"", "Jelszó", "Password", "Passwort", "Nem adtál meg jelszót!", "Enter Your password!",
                                "Sie haben kein Passwort eingegeben!"})
        cases.push_back({kEmail, t, false});
    // Both empty: only the e-mail field is examined.
    cases.push_back({"", "", true});

    // One application serves all the rounds. That works because no tap here sends a request, so
    // nothing stays outstanding to block the next tap.
    Harness h;
    openLoginSide(h);
    h.backend().holdAnswers(true);
    for (const std::string lang : {"hu", "en", "de"}) {
        chooseLanguage(h, lang);
        for (const Case& c : cases) {
            SCOPED_TRACE(lang + " mail='" + c.mail + "' password='" + c.password + "'");
            fill(h, kMail, c.mail);
            fill(h, kPassword, c.password);
            // A text planted by the test: if the check wrote to the prompt, or cleared it, the
            // comparison after the tap would show it.
            textNode(h, kPrompt).setText("an earlier message");
            h.tap(kLoginButton);
            if (c.mailFails) {
                EXPECT_EQ(h.node(kMail).text(), in(texts::logNoMail, lang));
                // In the case where both fields are empty the password must still be "" here; an
                // error text would mean that the check went on past the mail field.
                EXPECT_EQ(h.node(kPassword).text(), c.password) << "the later field is not examined";
            } else {
                EXPECT_EQ(h.node(kMail).text(), c.mail);
                EXPECT_EQ(h.node(kPassword).text(), in(texts::noPassword, lang));
            }
            EXPECT_EQ(h.node(kPrompt).text(), "an earlier message");
            // The error text left in the field fails the next tap too, whatever the language.
            h.tap(kLoginButton);
            EXPECT_EQ(h.node(c.mailFails ? kMail : kPassword).text(),
                      in(c.mailFails ? texts::logNoMail : texts::noPassword, lang));
        }
    }
    // Checked once at the end. Answers were held from the start, so a request sent by any of the
    // 39 rounds would still be in the list.
    EXPECT_EQ(heldOf(h, "auth signIn"), 0u) << "nothing is sent while a field is not filled";
}

TEST(SignInCheck, TextsThatOnlyResembleAPlaceholderCountAsFilledAndGoOutUnchanged) {
    struct Case {
        std::string mail, password;
    };
    const std::vector<Case> cases = {
        {"   ", "   "},                          // blanks only
        {"email", "password"},                   // other letter case
        {" Email", "Jelszó "},                   // a blank more
        {"Enter Your email address", "jelszó"},  // an error text without its mark
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mail='" + c.mail + "' password='" + c.password + "'");
        // Each case needs its own application: its request is held and stays outstanding, and a
        // further tap would then send nothing.
        Harness h;
        openLoginSide(h);
        h.backend().holdAnswers(true);
        fill(h, kMail, c.mail);
        fill(h, kPassword, c.password);
        h.tap(kLoginButton);
        EXPECT_EQ(heldOf(h, "auth signIn"), 1u);
        // The entry is taken without trimming or a change of letter case, so three blanks arrive
        // as three blanks.
        EXPECT_EQ(h.app().accounts().user_email(), c.mail);
        EXPECT_EQ(h.node(kMail).text(), c.mail);
    }
}

// The service checks the password as sent: only an unchanged one signs in.
TEST(SignInCheck, APasswordThatResemblesAPlaceholderGoesOutUnchanged) {
    // The service refuses a password of five characters, so those used here have at least six;
    // "jelszó" has exactly six.
    for (const std::string password : {"password", "Jelszó ", "jelszó", " Passwort"}) {
        SCOPED_TRACE("'" + password + "'");
        Harness h;
        makeAccount(h, kEmail, password);
        openLoginSide(h);
        loginWith(h, password);
        h.advance(0.1);
        EXPECT_TRUE(h.app().shell().user_isSignedIn());
    }
}

TEST(SignInCheck, ThePasswordFieldMasksTheEntryButShowsPlaceholderAndErrorText) {
    Harness h;
    openLoginSide(h);
    EXPECT_EQ(h.node(kPassword).displayText(), "Jelszó");
    fill(h, kMail, kEmail);
    // The tap empties the field, so the login button finds it unfilled and writes the error text,
    // which must be readable and not masked.
    h.tap(kPassword);
    h.tap(kLoginButton);
    EXPECT_EQ(h.node(kPassword).displayText(), "Nem adtál meg jelszót!");
    fill(h, kPassword, "titok1");
    EXPECT_EQ(h.node(kPassword).text(), "titok1");
    // One bullet for each of the six characters of "titok1". The text itself stays unmasked in the
    // node, since that is what gets sent.
    EXPECT_EQ(h.node(kPassword).displayText(), "\u2022\u2022\u2022\u2022\u2022\u2022");
    EXPECT_EQ(h.node(kMail).displayText(), kEmail);
}

// --- Sign-in.

TEST(SignIn, SuccessParksThePanelAndReportsIt) {
    Harness h;
    makeAccount(h, kEmail, kSecret);
    openLoginSide(h);
    fill(h, kMail, kEmail);
    fill(h, kPassword, kSecret);
    h.tap(kLoginButton);
    // A short step on purpose: the answer has been handled, but the panel is still moving, so the
    // texts and the start of the movement can both be checked.
    h.advance(0.1);
    const auto& accounts = h.app().accounts();
    EXPECT_EQ(accounts.user_id(), h.backend().findAccount(kEmail)->uid);
    EXPECT_EQ(accounts.user_email(), kEmail);
    EXPECT_TRUE(h.app().shell().user_isSignedIn());
    EXPECT_EQ(h.node(kPrompt).text(), "Bejelentkezés Sikeres");
    EXPECT_EQ(h.node("ERROR_MC.TX1").text(), "Csatlakozás sikeres!");
    EXPECT_LT(h.node(kPanel).y(), 3840) << "the panel is on its way out";
    // Together with the 0.1 s before, 0.55 s have passed, by which time the panel must have
    // reached its parked place.
    h.advance(0.45);
    EXPECT_DOUBLE_EQ(h.node(kPanel).x(), 360);
    EXPECT_DOUBLE_EQ(h.node(kPanel).y(), 3840);
    EXPECT_FALSE(h.node(kPanel).inView());
    expectNoSecretInLog(h, kSecret);
}

TEST(SignIn, ARefusalShowsTheServicesMessageAndTheBannerAndKeepsTheAddress) {
    struct Case {
        const char* name;
        std::string mail, password;
        // Whether the connection is up when the button is tapped. The account is made beforehand
        // in each case, while the service can still be reached.
        bool online;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"wrong password", kEmail, "Lovak-2020", true, messages::kWrongPassword},
        {"unknown account", "bela@stud.test", kSecret, true, messages::kUserNotFound},
        {"offline", kEmail, kSecret, false, messages::kNetworkFailure},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        makeAccount(h, kEmail, kSecret);
        openLoginSide(h);
        chooseLanguage(h, "de");  // the message stays the service's, untranslated
        fill(h, kMail, c.mail);
        fill(h, kPassword, c.password);
        // Set just before the tap, so that only the sign-in request meets the lost connection.
        h.backend().setOnline(c.online);
        h.tap(kLoginButton);
        h.advance(0.6);
        EXPECT_EQ(h.node(kPrompt).text(), c.message);
        EXPECT_TRUE(bannerInView(h));
        // The banner carries this text for all three refusals, a wrong password included; the
        // actual reason is in the prompt.
        EXPECT_EQ(h.node("ERROR_MC.TX1").text(), "Kein Internet!");
        EXPECT_EQ(h.node(kMail).text(), c.mail);
        // The field goes back to the placeholder of the chosen language, which the check counts as
        // not filled, so a second tap without typing sends nothing.
        EXPECT_EQ(h.node(kPassword).text(), "Passwort") << "the password is typed again";
        EXPECT_DOUBLE_EQ(h.node(kPanel).y(), 640) << "the panel stays";
        EXPECT_FALSE(h.app().shell().user_isSignedIn());
        expectNoSecretInLog(h, c.password);

        // A later validation error leaves the message; the corrected fields sign in,
        // and the success line withdraws the banner after 1 s.
        h.tap(kPassword);
        h.tap(kLoginButton);
        EXPECT_EQ(h.node(kPrompt).text(), c.message);
        h.backend().setOnline(true);
        // The address is typed again because the case with the unknown account left another one in
        // the field.
        fill(h, kMail, kEmail);
        fill(h, kPassword, kSecret);
        h.tap(kLoginButton);
        h.advance(0.1);
        EXPECT_EQ(h.node(kPrompt).text(), "Anmeldung erfolgreich");
        EXPECT_EQ(h.node("ERROR_MC.TX1").text(), "Verbindung erfolgreich!");
        // The banner is still in place 0.1 s after the success and now shows the success text. By
        // 1.6 s it must be back at -2000.
        EXPECT_TRUE(bannerInView(h));
        h.advance(1.5);
        EXPECT_DOUBLE_EQ(h.node("ERROR_MC").y(), -2000);
    }
}

// The typed password serves its one request: neither the application nor the
// login field keeps it, whatever the answer, and while it is outstanding.
TEST(SignIn, ThePasswordIsKeptNeitherInTheApplicationNorInTheField) {
    struct Case {
        const char* road;
        std::string password;
        bool online;
        bool signedIn;
    };
    const std::vector<Case> cases = {
        {"success", kSecret, true, true},
        {"wrong password", "Lovak-2020", true, false},
        {"offline", kSecret, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road);
        Harness h;
        makeAccount(h, kEmail, kSecret);
        openLoginSide(h);
        h.backend().setOnline(c.online);
        // Held so that the moment between the request and its answer can be examined, which is the
        // first round of the loop below.
        h.backend().holdAnswers(true);
        loginWith(h, c.password);
        ASSERT_EQ(heldOf(h, "auth signIn"), 1u);
        // The same checks run twice. The release at the end of the first round delivers the
        // answer, so the second round sees the state after it.
        for (const char* when : {"with the answer outstanding", "after the answer"}) {
            SCOPED_TRACE(when);
            EXPECT_EQ(h.app().accounts().user_password(), "");
            EXPECT_EQ(h.node(kPassword).text(), "Jelszó") << "back to its placeholder";
            EXPECT_EQ(h.node(kMail).text(), kEmail);
            h.backend().releaseAll();
            h.advance(1.0);
        }
        // Confirms that the case really took the road it names; otherwise the checks above might
        // have passed without the intended answer.
        EXPECT_EQ(h.app().shell().user_isSignedIn(), c.signedIn);
    }
}

TEST(SignIn, ATapWhileARequestIsOutstandingSendsNothing) {
    Harness h;
    makeAccount(h, kEmail, kSecret);
    openLoginSide(h);
    h.backend().holdAnswers(true);
    fill(h, kMail, kEmail);
    fill(h, kPassword, "Lovak-2020");
    h.tap(kLoginButton);
    h.tap(kLoginButton);
    h.tap(kLoginButton);
    // Three taps but one request, since the first is still unanswered.
    EXPECT_EQ(heldOf(h, "auth signIn"), 1u);
    h.backend().releaseAll();
    h.settle();
    // The refusal also ends the outstanding state; if it did not, the correct password typed below
    // could not be sent.
    EXPECT_EQ(h.node(kPrompt).text(), messages::kWrongPassword);

    // Once the answer is in, the next tap is a new request.
    fill(h, kPassword, kSecret);
    h.tap(kLoginButton);
    h.tap(kLoginButton);
    // The count is 1 again and not 2, because the first request left the list when its answer was
    // released.
    EXPECT_EQ(heldOf(h, "auth signIn"), 1u);
    h.backend().releaseAll();
    h.settle();
    EXPECT_TRUE(h.app().shell().user_isSignedIn());
    EXPECT_EQ(h.node(kPrompt).text(), "Bejelentkezés Sikeres");
}

TEST(SignIn, ALateSuccessIsReportedInTheLanguageChosenMeanwhile) {
    Harness h;
    makeAccount(h, kEmail, kSecret);
    openLoginSide(h);
    h.backend().holdAnswers(true);
    fill(h, kMail, kEmail);
    fill(h, kPassword, kSecret);
    h.tap(kLoginButton);
    chooseLanguage(h, "en");  // empties the fields and the prompt; the request goes on
    // Makes sure that the language change has emptied the field, so the address checked at the end
    // can only come from the request.
    ASSERT_EQ(h.node(kMail).text(), "Email");
    h.backend().releaseAll();
    h.advance(0.1);
    // The language is looked up when the answer is handled and not when the request is sent, so
    // the text is English although the tap was made in Hungarian.
    EXPECT_EQ(h.node(kPrompt).text(), "Login Success");
    EXPECT_EQ(h.node("ERROR_MC.TX1").text(), "Connection successful!");
    EXPECT_EQ(h.app().accounts().user_email(), kEmail) << "the address of the request, not of the field";
    EXPECT_TRUE(h.app().shell().user_isSignedIn());
}

TEST(SignIn, WithoutTheServiceTheFilledFormSendsNothingAndShowsNothing) {
    Harness h;
    makeAccount(h, kEmail, kSecret);
    openLoginSide(h);
    // Switched off after the account has been made, so that the tap on a complete form is what
    // meets the missing service.
    h.backend().setClientAvailable(false);
    fill(h, kMail, kEmail);
    fill(h, kPassword, kSecret);
    h.tap(kLoginButton);
    h.advance(1.0);
    EXPECT_EQ(h.node(kPrompt).text(), "");
    // -2000 is the banner's parked place: a missing service is not reported as a refusal.
    EXPECT_DOUBLE_EQ(h.node("ERROR_MC").y(), -2000);
    EXPECT_DOUBLE_EQ(h.node(kPanel).y(), 640);
    EXPECT_FALSE(h.app().shell().user_isSignedIn());
}

TEST(SignIn, AFailureWithoutAnErrorChangesNothing) {
    Harness h;
    openLoginSide(h);
    textNode(h, kPrompt).setText("as it was");
    // Only success and message are set; the error is left at its default. The message is there to
    // show that it does not reach the prompt on this road.
    hb::backend::AuthResult result;
    result.success = false;
    result.message = "cancelled";
    // The handler is called directly, which gives it this particular result without the button,
    // the check or the service taking part.
    h.app().accounts().signInWithEmailAndPassword_completeHandler(result);
    h.advance(1.0);
    EXPECT_EQ(h.node(kPrompt).text(), "as it was");
    EXPECT_DOUBLE_EQ(h.node("ERROR_MC").y(), -2000);
    EXPECT_DOUBLE_EQ(h.node(kPanel).y(), 640);
}

TEST(SignIn, AUserSignedInAlreadyEntersWithoutARequest) {
    Harness h;
    makeAccount(h, kEmail, kSecret);
    openLoginSide(h);
    // Within this test the name hides the helper function in(), so that helper cannot be called
    // here.
    bool in = false;
    // Signs in at the service directly, without the panel, so the application is still on the
    // login side while the service already has a user.
    h.backend().auth().signIn(kEmail, kSecret, [&](const auto& r) { in = r.success; });
    h.settle();
    ASSERT_TRUE(in);
    h.backend().holdAnswers(true);
    // Both fields are filled, so an unfilled field cannot be the reason why no request goes out.
    // The address has no account, so a request sent with it could not have signed in.
    fill(h, kMail, "someone@else.test");
    fill(h, kPassword, "whatever");
    h.tap(kLoginButton);
    EXPECT_EQ(heldOf(h, "auth signIn"), 0u);
    EXPECT_TRUE(h.app().shell().user_isSignedIn());
    EXPECT_EQ(h.node(kPrompt).text(), "") << "no text on this road";
    EXPECT_EQ(h.node("ERROR_MC.TX1").text(), "Csatlakozás sikeres!");
    h.backend().releaseAll();
    h.advance(0.6);
    EXPECT_DOUBLE_EQ(h.node(kPanel).y(), 3840);
}

// --- The automatic road: the stored token signs in in place of a password.

TEST(SignInAutomatic, TheStoredTokenSignsInAndThePasswordIsNotUsed) {
    Harness h;
    makeAccount(h, kEmail, kSecret);
    openLoginSide(h);
    loginWith(h, kSecret);
    // Leaves time for the steps after the sign-in, among them storing the token that the restart
    // depends on.
    h.advance(2.0);
    ASSERT_TRUE(h.app().shell().user_isSignedIn());

    h.restart();
    // Holding starts before the clock moves on, so that the automatic request is caught and can be
    // counted.
    h.backend().holdAnswers(true);
    h.advance(1.0);
    h.settle();
    EXPECT_EQ(heldOf(h, "auth signInWithToken"), 1u);
    // Had the stored login been replayed with a password, this count would be 1.
    EXPECT_EQ(heldOf(h, "auth signIn"), 0u);
    EXPECT_EQ(h.app().accounts().user_password(), "");
    h.backend().releaseAll();
    h.advance(0.6);
    EXPECT_TRUE(h.app().shell().user_isSignedIn());
    EXPECT_EQ(h.app().accounts().user_id(), h.backend().findAccount(kEmail)->uid);
    EXPECT_FALSE(h.node(kPanel).inView()) << "the panel never shows on this road";
    expectNoSecretInLog(h, kSecret);
}

TEST(SignInAutomatic, ARefusedTokenOffersTheLoginSideAndTheNextTapUsesTheTypedPassword) {
    Harness h;
    makeAccount(h, kEmail, kSecret);
    openLoginSide(h);
    chooseLanguage(h, "en");
    loginWith(h, kSecret);
    h.advance(2.0);
    ASSERT_TRUE(h.app().shell().user_isSignedIn());
    // At least one token must have been withdrawn; with 0 the restart would have no token to
    // refuse and the test would show nothing.
    ASSERT_GE(h.backend().revokeTokensOf(kEmail), 1);

    h.restart();
    h.advance(2.5);
    EXPECT_EQ(h.node(kPrompt).text(), messages::kInvalidToken);
    EXPECT_TRUE(bannerInView(h));
    // The text is English after the restart, so the language chosen before it was kept.
    EXPECT_EQ(h.node("ERROR_MC.TX1").text(), "No internet!");
    EXPECT_TRUE(h.node(kLog).shown());
    EXPECT_TRUE(h.node(kPanel).inView());
    EXPECT_FALSE(h.app().shell().user_isSignedIn());

    h.backend().holdAnswers(true);
    // Only the password is typed. The request counted below goes out all the same, so the address
    // field must already hold an entry.
    fill(h, kPassword, kSecret);
    h.tap(kLoginButton);
    EXPECT_EQ(heldOf(h, "auth signIn"), 1u);
    // The refused token is not tried again: the tap goes by the typed password alone.
    EXPECT_EQ(heldOf(h, "auth signInWithToken"), 0u);
    h.backend().releaseAll();
    h.advance(0.1);
    EXPECT_TRUE(h.app().shell().user_isSignedIn());
    EXPECT_EQ(h.node(kPrompt).text(), "Login Success");
}

// --- Password reset.

TEST(PasswordReset, TheNoticeShowsAtOnceAndTheMailGoesToAKnownAccount) {
    Harness h;
    makeAccount(h, kEmail, kSecret);
    openLoginSide(h);
    chooseLanguage(h, "de");
    fill(h, kMail, kEmail);
    // With the answer held back, the notice in the prompt can only come from the tap itself.
    h.backend().holdAnswers(true);
    h.tap(kForgot);
    EXPECT_EQ(h.node(kPrompt).text(), "Die E-Mail wurde gesendet!") << "before any answer";
    EXPECT_EQ(heldOf(h, "auth sendPasswordReset"), 1u);
    h.backend().releaseAll();
    h.settle();
    const auto outbox = h.outbox();
    // The test stops here if the outbox is empty, because the lines below read its first element.
    ASSERT_EQ(outbox.size(), 1u);
    EXPECT_EQ(outbox[0].to, kEmail);
    EXPECT_NE(outbox[0].link.find("reset"), std::string::npos);
    EXPECT_EQ(h.node(kPrompt).text(), "Die E-Mail wurde gesendet!") << "the answer shows nothing";
}

TEST(PasswordReset, TheFieldIsSentAsItStandsAndTheNoticeShowsWhateverHappens) {
    struct Case {
        const char* name;
        std::string field;  // "<placeholder>": the field untouched
        bool clientAvailable;
        // How many requests are expected: 1 even for an empty field, since this button does not
        // check the entry, and 0 when the service is not available.
        std::size_t requests;
    };
    const std::vector<Case> cases = {
        {"empty field", "", true, 1},
        {"placeholder", "<placeholder>", true, 1},
        {"unknown address", "bela@stud.test", true, 1},
        {"service not available", kEmail, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        openLoginSide(h);
        if (c.field != "<placeholder>") fill(h, kMail, c.field);
        // Read before the tap, so it holds what the button finds: "" for the empty field, the
        // placeholder text for the untouched one.
        const std::string sent = h.node(kMail).text();
        h.backend().setClientAvailable(c.clientAvailable);
        h.backend().holdAnswers(true);
        h.tap(kForgot);
        EXPECT_EQ(h.node(kPrompt).text(), "Az E-mailt elküldtük!");
        EXPECT_EQ(h.app().accounts().user_email(), sent);
        EXPECT_EQ(heldOf(h, "auth sendPasswordReset"), c.requests);
        h.backend().releaseAll();
        h.advance(1.0);
        EXPECT_EQ(h.node(kPrompt).text(), "Az E-mailt elküldtük!");
        EXPECT_DOUBLE_EQ(h.node("ERROR_MC").y(), -2000) << "a refused reset shows no banner";
        // No case makes an account first, not even the one that types Anna's address, so there is
        // nobody a mail could go to.
        EXPECT_TRUE(h.outbox().empty());
    }
}
