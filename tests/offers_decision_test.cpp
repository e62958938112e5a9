// The offer decision: the customer panel, the dialogs' titles, the rewrite of
// the offer (every key and type as read, only the flags changed), and the
// confirmation's rules: it acts only on this opening's reads of the chosen
// offer and its customer, and no e-mail follows a rewrite that was not issued.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/offers_list_scene.hpp"

namespace {

using namespace hb;
using namespace hb::testkit::offer_lists;
using hb::app::offers::OfferDecided;

// The decision e-mail was started for offer n.
bool mailStartedFor(StaffDesk& d, int n) {
    // The log is the evidence here: a line counts when it starts with one of the two mail names
    // and ends with this offer's number.
    const auto lines = d.h.logLines();
    const std::string offer = "offer " + std::to_string(n);
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
        // rfind with position 0 can match only at the start of the line, which makes it a prefix
        // test.
        const bool decisionMail = l.rfind("AJANLAT_ELFOGAD_EMAIL_S", 0) == 0 || l.rfind("AJANLAT_ELUTASIT_EMAIL_S", 0) == 0;
        // The size check comes first because the subtraction would wrap around on a shorter line.
        // The word belongs to the compared ending, so "offer 15" does not pass for offer 5.
        return decisionMail && l.size() >= offer.size() && l.compare(l.size() - offer.size(), offer.size(), offer) == 0;
    });
}

// Horse 7 with offer 1 of customer 3 in its first row, the list of all
// offers and the horse's offers opened.
void openHorseSeven(StaffDesk& d, const Offer& offer = {}, const Json& customer = customerRecord("3")) {
    // The records are stored before the sign-in and the openings, because the lists show what they
    // read when opened. The 1 given to seedOffer is the place under the horse, which need not
    // equal the offer's own number.
    d.seedCounter(offer.n);
    d.seedOffer(offer, 1);
    d.h.seed("ugyfel_lista/" + offer.customer, customer);
    d.signIn();
    d.openAllOffers(3.0);
    d.openHorseFromRow(1, 3.0);
    // A failed ASSERT in a helper returns from the helper alone; the calling test would carry on
    // and fail at its own checks.
    ASSERT_TRUE(d.offers().horseOffers().offerIn(1).has_value());
}

TEST(OfferRewrite, KeepsEveryKeyAndTypeAsReadAndSetsOnlyTheFlags) {
    Json stored = Offer{.n = 4}.json();
    // Hostile values stay as they were stored: no key is repaired or added.
    stored["osszeg_afa"] = "27";
    stored["lo_id"] = 7.5;
    stored["user_nev"] = "🐎 /.#$[] " + std::string(10000, 'a');
    // A key that was missing must still be missing afterwards; filling in a default would break
    // the equality below.
    stored.erase("user_orszagkod");
    stored["megjegyzes"] = Json{{"a", 1}};
    struct Case {
        OfferDecided decision;
        bool accepted, rejected;
    };
    // Both decisions clear the "new" flag and set exactly one of the other two, so an offer can
    // never come out accepted and rejected at once.
    for (const Case& c : {Case{OfferDecided::Accepted, true, false}, Case{OfferDecided::Rejected, false, true}}) {
        SCOPED_TRACE(c.accepted ? "accept" : "reject");
        const auto out = app::offers::decidedOffer(stored, c.decision);
        ASSERT_TRUE(out.has_value());
        Json expected = stored;
        expected["ajanlatetel_elfogadva"] = c.accepted;
        expected["ajanlatetel_elutasitva"] = c.rejected;
        expected["ajanlatetel_uj"] = false;
        // The contents are compared first and the order separately. In alphabetical order
        // "ajanlatetel_elfogadva" would come before "idn", so the next check shows that the keys
        // were not sorted.
        EXPECT_EQ(Json(*out), expected);
        EXPECT_EQ(out->begin().key(), "idn") << "the record's own key order";
        EXPECT_EQ(out->back(), (Json{{"a", 1}})) << "keys the record does not know come last";
    }
    // A text, a number, an array and a null have no flags to set, so the answer is an empty
    // optional instead of a newly made record.
    for (const Json& notARecord : {Json("x"), Json(12), Json::array({1}), Json(nullptr)})
        EXPECT_FALSE(app::offers::decidedOffer(notARecord, OfferDecided::Accepted).has_value()) << notARecord;
}

