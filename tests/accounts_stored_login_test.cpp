// The stored login: the first start without one, the automatic sign-in in the
// stored language, what the device keeps (a token, never the password), and
// the login side offered when the stored login cannot sign in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/backend/embedded/auth_messages.hpp"
#include "tests/testkit/harness.hpp"
#include "tests/testkit/verbs.hpp"

using hb::testkit::Harness;
namespace fs = std::filesystem;
namespace messages = hb::backend::embedded::messages;

namespace {

const std::string kReg = "LOGIN_SIGNUP_MC.BELEP_REG.";
const std::string kLog = "LOGIN_SIGNUP_MC.BELEP_LOG.";
constexpr double kShownY = 640;        // the panel's centre in view (H / 2)
constexpr double kParkedY = 3 * 1280;  // the panel parked (3H)

const char* languageButton(const std::string& lang) {
    return lang == "en" ? "LANG_ENG_MC" : lang == "de" ? "LANG_GER_MC" : "LANG_HUN_MC";
}

// A first start, a registration in `lang`, and time for every answer.
std::string registerAccount(Harness& h, const std::string& email, const std::string& password,
                            const std::string& lang = "hu") {
    h.start();
    h.advance(3.5);
    h.tap(kReg + languageButton(lang) + ".LANG_BT");
    h.type(kReg + "LOGIN_TEXT_INPUT_USER.nameTX", "Anna");
    h.type(kReg + "LOGIN_TEXT_INPUT_MAIL.mailTX", email);
    h.type(kReg + "LOGIN_TEXT_INPUT_PHONE.phoneTX", "+36 1 234 5678");
    h.type(kReg + "LOGIN_TEXT_INPUT_PASWD.passwdTX", password);
    h.tap(kReg + "BT_REGISTER.L_BT");
    h.advance(3);
    return h.app().accounts().user_id();
}

// An account made at the service directly, as another device would have made it.
void createAccount(Harness& h, const std::string& email, const std::string& password) {
    bool created = false;
    h.backend().auth().createAccount(email, password, [&](const auto& r) { created = r.success; });
    h.settle();
    ASSERT_TRUE(created);
}

// A manual login from the login side, after a first start switched to it.
void loginThroughPanel(Harness& h, const std::string& email, const std::string& password, const std::string& lang) {
    h.tap(kReg + "BT_LOGIN_REGISTER.L_BT");
    h.advance(1);
    h.tap(kLog + languageButton(lang) + ".LANG_BT");
    h.type(kLog + "LOGIN_TEXT_INPUT_MAIL.mailTX", email);
    h.type(kLog + "LOGIN_TEXT_INPUT_PASWD.passwdTX", password);
    h.tap(kLog + "BT_REGISTER.L_BT");
    h.advance(3);
}

// Every file the device keeps, as bytes.
std::string deviceBytes(const Harness& h) {
    std::string all;
    for (const auto& entry : fs::recursive_directory_iterator(h.dataFolder() / "device")) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        all += bytes.str();
    }
    return all;
}

// The credential store's entries.
nlohmann::json storedCredentials(const Harness& h) {
    std::ifstream in(h.dataFolder() / "device" / "credentials");
    if (!in) return nlohmann::json::object();
    return nlohmann::json::parse(in);
}

void seedStoredLogin(Harness& h, const std::string& email, const std::string& lang) {
    auto& prefs = h.preferences();
    prefs.open();
    prefs.set("Email", email);
    prefs.set("Languages", lang);
    ASSERT_TRUE(prefs.flush());
}

int linesStartingWith(const Harness& h, const std::string& prefix) {
    int n = 0;
    for (const auto& l : h.logLines()) n += l.rfind(prefix, 0) == 0;
    return n;
}

}  // namespace

