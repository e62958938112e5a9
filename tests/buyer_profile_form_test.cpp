// The buyer's profile form: filled from the loaded profile, its captions by
// language, its radio pairs and language buttons changing the loaded copy at
// the tap, and its save writing both copies whole while keeping the staff's
// decision on offers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/buyer_profile_form_scene.hpp"

namespace {

using namespace hb;
using namespace hb::testkit::buyer_forms;
using testkit::Harness;
using testkit::offers::signedInBuyer;

// Drives the profile form by taps and typed texts and compares three places: the form's nodes, the
// profile loaded in accounts(), and the two stored copies, users/<uid>/profil and ugyfel_lista/17.
// The tests sign a buyer in, open the form, act on it, and advance the clock after a save before
// reading the store. Language buttons and radio pairs change the loaded profile at once, while
// typed texts reach it only through a save, and several tests rest on that difference.
std::string at(const std::string& element) { return std::string(P) + element; }
bool ticked(Harness& h, const std::string& box) { return h.node(at(box + ".CB_COLOR")).visible(); }
void tapBox(Harness& h, const std::string& box) { tapOn(h, at(box + ".BT")); }
// Only taps the button; the caller must advance the clock before it looks at the store.
void save(Harness& h) { tapOn(h, at("BT_MENTES.BT")); }

// A buyer whose stored profile holds a value in every typed key.
std::string signedInWithFullProfile(Harness& h, const testkit::offers::BuyerProfile& p = {}) {
    // The buyer is made first and its record then edited and seeded back whole, so keys not
    // touched here keep the values makeBuyer gave them.
    const std::string uid = testkit::offers::makeBuyer(h, p);
    auto profile = *h.db("users/" + uid + "/profil");
    // Each value carries its own key, such as "stored user_varos", so two inputs wired to each
    // other's keys would show up. user_name keeps the buyer's real name.
    for (const auto& input : typedInputs())
        if (std::string(input.key) != "user_name") profile[input.key] = std::string("stored ") + input.key;
    profile["user_search_name"] = "kovács anna";
    h.seed("users/" + uid + "/profil", profile);
    // The sign-in must follow the seed, because the form is filled from the profile loaded then.
    testkit::signInThroughThePanel(h, testkit::offers::kEmail, testkit::offers::kPassword);
    h.app().shell().chooseLanguage(p.language);
    h.advance(3);  // the sign-in's re-saves are over
    return uid;
}

TEST(ProfileForm, OpensFilledFromTheLoadedProfile) {
    struct Case {
        const char* name;
        testkit::offers::BuyerProfile profile;
        bool privateTick, euYes;
    };
    // The first case relies on the defaults of BuyerProfile: a private person outside the EU.
    const Case cases[] = {
        {"private", {}, true, false},
        {"EU company", {.privatePerson = false, .euCompany = true}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        signedInWithFullProfile(h, c.profile);
        openProfileForm(h);
        EXPECT_EQ(h.node(at("TX_email.inputTX")).text(), testkit::offers::kEmail);
        for (const auto& input : typedInputs())
            EXPECT_EQ(h.node(at(input.row)).text(),
                      std::string(input.key) == "user_name" ? "Kovács Anna" : std::string("stored ") + input.key)
                << input.row;
        // Both boxes of a pair are checked, since a form that ticked both or neither would pass a
        // check of one.
        EXPECT_EQ(ticked(h, "CB_maganszemely"), c.privateTick);
        EXPECT_EQ(ticked(h, "CB_ceg"), !c.privateTick);
        EXPECT_EQ(ticked(h, "CB_eu_igen"), c.euYes);
        EXPECT_EQ(ticked(h, "CB_eu_nem"), !c.euYes);
    }
}

TEST(ProfileForm, CaptionsFollowTheLanguageOfTheOpeningOrOfTheButton) {
    struct Case {
        const char* lang;
        const char* button;  // "" : the opening's language
        const char* save, *personal, *displayName, *countryCode, *companyCountryCode, *year, *company, *yes;
    };
    // Hungarian needs both an opening row and a button row: the company's country code caption has
    // "(HUN)" when the form opens in Hungarian and lacks it after LANG_HUN_MC is tapped.
    const Case cases[] = {
        {"hu", "", "MENTÉS", "SZEMÉLYES ADATOK", "MEGJELENŐ NÉV", "ORSZÁGKÓD (HUN) ISO 3166-1 alpha-3",
         "ORSZÁGKÓD (HUN) ISO 3166-1 alpha-3", "SZÜLETÉSI ÉV", "CÉG", "IGEN"},
        {"en", "", "SAVE", "PERSONAL DATA", "DISPLAY NAME", "COUNTRY CODE (USA) ISO 3166-1 alpha-3",
         "COUNTRY CODE (USA) ISO 3166-1 alpha-3", "YEAR OF BIRTH", "COMPANY", "YES"},
        {"de", "", "RETTUNG", "PERSÖNLICHE DATEN", "ANZEIGENAME", "LAND CODE (GER) ISO 3166-1 alpha-3",
         "LAND CODE (GER) ISO 3166-1 alpha-3", "GEBURTSJAHR", "UNTERNEHMEN", "JA"},
        {"en", "LANG_HUN_MC", "MENTÉS", "SZEMÉLYES ADATOK", "MEGJELENŐ NÉV", "ORSZÁGKÓD (HUN) ISO 3166-1 alpha-3",
         "ORSZÁGKÓD ISO 3166-1 alpha-3", "SZÜLETÉSI ÉV", "CÉG", "IGEN"},
        {"hu", "LANG_GER_MC", "RETTUNG", "PERSÖNLICHE DATEN", "ANZEIGENAME", "LAND CODE (GER) ISO 3166-1 alpha-3",
         "LAND CODE (GER) ISO 3166-1 alpha-3", "GEBURTSJAHR", "UNTERNEHMEN", "JA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " " + c.button);
        Harness h;
        signedInBuyer(h, {.language = c.lang});
        openProfileForm(h);
        if (*c.button) tapOn(h, at(std::string(c.button) + ".LANG_BT"));
        EXPECT_EQ(h.node(at("BT_MENTES.TX")).text(), c.save);
        EXPECT_EQ(h.node(at("TX_szemelyes")).text(), c.personal);
        EXPECT_EQ(h.node(at("TX_displayname.inputnameTX")).text(), c.displayName);
        EXPECT_EQ(h.node(at("TX_orszagkod.inputnameTX")).text(), c.countryCode);
        EXPECT_EQ(h.node(at("TX_ceg_orszagkod.inputnameTX")).text(), c.companyCountryCode);
        EXPECT_EQ(h.node(at("TX_szuletesi_datum.inputnameTX_ev")).text(), c.year);
        EXPECT_EQ(h.node(at("CB_ceg.cb_nameTX")).text(), c.company);
        EXPECT_EQ(h.node(at("CB_eu_igen.cb_nameTX")).text(), c.yes);
    }
}

TEST(ProfileForm, ALanguageButtonSetsBothLanguagesAndRefillsTheInputs) {
    Harness h;
    signedInBuyer(h);
    openProfileForm(h);
    // The typed text and the tapped box are both unsaved, yet they fare differently at the
    // language button: the refill drops the text, while the box was already recorded in the loaded
    // profile.
    retype(h, at("TX_varos.inputTX"), "Typed, not saved");
    tapBox(h, "CB_ceg");
    tapOn(h, at("LANG_ENG_MC.LANG_BT"));
    EXPECT_EQ(h.app().shell().select_LANG(), "en");
    EXPECT_EQ(h.app().accounts().load().user_language, "en");
    EXPECT_EQ(h.node(at("TX_varos.inputTX")).text(), "") << "the loaded value again";
    EXPECT_TRUE(ticked(h, "CB_ceg")) << "the choice is in the loaded copy already";
}

TEST(ProfileForm, ThePairsChangeTheLoadedCopyAtTheTap) {
    Harness h;
    const std::string uid = signedInBuyer(h);
    h.advance(3);
    openProfileForm(h);
    struct Step {
        const char* box;
        bool privatePerson, euMember;
    };
    // A tap on either box flips its pair; it does not select the box tapped. From private and not
    // EU, CB_eu_igen turns membership on and, tapped again, off; CB_eu_nem then turns it on, and
    // CB_ceg goes back to a private person.
    const Step steps[] = {
        {"CB_ceg", false, false},   {"CB_eu_igen", false, true}, {"CB_eu_igen", false, false},
        {"CB_eu_nem", false, true}, {"CB_ceg", true, true},      {"CB_maganszemely", false, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.box);
        tapBox(h, s.box);
        EXPECT_EQ(ticked(h, "CB_maganszemely"), s.privatePerson);
        EXPECT_EQ(ticked(h, "CB_ceg"), !s.privatePerson);
        EXPECT_EQ(ticked(h, "CB_eu_igen"), s.euMember);
        EXPECT_EQ(ticked(h, "CB_eu_nem"), !s.euMember);
        // Read with no save in between, which shows that the tap itself changed the loaded
        // profile.
        EXPECT_EQ(h.app().accounts().load().user_ceg_maganszemely, s.privatePerson);
        EXPECT_EQ(h.app().accounts().load().user_ceg_tagjaeunak, s.euMember);
    }
    // Left by the footer without a save: the next write of the loaded copy
    // stores the choices.
    h.tap("FOOTER_MC.FOOTER_MENU_KESTROVA.BT");
    h.advance(0.6);
    EXPECT_FALSE(h.node("USER_ADATLAP_USER").inView());
    h.app().accounts().SAVE_USER_DATA();
    h.advance(0.5);
    const auto stored = h.db("users/" + uid + "/profil");
    ASSERT_TRUE(stored);
    // These are the values of the last step, a company inside the EU, so leaving the form did not
    // undo the taps.
    EXPECT_EQ((*stored)["user_ceg_maganszemely"], false);
    EXPECT_EQ((*stored)["user_ceg_tagjaeunak"], true);
}

TEST(ProfileForm, TheSaveWritesBothCopiesWholeFromTheTypedTextsAndOpensTheCatalogue) {
    Harness h;
    const std::string uid = signedInWithFullProfile(h);
    openProfileForm(h);
    // The two passes use different prefixes: "new " is discarded by the refill at the language
    // button, so only "neu " may turn up in the store.
    for (const auto& input : typedInputs()) retype(h, at(input.row), std::string("new ") + input.key);
    retype(h, at("TX_csaladi_nev.inputTX"), "");  // an empty input is stored empty
    retype(h, at("TX_email.inputTX"), "typed@elsewhere.test");
    tapBox(h, "CB_ceg");
    tapOn(h, at("LANG_GER_MC.LANG_BT"));  // refills: type again after it
    for (const auto& input : typedInputs()) retype(h, at(input.row), std::string("neu ") + input.key);
    save(h);
    h.advance(1.0);
    EXPECT_TRUE(h.node("U_LO_ELADO_LISTA").inView());
    EXPECT_FALSE(h.node("USER_ADATLAP_USER").inView());

    const auto account = h.db("users/" + uid + "/profil");
    const auto customer = h.db("ugyfel_lista/17");
    // Both copies must exist before the loop below dereferences them.
    ASSERT_TRUE(account && customer);
    for (const auto* copy : {&*account, &*customer}) {
        EXPECT_EQ(keysOf(*copy), sortedProfileKeys());
        for (const auto& input : typedInputs()) EXPECT_EQ((*copy)[input.key], std::string("neu ") + input.key);
        // The address typed into TX_email reaches neither copy; the account's own stays.
        EXPECT_EQ((*copy)["user_email"], std::string(testkit::offers::kEmail));
        EXPECT_EQ((*copy)["user_search_name"], "kovács anna") << "not derived again from the new name";
        EXPECT_EQ((*copy)["user_language"], "de");
        EXPECT_EQ((*copy)["user_ceg_maganszemely"], false);
        // The form has no input for these flags and ids, so the whole-record write must carry them
        // over from what was there.
        EXPECT_EQ((*copy)["user_registration_full"], true);
        EXPECT_EQ((*copy)["user_enable_buy"], true);
        EXPECT_EQ((*copy)["user_id"], uid);
        EXPECT_EQ((*copy)["user_ugyfel_id"], "17");
    }
    // Catches a difference in keys not checked one by one above, such as user_timezone or
    // user_platform.
    EXPECT_EQ(*account, *customer);
}

TEST(ProfileForm, AnEmptySaveStoresEmptyTexts) {
    Harness h;
    const std::string uid = signedInWithFullProfile(h);
    openProfileForm(h);
    for (const auto& input : typedInputs()) retype(h, at(input.row), "");
    save(h);
    h.advance(1.0);
    // The empty entry stands for the account's copy, whose path depends on the uid and is built
    // inside the loop.
    for (const char* place : {"ugyfel_lista/17", ""}) {
        const auto copy = h.db(*place ? std::string(place) : "users/" + uid + "/profil");
        ASSERT_TRUE(copy);
        for (const auto& input : typedInputs()) EXPECT_EQ((*copy)[input.key], "") << input.key;
    }
}

TEST(ProfileForm, TheSaveKeepsAStaffDecisionMadeSinceTheSignIn) {
    Harness h;
    const std::string uid = signedInWithFullProfile(h);
    // The loaded profile must allow offers at this point, or the later checks could not tell a
    // kept staff decision from a value that was false all along.
    ASSERT_TRUE(h.app().accounts().load().user_enable_buy);
    // Staff forbid offers: both stored copies rewritten.
    for (const std::string& place : {"users/" + uid + "/profil", std::string("ugyfel_lista/17")}) {
        auto stored = h.db(place).value_or(nlohmann::json::object());
        stored["user_enable_buy"] = false;
        // Seeded after the sign-in, so the loaded profile still says true while both stored copies
        // say false.
        h.seed(place, stored);
    }
    openProfileForm(h);
    retype(h, at("TX_varos.inputTX"), "Debrecen");
    save(h);
    h.advance(1.0);
    for (const std::string& place : {"users/" + uid + "/profil", std::string("ugyfel_lista/17")}) {
        SCOPED_TRACE(place);
        const auto copy = h.db(place);
        ASSERT_TRUE(copy);
        // A save that wrote the loaded flag would put true back; the stored false has to win while
        // the typed town is still written.
        EXPECT_EQ((*copy)["user_enable_buy"], false);
        EXPECT_EQ((*copy)["user_varos"], "Debrecen");
    }
    // The loaded profile must take over the stored decision as well, since a later write of it
    // would otherwise allow offers again.
    EXPECT_FALSE(h.app().accounts().load().user_enable_buy);
    testkit::offers::openOfferWindow(h);
    EXPECT_FALSE(testkit::offers::windowOpen(h)) << "a forbidden buyer stays forbidden";
}

TEST(ProfileForm, NoCopyIsWrittenOverAnotherCustomersRegisterRecord) {
    Harness h;
    const std::string uid = signedInWithFullProfile(h);
    const nlohmann::json someoneElse = {{"user_id", "someone-else"}, {"user_name", "Szabó Béla"}};
    // Record 17 now carries a user_id other than this buyer's, which is what marks it as another
    // customer's.
    h.seed("ugyfel_lista/17", someoneElse);
    const auto accountBefore = h.db("users/" + uid + "/profil");
    openProfileForm(h);
    retype(h, at("TX_varos.inputTX"), "Debrecen");
    save(h);
    h.advance(1.0);
    EXPECT_EQ(h.db("ugyfel_lista/17"), someoneElse);
    // The account's copy stays unchanged too: the save writes both copies or neither, so they
    // cannot drift apart.
    EXPECT_EQ(h.db("users/" + uid + "/profil"), accountBefore);
}

TEST(ProfileForm, ASecondOpeningShowsTheLoadedValuesNotTheTextTypedBefore) {
    Harness h;
    signedInWithFullProfile(h);
    openProfileForm(h);
    retype(h, at("TX_utca.inputTX"), "Typed and left");
    // Leaves the form without a save, so the typed street exists only in the input.
    testkit::putBuyerSideAway(h);
    h.advance(0.6);
    openProfileForm(h);
    // Opening fills the inputs from the loaded profile again, which replaces the text left in the
    // node.
    EXPECT_EQ(h.node(at("TX_utca.inputTX")).text(), "stored user_cim");
}

}  // namespace
