// The permission scan at sign-in: which grant decides the staff view, what
// each view shows, the login entry written for the matched slot, and the
// scan's failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/accounts/customer_profile.hpp"
#include "app/accounts/permission_login_entry.hpp"
#include "tests/testkit/harness.hpp"
#include "tests/testkit/people.hpp"

namespace {

using hb::testkit::Harness;
using Json = nlohmann::json;

constexpr const char* kEmail = "anna@stud.test";  // as the service keeps it
constexpr const char* kSecret = "Lovak-2021";
const std::string kLog = "LOGIN_SIGNUP_MC.BELEP_LOG.";

// The slot number goes into the name and admin_id as well, so records from different slots differ
// in more than their place. Both rights are real booleans here; a test that needs another type
// overwrites the two keys afterwards.
Json grant(const std::string& email, bool administrator, bool veterinarian, int slot) {
    return {{"admin_name", "Munkatárs " + std::to_string(slot)},
            {"admin_email", email},
            {"admin_id", slot},
            {"admin_saved", "true"},
            {"jog_admin", administrator},
            {"jog_doktor", veterinarian}};
}
Json administratorGrant(const std::string& email, int slot) { return grant(email, true, false, slot); }
Json veterinarianGrant(const std::string& email, int slot) { return grant(email, false, true, slot); }
// A deleted grant is a record that is still there with its texts emptied. Its address "" does not
// equal the signed-in one, so the scan has to step over it as it does over a slot with no record.
Json blankGrant() {
    return {{"admin_name", ""}, {"admin_email", ""}, {"admin_id", ""}, {"jog_admin", false}, {"jog_doktor", false}};
}

// One device: an account of the service with its stored profile, the grants
// seeded, then a sign-in through the login panel as the user does it.
struct StaffSignIn {
    // Filled by makeAccount and read back where a login entry's admin_id is checked.
    std::string uid;
    Harness h;

    void makeAccount(bool verified, const std::string& email = kEmail) {
        hb::testkit::Person anna(email, kSecret);
        anna.customerNumber = "12";
        anna.language = "de";
        anna.verified = verified;
        anna.profileEmail = "Anna@Stud.test";  // as typed at registration
        uid = hb::testkit::makeAccount(h, anna);
    }

    // Up to the tap on the login button; the answers follow with time.
    void tapLogin(const std::string& typedEmail) { hb::testkit::tapLoginOnFirstStart(h, typedEmail, kSecret); }
    // Three seconds of test time cover the service's answer, the profile read, the scan and the
    // login entry. The ASSERT leaves only this helper when it fails; the calling test runs on and
    // reports its own mismatches too.
    void signIn(const std::string& typedEmail = kEmail) {
        tapLogin(typedEmail);
        h.advance(3.0);
        ASSERT_TRUE(h.app().shell().user_isSignedIn());
    }