TEST(StoredLogin, AFirstStartShowsTheRegistrationSideInHungarian) {
    Harness h;
    h.start();
    h.advance(1.5);
    EXPECT_EQ(linesStartingWith(h, "LOGIN_SO_loadObject"), 1);
    EXPECT_EQ(h.node(kLog + "promptTX").text(), "") << "emptied by the restore";
    h.advance(0.49);
    EXPECT_DOUBLE_EQ(h.node("LOGIN_SIGNUP_MC").y(), kParkedY) << "still parked just before 2 s";
    h.advance(0.11);
    const double moving = h.node("LOGIN_SIGNUP_MC").y();
    EXPECT_LT(moving, kParkedY) << "moving by 2.1 s";
    EXPECT_GT(moving, kShownY);
    h.advance(0.85);
    EXPECT_GT(h.node("LOGIN_SIGNUP_MC").y(), kShownY) << "not yet in place before 3 s";
    h.advance(0.1);
    EXPECT_DOUBLE_EQ(h.node("LOGIN_SIGNUP_MC").y(), kShownY) << "in place at 3 s";
    EXPECT_TRUE(h.node("LOGIN_SIGNUP_MC.BELEP_REG").shown());
    EXPECT_FALSE(h.node("LOGIN_SIGNUP_MC.BELEP_LOG").shown());
    EXPECT_EQ(h.node(kReg + "regTX").text(), "Regisztráció");
    EXPECT_EQ(h.node(kReg + "LOGIN_TEXT_INPUT_USER.nameTX").text(), "Név");
    EXPECT_EQ(h.app().shell().select_LANG(), "hu");
    EXPECT_FALSE(h.node("HEADER_MC").inView());
    EXPECT_FALSE(h.app().shell().user_isSignedIn());
}

// After a registration in a language, every later start signs in unasked, in
// that language, and the panel never shows.
TEST(StoredLogin, TheNextStartSignsInWithoutThePanelInTheStoredLanguage) {
    struct Case {
        const char* lang;
        const char* bannerTitle;
        const char* footerForSale;
    };
    for (const Case& c : {Case{"hu", "Nincsen internet!", "Eladó lovak"}, Case{"en", "No internet!", "Brenmoor"},
                          Case{"de", "Kein Internet!", "Pferde zu verkaufen"}}) {
        SCOPED_TRACE(c.lang);
        Harness h;
        const std::string uid = registerAccount(h, "rider@stud.test", "secret-1", c.lang);
        ASSERT_FALSE(uid.empty());
        h.restart();
        // A failure after the sign-in: the write-back of the profile throws.
        h.backend().throwOnSet(hb::backend::Path::parse("users/" + uid + "/profil"));
        for (int step = 0; step < 40; ++step) {
            h.advance(0.1);
            ASSERT_FALSE(h.node("LOGIN_SIGNUP_MC").inView()) << "at " << h.now() << " s";
        }
        auto& app = h.app();
        EXPECT_TRUE(app.shell().user_isSignedIn());
        EXPECT_EQ(app.shell().select_LANG(), c.lang);
        EXPECT_EQ(app.accounts().user_id(), uid);
        EXPECT_EQ(app.accounts().user_email(), "rider@stud.test");
        EXPECT_TRUE(h.node("U_LO_ELADO_LISTA").inView());
        EXPECT_DOUBLE_EQ(h.node("HEADER_MC").y(), 0);
        EXPECT_TRUE(h.node("HEADER_MC.MENUK_USER_BT").visible());
        EXPECT_EQ(h.node("FOOTER_MC.MENU_ELADO_LOVAK_BT.TX").text(), c.footerForSale);
        EXPECT_TRUE(h.node("ERROR_MC").inView());
        EXPECT_EQ(h.node("ERROR_MC.TX1").text(), c.bannerTitle);
        EXPECT_EQ(h.preferences().get("Languages"), c.lang) << "written back unchanged";
    }
}

TEST(StoredLogin, ALoginInEnglishComesBackInEnglishWithTheEmailAsTyped) {
    Harness h;
    createAccount(h, "rider.capital@stud.test", "secret-1");
    h.start();
    h.advance(3.5);
    loginThroughPanel(h, "Rider.Capital@Stud.Test", "secret-1", "en");
    ASSERT_TRUE(h.app().shell().user_isSignedIn());
    EXPECT_EQ(h.preferences().get("Email"), "Rider.Capital@Stud.Test");
    EXPECT_EQ(h.preferences().get("Languages"), "en");
    // A change of language during the run is not stored.
    hb::testkit::useLanguage(h, "de");

    h.restart();
    h.advance(4);
    auto& app = h.app();
    EXPECT_TRUE(app.shell().user_isSignedIn());
    EXPECT_EQ(app.shell().select_LANG(), "en");
    EXPECT_EQ(app.accounts().user_email(), "Rider.Capital@Stud.Test") << "the capitals are kept";
    EXPECT_EQ(h.node(kLog + "LOGIN_TEXT_INPUT_MAIL.mailTX").text(), "Rider.Capital@Stud.Test");
    EXPECT_EQ(h.node("FOOTER_MC.MENU_AUKCIO_BT.TX").text(), "Auction");
    EXPECT_FALSE(h.node("LOGIN_SIGNUP_MC").inView());
}

