// The customer profile in its two places: the 38-key record, the registration
// write under a customer number given out by the back end, the read at
// sign-in and the write-back that keeps the staff's decision on offers.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/accounts/customer_profile.hpp"
#include "platform/loop/clock.hpp"
#include "tests/testkit/harness.hpp"
#include "tests/testkit/verbs.hpp"

namespace {

using hb::app::accounts::Accounts;
using hb::app::accounts::CustomerProfileRecord;
using hb::testkit::Harness;
using Json = nlohmann::json;

// Serves as the list of all keys and as the order in which they are written. The order is not
// alphabetical, so it can be checked only on JSON that keeps insertion order.
const std::vector<std::string> kKeyOrder{
    "user_name", "user_search_name", "user_email", "user_login_date", "user_phone", "user_timezone", "user_id",
    "user_ugyfel_id", "user_language", "user_notificationID", "user_emailVerified", "user_registration_full",
    "user_enable_buy", "user_csaladi_nev", "user_kereszt_nev", "user_titulus", "user_szuletesi_ev",
    "user_szuletesi_honap", "user_szuletesi_nap", "user_orszag", "user_orszagkod", "user_iszam", "user_varos",
    "user_cim", "user_ceg_maganszemely", "user_adatvedelem", "user_felhasznalasifeltetelek", "user_ceg_nev",
    "user_ceg_telefon", "user_ceg_orszag", "user_ceg_orszagkod", "user_ceg_iszam", "user_ceg_varos", "user_ceg_cim",
    "user_ceg_adoszam", "user_ceg_eu_adoszam", "user_ceg_tagjaeunak", "user_platform"};
// The keys that hold booleans. All others hold texts, apart from user_timezone, which is a number.
const std::vector<std::string> kFlags{"user_emailVerified",    "user_registration_full",
                                      "user_enable_buy",       "user_ceg_maganszemely",
                                      "user_adatvedelem",      "user_felhasznalasifeltetelek",
                                      "user_ceg_tagjaeunak"};

bool isFlag(const std::string& key) {
    for (const auto& f : kFlags)
        if (f == key) return true;
    return false;
}

// A stored profile with a value of its own in every key: customer 7.
Json storedProfile(const std::string& uid) {
    Json r = Json::object();
    // Each text contains its own key's name, so a value read from or written to the wrong key
    // shows up in a comparison.
    for (const auto& key : kKeyOrder) r[key] = isFlag(key) ? Json(false) : Json("stored " + key);
    r["user_id"] = uid;
    r["user_ugyfel_id"] = "7";
    r["user_language"] = "hu";
    // Both this offset and the date below differ from what the test clock gives, -60 and a day in
    // April 2021. A write-back is recognised by these two values changing.
    r["user_timezone"] = -120;
    r["user_login_date"] = "2020.12.24. 18:0:0";
    // Some flags are true and the rest false, so a reader that gave every flag the same value
    // would be caught.
    r["user_registration_full"] = true;
    r["user_ceg_maganszemely"] = true;
    r["user_platform"] = "android_phone";
    return r;
}

struct Device {
    Device() {
        h.start();
        h.advance(1.5);  // past the start-up's restore
    }
    Accounts& accounts() { return h.app().accounts(); }
    // Creates the account at the service directly, without the application's panels. The answer
    // arrives through the loop, so settle has to run before the local flag is checked and before
    // currentUser is used; the callback refers to that local and must not outlive the call.
    std::string createAccount(const std::string& email) {
        bool done = false;
        h.backend().auth().createAccount(email, "titok123", [&](const hb::backend::AuthResult& r) {
            EXPECT_TRUE(r.success) << r.message;
            done = true;
        });
        h.settle();
        EXPECT_TRUE(done);
        return h.backend().auth().currentUser()->uid;
    }
    bool bannerInView() { return h.node("ERROR_MC").inView(); }
    Harness h;
};

// --- The record.

TEST(CustomerProfileRecord, WritesTheThirtyEightKeysInOrderWithTheirTypes) {
    CustomerProfileRecord r;
    // The field is a floating-point number that may be NaN, so a whole offset is set here to see
    // that it goes out as the integer -60.
    r.user_timezone = -60;
    // Kept in the type that toJson returns. Turning it into a plain nlohmann::json would sort the
    // keys and lose the order being tested.
    const auto j = r.toJson();
    std::vector<std::string> keys;
    for (const auto& [key, value] : j.items()) keys.push_back(key);
    EXPECT_EQ(keys, kKeyOrder);
    for (const auto& key : kKeyOrder) {
        SCOPED_TRACE(key);
        if (key == "user_timezone")
            EXPECT_TRUE(j[key].is_number_integer()) << "whole minutes";
        else if (isFlag(key))
            EXPECT_TRUE(j[key].is_boolean());
        else
            EXPECT_TRUE(j[key].is_string());
    }
    EXPECT_EQ(j["user_ugyfel_id"], "0") << "the copy's customer number starts as \"0\"";
}

TEST(CustomerProfileRecord, ReadsEveryKeyAsStoredAndAbsentKeysAsEmptyFalseAndNotANumber) {
    const Json stored = storedProfile("uid-1");
    const auto back = CustomerProfileRecord::fromJson(stored);
    // A full round trip. Both sides are plain Json here, so only keys and values count and not
    // their order.
    EXPECT_EQ(Json(back.toJson()), stored);
    EXPECT_EQ(back.user_name, "stored user_name");
    EXPECT_EQ(back.user_ceg_eu_adoszam, "stored user_ceg_eu_adoszam");
    EXPECT_TRUE(back.user_registration_full);
    EXPECT_FALSE(back.user_enable_buy);
    EXPECT_EQ(back.user_timezone, -120);

    // Two keys are present and the rest absent, which shows each kind of default: texts become "",
    // flags false and the time zone NaN.
    const auto empty = CustomerProfileRecord::fromJson(Json{{"user_name", "Éva"}, {"user_ugyfel_id", 42}});
    EXPECT_EQ(empty.user_name, "Éva");
    EXPECT_EQ(empty.user_ugyfel_id, "42") << "a number where a text belongs reads as its digits";
    EXPECT_EQ(empty.user_email, "");
    EXPECT_EQ(empty.user_platform, "");
    EXPECT_FALSE(empty.user_emailVerified);
    EXPECT_FALSE(empty.user_ceg_tagjaeunak);
    // An offset of 0 is a real time zone, so a missing one needs a value that cannot be mistaken
    // for it. NaN is unequal even to itself, hence isnan.
    EXPECT_TRUE(std::isnan(empty.user_timezone));

    // The flags are booleans: only the boolean true is true.
    for (const Json& notTrue : {Json("true"), Json("false"), Json(1), Json::array({true}), Json::object()}) {
        SCOPED_TRACE(notTrue.dump());
        Json odd = stored;
        // Every flag gets the odd value at once, and each is checked by name below, so a single
        // flag read more leniently would be found.
        for (const auto& flag : kFlags) odd[flag] = notTrue;
        const auto read = CustomerProfileRecord::fromJson(odd);
        for (const auto& flag : kFlags) EXPECT_EQ(Json(read.toJson())[flag], false) << flag;
    }
}

// --- Registration.

struct Registration {
    Device d;
    std::string uid;
    // Brings the device to the moment just before a registration is stored: the account exists,
    // the counter is in the database, and the user's id, typed data and language are preset. The
    // account comes first because its uid is needed for the preset.
    explicit Registration(double counter = 41) {
        uid = d.createAccount("eva@lovas.test");
        d.h.seed("ids/ugyfel_lista_id", {{"idn", counter}});
        hb::testkit::presetUserId(d.h, uid);
        // The name mixes upper and lower case and has accented capitals, so lowering only the
        // plain letters A to Z would not give the expected search name.
        hb::testkit::presetTypedUser(d.h, "Kovács ÉVA Őrsné", "eva@lovas.test", "+36301234567");
        hb::testkit::useLanguage(d.h, "en");
    }
};

TEST(ProfileRegistration, CounterAt41GivesCustomer42InBothPlacesWithTheRegistrationValues) {
    Registration r;
    // One call starts the whole chain: read the counter, raise it, write the register record, then
    // the account's copy.
    r.d.accounts().LOAD_UGYFEL_LISTA_ID();
    r.d.h.settle();

    Json expected = Json::object();
    // Starts from empty texts and false flags; the lines below then set what a registration knows.
    // Keys left alone must be stored too, as empty values.
    for (const auto& key : kKeyOrder) expected[key] = isFlag(key) ? Json(false) : Json("");
    expected["user_name"] = "Kovács ÉVA Őrsné";
    expected["user_search_name"] = "kovács éva őrsné";
    expected["user_email"] = "eva@lovas.test";
    // The clock starts at 9:05:07 and the device has run for 1.5 s, giving 9:05:08.5. Fractions
    // are cut off and nothing is padded, so the text ends in 9:5:8.
    expected["user_login_date"] = "2021.4.1. 9:5:8";
    expected["user_phone"] = "+36301234567";
    expected["user_timezone"] = -60;
    expected["user_id"] = r.uid;
    expected["user_ugyfel_id"] = "42";
    expected["user_language"] = "en";
    expected["user_notificationID"] = "nincs";
    expected["user_platform"] = "android_phone";

    EXPECT_EQ(r.d.h.db("ugyfel_lista/42"), expected);
    EXPECT_EQ(r.d.h.db("users/" + r.uid + "/profil"), expected);
    // The counter holds the last number given out, so a new customer takes the next one and
    // nothing is written at 41.
    EXPECT_EQ(r.d.h.db("ugyfel_lista/41"), std::nullopt);
    EXPECT_EQ(r.d.h.db("ids/ugyfel_lista_id"), Json({{"idn", 42}}));
    EXPECT_EQ(r.d.accounts().ugyfel_id(), 42);
    EXPECT_EQ(r.d.accounts().ugyfel_lista_id(), 42);
    EXPECT_EQ(Json(r.d.accounts().load().toJson()), expected)
        << "the in-memory copy is what the registration stored, so a later write-back keeps it";
    // A banner needs a moment to move into view. The failure tests wait as long before they expect
    // one, so its absence here means something.
    r.d.h.advance(0.6);
    EXPECT_FALSE(r.d.bannerInView());
}

TEST(ProfileRegistration, TheGuardsOfTheWritesDecideWhatFollowsAFailure) {
    struct Case {
        const char* what;
        std::string throwAt;  // "" for none; "<uid>" stands for the new account's id
        std::string uid;      // "" keeps the new account's id
        bool offlineAfterRead;
        bool registerCopy, accountCopy, saverRan;
        double counterAfter;
    };
    // The register is written before the account. If the first write throws, neither the account
    // copy nor the counter saver follows; if only the second fails, the saver still runs. The
    // stored counter is 42 in the first three rows because it was raised before any record was
    // written.
    const Case cases[] = {
        {"register write throws", "ugyfel_lista/42", "", false, false, false, false, 42},
        {"account write throws", "users/<uid>/profil", "", false, true, false, true, 42},
        {"account path refused", "", "bad.uid", false, true, false, true, 42},
        {"number cannot be given out", "", "", true, false, false, false, 41},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Registration r;
        auto& h = r.d.h;
        if (!c.uid.empty()) hb::testkit::presetUserId(h, c.uid);
        if (!c.throwAt.empty()) {
            std::string at = c.throwAt;
            // The uid exists only once the account has been created, so the table carries a
            // placeholder. The 5 is the length of "<uid>".
            if (const auto pos = at.find("<uid>"); pos != std::string::npos) at.replace(pos, 5, r.uid);
            h.backend().throwOnSet(hb::backend::Path::parse(at));
        }
        // The read is issued while online and its answer held. Going offline before the release
        // lets the answer 41 arrive while the raise that follows cannot start, which is the last
        // row's case.
        h.backend().holdAnswers(true);
        r.d.accounts().LOAD_UGYFEL_LISTA_ID();
        if (c.offlineAfterRead) h.backend().setOnline(false);
        // Switched off before the release, so that answers to the requests which follow are not
        // held as well.
        h.backend().holdAnswers(false);
        h.backend().releaseAll();
        h.settle();
        h.backend().setOnline(true);

        EXPECT_EQ(h.db("ugyfel_lista/42").has_value(), c.registerCopy);
        EXPECT_EQ(h.db("users/" + r.uid + "/profil").has_value(), c.accountCopy);
        // Looks at the whole branch, since a refused uid such as "bad.uid" must not leave a record
        // at some other path under users either.
        EXPECT_EQ(h.db("users").has_value(), c.accountCopy) << "nothing anywhere under users";
        // The counter saver copies the new number into the counter field.
        EXPECT_EQ(r.d.accounts().ugyfel_lista_id(), c.saverRan ? 42 : 41);
        EXPECT_EQ(h.db("ids/ugyfel_lista_id"), Json({{"idn", c.counterAfter}}));
        h.advance(0.6);
        EXPECT_TRUE(r.d.bannerInView());
    }
}

TEST(ProfileRegistration, TwoDevicesRegisteringAtOnceNeverShareACustomerNumber) {
    Registration r;  // this device reads the counter at 41...
    auto& h = r.d.h;
    h.backend().holdAnswers(true);
    r.d.accounts().LOAD_UGYFEL_LISTA_ID();
    // The counter read is the one request waiting. Nothing has been raised yet, so the other
    // device can get in between.
    ASSERT_EQ(h.backend().held().size(), 1u);

    // ...while another device on the same database registers its customer.
    hb::loop::ManualClock otherClock;
    // The second back end has a loop and a clock of its own and shares only the folder with the
    // first, as a separate device would share only the database.
    hb::loop::Loop otherLoop(otherClock);
    hb::backend::EmbeddedBackend other(otherLoop, h.backend().folder());
    std::optional<std::int64_t> otherNumber;
    ASSERT_TRUE(other.database().raiseCounter(hb::backend::Path::parse("ids/ugyfel_lista_id"),
                                              [&](std::optional<std::int64_t> n) { otherNumber = n; }));
    // The raise is answered through the other device's loop, which this test has to run itself;
    // settling the first device would not do it.
    otherLoop.runDue();
    ASSERT_EQ(otherNumber, 42);
    other.database().set(hb::backend::Path::parse("ugyfel_lista/42"), {{"user_name", "Másik Ügyfél"}});

    h.backend().holdAnswers(false);
    h.backend().releaseAll();  // the read still says 41
    h.settle();
    // This device read 41, but the number comes from raising what is stored at that moment: 42
    // becomes 43. Adding one to the value it had read would have given 42 a second time and
    // overwritten the other customer.
    EXPECT_EQ(r.d.accounts().ugyfel_id(), 43);
    EXPECT_EQ(h.db("ugyfel_lista/42"), Json({{"user_name", "Másik Ügyfél"}})) << "the other customer stays";
    ASSERT_TRUE(h.db("ugyfel_lista/43"));
    EXPECT_EQ((*h.db("ugyfel_lista/43"))["user_ugyfel_id"], "43");
    EXPECT_EQ((*h.db("users/" + r.uid + "/profil"))["user_ugyfel_id"], "43");
    EXPECT_EQ(h.db("ids/ugyfel_lista_id"), Json({{"idn", 43}}));
}

// --- Sign-in: the read and the write-back.

struct SignedIn {
    Device d;
    std::string uid;
    Json stored;
    // With false, nothing is stored yet, so a test can change the stored profile first and then
    // seed it, or leave the places empty. The account, its id and the scan's marker are set up in
    // both cases.
    explicit SignedIn(bool seedProfile = true) {
        uid = d.createAccount("eva@lovas.test");
        stored = storedProfile(uid);
        if (seedProfile) {
            d.h.seed(account(), stored);
            d.h.seed("ugyfel_lista/7", stored);
        }
        hb::testkit::presetUserId(d.h, uid);
        hb::testkit::presetPermissionScanSlot(d.h, 5);  // shows whether the scan started
    }
    std::string account() const { return "users/" + uid + "/profil"; }
    // The stored profile as the write-back at that second writes it.
    Json writtenAt(const std::string& date) const {
        // A write-back without edits changes just the date and the time zone, so everything else
        // must come back as it was stored.
        Json j = stored;
        j["user_login_date"] = date;
        j["user_timezone"] = -60;
        return j;
    }
};

TEST(ProfileSignIn, TheProfileIsReadIntoTheCopyAndWrittenBackAt1_3And2_3Seconds) {
    SignedIn s;
    auto& h = s.d.h;
    auto& a = s.d.accounts();
    hb::testkit::useLanguage(h, "en");  // the panel's language does not reach the profile
    hb::testkit::presetEmailVerified(h, true);  // the service reported the address confirmed
    a.LOAD_USER_DATA();                // at 1.5 s
    h.settle();
    EXPECT_EQ(Json(a.load().toJson()), s.stored);
    EXPECT_EQ(a.load().user_name, "stored user_name");
    EXPECT_EQ(a.load().user_ugyfel_id, "7");

    // Checks come in pairs, 0.05 s before and after each due time, so that a step running early
    // fails as well as one running late. This is the first half for the confirmation and the scan,
    // due 0.3 s after the read.
    h.advance(0.25);
    EXPECT_FALSE(a.load().user_emailVerified);
    EXPECT_EQ(a.admin_ellenorzes_load_id(), 5);
    // Held from here so that the scan's first read stays in the queue long enough to be seen.
    h.backend().holdAnswers(true);
    h.advance(0.1);  // 0.35 s after the read
    EXPECT_TRUE(a.load().user_emailVerified);
    const auto held = h.backend().held();
    EXPECT_TRUE(std::any_of(held.begin(), held.end(), [](const auto& x) { return x.what == "read admin_jog/1"; }))
        << "the permission scan starts from slot 1";
    h.backend().holdAnswers(false);
    h.backend().releaseAll();

    h.advance(0.9);  // 1.25 s
    EXPECT_EQ(h.db(s.account()), s.stored);
    h.advance(0.1);  // 1.35 s: 9:05:07 + 2.85 s
    // The read began at 9:05:08.5 and the account's save falls 1.3 s later, at 9:05:09.8, hence
    // second 9. The register's save follows a second after that and carries second 10.
    Json account = s.writtenAt("2021.4.1. 9:5:9");
    account["user_emailVerified"] = true;
    EXPECT_EQ(h.db(s.account()), account);
    // The two places are saved a second apart, so the register still has the old record at this
    // point.
    EXPECT_EQ(h.db("ugyfel_lista/7"), s.stored);

    h.advance(0.9);  // 2.25 s
    EXPECT_EQ(h.db("ugyfel_lista/7"), s.stored);
    h.advance(0.1);  // 2.35 s
    Json customer = s.writtenAt("2021.4.1. 9:5:10");
    customer["user_emailVerified"] = true;
    EXPECT_EQ(h.db("ugyfel_lista/7"), customer);
    EXPECT_EQ(a.load().user_login_date, "2020.12.24. 18:0:0") << "the copy keeps the date it read";
    h.advance(0.6);
    EXPECT_FALSE(s.d.bannerInView());
}

TEST(ProfileSignIn, AStoredConfirmationStaysAndAnUnconfirmedOneIsNotRaised) {
    for (const bool storedFlag : {true, false}) {
        SCOPED_TRACE(storedFlag ? "stored true" : "stored false");
        SignedIn s(false);
        s.stored["user_emailVerified"] = storedFlag;
        s.d.h.seed(s.account(), s.stored);
        s.d.h.seed("ugyfel_lista/7", s.stored);
        // The service reports the address as unconfirmed. That must not take back a confirmation
        // already stored; the flag is raised by a report and not lowered by one.
        hb::testkit::presetEmailVerified(s.d.h, false);
        s.d.accounts().LOAD_USER_DATA();
        // Past both saves, at 1.3 s and 2.3 s after the read.
        s.d.h.advance(2.5);
        EXPECT_EQ((*s.d.h.db(s.account()))["user_emailVerified"], storedFlag);
        EXPECT_EQ((*s.d.h.db("ugyfel_lista/7"))["user_emailVerified"], storedFlag);
    }
}

TEST(ProfileSignIn, AProfileWithoutATimeZoneIsWrittenBackWithTheOffsetOfTheMoment) {
    SignedIn s(false);
    s.stored.erase("user_timezone");
    s.d.h.seed(s.account(), s.stored);
    s.d.h.seed("ugyfel_lista/7", s.stored);
    s.d.accounts().LOAD_USER_DATA();
    s.d.h.settle();
    // The copy keeps NaN after the read; the offset is taken from the clock when a save builds its
    // record. NaN has no form in JSON, so it could not be written as it is.
    EXPECT_TRUE(std::isnan(s.d.accounts().load().user_timezone));
    s.d.h.advance(2.5);
    EXPECT_EQ((*s.d.h.db(s.account()))["user_timezone"], -60);
    EXPECT_EQ((*s.d.h.db("ugyfel_lista/7"))["user_timezone"], -60);
    s.d.h.advance(0.6);
    EXPECT_FALSE(s.d.bannerInView());
}

TEST(ProfileSignIn, AStaffDecisionOnOffersMadeAfterTheReadSurvivesTheWriteBack) {
    SignedIn s;
    auto& h = s.d.h;
    auto& a = s.d.accounts();
    a.LOAD_USER_DATA();
    // After the read and before the first save at 1.3 s, which is the gap in which a staff
    // decision could be lost.
    h.advance(0.5);
    ASSERT_FALSE(a.load().user_enable_buy);
    // Staff allow the customer's offers in both places.
    Json allowed = s.stored;
    allowed["user_enable_buy"] = true;
    h.seed(s.account(), allowed);
    h.seed("ugyfel_lista/7", allowed);
    // The copy now has a newer name and an older offer permission than the database. The save has
    // to take the first from the copy and the second from the stored record.
    CustomerProfileRecord edited = a.load();
    edited.user_name = "Edited Name";  // a buyer's edit of the copy goes out
    hb::testkit::presetProfileCopy(h, edited);
    h.advance(2.0);
    const auto account = h.db(s.account());
    const auto customer = h.db("ugyfel_lista/7");
    ASSERT_TRUE(account && customer);
    EXPECT_EQ((*account)["user_enable_buy"], true);
    EXPECT_EQ((*customer)["user_enable_buy"], true);
    EXPECT_EQ((*account)["user_name"], "Edited Name");
    EXPECT_EQ((*account)["user_search_name"], "stored user_search_name") << "never recomputed";
    EXPECT_TRUE(a.load().user_enable_buy) << "the copy learns the stored decision";
}

TEST(ProfileSavers, TheStoredOfferPermissionWinsExceptWhenTheSaveCompletesTheRegistration) {
    struct Case {
        const char* what;
        bool storedFull, storedBuy, copyFull, copyBuy;
        bool written;
    };
    // The copy's permission is written in one case: the stored registration is incomplete and the
    // copy's is complete. Otherwise the stored one stays. In the third row both are incomplete, so
    // the stored true wins over the copy's false; in the last the copy completes it, so its false
    // replaces the stored true.
    const Case cases[] = {
        {"staff allowed after the read", true, true, true, false, true},
        {"staff forbade after the read", true, false, true, true, false},
        {"not complete yet, staff allowed", false, true, false, false, true},
        {"completion writes the copy's true", false, false, true, true, true},
        {"completion writes the copy's false", false, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SignedIn s(false);
        s.stored["user_registration_full"] = c.storedFull;
        s.stored["user_enable_buy"] = c.storedBuy;
        s.d.h.seed(s.account(), s.stored);
        s.d.h.seed("ugyfel_lista/7", s.stored);
        auto& a = s.d.accounts();
        CustomerProfileRecord copy = CustomerProfileRecord::fromJson(s.stored);
        copy.user_registration_full = c.copyFull;
        copy.user_enable_buy = c.copyBuy;
        hb::testkit::presetProfileCopy(s.d.h, copy);
        // The savers are called directly, without the sign-in and its delays, so each row's
        // outcome depends on the stored record and the copy alone.
        a.SAVE_USER_DATA();
        a.SAVE_UGYFEL_DATA();
        s.d.h.settle();
        EXPECT_EQ((*s.d.h.db(s.account()))["user_enable_buy"], c.written);
        EXPECT_EQ((*s.d.h.db("ugyfel_lista/7"))["user_enable_buy"], c.written);
        // The registration flag itself is taken from the copy in every row; the stored one only
        // helps to decide about the offers.
        EXPECT_EQ((*s.d.h.db(s.account()))["user_registration_full"], c.copyFull);
    }
}

TEST(ProfileSavers, AStoredOfferPermissionThatIsNotTheBooleanTrueForbids) {
    SignedIn s(false);
    s.stored["user_enable_buy"] = "true";
    // Also a text, and so read as false into the copy. With the copy incomplete this save is no
    // completion, and the stored permission decides; being the text "true", it counts as a
    // refusal.
    s.stored["user_registration_full"] = "false";
    s.d.h.seed(s.account(), s.stored);
    s.d.h.seed("ugyfel_lista/7", s.stored);
    auto& a = s.d.accounts();
    CustomerProfileRecord copy = CustomerProfileRecord::fromJson(s.stored);
    copy.user_enable_buy = true;  // as a completion would set it, were it one
    hb::testkit::presetProfileCopy(s.d.h, copy);
    a.SAVE_USER_DATA();
    a.SAVE_UGYFEL_DATA();
    s.d.h.settle();
    EXPECT_EQ((*s.d.h.db(s.account()))["user_enable_buy"], false);
    EXPECT_EQ((*s.d.h.db("ugyfel_lista/7"))["user_enable_buy"], false);
}

TEST(ProfileSavers, WithNoStoredRecordThePlaceGetsTheCopyAsItIs) {
    SignedIn s(false);
    auto& a = s.d.accounts();
    CustomerProfileRecord copy = CustomerProfileRecord::fromJson(s.stored);
    // With no record in either place there is no staff decision to keep, so the copy's own true is
    // what gets stored.
    copy.user_enable_buy = true;
    hb::testkit::presetProfileCopy(s.d.h, copy);
    a.SAVE_USER_DATA();
    a.SAVE_UGYFEL_DATA();
    s.d.h.settle();
    // No time passes after the start-up's 1.5 s, so the save is dated 9:05:08.
    Json expected = s.writtenAt("2021.4.1. 9:5:8");
    expected["user_enable_buy"] = true;
    EXPECT_EQ(s.d.h.db(s.account()), expected);
    EXPECT_EQ(s.d.h.db("ugyfel_lista/7"), expected);
}

// The customer number comes from the buyer's own profile, so the register
// record at that number must be the buyer's before the copy goes there; a
// refused save changes neither place.
TEST(ProfileSavers, TheCopyNeverGoesOverAnotherCustomersRegisterRecord) {
    struct Case {
        const char* what;
        Json atThatNumber;
    };
    // The record counts as the buyer's only if it holds their uid as a text. A missing or numeric
    // user_id and a value that is no object at all are treated like another user's record.
    const Case cases[] = {
        {"another user's record", Json{{"user_id", "someone-else"}, {"user_name", "Más Márta"}}},
        {"a record without its user", Json{{"user_name", "Más Márta"}}},
        {"a record whose user is not a text", Json{{"user_id", 7}}},
        {"a damaged record", Json("not a profile")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SignedIn s(false);
        auto& h = s.d.h;
        h.seed(s.account(), s.stored);
        h.seed("ugyfel_lista/7", c.atThatNumber);
        auto& a = s.d.accounts();
        a.LOAD_USER_DATA();  // the sign-in's read and its two saves
        h.advance(2.5);
        EXPECT_EQ(h.db("ugyfel_lista/7"), c.atThatNumber);
        // The account's copy is the buyer's own, yet it stays unchanged too: each saver looks at
        // the register record first, so the two places do not drift apart.
        EXPECT_EQ(h.db(s.account()), s.stored);
        EXPECT_TRUE(s.d.bannerInView());
        const auto lines = h.logLines();
        for (const char* saver : {"SAVE_USER_DATA", "SAVE_UGYFEL_DATA"})
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
                // find returning 0 means the line starts with the saver's name, so each of the two
                // must have logged its own refusal.
                return l.find(saver) == 0 && l.find("another customer") != std::string::npos;
            })) << saver;

        // The buyer's own record at that number takes the copy.
        Json own = c.atThatNumber.is_object() ? c.atThatNumber : Json::object();
        // The damaged record is a text and cannot take a key, which is why an empty object was put
        // in its place. With the uid set, the same two savers now go through.
        own["user_id"] = s.uid;
        h.seed("ugyfel_lista/7", own);
        a.SAVE_USER_DATA();
        a.SAVE_UGYFEL_DATA();
        h.settle();
        EXPECT_EQ(h.db("ugyfel_lista/7").value_or(Json()).value("user_name", ""), "stored user_name");
        EXPECT_NE(h.db(s.account()), s.stored);
    }
}

