// The door as a new user goes through it: a first start, the registration,
// the catalogue; the next start signs in by itself; after the address is
// confirmed, the start after that stores the confirmation in the profile.
#include <gtest/gtest.h>

#include <string>

#include "tests/testkit/harness.hpp"
#include "tests/testkit/verbs.hpp"

using hb::testkit::Harness;

namespace {

const std::string kReg = "LOGIN_SIGNUP_MC.BELEP_REG.";
constexpr double W = 720, H = 1280;

void releaseHeld(Harness& h, const std::string& what) {
    const auto held = h.backend().held();
    for (std::size_t i = 0; i < held.size(); ++i) {
        if (held[i].what == what) {
            h.backend().release(i);
            h.settle();
            return;
        }
    }
    std::string list;
    for (const auto& a : held) list += "\n  " + a.what;
    FAIL() << "no held answer " << what << "; held:" << list;
}

}  // namespace

TEST(DoorJourney, ANewUserRegistersComesBackAndHasTheConfirmationStored) {
    Harness h;
    h.start();
    h.advance(3.5);
    ASSERT_TRUE(h.node("LOGIN_SIGNUP_MC.BELEP_REG").shown()) << "the registration side greets a first start";
    h.tap(kReg + "LANG_ENG_MC.LANG_BT");
    h.type(kReg + "LOGIN_TEXT_INPUT_USER.nameTX", "Eva Winter");
    h.type(kReg + "LOGIN_TEXT_INPUT_MAIL.mailTX", "Eva.Winter@Stud.test");
    h.type(kReg + "LOGIN_TEXT_INPUT_PHONE.phoneTX", "+43 1 234");
    h.type(kReg + "LOGIN_TEXT_INPUT_PASWD.passwdTX", "winter-2021");
    h.tap(kReg + "BT_REGISTER.L_BT");
    h.advance(3);

    // Registered: the verification mail, a customer number, both copies of the profile.
    const auto mails = h.outbox();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].to, "eva.winter@stud.test");
    const std::string uid = h.app().accounts().user_id();
    ASSERT_FALSE(uid.empty());
    const auto account = h.db("users/" + uid + "/profil");
    const auto register_ = h.db("ugyfel_lista/1");
    ASSERT_TRUE(account && register_);
    EXPECT_EQ(h.db("ids/ugyfel_lista_id").value_or(nullptr), nlohmann::json({{"idn", 1}}));
    for (const auto* record : {&*account, &*register_}) {
        EXPECT_EQ(record->value("user_ugyfel_id", ""), "1");
        EXPECT_EQ(record->value("user_name", ""), "Eva Winter");
        EXPECT_EQ(record->value("user_email", ""), "Eva.Winter@Stud.test");
        EXPECT_EQ(record->value("user_language", ""), "en");
        EXPECT_EQ(record->value("user_id", ""), uid);
        EXPECT_FALSE(record->value("user_emailVerified", true));
        EXPECT_FALSE(record->contains("user_password"));
    }
    EXPECT_TRUE(h.node("U_LO_ELADO_LISTA").inView());
    EXPECT_TRUE(h.node("VERIFIED_EMAIL_TX_MC").inView());
    EXPECT_EQ(h.node("VERIFIED_EMAIL_TX_MC.TX1").text(), "Dear Eva Winter");

    // The buyer menu comes in from the header, and the buyer hiders that staff
    // navigation runs put it and the catalogue away; the footer's brand button
    // brings the catalogue back.
    h.tap("VERIFIED_EMAIL_TX_MC.BACK_BT.BT");
    h.advance(0.6);
    h.tap("HEADER_MC.MENUK_USER_BT.BT");
    h.advance(0.6);
    EXPECT_DOUBLE_EQ(h.node("U_PROFIL_MENUK").x(), W);
    EXPECT_TRUE(h.node("U_PROFIL_MENUK").inView());
    hb::testkit::putBuyerSideAway(h);
    h.advance(0.6);
    EXPECT_DOUBLE_EQ(h.node("U_PROFIL_MENUK").x(), 2 * W);
    EXPECT_DOUBLE_EQ(h.node("U_LO_ELADO_LISTA").y(), 3 * H);
    h.tap("FOOTER_MC.FOOTER_MENU_KESTROVA.BT");
    h.advance(0.6);
    EXPECT_DOUBLE_EQ(h.node("U_LO_ELADO_LISTA").y(), 0);
    EXPECT_TRUE(h.node("U_LO_ELADO_LISTA").inView());
    EXPECT_FALSE(h.node("U_PROFIL_MENUK").inView());

    // The next start: signed in without the panel, in English.
    h.restart();
    h.advance(4);
    EXPECT_TRUE(h.app().shell().user_isSignedIn());
    EXPECT_FALSE(h.node("LOGIN_SIGNUP_MC").inView());
    EXPECT_EQ(h.app().shell().select_LANG(), "en");
    EXPECT_EQ(h.app().accounts().user_name(), "Eva Winter") << "the display name set at registration";
    EXPECT_FALSE(h.app().accounts().user_emailVerified());
    EXPECT_TRUE(h.node("U_LO_ELADO_LISTA").inView());

    // The user follows the link; the start after that stores the confirmation.
    ASSERT_TRUE(h.backend().markEmailVerified("eva.winter@stud.test"));
    h.restart();
    h.backend().holdAnswers(true);
    h.advance(1.5);
    releaseHeld(h, "auth signInWithToken");
    // The profile arrives now; everything else answers as it comes.
    h.backend().holdAnswers(false);
    releaseHeld(h, "read users/" + uid + "/profil");
    h.backend().releaseAll();
    h.settle();
    EXPECT_TRUE(h.app().accounts().user_emailVerified());

    auto verifiedAt = [&](const std::string& path) {
        return h.db(path).value_or(nlohmann::json::object()).value("user_emailVerified", false);
    };
    h.advance(1.2);
    EXPECT_FALSE(verifiedAt("users/" + uid + "/profil")) << "not before 1.3 s after the profile arrived";
    h.advance(0.2);
    EXPECT_TRUE(verifiedAt("users/" + uid + "/profil"));
    EXPECT_FALSE(verifiedAt("ugyfel_lista/1")) << "the register copy follows at 2.3 s";
    h.advance(1.0);
    EXPECT_TRUE(verifiedAt("ugyfel_lista/1"));
    EXPECT_TRUE(h.app().shell().user_isSignedIn());
    EXPECT_EQ(h.app().shell().select_LANG(), "en");
}