TEST(StoredLogin, TheDeviceKeepsATokenNeverThePassword) {
    Harness h;
    const std::string password = "Very-Secret-77";
    registerAccount(h, "keeper@stud.test", password);
    const auto credentials = storedCredentials(h);
    ASSERT_EQ(credentials.size(), 1u);
    const std::string token = credentials.begin().value().get<std::string>();
    EXPECT_EQ(token.size(), 64u) << "the service's token";
    EXPECT_NE(token, password);
    EXPECT_EQ(deviceBytes(h).find(password), std::string::npos) << "no file of the device holds the password";
    for (const auto& line : h.logLines()) {
        EXPECT_EQ(line.find(password), std::string::npos) << line;
        EXPECT_EQ(line.find(token), std::string::npos) << line;
    }
    // The token is what signs in: with the password changed nowhere, the
    // stored token alone carries the next start.
    bool signedIn = false;
    h.backend().auth().signInWithToken(token, [&](const auto& r) { signedIn = r.success; });
    h.settle();
    EXPECT_TRUE(signedIn);

    h.restart();
    h.advance(4);
    ASSERT_TRUE(h.app().shell().user_isSignedIn());
    EXPECT_EQ(storedCredentials(h).begin().value(), token) << "the automatic sign-in keeps the stored token";
    for (const auto& line : h.logLines()) EXPECT_EQ(line.find(token), std::string::npos) << line;
}

TEST(StoredLogin, WritingTheStoredLoginAgainReplacesTheTokenAndEndsTheOneBefore) {
    Harness h;
    registerAccount(h, "keeper@stud.test", "secret-1");
    const std::string first = storedCredentials(h).begin().value();
    h.app().accounts().LOGIN_SO_addObject_REGISTER();
    h.advance(0.5);
    const auto now = storedCredentials(h);
    ASSERT_EQ(now.size(), 1u);
    const std::string second = now.begin().value();
    EXPECT_NE(second, first);
    auto tokenSignsIn = [&](const std::string& token) {
        bool ok = false;
        h.backend().auth().signInWithToken(token, [&](const auto& r) { ok = r.success; });
        h.settle();
        return ok;
    };
    EXPECT_FALSE(tokenSignsIn(first)) << "the token before is revoked";
    EXPECT_TRUE(tokenSignsIn(second));
}

TEST(StoredLogin, ARefusedCredentialOffersTheLoginSideAndTheNextStartTriesAgain) {
    Harness h;
    registerAccount(h, "Rider@Stud.test", "secret-1", "de");
    ASSERT_EQ(h.backend().revokeTokensOf("rider@stud.test"), 1);

    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "first start after the revocation" : "the start after that");
        h.restart();
        h.advance(1.1);
        EXPECT_EQ(linesStartingWith(h, "signInWithEmail email="), 1) << "the stored login is tried";
        h.advance(1.2);
        EXPECT_FALSE(h.app().shell().user_isSignedIn());
        EXPECT_DOUBLE_EQ(h.node("LOGIN_SIGNUP_MC").y(), kShownY) << "the login side is offered";
        EXPECT_TRUE(h.node("LOGIN_SIGNUP_MC.BELEP_LOG").shown());
        EXPECT_FALSE(h.node("LOGIN_SIGNUP_MC.BELEP_REG").shown());
        EXPECT_EQ(h.node(kLog + "LOGIN_TEXT_INPUT_MAIL.mailTX").text(), "Rider@Stud.test");
        EXPECT_EQ(h.node(kLog + "promptTX").text(), messages::kInvalidToken);
        EXPECT_EQ(h.node(kLog + "logTX").text(), "Anmeldung") << "in the stored language";
        EXPECT_EQ(h.node(kLog + "LOGIN_TEXT_INPUT_PASWD.passwdTX").text(), "Passwort");
        EXPECT_DOUBLE_EQ(h.node(kLog + "LOGIN_TEXT_INPUT_MAIL").y(), -125);
        EXPECT_DOUBLE_EQ(h.node(kLog + "LANG_HUN_MC").x(), 220);
        EXPECT_TRUE(h.node("ERROR_MC").inView());
        EXPECT_EQ(h.node("ERROR_MC.TX1").text(), "Kein Internet!");
        EXPECT_FALSE(h.node("HEADER_MC").inView());
        EXPECT_EQ(h.preferences().get("Email"), "Rider@Stud.test") << "the stored login is not removed";
        EXPECT_EQ(storedCredentials(h).size(), 1u);
    }

    // The user logs in by hand on the offered side; the next start is automatic again.
    h.type(kLog + "LOGIN_TEXT_INPUT_PASWD.passwdTX", "secret-1");
    h.tap(kLog + "BT_REGISTER.L_BT");
    h.advance(2);
    ASSERT_TRUE(h.app().shell().user_isSignedIn());
    EXPECT_TRUE(h.node("U_LO_ELADO_LISTA").inView());
    h.restart();
    h.advance(4);
    EXPECT_TRUE(h.app().shell().user_isSignedIn());
    EXPECT_FALSE(h.node("LOGIN_SIGNUP_MC").inView());
}