    enum class View { Buyer, Veterinarian, Administrator };
    // Works out the view from what is visible on the stage and checks on the way that the parts
    // agree. Hidden staff buttons mean a buyer; visible ones mean staff, and admin_allowed then
    // separates administrator from veterinarian. The checks are EXPECTs, so a disagreement is
    // reported and a view is still returned.
    View view() {
        const bool header = h.node("HEADER_MC.SIDE_MENU_ADMIN_BT").visible();
        EXPECT_EQ(header, h.node("HEADER_MC.LO_LISTA_BT").visible()) << "the two staff buttons go together";
        if (!header) {
            EXPECT_FALSE(h.app().accounts().admin_allowed());
            return View::Buyer;
        }
        const bool administrator = h.app().accounts().admin_allowed();
        EXPECT_EQ(h.node("ADMIN_LIST_MC.PLUS_BT").visible(), administrator);
        EXPECT_EQ(h.node("ADMIN_LIST_MC.ADMIN_LIST").visible(), administrator);
        // The side menu's first two entries, the staff list's and the intake's.
        for (const char* entry :
             {"SIDE_MENU_MC.ADMIN_MENU_LIST.ADMIN_MENU_1.BT", "SIDE_MENU_MC.ADMIN_MENU_LIST.ADMIN_MENU_2.BT"}) {
            // The node is looked up only once it is known to exist. For an entry that is not drawn
            // both sides of the comparison below are false, so it is reported once, as not drawn,
            // and not a second time as wrongly hidden.
            const bool drawn = h.exists(entry);
            EXPECT_TRUE(drawn) << entry << " is not drawn";
            EXPECT_EQ(drawn && h.node(entry).visible(), drawn && administrator) << entry;
        }
        return administrator ? View::Administrator : View::Veterinarian;
    }
    // The slots that hold a login entry.
    std::vector<int> loginEntries() {
        std::vector<int> slots;
        // Runs to 11, one past the last slot the scan reads, so that an entry written for a grant
        // in slot 11 would be noticed.
        for (int k = 1; k <= 11; ++k)
            if (h.db("admin_lista/" + std::to_string(k))) slots.push_back(k);
        return slots;
    }
    bool bannerInView() { return h.node("ERROR_MC").y() == 0; }
};

using View = StaffSignIn::View;

// One row of the scan table. The last two members have defaults, so a row names them only when the
// account is unconfirmed or the typed address differs from the stored one.
struct ScanCase {
    const char* what;
    // Slot number to record. A slot left out of the map has no record in the database at all,
    // unlike one that holds a blank grant.
    std::map<int, Json> grants;
    View view;
    std::optional<int> slot;  // where the login entry goes
    bool verified = true;
    std::string typed = kEmail;
};

// The rows pin the rule from several sides: the address must match exactly, the lowest slot with a
// match and a right decides, and slots 1 to 10 count. With a veterinarian grant in 2 and an
// administrator grant in 5, for example, the scan stops at 2 and the higher right in 5 has no
// effect.
std::vector<ScanCase> scanCases() {
    return {
        {"an administrator grant in slot 1", {{1, administratorGrant(kEmail, 1)}}, View::Administrator, 1},
        {"a veterinarian grant", {{1, veterinarianGrant(kEmail, 1)}}, View::Veterinarian, 1},
        {"letter case differs", {{1, administratorGrant("Anna@stud.test", 1)}}, View::Buyer, std::nullopt},
        {"a leading blank", {{1, administratorGrant(" anna@stud.test", 1)}}, View::Buyer, std::nullopt},
        {"a trailing blank", {{1, administratorGrant("anna@stud.test ", 1)}}, View::Buyer, std::nullopt},
        {"past a deleted grant, another's grant and missing slots",
         {{1, blankGrant()}, {2, administratorGrant("bela@stud.test", 2)}, {7, administratorGrant(kEmail, 7)}},
         View::Administrator,
         7},
        {"a matching grant without a right does not stop the scan",
         {{1, grant(kEmail, false, false, 1)}, {4, veterinarianGrant(kEmail, 4)}},
         View::Veterinarian,
         4},
        {"the lower slot wins",
         {{2, veterinarianGrant(kEmail, 2)}, {5, administratorGrant(kEmail, 5)}},
         View::Veterinarian,
         2},
        {"the lower slot wins, the other way round",
         {{3, administratorGrant(kEmail, 3)}, {6, veterinarianGrant(kEmail, 6)}},
         View::Administrator,
         3},
        {"both rights give the veterinarian view", {{3, grant(kEmail, true, true, 3)}}, View::Veterinarian, 3},
        {"a grant in slot 10", {{10, administratorGrant(kEmail, 10)}}, View::Administrator, 10},
        {"a grant in slot 11 is never read", {{11, administratorGrant(kEmail, 11)}}, View::Buyer, std::nullopt},
        {"no grant at all", {}, View::Buyer, std::nullopt},
        {"an unconfirmed address keeps the buyer view",
         {{1, administratorGrant(kEmail, 1)}},
         View::Buyer,
         std::nullopt,
         false},
        {"the service's address is compared, not the typed one",
         {{1, administratorGrant(kEmail, 1)}},
         View::Administrator,
         1,
         true,
         "  Anna@Stud.TEST "},
    };
}

// Views are compared as words so that a failed check prints "buyer" and not the bytes of an enum
// value.
std::string viewName(View v) {
    return v == View::Administrator ? "administrator" : v == View::Veterinarian ? "veterinarian" : "buyer";
}

}  // namespace