TEST(ProfileSignIn, NoProfileMeansNoWriteBackNoScanAndNoBanner) {
    SignedIn s(false);
    auto& a = s.d.accounts();
    hb::testkit::presetEmailVerified(s.d.h, true);
    a.LOAD_USER_DATA();
    // Long enough for the scan and both saves to have run, had the missing profile been taken for
    // an empty one.
    s.d.h.advance(3);
    EXPECT_EQ(s.d.h.db("users/" + s.uid), std::nullopt);
    EXPECT_EQ(s.d.h.db("ugyfel_lista"), std::nullopt);
    EXPECT_EQ(a.load().user_ugyfel_id, "0");
    // The service had reported the address as confirmed, but that is applied after a profile has
    // been read, and none was.
    EXPECT_FALSE(a.load().user_emailVerified);
    // Still the preset marker; a scan that started would have set it to 1.
    EXPECT_EQ(a.admin_ellenorzes_load_id(), 5);
    EXPECT_FALSE(s.d.bannerInView());
}

TEST(ProfileSignIn, AReadThatCannotBeIssuedOrABadUidShowsTheBannerAndNothingFollows) {
    struct Case {
        const char* what;
        bool failRead;
        const char* uid;  // nullptr keeps the account's
    };
    // A uid with a slash would lead to a deeper path and an empty one to the parent of all
    // profiles, so both are refused before a read. The stored profiles exist in every row, which
    // sets these failures apart from a profile that is merely missing.
    const Case cases[] = {
        {"read not issued", true, nullptr},
        {"uid with a slash", false, "a/b"},
        {"no uid", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SignedIn s;
        if (c.uid) hb::testkit::presetUserId(s.d.h, c.uid);
        if (c.failRead) s.d.h.backend().failNextRead(hb::backend::Path::parse(s.account()));
        s.d.accounts().LOAD_USER_DATA();
        s.d.h.advance(3);
        EXPECT_EQ(s.d.accounts().load().user_ugyfel_id, "0");
        EXPECT_EQ(s.d.h.db(s.account()), s.stored);
        EXPECT_EQ(s.d.h.db("ugyfel_lista/7"), s.stored);
        EXPECT_EQ(s.d.accounts().admin_ellenorzes_load_id(), 5);
        EXPECT_TRUE(s.d.bannerInView());
    }
}

TEST(ProfileSignIn, AWriteThatThrowsInOnePlaceShowsTheBannerAndTheOtherPlaceIsStillWritten) {
    SignedIn s;
    s.d.h.backend().throwOnSet(hb::backend::Path::parse(s.account()));
    s.d.accounts().LOAD_USER_DATA();
    // Just after the account's save at 1.3 s, the one that throws. The register's save has its own
    // timer and is not cancelled by the failure.
    s.d.h.advance(1.35);
    EXPECT_EQ(s.d.h.db(s.account()), s.stored);
    s.d.h.advance(0.6);
    EXPECT_TRUE(s.d.bannerInView());
    s.d.h.advance(0.5);  // 2.45 s
    EXPECT_EQ(s.d.h.db("ugyfel_lista/7"), s.writtenAt("2021.4.1. 9:5:10"));
}

TEST(ProfileSavers, ABadPathOrAnUnissuedReadBeforeTheWriteRefusesTheWrite) {
    struct Case {
        const char* what;
        const char* uid;         // nullptr keeps the account's
        const char* customer;    // the copy's user_ugyfel_id
        bool failReads;
        bool accountWritten, customerWritten;
    };
    // A customer number has to be a whole number above zero without a leading zero. A bad one
    // stops the register write alone, a bad uid stops the account write alone, and when the reads
    // that come first cannot be issued nothing is written.
    const Case cases[] = {
        {"customer number \"0\"", nullptr, "0", false, true, false},
        {"customer number \"07\"", nullptr, "07", false, true, false},
        {"customer number \"4.5\"", nullptr, "4.5", false, true, false},
        {"customer number \"7/x\"", nullptr, "7/x", false, true, false},
        {"customer number \"\"", nullptr, "", false, true, false},
        {"uid with a dot", "u.1", "7", false, false, true},
        {"reads before the writes not issued", nullptr, "7", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SignedIn s(false);
        auto& a = s.d.accounts();
        if (c.uid) hb::testkit::presetUserId(s.d.h, c.uid);
        CustomerProfileRecord copy = CustomerProfileRecord::fromJson(s.stored);
        copy.user_ugyfel_id = c.customer;
        hb::testkit::presetProfileCopy(s.d.h, copy);
        if (c.failReads) {
            // One failure is armed for each place, so neither saver gets the stored record it must
            // look at before writing.
            s.d.h.backend().failNextRead(hb::backend::Path::parse(s.account()));
            s.d.h.backend().failNextRead(hb::backend::Path::parse("ugyfel_lista/7"));
        }
        a.SAVE_USER_DATA();
        a.SAVE_UGYFEL_DATA();
        s.d.h.settle();
        EXPECT_EQ(s.d.h.db(s.account()).has_value(), c.accountWritten);
        EXPECT_EQ(s.d.h.db("users").has_value(), c.accountWritten) << "nothing anywhere under users";
        const auto customers = s.d.h.db("ugyfel_lista");
        EXPECT_EQ(customers.has_value(), c.customerWritten);
        if (customers) {
            // Where the register was written, it holds that one customer and no second record
            // under a misread number.
            EXPECT_EQ(customers->size(), 1u);
        }
        s.d.h.advance(0.6);
        EXPECT_TRUE(s.d.bannerInView());
    }
}

}  // namespace
