// The offer gate, the offer window's figures and polling, and the send's
// refusals, as the buyer meets them: taps, typing and time.
#include <gtest/gtest.h>

#include <string>

#include "tests/market_offer_scene.hpp"

namespace {

using namespace hb;
using namespace hb::testkit::offers;
using testkit::Harness;

// The gate asks two questions in order. An incomplete registration brings the prompt, whatever the
// right to buy says; a complete one opens the window only if offers are allowed, and otherwise
// nothing appears.
TEST(OfferGate, TheStoredProfileChoosesThePromptTheWindowOrNothing) {
    struct Case {
        const char* name;
        BuyerProfile profile;
        // resend tells which of the prompt's two buttons is expected, so it counts only in the
        // cases where prompt is true.
        bool window, prompt, resend;
    };
    const Case cases[] = {
        {"complete, offers allowed", {}, true, false, false},
        {"complete, offers not allowed", {.enableBuy = false}, false, false, false},
        {"incomplete, verified", {.registrationFull = false}, false, true, false},
        {"incomplete, not verified", {.registrationFull = false, .verified = false}, false, true, true},
        // The registration is asked about first.
        {"incomplete with the right", {.registrationFull = false, .enableBuy = true}, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        signedInBuyer(h, c.profile);
        openOfferWindow(h);
        EXPECT_EQ(windowOpen(h), c.window);
        EXPECT_EQ(promptOpen(h), c.prompt);
        if (!c.prompt) continue;
        // Just one button is shown at a time: resending the verification e-mail while the address
        // is not verified, continuing to the form once it is.
        EXPECT_EQ(h.node("U_REG_FNISH.BT_VERIFYEMAILSEND").shown(), c.resend);
        EXPECT_EQ(h.node("U_REG_FNISH.BT_FINISH").shown(), !c.resend);
        EXPECT_EQ(h.node("U_REG_FNISH.TX_cim").text(), "Kedves Kovács Anna");
    }
}

// The flag is changed straight in the store after the sign-in, and no new sign-in follows. The
// gate must therefore read the profile again at the tap instead of using what it knew before.
TEST(OfferGate, AProfileChangedByStaffCountsAtTheNextTap) {
    Harness h;
    const std::string uid = signedInBuyer(h, {.enableBuy = false});
    openOfferWindow(h);
    ASSERT_FALSE(windowOpen(h));
    h.seed("users/" + uid + "/profil/user_enable_buy", true);
    openOfferWindow(h);
    EXPECT_TRUE(windowOpen(h));
}

TEST(OfferGate, ThePromptsButtonsResendParkOrLeadToTheCompletionForm) {
    Harness h;
    signedInBuyer(h, {.registrationFull = false, .verified = false});
    // Making the account and signing in may already have put e-mails in the outbox, so the test
    // counts from here and not from zero.
    const auto mailsBefore = h.outbox().size();
    openOfferWindow(h);
    h.tap("U_REG_FNISH.BT_VERIFYEMAILSEND.BT");
    h.advance(0.6);
    EXPECT_FALSE(promptOpen(h));
    EXPECT_EQ(h.outbox().size(), mailsBefore + 1) << "the verification e-mail again";

    // The back button closes the prompt as the resend button does, but must send nothing: the
    // count stays at one more than before.
    openOfferWindow(h);
    h.tap("U_REG_FNISH.BACK_BT.BT");
    h.advance(0.6);
    EXPECT_FALSE(promptOpen(h));
    EXPECT_EQ(h.outbox().size(), mailsBefore + 1);
}

// The completion form takes the whole screen's place at 0, 0, so the catalogue the buyer came from
// must be out of view and not merely behind it.
TEST(OfferGate, TheContinueButtonBringsTheCompletionFormAndPutsTheCatalogueAway) {
    Harness h;
    signedInBuyer(h, {.registrationFull = false});
    openOfferWindow(h);
    h.tap("U_REG_FNISH.BT_FINISH.BT");
    h.advance(0.6);
    EXPECT_FALSE(promptOpen(h));
    EXPECT_EQ(h.node("USER_ADATLAP_REG").x(), 0);
    EXPECT_EQ(h.node("USER_ADATLAP_REG").y(), 0);
    EXPECT_FALSE(h.node("U_LO_ELADO_LISTA").inView());
}

// Each tap starts a profile read, and the answers may come back in another order than the taps.
// The two horses differ in name and rate, so an answer used for the wrong tap shows at once in the
// window's texts.
TEST(OfferGate, OnlyTheLatestTapsAnswerOpensAWindow) {
    Harness h;
    signedInBuyer(h);
    h.backend().holdAnswers(true);
    tapOfferFor(h, 7, 27, "Villám");
    tapOfferFor(h, 8, 5, "Szellő");
    // Ending the hold lets later answers through but leaves the two already collected waiting,
    // each until it is released by its index.
    h.backend().holdAnswers(false);
    ASSERT_EQ(h.backend().held().size(), 2u);
    h.backend().release(1);  // the second tap's read answers first
    h.advance(0.6);
    ASSERT_TRUE(windowOpen(h));
    EXPECT_EQ(shown(h, "TX1"), "Szellő");
    // The typed amount serves as a marker: a window opens with "0" in this field, so opening it
    // again would wipe out 1234.
    enterAmount(h, "1234");
    h.backend().release(0);  // the first tap's answer, late: dropped, the window not opened again
    h.advance(0.6);
    EXPECT_EQ(shown(h, "TX1"), "Szellő");
    EXPECT_EQ(shown(h, "TX_afa"), "5%");
    EXPECT_EQ(shown(h, "TX_ar.inputTX"), "1234");
}

// The window shows the rate that is applied to this buyer, not the horse's own: the EU company
// sees 0% in both places although the horse's rate is 27. The terms start unticked, so accepting
// them takes a tap of the buyer's.
TEST(OfferWindow, OpensWithItsTextsInTheBuyersLanguageAndTheRateApplied) {
    struct Case {
        BuyerProfile profile;
        const char* greeting;
        const char* rate;
        const char* vatCaption;
        const char* total;
    };
    const Case cases[] = {
        {{}, "Kedves Kovács Anna! Írd be az ajánlatod összegét euróban!", "27%", "+ 27% ÁFA", "ÖSSZESEN"},
        {{.language = "en"}, "Dear Kovács Anna! Enter the amount of your offer in euros!", "27%", "+ 27% VAT", "TOTAL"},
        {{.privatePerson = false, .euCompany = true, .language = "de"},
         "Lieber Kovács Anna! Geben Sie den Betrag Ihres Angebots in Euro ein!", "0%", "+ 0% MwSt.", "INSGESAMT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile.language);
        Harness h;
        signedInBuyer(h, c.profile);
        openOfferWindow(h);
        ASSERT_TRUE(windowOpen(h));
        EXPECT_EQ(shown(h, "TX1"), "Villám");
        EXPECT_EQ(shown(h, "TX2"), c.greeting);
        EXPECT_EQ(shown(h, "TX_afa"), c.rate);
        EXPECT_EQ(shown(h, "TX_afaosszeg_nev"), c.vatCaption);
        EXPECT_EQ(shown(h, "TX_osszesen_nev"), c.total);
        EXPECT_EQ(shown(h, "TX_ar.inputTX"), "0");
        EXPECT_FALSE(h.node(std::string(W) + "CB_feltetelek.CB_COLOR").visible());
    }
}

TEST(OfferWindow, APassShowsTheVatAndTotalOfTheTypedAmount) {
    struct Case {
        BuyerProfile profile;
        double rate;
        const char* amount;
        const char* vat;
        const char* total;
    };
    // 1234.56 at 5% gives 61.728, shown as 61.73, and the total is 1296.29. An emptied field
    // counts as 0 and gives 0.00 in both places. Being a company is not enough to drop the VAT:
    // the last case, outside the EU, pays 270 like a private person.
    const Case cases[] = {
        {{}, 27, "1000", "270.00 EUR", "1270.00 EUR"},
        {{}, 27, "1001", "270.27 EUR", "1271.27 EUR"},
        {{}, 27, "250", "67.50 EUR", "317.50 EUR"},
        {{}, 5, "1234.56", "61.73 EUR", "1296.29 EUR"},
        {{}, 0, "800", "0.00 EUR", "800.00 EUR"},
        {{}, 27, "", "0.00 EUR", "0.00 EUR"},
        {{.privatePerson = false, .euCompany = true}, 27, "1000", "0.00 EUR", "1000.00 EUR"},
        {{.privatePerson = false, .euCompany = false}, 27, "1000", "270.00 EUR", "1270.00 EUR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.amount) + " at " + std::to_string(c.rate));
        Harness h;
        signedInBuyer(h, c.profile);
        openOfferWindow(h, 7, c.rate);
        enterAmount(h, c.amount);
        // The figures are not worked out at each key but by a pass, and the first one runs 1 s
        // after the tap on the field.
        h.advance(1.0);
        EXPECT_EQ(shown(h, "TX_afaosszeg"), c.vat);
        EXPECT_EQ(shown(h, "TX_osszesen"), c.total);
    }
}

// The passes fall 1 s, 3 s and 5 s after the tap on the field. The looks just before and at the
// first two of them show that typing alone does not change the figures, and that the text standing
// at the time of the pass counts.
TEST(OfferWindow, PassesRun1sAfterATapThenEvery2sAndStopAfterTheWindowCloses) {
    Harness h;
    signedInBuyer(h);
    openOfferWindow(h);
    enterAmount(h, "1000");
    h.advance(0.9);
    EXPECT_EQ(shown(h, "TX_afaosszeg"), "0") << "no pass before 1 s";
    h.advance(0.1);
    EXPECT_EQ(shown(h, "TX_afaosszeg"), "270.00 EUR");
    // Three backspaces leave the 1 of 1000, and the keys make it 1200, whose VAT at 27% is 324.
    h.backspace();
    h.backspace();
    h.backspace();
    h.key("200");  // 1200
    h.advance(1.9);
    EXPECT_EQ(shown(h, "TX_afaosszeg"), "270.00 EUR");
    h.advance(0.1);
    EXPECT_EQ(shown(h, "TX_afaosszeg"), "324.00 EUR");
    // A text that is no amount leaves the last figures.
    h.key(",5");
    // The field now reads 1200,5 and the pass at 5 s finds no amount in it. The figures of 1200
    // stay, while amountIsNumber() turns false.
    h.advance(2.0);
    EXPECT_EQ(shown(h, "TX_afaosszeg"), "324.00 EUR");
    EXPECT_FALSE(h.app().market().offerWindow().amountIsNumber());

    // The half second puts the closing between two passes, with the next one still due if closing
    // did not stop them.
    h.advance(0.5);
    h.tap(std::string(W) + "BACK_BT.BT");
    h.advance(0.6);
    EXPECT_FALSE(windowOpen(h));
    EXPECT_FALSE(h.app().market().offerWindow().ELADO_LO_AR_AFAT_SZAMOL());
    // Taking three characters from 1200,5 would leave 120, an amount again. If a pass still ran on
    // that text, the VAT would become 32.40, so an unchanged 324.00 is a real sign that the passes
    // have stopped.
    for (int i = 0; i < 3; ++i) h.backspace();
    h.advance(10);
    EXPECT_EQ(shown(h, "TX_afaosszeg"), "324.00 EUR") << "no pass after the window closed";
}

// The tick is switched by each tap, so a second one takes the consent back. The Hungarian page has
// the plain address; the other two languages add theirs, as in ?lang=en.
TEST(OfferWindow, TheTermsBoxTicksAndUnticksAndItsLinkOpensThePageOfTheLanguage) {
    for (const char* lang : {"hu", "en", "de"}) {
        SCOPED_TRACE(lang);
        Harness h;
        signedInBuyer(h, {.language = lang});
        openOfferWindow(h);
        const std::string tick = std::string(W) + "CB_feltetelek.CB_COLOR";
        tickTerms(h);
        EXPECT_TRUE(h.node(tick).visible());
        tickTerms(h);
        EXPECT_FALSE(h.node(tick).visible());
        h.tap(std::string(W) + "CB_feltetelek.BT_2");
        const std::string page = h.settings().siteUrl + "/altalanos-szerzodesi-feltetelek/" +
                                 (std::string(lang) == "hu" ? "" : std::string("?lang=") + lang);
        ASSERT_EQ(h.opened().size(), 1u);
        EXPECT_EQ(h.opened().back(), page);
    }
}

// A send that must not go: its line in the window, nothing stored, no number taken, no e-mail.
void expectRefused(Harness& h, const std::string& uid, const std::string& line) {
    // The line must already stand in the window when this is called, as it is checked before any
    // time passes. Horse 7 and a harness without earlier offers are assumed, because the counters
    // are compared with 0 and the offers' branches must not exist at all.
    EXPECT_EQ(shown(h, "TX2"), line);
    EXPECT_TRUE(windowOpen(h));
    // 2 s is longer than the latest step of a send, the staff notice at 1.4 s, so anything started
    // in spite of the refusal would be visible by now.
    h.advance(2.0);
    EXPECT_FALSE(h.db("elado_ajanlat").has_value());
    EXPECT_FALSE(h.db("elado_ajanlat_lo_id").has_value());
    EXPECT_FALSE(h.db("users/" + uid + "/ajanlataim").has_value());
    EXPECT_EQ(counter(h, "ids/ajanlat_id"), 0);
    EXPECT_EQ(counter(h, "ids/lo_id_ajanlat_id/7"), 0);
    EXPECT_EQ(counter(h, "users/" + uid + "/ajanlatom_id"), 0);
    EXPECT_TRUE(h.posts().empty());
}

TEST(OfferSendRefusals, AnAmountThatIsNoNumberAboveZeroIsRefusedWithALine) {
    const std::string line =
        "Az összeg 0-nál nagyobb szám legyen, legfeljebb két tizedesjeggyel (pl. 12500.50)!";
    // Among these are texts that a general number reader could accept, such as 1e3, inf and NaN.
    // 1.234 has one decimal too many, and 1000000000.5 is just above the largest amount,
    // 1000000000.
    const std::string amounts[] = {"",        "0",      "-5",       "1,5",  "abc", "1e3", "😀🐎",
                                   "/.#$[]",  "1.234",  "inf",      "NaN",  std::string(10000, '7'),
                                   "0.00",    " ",      "1000000000.5"};
    for (const std::string& amount : amounts) {
        // The cut to 20 characters keeps the amount of 10000 digits from filling a failure
        // message.
        SCOPED_TRACE("\"" + amount.substr(0, 20) + "\"");
        Harness h;
        const std::string uid = signedInBuyer(h);
        openOfferWindow(h);
        enterAmount(h, amount);
        h.advance(1.0);  // a pass ran before the send, too
        tickTerms(h);
        tapSend(h);
        h.advance(0.1);
        expectRefused(h, uid, line);
    }
}

// The three refusals come from different places: the terms box in the window, the rate handed over
// with the horse, and the buyer's stored profile. Each has its own line, and none of them may use
// up a number.
TEST(OfferSendRefusals, UntickedTermsAFaultyRateOrAForbiddenBuyerSendNothing) {
    {
        SCOPED_TRACE("terms not ticked");
        Harness h;
        const std::string uid = signedInBuyer(h, {.language = "en"});
        openOfferWindow(h);
        enterAmount(h, "1000");
        tapSend(h);
        expectRefused(h, uid, "Accept the Terms and Conditions!");
    }
    // One rate is below 0, one is above 100, one has more than two decimals and one is no number
    // at all. The window still opens for such a horse, with a dash in place of the rate, and only
    // the send is refused.
    const double faultyRates[] = {-5, 1e300, 27.001, std::nan("")};
    for (const double rate : faultyRates) {
        SCOPED_TRACE(rate);
        Harness h;
        const std::string uid = signedInBuyer(h, {.language = "en"});
        openOfferWindow(h, 7, rate);
        EXPECT_EQ(shown(h, "TX_afa"), "–%");
        enterAmount(h, "1000");
        tickTerms(h);
        tapSend(h);
        expectRefused(h, uid, "This horse's VAT rate is faulty; no offer can be made for it now.");
    }
    for (const char* key : {"user_enable_buy", "user_registration_full"}) {
        SCOPED_TRACE(std::string("staff cleared ") + key + " while the window was open");
        Harness h;
        const std::string uid = signedInBuyer(h, {.language = "en"});
        openOfferWindow(h);
        // The gate let the buyer in while both flags were true, and now one is cleared. The send
        // must read the profile again, since the answer the gate got is out of date.
        h.seed("users/" + uid + "/profil/" + key, false);
        enterAmount(h, "1000");
        tickTerms(h);
        tapSend(h);
        h.advance(0.1);
        expectRefused(h, uid, "You cannot make an offer at present.");
    }
}

TEST(OfferSendRefusals, TheSendsProfileReadAnsweringAfterTheWindowClosedSendsNothing) {
    Harness h;
    const std::string uid = signedInBuyer(h);
    openOfferWindow(h);
    enterAmount(h, "1000");
    tickTerms(h);
    // The hold starts only after the window is open, so the gate's own read has been answered and
    // it is the send's read that is kept waiting.
    h.backend().holdAnswers(true);
    tapSend(h);
    h.tap(std::string(W) + "BACK_BT.BT");
    h.backend().holdAnswers(false);
    // The answer arrives when the window it belongs to is already closing. It says that the buyer
    // may make offers, so only the closed window can stop the send; no number may be taken either.
    h.backend().releaseAll();
    h.advance(2.0);
    EXPECT_FALSE(h.db("elado_ajanlat").has_value());
    EXPECT_EQ(counter(h, "ids/ajanlat_id"), 0);
    EXPECT_EQ(counter(h, "users/" + uid + "/ajanlatom_id"), 0);
}

// A flag counts as set only if a real true is stored. The text "true" gives no right to buy, so
// nothing opens, and a registration stored as 1 is taken as incomplete and brings the prompt. A
// name of the wrong type or an extreme length must not keep the window from opening.
TEST(OfferWindow, HostileStoredProfilesEndInAWindowThatShowsThemOrInNoWindow) {
    struct Case {
        const char* name;
        nlohmann::json changes;
        bool window, prompt;
    };
    const std::string longName(10000, 'W');
    const Case cases[] = {
        {"a name that is a number", {{"user_name", 42}}, true, false},
        {"a name of 10000 letters", {{"user_name", longName}}, true, false},
        {"emoji and path letters", {{"user_name", "🐎 /.#$[] 😀"}}, true, false},
        {"the right stored as a text", {{"user_enable_buy", "true"}}, false, false},
        {"the registration stored as a number", {{"user_registration_full", 1}}, false, true},
        {"the kind flags stored as texts", {{"user_ceg_maganszemely", "false"}, {"user_ceg_tagjaeunak", "true"}}, true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        const std::string uid = signedInBuyer(h);
        // The changes are written key by key over a complete profile, so the changed values alone
        // decide the outcome of a case.
        for (const auto& [key, value] : c.changes.items()) h.seed("users/" + uid + "/profil/" + key, value);
        openOfferWindow(h);
        EXPECT_EQ(windowOpen(h), c.window);
        EXPECT_EQ(promptOpen(h), c.prompt);
        if (c.window) {
            // Searching backwards from position 0 can match only at the start, so this checks that
            // the greeting begins with "Kedves " whatever the name became.
            EXPECT_EQ(shown(h, "TX2").rfind("Kedves ", 0), 0u);
        }
    }
}

}  // namespace