TEST(PermissionScan, TheFirstMatchingGrantWithARightDecidesTheView) {
    for (const ScanCase& c : scanCases()) {
        SCOPED_TRACE(c.what);
        // A new device for each row, so no grant, login entry or right is carried over from the
        // row before.
        StaffSignIn s;
        s.makeAccount(c.verified);
        // The grants have to be in the database before the sign-in, because the scan that follows
        // it reads them slot by slot.
        for (const auto& [slot, record] : c.grants) s.h.seed("admin_jog/" + std::to_string(slot), record);
        s.signIn(c.typed);
        EXPECT_EQ(viewName(s.view()), viewName(c.view));
        const std::vector<int> expected = c.slot ? std::vector<int>{*c.slot} : std::vector<int>{};
        EXPECT_EQ(s.loginEntries(), expected);
        // Finding no grant is an ordinary result: the rows that end in the buyer view must not
        // raise the error banner either.
        EXPECT_FALSE(s.bannerInView());
    }
}

// A grant's rights are booleans: only the boolean true is a right. Anything
// else (the text "false" above all) is no right, and says so in the log.
TEST(PermissionScan, ARightCountsOnlyWhenItIsTheBooleanTrue) {
    struct Case {
        const char* what;
        // Held as Json so that a row can put a text, a number or an object where a boolean
        // belongs. A null here stands for a key that is absent from the record.
        Json administrator, veterinarian;
        View view;
        const char* odd;  // the key the log names; nullptr: none
    };
    const std::vector<Case> cases = {
        {"the text \"true\"", "true", false, View::Buyer, "jog_admin"},
        {"the texts \"false\"", "false", "false", View::Buyer, "jog_admin"},
        {"the number 1", 1, false, View::Buyer, "jog_admin"},
        {"an object", Json{{"x", true}}, false, View::Buyer, "jog_admin"},
        {"a veterinarian's \"false\" beside an administrator's true", true, "false", View::Administrator,
         "jog_doktor"},
        {"a veterinarian's \"true\" beside an administrator's true", true, "true", View::Administrator,
         "jog_doktor"},
        {"booleans", true, false, View::Administrator, nullptr},
        {"an absent key counts as false without a word", true, nullptr, View::Administrator, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StaffSignIn s;
        s.makeAccount(true);
        Json record = grant(kEmail, false, false, 1);
        record["jog_admin"] = c.administrator;
        record["jog_doktor"] = c.veterinarian;
        // A null right means the key is missing, so it is taken out again after the assignment
        // above put it in.
        if (c.veterinarian.is_null()) record.erase("jog_doktor");
        s.h.seed("admin_jog/1", record);
        s.signIn();
        EXPECT_EQ(viewName(s.view()), viewName(c.view));
        if (c.view == View::Administrator) {
            // An empty object replaces a missing entry, so the two checks below fail with a
            // readable mismatch and the loop goes on to the next row.
            const Json entry = s.h.db("admin_lista/1").value_or(Json::object());
            EXPECT_EQ(entry.value("jog_admin", Json()), true);
            // The entry holds the rights as they were judged, not as they were stored: a grant
            // with the text "true" under jog_doktor still gives the boolean false here.
            EXPECT_EQ(entry.value("jog_doktor", Json()), false);
        } else {
            EXPECT_TRUE(s.loginEntries().empty());
        }
        const auto lines = s.h.logLines();
        // rfind with position 0 asks whether the line starts with the prefix. c.odd is tested
        // before it is handed to find, which does not accept a null pointer.
        const bool logged = std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.rfind("LOAD_ADMIN_ENGEDELY_ELLENORZES slot 1: ", 0) == 0 && c.odd &&
                   l.find(c.odd) != std::string::npos && l.find("not a boolean") != std::string::npos;
        });
        EXPECT_EQ(logged, c.odd != nullptr);
    }
}

