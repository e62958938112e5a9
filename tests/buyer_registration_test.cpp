// The registration-completion form as a buyer meets it: the reset of each
// opening, the checks for private and company buyers, the completion that
// writes both copies and opens the offer window, and the terms link.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/buyer_profile_form_scene.hpp"
#include "tests/registration_steps.hpp"

namespace {

using namespace hb;
using namespace hb::testkit::buyer_forms;
using testkit::Harness;
using testkit::offers::BuyerProfile;
using testkit::offers::signedInBuyer;

const BuyerProfile kIncomplete{.registrationFull = false, .enableBuy = false};

std::string at(const std::string& element) { return std::string(G) + element; }
std::string message(Harness& h) { return h.node(at("TX_elfogadta")).text(); }
// A tick is read from the visibility of its mark, so it tells what the buyer sees; the flag the
// account holds is asserted separately where it matters.
bool ticked(Harness& h, const std::string& box) { return h.node(at(box + ".CB_COLOR")).visible(); }
void tapBox(Harness& h, const std::string& box) { tapOn(h, at(box + ".BT")); }
// A tap toggles, so this needs both boxes unticked, as the reset leaves them. A second call on the
// same form would take the consents away again.
void tickBothConsents(Harness& h) {
    tapBox(h, "CB_feltetelek");
    tapBox(h, "CB_adatfelhasznalas");
}
// The clock is not moved here. The message and the markers can be read straight after the tap,
// while tests that look at the finished records or the next screen advance the time first.
void complete(Harness& h) { tapOn(h, at("BT_BEFEJEZES.BT")); }

// The inputs each choice requires, in the order the check takes them.
const std::vector<std::string> kPrivateRequired{"TX_csaladi_nev", "TX_kereszt_nev", "TX_telefon",
                                                "TX_orszag",      "TX_iranyitoszam", "TX_varos",
                                                "TX_utca",        "TX_displayname"};
// The display name is missing here, so a company buyer has seven required inputs against the
// private buyer's eight, and can complete with that name emptied.
const std::vector<std::string> kCompanyRequired{"TX_ceg_nev",     "TX_ceg_adoszam",      "TX_ceg_telefon",
                                                "TX_ceg_orszag",  "TX_ceg_iranyitoszam", "TX_ceg_varos",
                                                "TX_ceg_utca"};
// Both lists must be defined above this one: namespace-scope objects in one source file are
// initialised in order of definition, and this copies their contents at start-up.
const std::vector<std::string> kAllRequirable = [] {
    auto all = kPrivateRequired;
    all.insert(all.end(), kCompanyRequired.begin(), kCompanyRequired.end());
    return all;
}();

// The whole list is returned rather than a yes or no. Comparing it with a single name proves that
// this marker shows and that the other fourteen do not. The order is that of the combined list,
// private rows first.
std::vector<std::string> markersShown(Harness& h) {
    std::vector<std::string> shown;
    for (const auto& row : kAllRequirable)
        if (h.node(at(row + ".RED_A")).visible()) shown.push_back(row);
    return shown;
}

// Everything required starts filled, then one input at a time is emptied. Each round therefore has
// exactly one possible reason to fail, and the marker must name it.
TEST(RegistrationForm, EachRequiredInputLeftEmptyIsMarkedAloneAndHoldsTheCompletionBack) {
    struct Case {
        const char* name;
        bool company;
        // References suffice because the lists live for the whole program, longer than this table.
        const std::vector<std::string>& required;
        const std::vector<std::string>& notRequired;
    };
    const Case cases[] = {
        {"private person", false, kPrivateRequired, kCompanyRequired},
        {"company", true, kCompanyRequired, kPrivateRequired},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        const std::string uid = signedInBuyer(h, kIncomplete);
        openRegistrationForm(h);
        if (c.company) tapBox(h, "CB_maganszemely");  // the ticked private box switches to company
        // Stops the test here if the switch did not work, because the rounds below would otherwise
        // empty inputs of the wrong choice.
        ASSERT_EQ(ticked(h, "CB_ceg"), c.company);
        tickBothConsents(h);
        // The other choice's inputs are emptied: they are never asked for.
        for (const auto& row : c.notRequired) retype(h, at(row + ".inputTX"), "");
        // One letter is enough even for the phone and the postcode: the check asks whether an
        // input is filled, not whether its content is plausible.
        for (const auto& row : c.required) retype(h, at(row + ".inputTX"), "x");
        // In the private case, the first round empties TX_csaladi_nev and expects that marker. It
        // then gets a blank, and the second round empties TX_kereszt_nev and expects that marker
        // alone. This shows both that the old marker went and that a blank was accepted.
        for (const auto& missing : c.required) {
            SCOPED_TRACE(missing);
            retype(h, at(missing + ".inputTX"), "");
            complete(h);
            EXPECT_EQ(markersShown(h), std::vector<std::string>{missing}) << "the earlier marker hidden again";
            EXPECT_EQ(message(h), "TÖLTSD KI A HIÁNYZÓ ADATOKAT!");
            // A completion that is held back must leave the stored profile unregistered, whatever
            // the form shows.
            EXPECT_FALSE(h.app().accounts().load().user_registration_full);
            retype(h, at(missing + ".inputTX"), " ");  // a blank is filled
        }
        // By now each required input holds a single blank, so this success also covers a form
        // filled with nothing but blanks.
        complete(h);
        EXPECT_EQ(message(h), "KÖSZÖNJÜK!");
        EXPECT_TRUE(markersShown(h).empty());
        EXPECT_TRUE(h.app().accounts().load().user_registration_full);
        // One flag stores the choice: true for a private buyer, false for a company.
        EXPECT_EQ(h.app().accounts().load().user_ceg_maganszemely, !c.company);
    }
}

// Three attempts per language: no consent asks for the terms, terms alone asks for privacy, and
// privacy alone asks for the terms again. Both are needed, and the terms come first.
TEST(RegistrationForm, TheConsentsAreCheckedFirstInTheLanguageOfTheCheck) {
    struct Case {
        const char* lang;
        const char* terms;
        const char* privacy;
    };
    // The texts are compared exactly, so punctuation counts: the terms messages end without a full
    // stop and the privacy messages with one.
    const Case cases[] = {
        {"hu", "Fogadd el a szerződési feltételeket", "Fogadd el az Adatvédelmi Nyilatkozatot."},
        {"en", "Accept the terms of service", "Accept the Privacy Policy."},
        {"de", "Akzeptieren Sie die Nutzungsbedingungen", "Stimme hiermit den Datenschutzerklärung zu."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        Harness h;
        signedInBuyer(h, {.registrationFull = false, .language = c.lang});
        openRegistrationForm(h);
        complete(h);
        EXPECT_EQ(message(h), c.terms);
        tapBox(h, "CB_feltetelek");
        complete(h);
        EXPECT_EQ(message(h), c.privacy);
        tapBox(h, "CB_feltetelek");  // unticked again
        tapBox(h, "CB_adatfelhasznalas");
        complete(h);
        EXPECT_EQ(message(h), c.terms);
        // No input has been filled by the test, yet nothing is marked: the check ends at a missing
        // consent before it reaches the inputs.
        EXPECT_TRUE(markersShown(h).empty());
    }
}

// The opening mixes three sources: the e-mail and display name come from the account, the phone
// and country code are start texts of the language, and the captions are translated.
TEST(RegistrationForm, TheResetShowsTheCaptionsAndStartTextsOfItsLanguage) {
    struct Case {
        const char* lang;
        const char* phone;
        const char* code;
        const char* family;
        const char* companyCode;
        const char* month;
        const char* euQuestion;
        const char* button;
        const char* terms;
    };
    const Case cases[] = {
        {"hu", "+36 30 123 4567", "HUN", "CSALÁDI NÉV", "ORSZÁGKÓD (HUN) ISO 3166-1 alpha-3", "HÓNAP",
         "TAGJA AZ EURÓPAI UNIÓNAK", "REGISZTRÁCIÓ BEFEJEZÉSE", "Elfogadom a Felhasználási Feltételeket."},
        {"en", "", "", "FAMILY NAME", "COUNTRY CODE (USA) ISO 3166-1 alpha-3", "MONTH", "MEMBER OF THE EUROPEAN UNION",
         "COMPLETION OF REGISTRATION", "I accept the Terms and Conditions."},
        {"de", "", "", "NACHNAME", "LAND CODE (GER) ISO 3166-1 alpha-3", "MONAT", "MITGLIED DER EUROPÄISCHEN UNION",
         "Abschluss der Registrierung", "Ich akzeptiere die allgemeinen Geschäftsbedingungen."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        Harness h;
        const std::string uid = testkit::offers::makeBuyer(h, {.registrationFull = false, .language = c.lang});
        // The same number is stored for all three buyers. The empty field expected in English and
        // German therefore shows that a stored phone is not put into the form. Storing it comes
        // before the sign-in, so the account already has it then.
        h.seed("users/" + uid + "/profil/user_phone", "+36 30 123 4567");
        testkit::signInThroughThePanel(h, testkit::offers::kEmail, testkit::offers::kPassword);
        // The language has to be set before the form opens, because the opening's reset fills in
        // the captions and start texts asserted below.
        h.app().shell().chooseLanguage(c.lang);
        openRegistrationForm(h);
        EXPECT_EQ(h.node(at("TX_email.inputTX")).text(), testkit::offers::kEmail);
        EXPECT_EQ(h.node(at("TX_displayname.inputTX")).text(), "Kovács Anna");
        EXPECT_EQ(h.node(at("TX_telefon.inputTX")).text(), c.phone);
        EXPECT_EQ(h.node(at("TX_orszagkod.inputTX")).text(), c.code);
        EXPECT_EQ(h.node(at("TX_ceg_orszagkod.inputTX")).text(), c.code);
        EXPECT_EQ(h.node(at("TX_orszag.inputTX")).text(), "") << "the stored country is not offered";
        EXPECT_EQ(h.node(at("TX_csaladi_nev.inputnameTX")).text(), c.family);
        EXPECT_EQ(h.node(at("TX_ceg_orszagkod.inputnameTX")).text(), c.companyCode);
        EXPECT_EQ(h.node(at("TX_szuletesi_datum.inputnameTX_honap")).text(), c.month);
        EXPECT_EQ(h.node(at("TX_euceg")).text(), c.euQuestion);
        EXPECT_EQ(h.node(at("BT_BEFEJEZES.TX")).text(), c.button);
        EXPECT_EQ(h.node(at("CB_feltetelek.cb_nameTX")).text(), c.terms);
        EXPECT_TRUE(ticked(h, "CB_maganszemely"));
        // Neither EU box is ticked at the start, so an unanswered question looks different from a
        // No on the form, although the account's flag is false for both.
        for (const char* box : {"CB_ceg", "CB_eu_igen", "CB_eu_nem", "CB_feltetelek", "CB_adatfelhasznalas"})
            EXPECT_FALSE(ticked(h, box)) << box;
    }
}

TEST(RegistrationForm, ALanguageButtonResetsTheFormAndSetsBothLanguages) {
    Harness h;
    signedInBuyer(h, kIncomplete);
    openRegistrationForm(h);
    complete(h);
    ASSERT_EQ(message(h), "Fogadd el a szerződési feltételeket");
    // The company choice, a consent and a typed town are all moved away from their start values,
    // so that the reset of each can be seen.
    tapBox(h, "CB_maganszemely");  // company
    tapBox(h, "CB_feltetelek");
    retype(h, at("TX_varos.inputTX"), "Szeged");

    tapOn(h, at("LANG_GER_MC.LANG_BT"));
    EXPECT_EQ(h.app().shell().select_LANG(), "de");
    // The button changes the language of the running shell and the one in the buyer's profile;
    // checking one would not prove the other.
    EXPECT_EQ(h.app().accounts().load().user_language, "de");
    EXPECT_EQ(h.node(at("TX_varos.inputnameTX")).text(), "STADT");
    EXPECT_EQ(h.node(at("TX_varos.inputTX")).text(), "") << "typed text is lost";
    // The Hungarian start number disappears too, since German has no start text for the phone.
    EXPECT_EQ(h.node(at("TX_telefon.inputTX")).text(), "");
    EXPECT_TRUE(ticked(h, "CB_maganszemely"));
    EXPECT_FALSE(ticked(h, "CB_ceg"));
    EXPECT_FALSE(ticked(h, "CB_feltetelek"));
    EXPECT_TRUE(h.app().accounts().user_ceg_maganszemely()) << "private is in force again";
    EXPECT_EQ(message(h), "Fogadd el a szerződési feltételeket") << "the message keeps its earlier language";

    // The way back restores the Hungarian start texts: the country code was empty in German and is
    // HUN again. The company caption lacks the (HUN) example it has when the form is opened, so
    // the two routes to Hungarian do not give identical captions.
    tapOn(h, at("LANG_HUN_MC.LANG_BT"));
    EXPECT_EQ(h.node(at("TX_ceg_orszagkod.inputnameTX")).text(), "ORSZÁGKÓD ISO 3166-1 alpha-3");
    EXPECT_EQ(h.node(at("TX_orszagkod.inputnameTX")).text(), "ORSZÁGKÓD (HUN) ISO 3166-1 alpha-3");
    EXPECT_EQ(h.node(at("TX_orszagkod.inputTX")).text(), "HUN");
}

// Each pair acts as one switch, whichever of its boxes is tapped. The EU pair differs in its first
// tap, which picks the tapped box because nothing is chosen yet.
TEST(RegistrationForm, ThePairsSwitchAtEveryTapAndTheEuPairStartsUnanswered) {
    Harness h;
    signedInBuyer(h, kIncomplete);
    openRegistrationForm(h);
    struct Step {
        const char* box;
        bool privateTick, companyTick, euYes, euNo;
    };
    // The rows build on each other in one open form, so their order matters. Each holds the state
    // after its tap. The first tap on CB_eu_nem answers No, the second flips it to Yes, and the
    // tap on CB_eu_igen flips it back to No.
    const Step steps[] = {
        {"CB_ceg", false, true, false, false},          {"CB_ceg", true, false, false, false},
        {"CB_maganszemely", false, true, false, false}, {"CB_eu_nem", false, true, false, true},
        {"CB_eu_nem", false, true, true, false},        {"CB_eu_igen", false, true, false, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.box);
        tapBox(h, s.box);
        EXPECT_EQ(ticked(h, "CB_maganszemely"), s.privateTick);
        EXPECT_EQ(ticked(h, "CB_ceg"), s.companyTick);
        EXPECT_EQ(ticked(h, "CB_eu_igen"), s.euYes);
        EXPECT_EQ(ticked(h, "CB_eu_nem"), s.euNo);
        // The account's current values follow each tap at once, without a completion. An
        // unanswered EU question reads as false, the same as No.
        EXPECT_EQ(h.app().accounts().user_ceg_maganszemely(), s.privateTick);
        EXPECT_EQ(h.app().accounts().user_ceg_tagjaeunak(), s.euYes);
    }
}

// Fills what a private buyer must fill, ticks both consents and completes.
void completeAsPrivateBuyer(Harness& h) {
    // Each value carries the name of its row, so a value that lands under the wrong key is
    // recognised: TX_varos gets "kitöltve TX_varos". The form must be freshly reset, with the
    // private choice and no consent ticked.
    for (const auto& row : kPrivateRequired) retype(h, at(row + ".inputTX"), "kitöltve " + row);
    tickBothConsents(h);
    complete(h);
}

// The answer lives in the account and outlasts the visit. Without the clearing, a buyer who sees
// two unticked boxes would complete with the old Yes.
TEST(RegistrationForm, AnEuAnswerOfAnEarlierVisitIsClearedByTheReset) {
    Harness h;
    signedInBuyer(h, kIncomplete);
    openRegistrationForm(h);
    tapBox(h, "CB_eu_igen");
    ASSERT_TRUE(h.app().accounts().user_ceg_tagjaeunak());
    // The form is left without a completion, and the time lets that movement end before the form
    // is opened again.
    testkit::putBuyerSideAway(h);
    h.advance(0.6);

    openRegistrationForm(h);
    EXPECT_FALSE(ticked(h, "CB_eu_igen"));
    EXPECT_FALSE(h.app().accounts().user_ceg_tagjaeunak()) << "what the form shows is what counts";
    completeAsPrivateBuyer(h);
    EXPECT_FALSE(h.app().accounts().load().user_ceg_tagjaeunak);
}

TEST(RegistrationForm, MarkersOfAnEarlierCheckGoAtTheReset) {
    Harness h;
    signedInBuyer(h, kIncomplete);
    openRegistrationForm(h);
    tickBothConsents(h);
    complete(h);
    // One marker, although the country is empty as well: the check stops at the first missing
    // input.
    ASSERT_EQ(markersShown(h), std::vector<std::string>{"TX_csaladi_nev"});
    tapOn(h, at("LANG_ENG_MC.LANG_BT"));
    EXPECT_TRUE(markersShown(h).empty());
    complete(h);  // the consents were reset with the rest
    EXPECT_EQ(message(h), "Accept the terms of service");
    EXPECT_TRUE(markersShown(h).empty());
}

// The optional inputs come first because the helper below ends with the tap that completes;
// anything typed after it would be too late for the records.
TEST(RegistrationForm, ACompletionWritesBothCopiesWholeAndOpensTheOfferGate) {
    Harness h;
    const std::string uid = signedInBuyer(h, kIncomplete);
    openRegistrationForm(h);
    retype(h, at("TX_email.inputTX"), "other@buyer.test");
    retype(h, at("TX_titulus.inputTX"), "dr.");
    // The birth date row holds nested inputs of its own, so the year is reached by a longer path
    // than the usual inputTX.
    retype(h, at("TX_szuletesi_datum.TX_EV_IN.TX_EV"), "1985");
    retype(h, at("TX_ceg_nev.inputTX"), "Not asked for, kept");
    tapBox(h, "CB_eu_nem");
    completeAsPrivateBuyer(h);
    // The account's own profile already allows buying right after the tap, before the clock has
    // moved.
    EXPECT_TRUE(h.app().accounts().load().user_enable_buy);
    // The completion changes the display name, so a search name rebuilt from the new one would
    // differ from this value.
    const auto searchNameBefore = (*h.db("users/" + uid + "/profil"))["user_search_name"];
    h.advance(1.0);
    EXPECT_TRUE(h.node("U_LO_ELADO_LISTA").inView());
    EXPECT_FALSE(h.node("USER_ADATLAP_REG").inView()) << "the form left with the catalogue's coming";

    const auto account = h.db("users/" + uid + "/profil");
    // The signed-in test buyer has customer number 17, so this is the same person's record in the
    // customer register.
    const auto customer = h.db("ugyfel_lista/17");
    ASSERT_TRUE(account && customer);
    // Pointers into the two optionals avoid copying the records. The assertion above must stay in
    // front, because dereferencing an empty optional is undefined.
    for (const auto* copy : {&*account, &*customer}) {
        // Comparing the full key lists catches a key that is missing as well as one that should
        // not be there.
        EXPECT_EQ(keysOf(*copy), sortedProfileKeys());
        EXPECT_EQ((*copy)["user_email"], std::string(testkit::offers::kEmail)) << "the typed e-mail is not read back";
        EXPECT_EQ((*copy)["user_csaladi_nev"], "kitöltve TX_csaladi_nev");
        EXPECT_EQ((*copy)["user_name"], "kitöltve TX_displayname");
        EXPECT_EQ((*copy)["user_search_name"], searchNameBefore) << "the search copy is left as it was";
        EXPECT_EQ((*copy)["user_titulus"], "dr.");
        EXPECT_EQ((*copy)["user_szuletesi_ev"], "1985");
        EXPECT_EQ((*copy)["user_orszagkod"], "HUN");
        EXPECT_EQ((*copy)["user_ceg_nev"], "Not asked for, kept");
        EXPECT_EQ((*copy)["user_registration_full"], true);
        EXPECT_EQ((*copy)["user_enable_buy"], true);
        EXPECT_EQ((*copy)["user_felhasznalasifeltetelek"], true);
        EXPECT_EQ((*copy)["user_adatvedelem"], true);
        EXPECT_EQ((*copy)["user_ceg_maganszemely"], true);
        EXPECT_EQ((*copy)["user_ceg_tagjaeunak"], false);
        EXPECT_EQ((*copy)["user_id"], uid);
    }
    // The checks above name the field that went wrong; this one covers the values of all the keys
    // they leave out.
    EXPECT_EQ(*account, *customer);

    // With the registration complete, asking for an offer must lead to the window itself and not
    // to the prompt.
    testkit::offers::openOfferWindow(h);
    EXPECT_TRUE(testkit::offers::windowOpen(h));
    EXPECT_FALSE(testkit::offers::promptOpen(h));
}

// A buyer who registers and completes in one run has no profile read behind
// the form: what the registration stored must be what the completion builds on.
TEST(RegistrationForm, ACompletionInTheRunOfTheRegistrationKeepsWhatTheRegistrationStored) {
    Harness h;
    // The namespace is written out because a bare testing would be ambiguous between hb's and the
    // one of GoogleTest.
    hb::testing::registerOnFirstStart(h, {.email = "uj.vevo@buyer.test"});
    h.advance(3.0);
    const std::string uid = h.app().accounts().user_id();
    ASSERT_FALSE(uid.empty());
    // Kept from before the completion, so the search name can be compared with what the
    // registration itself stored.
    const auto registered = h.db("users/" + uid + "/profil");
    ASSERT_TRUE(registered && h.db("ugyfel_lista/1"));
    // The address is confirmed at the backend first, then the buyer leaves the waiting screen by
    // its back button, as someone returning from the mail would.
    ASSERT_TRUE(h.backend().markEmailVerified("uj.vevo@buyer.test"));
    h.tap("VERIFIED_EMAIL_TX_MC.BACK_BT.BT");
    h.advance(0.6);

    openRegistrationForm(h);
    completeAsPrivateBuyer(h);
    // No language is chosen in this run, so the thanks come in English, matching the "en" expected
    // in both records.
    ASSERT_EQ(message(h), "THANK YOU!");
    h.advance(1.0);
    EXPECT_TRUE(h.node("U_LO_ELADO_LISTA").inView());
    for (const std::string& place : {"users/" + uid + "/profil", std::string("ugyfel_lista/1")}) {
        SCOPED_TRACE(place);
        const auto copy = h.db(place);
        ASSERT_TRUE(copy);
        EXPECT_EQ((*copy)["user_id"], uid);
        // The first customer of an empty register gets number 1, and it is stored as a string.
        EXPECT_EQ((*copy)["user_ugyfel_id"], "1");
        EXPECT_EQ((*copy)["user_language"], "en");
        EXPECT_EQ((*copy)["user_email"], "uj.vevo@buyer.test");
        EXPECT_EQ((*copy)["user_search_name"], (*registered)["user_search_name"]);
        EXPECT_EQ((*copy)["user_csaladi_nev"], "kitöltve TX_csaladi_nev");
        EXPECT_EQ((*copy)["user_registration_full"], true);
        EXPECT_EQ((*copy)["user_enable_buy"], true);
    }
    EXPECT_FALSE(h.node("ERROR_MC").inView()) << "no trouble banner after the completion";
}

TEST(RegistrationForm, ANewBuyerCompletesThenEditsTheProfileAndOffers) {
    Harness h;
    const std::string uid = signedInBuyer(h, kIncomplete);
    openRegistrationForm(h);
    tickBothConsents(h);
    complete(h);
    ASSERT_EQ(markersShown(h), std::vector<std::string>{"TX_csaladi_nev"});
    // The inputs are filled without the shared helper, because the failed attempt left both
    // consents ticked and tapping them again would remove them.
    for (const auto& row : kPrivateRequired) retype(h, at(row + ".inputTX"), "kitöltve " + row);
    complete(h);
    ASSERT_EQ(message(h), "KÖSZÖNJÜK!");
    h.advance(1.0);

    openProfileForm(h);
    EXPECT_EQ(h.node(std::string(P) + "TX_csaladi_nev.inputTX").text(), "kitöltve TX_csaladi_nev");
    // One value is changed. The flags checked below must survive a save from the profile form, or
    // the buyer would lose the right to offer.
    retype(h, std::string(P) + "TX_varos.inputTX", "Hódmezővásárhely");
    tapOn(h, std::string(P) + "BT_MENTES.BT");
    h.advance(1.0);
    for (const std::string& place : {"users/" + uid + "/profil", std::string("ugyfel_lista/17")}) {
        SCOPED_TRACE(place);
        const auto copy = h.db(place);
        ASSERT_TRUE(copy);
        EXPECT_EQ((*copy)["user_varos"], "Hódmezővásárhely");
        EXPECT_EQ((*copy)["user_registration_full"], true);
        EXPECT_EQ((*copy)["user_enable_buy"], true);
    }
    testkit::offers::openOfferWindow(h);
    EXPECT_TRUE(testkit::offers::windowOpen(h));
}

TEST(RegistrationForm, NoCopyIsWrittenOverAnotherCustomersRegisterRecord) {
    Harness h;
    const std::string uid = signedInBuyer(h, kIncomplete);
    h.advance(3);  // the sign-in's own re-saves are over
    const nlohmann::json someoneElse = {{"user_id", "someone-else"}, {"user_name", "Szabó Béla"}};
    // The record is replaced after the sign-in, so the buyer still has number 17 while the
    // register names someone else under it.
    h.seed("ugyfel_lista/17", someoneElse);
    const auto accountBefore = h.db("users/" + uid + "/profil");
    openRegistrationForm(h);
    completeAsPrivateBuyer(h);
    h.advance(1.0);
    EXPECT_EQ(h.db("ugyfel_lista/17"), someoneElse);
    // The buyer's own record stays unchanged too: a refused register record must not leave the two
    // copies half written.
    EXPECT_EQ(h.db("users/" + uid + "/profil"), accountBefore);
}

TEST(RegistrationForm, TheTermsLinkOpensTheSitesTermsPageInTheLanguageOfTheTap) {
    Harness h;
    signedInBuyer(h, kIncomplete);
    openRegistrationForm(h);
    const std::string site = h.settings().siteUrl;
    // Hungarian comes last and has no language parameter, so its case also shows that the German
    // one does not stick.
    const struct {
        const char* button;
        std::string page;
    } cases[] = {
        {"LANG_ENG_MC", site + "/altalanos-szerzodesi-feltetelek/?lang=en"},
        {"LANG_GER_MC", site + "/altalanos-szerzodesi-feltetelek/?lang=de"},
        {"LANG_HUN_MC", site + "/altalanos-szerzodesi-feltetelek/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        tapOn(h, at(std::string(c.button) + ".LANG_BT"));
        // The consent row has two tap areas: BT toggles the tick, BT_2 opens the page.
        tapOn(h, at("CB_feltetelek.BT_2"));
        ASSERT_FALSE(h.opened().empty());
        // The list of opened addresses grows over the rounds, so the newest entry is the one that
        // belongs to this tap.
        EXPECT_EQ(h.opened().back(), c.page);
    }
    EXPECT_FALSE(ticked(h, "CB_feltetelek")) << "the link leaves the tick alone";
}

}  // namespace