TEST(StoredLogin, AStoredEmailWithoutACredentialOffersTheLoginSide) {
    Harness h;
    createAccount(h, "rider@stud.test", "secret-1");
    seedStoredLogin(h, "rider@stud.test", "en");
    h.start();
    h.advance(2.2);
    EXPECT_FALSE(h.app().shell().user_isSignedIn());
    EXPECT_EQ(linesStartingWith(h, "signInWithEmail email="), 0) << "nothing to sign in with";
    EXPECT_DOUBLE_EQ(h.node("LOGIN_SIGNUP_MC").y(), kShownY);
    EXPECT_TRUE(h.node("LOGIN_SIGNUP_MC.BELEP_LOG").shown());
    EXPECT_EQ(h.node(kLog + "LOGIN_TEXT_INPUT_MAIL.mailTX").text(), "rider@stud.test");
    EXPECT_EQ(h.node(kLog + "promptTX").text(), "Please log in again with your password!");
    EXPECT_EQ(h.node(kLog + "BT_REGISTER.TX").text(), "LOGIN");
    EXPECT_EQ(h.node(kReg + "LOGIN_TEXT_INPUT_PHONE.phoneTX").text(), "Phone number");
    EXPECT_FALSE(h.node("ERROR_MC").inView()) << "no back-end failure to report";

    h.type(kLog + "LOGIN_TEXT_INPUT_PASWD.passwdTX", "secret-1");
    h.tap(kLog + "BT_REGISTER.L_BT");
    h.advance(2);
    EXPECT_TRUE(h.app().shell().user_isSignedIn());
    EXPECT_EQ(storedCredentials(h).size(), 1u) << "the login stores a credential";
}

TEST(StoredLogin, ALoginUnderAnotherEmailForgetsTheEarlierAccountsCredential) {
    Harness h;
    createAccount(h, "second@stud.test", "secret-2");
    registerAccount(h, "first@stud.test", "secret-1");
    const std::string firstToken = storedCredentials(h).begin().value();
    // The first account's token stops working elsewhere, so the next start offers the login side.
    ASSERT_EQ(h.backend().revokeTokensOf("first@stud.test"), 1);
    h.restart();
    h.advance(2.5);
    h.type(kLog + "LOGIN_TEXT_INPUT_MAIL.mailTX", "second@stud.test");
    h.type(kLog + "LOGIN_TEXT_INPUT_PASWD.passwdTX", "secret-2");
    h.tap(kLog + "BT_REGISTER.L_BT");
    h.advance(2);
    ASSERT_TRUE(h.app().shell().user_isSignedIn());
    const auto credentials = storedCredentials(h);
    ASSERT_EQ(credentials.size(), 1u) << credentials.dump();
    EXPECT_NE(credentials.begin().value(), firstToken);
    EXPECT_EQ(h.preferences().get("Email"), "second@stud.test");
    h.restart();
    h.advance(4);
    EXPECT_TRUE(h.app().shell().user_isSignedIn());
    EXPECT_EQ(h.app().accounts().user_id(), h.backend().findAccount("second@stud.test")->uid);
}

TEST(StoredLogin, WithoutTheServiceOnTheDeviceTheStoredLoginDoesNothing) {
    Harness h;
    registerAccount(h, "rider@stud.test", "secret-1");
    h.restart();
    h.backend().setClientAvailable(false);
    h.advance(4);
    EXPECT_FALSE(h.app().shell().user_isSignedIn());
    EXPECT_FALSE(h.node("LOGIN_SIGNUP_MC").inView());
    EXPECT_FALSE(h.node("ERROR_MC").inView());
    EXPECT_EQ(h.preferences().get("Email"), "rider@stud.test");
}