// The rights belong to one sign-in: a sign-out, the application's own or the
// service's, ends them with the rest of the signed-in state, and a scan still
// under way then grants nothing.
TEST(PermissionScan, ASignOutEndsTheStaffViewAndTheRights) {
    for (const bool byTheService : {false, true}) {
        SCOPED_TRACE(byTheService ? "signed out by the service" : "signed out by the application");
        StaffSignIn s;
        s.makeAccount(true);
        s.h.seed("admin_jog/3", administratorGrant(kEmail, 3));
        s.signIn();
        ASSERT_EQ(viewName(s.view()), "administrator");
        auto& a = s.h.app().accounts();
        // Holding the answers first keeps the new scan's read of slot 1 open, so the sign-out
        // falls in the middle of the scan.
        s.h.backend().holdAnswers(true);
        a.restartPermissionScan();  // a scan under way
        if (byTheService) {
            s.h.backend().auth().signOut();
        } else {
            a.signOut();
        }
        s.h.settle();
        // Clears the entry that the first sign-in wrote to slot 3. Whatever is found in
        // admin_lista at the end was then written after the sign-out.
        s.h.seed("admin_lista", Json(nullptr));
        // Answers are let go one at a time, with the application given its turn after each. A scan
        // that survived the sign-out would issue its next read, which would appear in this queue
        // and be answered in turn until it reached the grant in slot 3.
        while (!s.h.backend().held().empty()) {
            s.h.backend().release(0);
            s.h.settle();
        }
        s.h.backend().holdAnswers(false);
        s.h.advance(1.0);
        EXPECT_FALSE(s.h.app().shell().user_isSignedIn());
        EXPECT_EQ(viewName(s.view()), "buyer");
        // view() returns as soon as the header buttons are hidden, so the administrator's own
        // controls are checked here separately.
        EXPECT_FALSE(s.h.node("ADMIN_LIST_MC.PLUS_BT").visible());
        EXPECT_FALSE(s.h.node("ADMIN_LIST_MC.ADMIN_LIST").visible());
        EXPECT_FALSE(s.h.node("SIDE_MENU_MC.ADMIN_MENU_LIST.ADMIN_MENU_1.BT").visible());
        EXPECT_DOUBLE_EQ(a.admin_login_slot(), 0);
        EXPECT_FALSE(a.admin_login_jog_admin());
        // Calls the entry's writer directly, as a late step of the ended sign-in might. With the
        // slot back at 0 it has nothing to write for.
        a.SAVE_ADMIN_USER_DATA();
        EXPECT_TRUE(s.loginEntries().empty()) << "no login entry for a grant of an ended sign-in";
    }
}

TEST(PermissionScan, TheLoginEntryCarriesTheProfileAndTheGrantsRights) {
    StaffSignIn s;
    s.makeAccount(true);
    s.h.seed("admin_jog/2", administratorGrant(kEmail, 2));
    // An older record lies in the slot beforehand. The full comparison at the end shows that the
    // entry replaces it and is not merged into it, since a leftover "delete" key would make the
    // two differ.
    s.h.seed("admin_lista/2", Json{{"delete", "null"}});
    s.tapLogin(kEmail);
    // The dialogs' choice is not the grant's: the entry takes the grant's.
    s.h.app().accounts().chooseStaffRight(false);
    std::optional<Json> entry;
    // Steps of 0.1 s, 40 at most, stop shortly after the write. The clock read next is then close
    // enough to the entry's own date to be compared with it.
    for (int i = 0; i < 40 && !entry; ++i) {
        s.h.advance(0.1);
        entry = s.h.db("admin_lista/2");
        // This is still the record seeded above, so the wait continues.
        if (entry && entry->contains("delete")) entry.reset();
    }
    ASSERT_TRUE(entry) << "no login entry within 4 s of the tap";
    const auto now = s.h.app().platform().wallClock.now();
    const std::string date = entry->value("admin_login_date", "");
    auto earlier = now;
    earlier.second -= 1;  // the write may lie up to 0.1 s back, across a second's edge
    // If the clock says 9:05:08 now, a write 0.05 s ago may carry 9:05:07, so both are accepted.
    // At second 0 the earlier time would hold second -1, which is no time of day, and is not
    // tried.
    EXPECT_TRUE(date == hb::app::accounts::loginDateText(now) ||
                (now.second > 0 && date == hb::app::accounts::loginDateText(earlier)))
        << date;
    // admin_id is the account's id, while admin_id_num is the slot, 2. The rights are the grant's
    // administrator pair although the dialogs' choice was set to false.
    const Json expected = {{"admin_name", "Kovács Anna"},
                           {"admin_email", "Anna@Stud.test"},
                           {"admin_login_date", date},
                           {"admin_id", s.uid},
                           {"admin_platform", "android_phone"},
                           {"admin_id_num", 2},
                           {"user_language", "de"},
                           {"admin_ugyfel_id", "12"},
                           {"admin_notificationID", "nincs"},
                           {"admin_emailVerified", true},
                           {"jog_admin", true},
                           {"jog_doktor", false}};
    EXPECT_EQ(*entry, expected);
}