TEST(OfferDecision, ConfirmingRewritesTheOfferAndStartsTheMailForEachStartingState) {
    // The title follows the offer's state before the pressed button. An undecided offer gets a
    // question, while a decided one gets its present state, so rejecting an accepted offer shows
    // "ELFOGADVA!".
    struct Case {
        const char* what;
        bool accepted, rejected, isNew;
        bool accept;  // the dialog
        const char* title;
    };
    const Case cases[] = {
        {"accepting a new offer", false, false, true, true, "ELFOGADOD AZ AJÁNLATOT?"},
        {"rejecting an accepted offer", true, false, false, false, "ELFOGADVA!"},
        {"accepting a rejected offer", false, true, false, true, "VISSZAUTASÍTVA!"},
        {"rejecting a new offer", false, false, true, false, "VISSZAUTASÍTOD AZ AJÁNLATOT?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StaffDesk d;
        // The offer is number 5 but sits in row 1, so a mix-up of row and number would write to
        // elado_ajanlat/1 and fail the comparison below.
        const Offer offer{.n = 5, .net = 1500.5, .accepted = c.accepted, .rejected = c.rejected, .isNew = c.isNew};
        openHorseSeven(d, offer);
        const std::string dialog = c.accept ? kAccept : kReject;
        d.tapRowButton(1, c.accept ? "BT_ELFOGAD" : "BT_ELUTASIT");
        // A dialog is open at y 0 and parked at -800. The other dialog is checked too, since the
        // two must not be open together.
        EXPECT_EQ(d.h.node(dialog).y(), 0);
        EXPECT_EQ(d.h.node(c.accept ? kReject : kAccept).y(), -800);
        EXPECT_EQ(d.text(dialog + "cimTX"), c.title);
        EXPECT_EQ(d.text(dialog + "lo_nevTX"), "Villám");
        EXPECT_EQ(d.text(dialog + "user_nevTX"), "Kovács Anna");
        EXPECT_EQ(d.text(dialog + "arTX"), "1500.5 EUR");
        EXPECT_EQ(d.text(dialog + "BT_OK.TX"), c.accept ? "ELFOGADOM" : "ELUTASÍTOM");
        d.h.tap(dialog + "BT_OK.L_BT");
        d.h.advance(1.0);
        EXPECT_EQ(d.h.node(dialog).y(), -800);
        // Changing a decision has to clear the earlier one: the accepted offer starts as true and
        // false and must end as false and true.
        Json expected = offer.json();
        expected["ajanlatetel_elfogadva"] = c.accept;
        expected["ajanlatetel_elutasitva"] = !c.accept;
        expected["ajanlatetel_uj"] = false;
        EXPECT_EQ(d.h.db("elado_ajanlat/5"), expected) << "the date and every other value as read";
        // The entry under the horse stays in place; a decision rewrites the offer itself and does
        // not take it off the horse's list.
        EXPECT_TRUE(d.h.db("elado_ajanlat_lo_id/7/1").has_value());
        EXPECT_TRUE(mailStartedFor(d, 5));
        // Neither list is read again: the row keeps its stripes.
        EXPECT_EQ(d.h.node(horseRow(1) + ".A_AJANLAT_CSIK_GOLD").visible(), c.isNew);
    }
}

TEST(OfferDecision, TheConfirmationWaitsForThisOpeningsReadsOfTheChosenOffer) {
    struct Case {
        const char* what;
        Json storedOffer;          // what the dialog's offer read finds
        std::optional<Json> customer;
        const char* line;          // the dialog's refusal
    };
    // Offer 1 now says it is number 2, so the record found does not match the number that was
    // asked for.
    Json otherNumber = Offer{.n = 1}.json();
    otherNumber["idn"] = 2;
    Json otherCustomer = Offer{.n = 1}.json();
    otherCustomer["user_ugyfel_id"] = "4";
    Json textNumber = Offer{.n = 1}.json();
    // The text "1" is refused although it reads the same as the number; the type has to match as
    // well.
    textNumber["idn"] = "1";
    const Case cases[] = {
        {"the offer holds another number", otherNumber, customerRecord("3"), "AZ AJÁNLAT NEM OLVASHATÓ"},
        {"the offer holds its number as a text", textNumber, customerRecord("3"), "AZ AJÁNLAT NEM OLVASHATÓ"},
        {"the offer now names another customer", otherCustomer, customerRecord("4"), "AZ AJÁNLAT NEM OLVASHATÓ"},
        {"the offer is gone", Json(nullptr), customerRecord("3"), "AZ AJÁNLAT NEM OLVASHATÓ"},
        {"the customer record is gone", Offer{.n = 1}.json(), std::nullopt, "AZ ÜGYFÉL ADATAI NEM OLVASHATÓK"},
        {"the customer record is another's", Offer{.n = 1}.json(), customerRecord("9"),
         "AZ ÜGYFÉL ADATAI NEM OLVASHATÓK"},
        {"the customer record is a text", Offer{.n = 1}.json(), Json("ügyfél"), "AZ ÜGYFÉL ADATAI NEM OLVASHATÓK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StaffDesk d;
        // The lists are opened on good records, and these are replaced only afterwards. The row
        // therefore still offers the buttons, and it is the dialog's own reads that must notice
        // the change.
        openHorseSeven(d);
        // What the stored records hold by the time the dialog reads them.
        d.h.seed("elado_ajanlat/1", c.storedOffer);
        // A case without a customer stores null here, which leaves no record at the number.
        d.h.seed("ugyfel_lista/3", c.customer ? *c.customer : Json(nullptr));
        // The newly named customer 4 gets a valid record too, so the refusal can come only from
        // the offer no longer naming customer 3. The is_object test must stand first, because
        // value() throws on the null of the missing offer.
        if (c.storedOffer.is_object() && c.storedOffer.value("user_ugyfel_id", "") == "4" && c.customer)
            d.h.seed("ugyfel_lista/4", *c.customer);
        // This is taken after the replacement, so the comparison is with the altered offer and not
        // with the one the list was opened on.
        const auto before = d.h.db("elado_ajanlat/1");
        d.tapRowButton(1, "BT_ELFOGAD");
        d.h.tap(kAccept + "BT_OK.L_BT");
        d.h.advance(1.0);
        EXPECT_EQ(d.h.db("elado_ajanlat/1"), before) << "nothing written";
        EXPECT_FALSE(mailStartedFor(d, 1));
        EXPECT_EQ(d.text(kAccept + "uzenetTX"), c.line);
        EXPECT_EQ(d.h.node(kAccept).y(), 0) << "the dialog stays open";
    }

    // Both reads still on their way: the confirmation waits for them.
    StaffDesk d;
    openHorseSeven(d);
    // Holding starts before the dialog opens, so the two answers waiting below are its reads of
    // the offer and of the customer.
    d.h.backend().holdAnswers(true);
    d.tapRowButton(1, "BT_ELUTASIT", 0.6);
    ASSERT_EQ(d.h.backend().held().size(), 2u);
    d.h.tap(kReject + "BT_OK.L_BT");
    d.h.advance(0.1);
    // Waiting has its own line, different from the ones for unreadable records: the same confirm
    // can still succeed later, without the dialog being opened again.
    EXPECT_EQ(d.text(kReject + "uzenetTX"), "AZ AJÁNLAT VAGY AZ ÜGYFÉL MÉG NINCS BETÖLTVE");
    EXPECT_EQ(d.h.db("elado_ajanlat/1")->at("ajanlatetel_uj"), true);
    d.h.backend().releaseAll();
    d.h.backend().holdAnswers(false);
    d.h.advance(0.1);
    d.h.tap(kReject + "BT_OK.L_BT");
    d.h.advance(1.0);
    EXPECT_EQ(d.h.db("elado_ajanlat/1")->at("ajanlatetel_elutasitva"), true);
    EXPECT_TRUE(mailStartedFor(d, 1));
}

TEST(OfferDecision, AnEarlierOpeningsAnswersFillNothing) {
    StaffDesk d;
    d.seedCounter(2);
    d.seedOffer({.n = 1, .buyer = "Első Vevő", .customer = "3"}, 1);
    d.seedOffer({.n = 2, .buyer = "Második Vevő", .customer = "4", .net = 2000}, 2);
    d.h.seed("ugyfel_lista/3", customerRecord("3", "Első"));
    d.h.seed("ugyfel_lista/4", customerRecord("4", "Második"));
    d.signIn();
    d.openAllOffers(3.0);
    d.openHorseFromRow(1, 3.0);

    // Row 1's dialog reads wait; staff open row 2's, whose reads answer first.
    d.h.backend().holdAnswers(true);
    d.tapRowButton(1, "BT_ELFOGAD", 0.1);
    // The held answers keep the order in which they were asked for: places 0 and 1 belong to row
    // 1's dialog, 2 and 3 to row 2's.
    ASSERT_EQ(d.h.backend().held().size(), 2u);
    d.tapRowButton(2, "BT_ELFOGAD", 0.1);
    ASSERT_EQ(d.h.backend().held().size(), 4u);
    // Row 2's answers go first, the higher place before the lower, so that taking out 3 does not
    // move 2. What releaseAll then lets through are row 1's late answers.
    d.h.backend().release(3);
    d.h.backend().release(2);
    d.h.advance(0.1);
    d.h.backend().releaseAll();
    d.h.backend().holdAnswers(false);
    d.h.advance(0.6);
    EXPECT_EQ(d.text(kAccept + "user_nevTX"), "Második Vevő");
    // The title alone would not show a mix-up of customers, so the customer record kept for the
    // confirmation is checked as well.
    ASSERT_TRUE(d.offers().decision().customerAsRead().has_value());
    EXPECT_EQ(d.offers().decision().customerAsRead()->user_csaladi_nev, "Második");
    d.h.tap(kAccept + "BT_OK.L_BT");
    d.h.advance(1.0);
    EXPECT_EQ(d.h.db("elado_ajanlat/2")->at("ajanlatetel_elfogadva"), true);
    EXPECT_EQ(d.h.db("elado_ajanlat/1")->at("ajanlatetel_elfogadva"), false) << "the first offer is left alone";
}

TEST(OfferDecision, NoMailAfterARewriteThatWasNotIssuedAndCancelWritesNothing) {
    StaffDesk d;
    openHorseSeven(d);
    d.tapRowButton(1, "BT_ELFOGAD");
    // The failure is armed only after the dialog has opened, so its reads succeed and the rewrite
    // is the step that fails. The mail has to come after the rewrite for this to hold it back.
    d.h.backend().throwOnSet(backend::Path::parse("elado_ajanlat/1"));
    d.h.tap(kAccept + "BT_OK.L_BT");
    d.h.advance(1.0);
    EXPECT_EQ(d.h.db("elado_ajanlat/1")->at("ajanlatetel_uj"), true);
    EXPECT_FALSE(mailStartedFor(d, 1));
    EXPECT_TRUE(d.h.node("ERROR_MC").inView()) << "a write that throws shows the banner";

    StaffDesk c;
    openHorseSeven(c);
    c.tapRowButton(1, "BT_ELUTASIT");
    c.h.tap(kReject + "BT_MEGSEM.L_BT");
    c.h.advance(1.0);
    EXPECT_EQ(c.h.node(kReject).y(), -800);
    // The horse was opened with the default offer, so equality with Offer{} means that cancelling
    // left every value alone.
    EXPECT_EQ(c.h.db("elado_ajanlat/1"), Offer{}.json());
    EXPECT_FALSE(mailStartedFor(c, 1));
}

TEST(OfferDecision, OnlyStaffDecideAndAVeterinarianMay) {
    for (const Grant grant : {Grant::Veterinarian, Grant::None}) {
        SCOPED_TRACE(grant == Grant::None ? "no grant" : "veterinarian");
        StaffDesk d(grant);
        d.seedCounter(1);
        d.seedOffer({}, 1);
        d.h.seed("ugyfel_lista/3", customerRecord("3"));
        d.signIn();
        auto& decision = d.offers().decision();
        // The decision is driven through its handlers, without the lists or a tap, so the grant
        // has to be checked by the decision itself and not merely by hiding its buttons.
        decision.START_A_LOAD_AJANLAT_ELFOGAD(*app::OfferNumber::fromStored(1.0), app::CustomerNumber::fromStored(3.0));
        d.h.advance(1.0);
        decision.A_AJANLAT_ADMIN_ELFOGAD_OK();
        d.h.advance(1.0);
        // The veterinarian's confirm turns the flag true; without a grant it stays false, though
        // the records are the same.
        EXPECT_EQ(d.h.db("elado_ajanlat/1")->at("ajanlatetel_elfogadva"), grant != Grant::None);
    }
}

TEST(OfferCustomerPanel, ShowsTheCustomerReadOnlyWithTicksAndLanguage) {
    struct Case {
        const char* what;
        bool privatePerson, euCompany;
        const char* language;
        // These are the language markers expected after the read. The "fr" case expects the German
        // one only because the case before it was "de", so the order of the cases matters.
        bool hu, en, de;  // the markers after the read
    };
    const Case cases[] = {
        {"a private person in English", true, false, "en", false, true, false},
        {"an EU company in German", false, true, "de", false, false, true},
        {"another language keeps the markers", true, true, "fr", false, false, true},
    };
    // One desk serves all cases, so each opening also has to clear what the customer before it
    // left on the panel.
    StaffDesk d;
    openHorseSeven(d);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json customer = customerRecord("3", std::string(60, 'K'), c.language);
        customer["user_ceg_maganszemely"] = c.privatePerson;
        customer["user_ceg_tagjaeunak"] = c.euCompany;
        d.h.seed("ugyfel_lista/3", customer);
        // A tenth of a second is short of the read's answer, so the panel must show its reset
        // values and not the previous customer's.
        d.tapRowButton(1, "BT_USER", 0.1);
        // Reset at the opening, read 0.2 s later.
        EXPECT_EQ(d.text(kPanel + "TX_orszag.inputTX"), "Magyarország");
        EXPECT_EQ(d.text(kPanel + "TX_csaladi_nev.inputTX"), "");
        d.h.advance(0.7);
        EXPECT_TRUE(d.h.node("A_AJANLAT_USERADATOK_MC").inView());
        EXPECT_FALSE(d.h.node("A_AJANLATOK_LO_ID_MC").inView());
        EXPECT_EQ(d.text(kPanel + "TX_csaladi_nev.inputTX"), std::string(60, 'K'));
        EXPECT_EQ(d.text(kPanel + "TX_orszag.inputTX"), "Ausztria");
        EXPECT_EQ(d.text(kPanel + "TX_szuletesi_datum.TX_HONAP_IN.TX_HONAP"), "05");
        EXPECT_EQ(d.text(kPanel + "TX_ceg_orszagkod.inputTX"), "HUN");
        // The cast is valid only because this node is a text node; input() tells whether it can be
        // typed into.
        EXPECT_FALSE(static_cast<ui::TextNode&>(d.h.node(kPanel + "TX_email.inputTX").raw()).input()) << "the panel saves nothing";
        EXPECT_EQ(d.h.node(kPanel + "CB_maganszemely.CB_COLOR").visible(), c.privatePerson);
        EXPECT_EQ(d.h.node(kPanel + "CB_ceg.CB_COLOR").visible(), !c.privatePerson);
        EXPECT_EQ(d.h.node(kPanel + "CB_eu_igen.CB_COLOR").visible(), c.euCompany);
        EXPECT_EQ(d.h.node(kPanel + "CB_eu_nem.CB_COLOR").visible(), !c.euCompany);
        EXPECT_EQ(d.h.node(kPanel + "LANG.LANG_HUN_MC").visible(), c.hu);
        EXPECT_EQ(d.h.node(kPanel + "LANG.LANG_ENG_MC").visible(), c.en);
        EXPECT_EQ(d.h.node(kPanel + "LANG.LANG_GER_MC").visible(), c.de);
        d.h.tap("A_AJANLAT_USERADATOK_MC.A_AJANLAT_UA_L_NUL.BACK_BT.BT");
        d.h.advance(1.0);
        EXPECT_TRUE(d.h.node("A_AJANLATOK_LO_ID_MC").inView());
        EXPECT_TRUE(d.offers().horseOffers().offerIn(1).has_value()) << "not reloaded";
    }

    // A missing or foreign record leaves the panel as reset.
    for (const Json& stored : {Json(nullptr), customerRecord("8")}) {
        d.h.seed("ugyfel_lista/3", stored);
        d.tapRowButton(1, "BT_USER", 1.0);
        EXPECT_EQ(d.text(kPanel + "TX_csaladi_nev.inputTX"), "");
        EXPECT_EQ(d.text(kPanel + "TX_orszag.inputTX"), "Magyarország");
        EXPECT_TRUE(d.h.node(kPanel + "CB_maganszemely.CB_COLOR").visible());
        d.h.tap("A_AJANLAT_USERADATOK_MC.A_AJANLAT_UA_L_NUL.BACK_BT.BT");
        d.h.advance(1.0);
    }
}

}  // namespace
