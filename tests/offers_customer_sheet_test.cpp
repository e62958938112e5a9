// The staff customer sheet: the record shown read-only, allowing and
// forbidding offers in both stored copies, the confirm's conditions, late
// answers, and the buyer's offer gate after the decision.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/market/market.hpp"
#include "tests/market_offer_scene.hpp"
#include "tests/offers_customer_scene.hpp"
#include "tests/testkit/temp_folder.hpp"
#include "tests/testkit/verbs.hpp"

namespace {

using hb::backend::Json;
using hb::testkit::Harness;
using namespace hb::testkit::customers;

// Both prefixes end in a dot so that a child's name can be appended directly, as in kDialogForbid
// + "cimTX". kSheet has to end in a dot as well for these paths to resolve.
const std::string kDialogAllow = std::string(kSheet) + "A_U_ENGEDELYEZ.";
const std::string kDialogForbid = std::string(kSheet) + "A_U_LETILT.";

// A tick counts as set when its "pipa" child is visible; pair names the box under the data panel,
// such as "CB_ceg".
bool ticked(Harness& h, const std::string& pair) { return h.node(std::string(kSheet) + "A_UGY_A_DATA." + pair + ".pipa").visible(); }

// The default 0.7 seconds leaves time for the record's read to answer and for the sheet to come
// into view. Tests that look earlier pass less: 0.1 to catch the defaults, 0.3 while answers are
// held back.
void openRow(Harness& h, int n, double seconds = 0.7) {
    h.tap(row(n) + "BT");
    h.advance(seconds);
}

// The data panel dragged up until its two buttons are in view.
void scrollToTheButtons(Harness& h) {
    // Each pass moves the finger from 80% to 40% of the height, and the button is looked for again
    // before the next one. The limit of 12 passes ends the loop even if the button never comes
    // into view.
    const double w = h.scene().width(), H = h.scene().height();
    for (int i = 0; i < 12 && !h.node(std::string(kSheet) + "A_UGY_A_DATA.BT_LETILT.BT").inView(); ++i) {
        h.drag(w / 2, H * 0.8, w / 2, H * 0.4);
        h.advance(0.6);
    }
}

// Forbid (false) or allow (true) through the button and its dialog.
void decide(Harness& h, bool mayOffer) {
    // The sheet must already be open with its record read. The button's handler is called
    // directly, so no scrolling is needed, while the dialog's OK is a real tap.
    auto& sheet = h.app().offers().customerSheet();
    if (mayOffer)
        sheet.A_UGYFEL_BUY_ENGED();
    else
        sheet.A_UGYFEL_BUY_LETILT();
    // The dialog needs this time to arrive before its OK can be tapped. The second wait, after the
    // tap, lets both writes reach the store before the caller reads them.
    h.advance(0.6);
    h.tap((mayOffer ? kDialogAllow : kDialogForbid) + "BT_OK.BT");
    h.advance(0.6);
}

// A path that holds nothing gives a null Json, which differs from any stored record, so a lost
// record fails the comparison.
Json stored(Harness& h, const std::string& path) { return h.db(path).value_or(Json()); }

TEST(CustomerSheet, ShowsItsOpeningStateThenTheRecordReadOnly) {
    Harness h;
    auto c = profileOf(1, {"Kovács Anna", "anna@menes.test", "+36 30 111", "de", false});
    c.user_csaladi_nev = "Kovács";
    c.user_kereszt_nev = "Anna";
    c.user_szuletesi_ev = "1984";
    c.user_szuletesi_honap = "07";
    c.user_szuletesi_nap = "21";
    c.user_cim = "Fő utca 1.";
    // The company's country code is not assigned among these fields. The later check expects it to
    // be read as empty and to push out the "HUN" shown at first.
    c.user_ceg_maganszemely = false;
    c.user_ceg_tagjaeunak = false;
    c.user_ceg_nev = "Ménes Kft.";
    // Only the list copy is stored here, with no account beside it, so everything the sheet shows
    // below has to come from ugyfel_lista/1.
    h.seed("ugyfel_lista/1", c.toJson());
    signInStaff(h);
    openCustomerList(h);
    // A tenth of a second after the tap falls between the opening and the answer, the one moment
    // at which the defaults can be seen.
    openRow(h, 1, 0.1);
    // Before the answer: the defaults of the table and neither EU tick.
    EXPECT_EQ(h.node(field("TX_orszag")).text(), "Magyarország");
    EXPECT_EQ(h.node(field("TX_orszagkod")).text(), "HUN");
    EXPECT_EQ(h.node(field("TX_ceg_orszagkod")).text(), "HUN");
    EXPECT_EQ(h.node(field("TX_email")).text(), "");
    EXPECT_TRUE(ticked(h, "CB_maganszemely"));
    // With the || inside EXPECT_FALSE, either tick alone is enough to fail: before the answer the
    // sheet must claim neither yes nor no.
    EXPECT_FALSE(ticked(h, "CB_eu_igen") || ticked(h, "CB_eu_nem"));
    EXPECT_EQ(h.node(std::string(kSheet) + "A_UGY_A_DATA.TX_engedely").text(), "");

    // Together with the 0.1 seconds above this makes 0.6 after the tap, by when the read has
    // answered and the sheet has replaced the list.
    h.advance(0.5);
    EXPECT_TRUE(h.node("A_UGYFEL_ADATLAP_MC").inView());
    EXPECT_FALSE(h.node("A_UGYFEL_LISTA_MC").inView());
    EXPECT_EQ(h.node(field("TX_email")).text(), "anna@menes.test");
    EXPECT_EQ(h.node(field("TX_csaladi_nev")).text(), "Kovács");
    EXPECT_EQ(h.node(field("TX_utca")).text(), "Fő utca 1.");
    EXPECT_EQ(h.node(field("TX_displayname")).text(), "Kovács Anna");
    // The month is kept as text, so "07" must not lose its leading zero on the way to the screen.
    EXPECT_EQ(h.node(std::string(kSheet) + "A_UGY_A_DATA.TX_szuletesi_datum.valueTX_2").text(), "07");
    EXPECT_EQ(h.node(field("TX_ceg_nev")).text(), "Ménes Kft.");
    EXPECT_EQ(h.node(field("TX_ceg_orszagkod")).text(), "") << "the record's value replaces the default";
    EXPECT_FALSE(ticked(h, "CB_maganszemely"));
    EXPECT_TRUE(ticked(h, "CB_ceg"));
    EXPECT_TRUE(ticked(h, "CB_eu_nem"));
    EXPECT_FALSE(ticked(h, "CB_eu_igen"));
    // The record's language is "de", so the German marker has to be visible and the other two
    // hidden; the comparison on the right is true for that one name.
    for (const char* lang : {"LANG_HUN_MC", "LANG_ENG_MC", "LANG_GER_MC"})
        EXPECT_EQ(h.node(std::string(kSheet) + "A_UGY_A_DATA." + lang).visible(), std::string(lang) == "LANG_GER_MC");
    EXPECT_EQ(h.node(std::string(kSheet) + "A_UGY_A_DATA.TX_engedely").text(), "NEM TEHET AJÁNLATOT!");

    // Back: the list in view, the sheet parked.
    h.tap(std::string(kSheet) + "BACK_BT.BT");
    h.advance(0.6);
    EXPECT_TRUE(h.node("A_UGYFEL_LISTA_MC").inView());
    EXPECT_FALSE(h.node("A_UGYFEL_ADATLAP_MC").inView());
}

TEST(CustomerSheet, ForbidAndAllowChangeOnlyTheFlagInBothCopiesKeepingTheCustomersNewerEdits) {
    Harness h;
    // Customer 1 is a bystander, compared with its first state at the end to show that deciding
    // about customer 2 leaves it alone.
    storeCustomer(h, 1, {"Első Vevő", "elso@menes.test", "1"});
    storeCustomer(h, 2, {"Kovács Anna", "anna@menes.test", "+36 30 111", "hu", true});
    signInStaff(h);
    openCustomerList(h);
    openRow(h, 2);
    ASSERT_EQ(h.node(field("TX_email")).text(), "anna@menes.test");

    // The customer saves a change after the sheet's read, before the decision.
    Json account = stored(h, "users/uid-2/profil");
    // The two copies get different edits, the phone in the account and the address in the list
    // copy. Writing back the record the sheet read earlier, or copying one copy over the other,
    // would lose at least one of them.
    account["user_phone"] = "+36 30 999";
    h.seed("users/uid-2/profil", account);
    Json listCopy = stored(h, "ugyfel_lista/2");
    listCopy["user_cim"] = "Új utca 2.";
    h.seed("ugyfel_lista/2", listCopy);

    scrollToTheButtons(h);
    h.tap(std::string(kSheet) + "A_UGY_A_DATA.BT_LETILT.BT");
    h.advance(0.6);
    EXPECT_EQ(h.node(kDialogForbid + "cimTX").text(), "LETÍLTOD AZ AJÁNLATTÉTELT?");
    EXPECT_EQ(h.node(kDialogForbid + "user_nevTX").text(), "Kovács Anna");
    h.tap(kDialogForbid + "BT_OK.BT");
    h.advance(0.6);

    struct Case {
        bool mayOffer;
    };
    // The first pass only checks what the taps above stored. The second allows the customer again,
    // and the third repeats that on an already allowed customer, which must change nothing
    // further.
    for (const Case c : {Case{false}, Case{true}, Case{true}}) {
        if (c.mayOffer) decide(h, true);
        // The expected records start from the edited copies and differ in the one flag, so
        // comparing whole records also catches a key that was lost, added or changed in type.
        Json wantAccount = account, wantList = listCopy;
        wantAccount["user_enable_buy"] = c.mayOffer;
        wantList["user_enable_buy"] = c.mayOffer;
        EXPECT_EQ(stored(h, "users/uid-2/profil"), wantAccount) << "allowed " << c.mayOffer;
        EXPECT_EQ(stored(h, "ugyfel_lista/2"), wantList) << "allowed " << c.mayOffer;
        // Types kept: the time zone still a whole number, the flags booleans.
        EXPECT_TRUE(stored(h, "ugyfel_lista/2")["user_timezone"].is_number_integer());
    }
    EXPECT_EQ(stored(h, "ugyfel_lista/1"), profileOf(1, {"Első Vevő", "elso@menes.test", "1"}).toJson())
        << "another customer is not touched";
}

TEST(CustomerSheet, TheConfirmStoresNothingWithoutALoadedRecordOfTheTappedCustomer) {
    struct Case {
        const char* what;
        std::function<void(Harness&)> store;  // at customer 2
        // False leaves only 0.1 seconds between the opening and the confirm, too short for the
        // read to answer.
        bool waitForTheRead = true;
        bool grant = true;
    };
    // The returned function runs later, in the loop, when the argument's temporary string is gone.
    // It therefore has to capture uid by value.
    const auto withUid = [](const std::string& uid) {
        return [uid](Harness& h) {
            auto r = profileOf(2, {"Kovács Anna", "anna@menes.test", "1", "hu", true});
            r.user_id = uid;
            h.seed("ugyfel_lista/2", r.toJson());
        };
    };
    const Case cases[] = {
        {"confirmed before the read answered", [](Harness& h) { storeCustomer(h, 2, {"Anna", "a@x.test", "1", "hu", true}); },
         false},
        {"the record numbers another customer",
         [](Harness& h) {
             // The record lies at number 2 but carries number 7, so where it was found and what it
             // says disagree, and the confirm must not pick either.
             auto r = profileOf(7, {"Kovács Anna", "anna@menes.test", "1", "hu", true});
             h.seed("ugyfel_lista/2", r.toJson());
         }},
        {"a number stored as a number", [](Harness& h) {
             auto r = profileOf(2, {"Kovács Anna", "anna@menes.test", "1", "hu", true}).toJson();
             // The other records hold this number as text, such as "2"; here it is a JSON number,
             // and a fractional one.
             r["user_ugyfel_id"] = 2.5;
             h.seed("ugyfel_lista/2", r);
         }},
        {"no account id", withUid("")},
        {"an account id with a slash", withUid("uid/../admin_jog")},
        {"an account id with a dot", withUid("uid.2")},
        {"an account id with brackets", withUid("uid[2]")},
        {"no record at the number", [](Harness&) {}},
        {"no staff grant", [](Harness& h) { storeCustomer(h, 2, {"Anna", "a@x.test", "1", "hu", true}); }, true,
         false},
    };
    // Each case has a harness of its own, so neither the stored data nor the state of the sheet
    // carries over to the next.
    for (const Case& c : cases) {
        Harness h;
        storeCustomer(h, 1, {"Első Vevő", "elso@menes.test", "1"});
        c.store(h);
        if (c.grant)
            signInStaff(h);
        else
            hb::testkit::enterWithStaffButtons(h, true);
        // Both trees are kept whole, not just customer 2's records, so a write that lands at
        // customer 1 or at an odd account path fails as well.
        const auto listBefore = h.db("ugyfel_lista");
        const auto accountsBefore = h.db("users");
        // The sheet is opened by number instead of through a row, because one case stores no
        // customer 2 to tap. The handlers below are called directly too, so the conditions must
        // hold in them and not just in what the screen lets staff press.
        h.app().offers().customerSheet().START_A_LOAD_UGYFEL_CLEAR(*hb::app::CustomerNumber::fromStored(2.0));
        h.advance(c.waitForTheRead ? 0.7 : 0.1);
        auto& sheet = h.app().offers().customerSheet();
        sheet.A_UGYFEL_BUY_LETILT();
        sheet.A_U_LETILT_OK();
        h.advance(1.0);
        EXPECT_EQ(h.db("ugyfel_lista"), listBefore) << c.what;
        EXPECT_EQ(h.db("users"), accountsBefore) << c.what;
        // The refusal is silent: a confirm whose conditions are not met must not raise the error
        // banner.
        EXPECT_FALSE(h.node("ERROR_MC").inView()) << c.what;
    }
}

TEST(CustomerSheet, AnAnswerOfAnEarlierOpeningIsDropped) {
    Harness h;
    storeCustomer(h, 1, {"Első Vevő", "elso@menes.test", "1", "hu", true});
    storeCustomer(h, 2, {"Második Vevő", "masodik@menes.test", "2", "hu", true});
    signInStaff(h);
    openCustomerList(h);
    auto& backend = h.backend();
    // Answers are held from before the first opening, so both customers' reads are still waiting
    // when the second sheet is up.
    backend.holdAnswers(true);
    openRow(h, 1, 0.3);  // customer 1's read is issued and held
    ASSERT_FALSE(backend.held().empty());
    h.tap(std::string(kSheet) + "BACK_BT.BT");
    h.advance(0.6);
    openRow(h, 2, 0.3);
    backend.holdAnswers(false);
    // Customer 1's answer arrives only now, when the sheet already belongs to customer 2. Taking
    // it in would put the wrong name on the sheet and send the decision below to the wrong
    // customer.
    backend.releaseAll();
    h.advance(0.5);
    EXPECT_EQ(h.node(field("TX_displayname")).text(), "Második Vevő");
    EXPECT_EQ(h.app().offers().customerSheet().copy().user_ugyfel_id, "2");
    decide(h, false);
    EXPECT_FALSE(stored(h, "ugyfel_lista/2")["user_enable_buy"].get<bool>());
    EXPECT_TRUE(stored(h, "ugyfel_lista/1")["user_enable_buy"].get<bool>()) << "the earlier customer is not touched";
}

TEST(CustomerSheet, AWriteThatCannotStartRaisesTheBannerAndTheOtherStillRuns) {
    Harness h;
    storeCustomer(h, 1, {"Kovács Anna", "anna@menes.test", "1", "hu", true});
    signInStaff(h);
    openCustomerList(h);
    openRow(h, 1);
    // Any banner already up is cleared first; otherwise the check after the decision could pass on
    // an old one.
    hb::testkit::dismissBanner(h);
    // Only the account's write throws. The list copy's write must still go out, so the copies end
    // up different: the flag stays true in the account and turns false in the list.
    h.backend().throwOnSet(hb::backend::Path::parse("users/uid-1/profil"));
    decide(h, false);
    EXPECT_TRUE(h.node("ERROR_MC").inView());
    EXPECT_TRUE(stored(h, "users/uid-1/profil")["user_enable_buy"].get<bool>());
    EXPECT_FALSE(stored(h, "ugyfel_lista/1")["user_enable_buy"].get<bool>());
}

// Two phones on one back end: staff forbid a buyer, whose next offer tap
// gets no window; allowed again, the next tap opens it.
TEST(CustomerSheet, AForbiddenBuyerCannotSendAnOfferUntilAllowedAgain) {
    const auto folder = hb::testkit::uniqueTempFolder("hb-customer-gate");
    {
        // The inner block ends both harnesses before the folder they share is deleted.
        Harness staff({.backendFolder = folder});
        const std::string uid = hb::testkit::offers::makeBuyer(staff, {});
        // The buyer's customer-list copy, at the number the profile holds.
        auto profile = stored(staff, "users/" + uid + "/profil");
        const std::string number = profile["user_ugyfel_id"].get<std::string>();
        staff.seed("ugyfel_lista/1", profileOf(1, {"Első Vevő", "elso@menes.test", "1"}).toJson());
        // The numbers below the buyer's are filled so that the list has no gap and the buyer's row
        // equals the buyer's number. With number 4, for example, customers 2 and 3 are added here.
        for (int n = 2; n < std::stoi(number); ++n)
            staff.seed("ugyfel_lista/" + std::to_string(n), profileOf(n, {"Vevő", "v@menes.test", "1"}).toJson());
        staff.seed("ugyfel_lista/" + number, profile);
        signInStaff(staff);
        openCustomerList(staff);
        const int buyerRow = std::stoi(number);
        // This makes sure that the row really is the buyer's before the decision goes out, since
        // the rest relies on row and number being equal.
        ASSERT_EQ(staff.node(row(buyerRow) + "TEXTS.emailTX").text(), hb::testkit::offers::kEmail);
        staff.app().offers().customerList().A_LOAD_ID_UGYFEL(buyerRow);
        staff.advance(0.7);
        decide(staff, false);

        Harness buyer({.backendFolder = folder});
        hb::testkit::signInThroughThePanel(buyer, hb::testkit::offers::kEmail, hb::testkit::offers::kPassword);
        hb::testkit::offers::openOfferWindow(buyer);
        EXPECT_FALSE(hb::testkit::offers::windowOpen(buyer)) << "forbidden";

        decide(staff, true);
        // The buyer stays signed in throughout, so the permission given on the other phone has to
        // take effect without a new sign-in.
        buyer.advance(0.1);
        hb::testkit::offers::openOfferWindow(buyer);
        EXPECT_TRUE(hb::testkit::offers::windowOpen(buyer)) << "allowed again";
    }
    // With an error code, remove_all reports a failure there instead of throwing, so a leftover
    // folder cannot fail the test.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

}  // namespace