TEST(PermissionScan, LoginDateIsThePlatformsDefaultDateText) {
    struct Case {
        // The last number is the offset in minutes with west counted as positive, the reverse of
        // the sign in the text: -60 becomes GMT+0100, and 570, which is 9 h 30 min, becomes
        // GMT-0930. The day stays unpadded while the time has two digits throughout.
        hb::loop::LocalTime t;
        const char* text;
    };
    const std::vector<Case> cases{
        {{2021, 4, 1, 9, 5, 7, -60}, "Thu Apr 1 09:05:07 GMT+0100 2021"},
        {{2020, 2, 29, 23, 59, 59, 300}, "Sat Feb 29 23:59:59 GMT-0500 2020"},
        {{2000, 1, 1, 0, 0, 0, 0}, "Sat Jan 1 00:00:00 GMT+0000 2000"},
        {{2024, 12, 31, 18, 30, 0, -330}, "Tue Dec 31 18:30:00 GMT+0530 2024"},
        {{1999, 3, 14, 7, 8, 9, 570}, "Sun Mar 14 07:08:09 GMT-0930 1999"},
    };
    for (const Case& c : cases) EXPECT_EQ(hb::app::accounts::loginDateText(c.t), c.text);
}

TEST(PermissionScan, AReadThatCannotBeIssuedShowsTheBannerAndEndsTheScan) {
    StaffSignIn s;
    s.makeAccount(true);
    s.h.seed("admin_jog/5", administratorGrant(kEmail, 5));
    // Slots 1 and 2 answer as empty and the read of slot 3 fails. The scan's slot therefore stays
    // at 3, and the grant waiting in 5 shows whether it went on regardless.
    s.h.backend().failNextRead(hb::backend::Path::parse("admin_jog/3"));
    s.signIn();
    EXPECT_TRUE(s.bannerInView());
    EXPECT_EQ(viewName(s.view()), "buyer") << "the grant in slot 5 is never reached";
    EXPECT_DOUBLE_EQ(s.h.app().accounts().admin_ellenorzes_load_id(), 3);
    EXPECT_TRUE(s.loginEntries().empty());
}

TEST(PermissionScan, AnEntryWriteThatCannotStartShowsTheBannerAndKeepsTheView) {
    StaffSignIn s;
    s.makeAccount(true);
    s.h.seed("admin_jog/4", veterinarianGrant(kEmail, 4));
    // The grant is found and the view set before the entry is written, so a failure at this point
    // costs the entry and not the staff view.
    s.h.backend().throwOnSet(hb::backend::Path::parse("admin_lista/4"));
    s.signIn();
    EXPECT_TRUE(s.bannerInView());
    EXPECT_EQ(viewName(s.view()), "veterinarian");
    EXPECT_TRUE(s.loginEntries().empty());
}

TEST(PermissionScan, ANewScanEndsTheOneUnderWay) {
    // Two scans at once, as two profile answers would start them: the first
    // one's late answers must not move the second one's slot.
    StaffSignIn s;
    s.makeAccount(true);
    s.h.seed("admin_jog/3", administratorGrant(kEmail, 3));
    s.signIn();
    ASSERT_TRUE(s.h.app().accounts().admin_allowed());
    auto& a = s.h.app().accounts();
    // Removes the entry from the sign-in above, so that the one found at the end comes from the
    // second scan.
    s.h.seed("admin_lista", Json(nullptr));
    s.h.backend().holdAnswers(true);
    a.restartPermissionScan();
    s.h.backend().releaseAll();  // slot 1 answers: the first scan reads slot 2
    s.h.settle();
    a.restartPermissionScan();  // the second scan reads slot 1
    std::vector<std::string> reads;
    while (!s.h.backend().held().empty()) {
        // Noted before the release, which takes the request out of the queue.
        reads.push_back(s.h.backend().held().front().what);
        s.h.backend().release(0);
        s.h.settle();
    }
    s.h.backend().holdAnswers(false);
    // The first line is the old scan's open read; its answer leads to no further read. The other
    // three are the new scan going 1, 2, 3 and stopping at the grant. Had the old answer moved the
    // shared slot, a slot would be missing or out of turn.
    const std::vector<std::string> expected{"read admin_jog/2", "read admin_jog/1", "read admin_jog/2",
                                            "read admin_jog/3"};
    EXPECT_EQ(reads, expected);
    EXPECT_EQ(s.loginEntries(), std::vector<int>{3});
}
