// The staff list and its dialogs, for a signed-in administrator: the walk over
// the ten slots, the add dialog's slot decision and records, the edit
// dialog's rewrite and delete, and the handlers' own check of the right.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/accounts/customer_profile.hpp"
#include "tests/testkit/harness.hpp"
#include "tests/testkit/people.hpp"
#include "tests/testkit/verbs.hpp"

namespace {

using hb::testkit::Harness;
using Json = nlohmann::json;
using hb::backend::Path;

// The grant seeded for slot 1 carries this same address, and the tests that compare row 1 or
// `admin_jog/1` expect it unchanged.
constexpr const char* kEmail = "anna@stud.test";
constexpr const char* kSecret = "Lovak-2021";
// Stage size. An open dialog is centred at (W / 2, H / 2), that is (360, 640), and a closed one is
// parked above the stage at y = -2 * H = -2560.
constexpr double W = 720, H = 1280;
const std::string kLog = "LOGIN_SIGNUP_MC.BELEP_LOG.";
// The dialog prefixes end in a dot, so a child's path is appended directly: kAdd + "BACK_BT.BT".
const std::string kAdd = "ADD_Admin_MC.";
const std::string kEdit = "EDIT_ADMIN_MC.";

// Node path of list row k. Rows run from 1 to 10, the same numbers as the `admin_jog` slots; the
// walk test checks that there is no row 11.
std::string row(int k) { return "ADMIN_LIST_MC.ADMIN_LIST.ADMIN_LIST_ITEM_" + std::to_string(k); }

// The two flags sit side by side and the compiler cannot tell them apart: administrator comes
// first, veterinarian second.
Json grant(const std::string& name, const std::string& email, int slot, bool administrator, bool veterinarian) {
    return hb::testkit::staffGrant(name, email, slot, administrator, veterinarian);
}
// What a delete leaves in a slot. The record still exists, so the walk shows its row with empty
// texts, while both rights being false lets an add take the slot again. `admin_id` is an empty
// text here, not a number.
const Json kBlankGrant = {
    {"admin_name", ""}, {"admin_email", ""}, {"admin_id", ""}, {"jog_admin", false}, {"jog_doktor", false}};
// A reset login entry holds the text "null" under the key "delete". It is a record of its own, so
// it does not compare equal to the null that `stored` returns for an absent one.
const Json kClearedEntry = {{"delete", "null"}};

// An administrator signed in through the login panel (grant in slot 1, as the
// console writes it), with the staff list in view. The counter is left as
// seeded, {idn: 0}: the console does not raise it.
class StaffListTest : public ::testing::Test {
protected:
    // The grant goes in before the sign-in, so that the right is already there when the account
    // signs in. Both checks are ASSERTs: a fatal failure in SetUp keeps the test body from running
    // on a session that lacks the right or already shows the banner.
    void SetUp() override {
        hb::testkit::makeAccount(h, hb::testkit::Person(kEmail, kSecret));
        h.seed("admin_jog/1", grant("Kovács Anna", kEmail, 1, true, false));
        hb::testkit::signInThroughThePanel(h, kEmail, kSecret);
        ASSERT_TRUE(h.app().accounts().admin_allowed());
        ASSERT_FALSE(bannerInView());
        // The list is what entry 1 of the side menu opens; the buyer side goes away.
        hb::testkit::putBuyerSideAway(h);
        // Brings the list into view without filling its rows. The failed-add test depends on this:
        // row 1 must still be hidden there unless a walk has run.
        hb::testkit::openScreen(h, "ADMIN_LIST_MC");
        h.advance(0.6);
    }

    // Runs a whole walk. A tenth of a second is enough for all ten reads when answers are not held
    // back, so rows can be checked straight after the call.
    void walk() {
        hb::testkit::restartStaffListWalk(h);
        h.advance(0.1);
    }
    // Sets every part of a row as if an earlier walk had filled it.
    void fillRowByHand(int k, const std::string& text) {
        // Only the administrator icon is switched on and the veterinarian icon is left alone, so a
        // row that no walk has touched since reads {true, text, text, text, true, false}.
        h.node(row(k)).raw().setVisible(true);
        // The cast is to a reference, so a path that leads to some other kind of node throws
        // std::bad_cast and fails the test instead of being skipped.
        for (const char* field : {"nameTX", "emailTX", "hideTX"})
            dynamic_cast<hb::ui::TextNode&>(h.node(row(k) + "." + field).raw()).setText(text);
        h.node(row(k) + ".icon_menu_admin").raw().setVisible(true);
    }
    std::string text(const std::string& path) { return h.node(path).text(); }
    // Replaces a field's text as a user does: a tap, the old text erased, the new typed.
    void retype(const std::string& field, const std::string& value) {
        // Meant for the edit dialog, where a tap leaves the text in place; in the add dialog a tap
        // into a filled input already empties it.
        h.tap(field);
        for (std::size_t i = 0, n = text(field).size(); i < n; ++i) h.backspace();
        h.key(value);
    }
    bool inView(const std::string& screen) { return h.node(screen).inView(); }
    // The test is for exactly 0, so the banner must have finished moving; let time pass before
    // expecting it.
    bool bannerInView() { return h.node("ERROR_MC").y() == 0; }
    // An absent record comes back as a null Json, so expecting Json() means expecting that nothing
    // is stored.
    Json stored(const std::string& path) { return h.db(path).value_or(Json()); }
    // Everything the staff screens may write.
    Json staffData() { return {stored("admin_jog"), stored("admin_lista"), stored("ids/admin_lista_id")}; }
    // Seeding null takes the records away. Slot 1, the signed-in administrator's own grant, goes
    // too, but the session keeps the right it already has, so dialogs can still save afterwards.
    void clearGrants() {
        h.seed("admin_jog", Json(nullptr));
        h.seed("admin_lista", Json(nullptr));
    }

    // GoogleTest builds a new fixture for each test, so no state passes between tests. The cases
    // looped over inside one test do share this harness, which is why they seed their records
    // again each time round.
    Harness h;
};

// What a row should look like after a walk. `right` is the text of hideTX: "admin", "doktor" or
// empty. A grant with both rights is expected as "doktor" with only the veterinarian icon.
struct RowLook {
    bool shown;
    std::string name, email, right;
    bool adminIcon, doctorIcon;
};

// Uses EXPECT throughout, so one run reports every part of the row that differs, and the trace
// names the row when this is called in a loop.
void expectRow(Harness& h, int k, const RowLook& e) {
    SCOPED_TRACE("row " + std::to_string(k));
    EXPECT_EQ(h.node(row(k)).visible(), e.shown);
    EXPECT_EQ(h.node(row(k) + ".nameTX").text(), e.name);
    EXPECT_EQ(h.node(row(k) + ".emailTX").text(), e.email);
    EXPECT_EQ(h.node(row(k) + ".hideTX").text(), e.right);
    EXPECT_EQ(h.node(row(k) + ".icon_menu_admin").visible(), e.adminIcon);
    EXPECT_EQ(h.node(row(k) + ".icon_menu_doktor").visible(), e.doctorIcon);
}

// A row without a record must be emptied as well as hidden: the texts are compared too, so
// leftovers from an earlier walk fail the check.
const RowLook kHiddenRow{false, "", "", "", false, false};

}  // namespace

// --- The walk.

TEST_F(StaffListTest, TheWalkFillsEachRowFromItsSlotAndGoesOnPastMissingOnes) {
    // Slots 3, 6, 7 and 8 get no record, so the walk has to step over a single gap and a run of
    // three before it reaches 9 and 10.
    h.seed("admin_jog/2", grant("Szabó Péter", "peter@stud.test", 2, false, true));
    h.seed("admin_jog/4", grant("Dr. Két Jog", "ket@stud.test", 4, true, true));
    h.seed("admin_jog/5", kBlankGrant);
    h.seed("admin_jog/9", Json{{"admin_name", "Csak Név"}});  // no keys but the name
    h.seed("admin_jog/10", grant("Tíz Tamás", "tiz@stud.test", 10, true, false));
    // One past the last row. The walk must end at slot 10 even though a grant is stored here.
    h.seed("admin_jog/11", grant("Tizenegy", "t11@stud.test", 11, true, false));
    for (int k : {3, 6, 7, 8}) fillRowByHand(k, "régi");  // left from an earlier walk
    walk();
    const std::map<int, RowLook> expected{
        {1, {true, "Kovács Anna", kEmail, "admin", true, false}},
        {2, {true, "Szabó Péter", "peter@stud.test", "doktor", false, true}},
        {3, kHiddenRow},
        {4, {true, "Dr. Két Jog", "ket@stud.test", "doktor", false, true}},
        {5, {true, "", "", "", false, false}},
        {6, kHiddenRow},
        {7, kHiddenRow},
        {8, kHiddenRow},
        {9, {true, "Csak Név", "", "", false, false}},
        {10, {true, "Tíz Tamás", "tiz@stud.test", "admin", true, false}},
    };
    for (const auto& [k, look] : expected) expectRow(h, k, look);
    // The position stays on the last slot read, 10, and does not move on to 11.
    EXPECT_DOUBLE_EQ(hb::testkit::staffListSlot(h), 10);
    EXPECT_FALSE(h.exists(row(11)));
    EXPECT_FALSE(bannerInView());
}

// Only the boolean true is a right: the text "false" (or "true", or a number)
// marks nothing, says so in the log, and leaves the slot free for a new grant.
TEST_F(StaffListTest, ARightStoredAsAnythingButABooleanMarksNothingAndLeavesTheSlotFree) {
    h.seed("admin_jog/2", Json{{"admin_name", "Szöveg Jog"}, {"admin_email", "szoveg@stud.test"},
                               {"jog_admin", "false"}, {"jog_doktor", "true"}});
    h.seed("admin_jog/3", Json{{"admin_name", "Szám Jog"}, {"admin_email", "szam@stud.test"}, {"jog_admin", 1}});
    walk();
    expectRow(h, 2, {true, "Szöveg Jog", "szoveg@stud.test", "", false, false});
    expectRow(h, 3, {true, "Szám Jog", "szam@stud.test", "", false, false});
    // rfind(expected, 0) == 0 is a "starts with" test, so a log line may carry more after the
    // expected words.
    const auto lines = h.logLines();
    for (const char* expected : {"LOAD_ADMIN_ENGEDELY_LISTA slot 2: jog_admin, jog_doktor not a boolean",
                                 "LOAD_ADMIN_ENGEDELY_LISTA slot 3: jog_admin not a boolean"})
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&](const std::string& l) { return l.rfind(expected, 0) == 0; }))
            << expected;

    // The counter starts at 0 and slot 1 holds a real right, so the add moves on to slot 2. The
    // text "true" there does not count as a right, so the new grant replaces that record. The name
    // was not typed and stays at its placeholder, "Név".
    h.tap("ADMIN_LIST_MC.PLUS_BT.BT");
    h.advance(0.6);
    h.type(kAdd + "TEXT_INPUT_MAIL.mailTX", "uj@stud.test");
    h.tap(kAdd + "BT_ADD_ADMIN.L_BT");
    h.advance(0.6);
    EXPECT_EQ(stored("admin_jog/2"), grant("Név", "uj@stud.test", 2, true, false));
}

TEST_F(StaffListTest, AReadThatCannotBeIssuedShowsTheBannerAndEndsTheWalk) {
    h.seed("admin_jog/3", grant("Három", "harom@stud.test", 3, true, false));
    // Marks the rows after the failing slot, so that any change to them would show that the walk
    // had carried on.
    for (int k = 5; k <= 10; ++k) fillRowByHand(k, "régi");
    h.backend().failNextRead(Path::parse("admin_jog/4"));
    walk();
    // Leaves time for the banner to arrive, and for a walk that had wrongly continued to reach the
    // marked rows.
    h.advance(1.0);
    EXPECT_TRUE(bannerInView());
    expectRow(h, 3, {true, "Három", "harom@stud.test", "admin", true, false});
    // The walk stops on the slot whose read failed: row 3 was filled before it, and 5 to 10 keep
    // their marks.
    EXPECT_DOUBLE_EQ(hb::testkit::staffListSlot(h), 4);
    for (int k = 5; k <= 10; ++k) expectRow(h, k, {true, "régi", "régi", "régi", true, false});
}

TEST_F(StaffListTest, ANewWalkEndsTheOneUnderWay) {
    h.seed("admin_jog/3", grant("Régi Név", "regi@stud.test", 3, true, false));
    h.backend().holdAnswers(true);
    hb::testkit::restartStaffListWalk(h);
    // A walk has one read outstanding at a time: releasing the answer for slot 1 makes it ask for
    // slot 2, and releasing that one makes it ask for slot 3.
    for (int answered = 0; answered < 2; ++answered) {  // slots 1 and 2 answer: the read of 3 waits
        h.backend().release(0);
        h.settle();
    }
    // Fatal, because the next line indexes the first held read.
    ASSERT_EQ(h.backend().held().size(), 1u);
    ASSERT_EQ(h.backend().held()[0].what, "read admin_jog/3");
    // The grant changes (a save), and a new walk starts while the old read waits.
    h.seed("admin_jog/3", grant("Új Név", "uj@stud.test", 3, false, true));
    // Now two reads wait: the old walk's read of slot 3 at index 0, and behind it the new walk's
    // read of slot 1.
    hb::testkit::restartStaffListWalk(h);
    // The new walk's answers come first, the old walk's answer last.
    std::vector<std::string> answered;
    while (h.backend().held().size() > 0) {
        const auto held = h.backend().held();
        const std::size_t last = held.size() - 1;
        // While two reads wait, the last is the new walk's, so it is answered first and its next
        // read queues up behind the old one. After slot 10 only the old read is left, at index 0,
        // and it is answered last.
        const std::size_t next = held.size() > 1 ? last : 0;
        answered.push_back(held[next].what);
        h.backend().release(next);
        h.settle();
    }
    h.backend().holdAnswers(false);
    std::vector<std::string> expected;
    for (int k = 1; k <= 10; ++k) expected.push_back("read admin_jog/" + std::to_string(k));
    // Eleven answers in all. Had the old walk's answer been acted on, that walk would have asked
    // for slot 4 next and the list would be longer.
    expected.push_back("read admin_jog/3");  // the old walk's, dropped
    EXPECT_EQ(answered, expected) << "each slot read once by the new walk, nothing read after it";
    expectRow(h, 3, {true, "Új Név", "uj@stud.test", "doktor", false, true});
    EXPECT_DOUBLE_EQ(hb::testkit::staffListSlot(h), 10);
}

// --- The add dialog.

TEST_F(StaffListTest, OpeningTheAddDialogResetsItAndReadsTheCounter) {
    h.seed("ids/admin_lista_id", Json{{"idn", 4}});
    // Done before the dialog opens, so that the administrator tick expected below has to come from
    // the reset and cannot be left over from an earlier choice.
    h.app().accounts().chooseStaffRight(false);
    h.tap("ADMIN_LIST_MC.PLUS_BT.BT");
    h.advance(0.6);
    EXPECT_DOUBLE_EQ(h.node("ADD_Admin_MC").x(), W / 2);
    EXPECT_DOUBLE_EQ(h.node("ADD_Admin_MC").y(), H / 2);
    EXPECT_EQ(text(kAdd + "TEXT_INPUT_NAME.nameTX"), "Név");
    EXPECT_EQ(text(kAdd + "TEXT_INPUT_MAIL.mailTX"), "Email");
    EXPECT_EQ(text(kAdd + "BT_ADD_ADMIN.TX"), "ENGEDÉLYEZ");
    EXPECT_EQ(text(kAdd + "CB_adminisztrator.cb_nameTX"), "ADMINISZTRÁTOR");
    EXPECT_EQ(text(kAdd + "CB_allatorvos.cb_nameTX"), "ÁLLATORVOS");
    EXPECT_TRUE(h.node(kAdd + "CB_adminisztrator.CB_COLOR").visible());
    EXPECT_FALSE(h.node(kAdd + "CB_allatorvos.CB_COLOR").visible());
    EXPECT_TRUE(h.app().accounts().admin_jog_adminisztrator());
    EXPECT_FALSE(h.app().accounts().admin_jog_allatorvos());
    // Opening takes the stored number as it is, 4; the counter is raised by a save, not by
    // opening.
    EXPECT_DOUBLE_EQ(h.app().accounts().admin_lista_id(), 4);

    // Back: nothing written.
    const Json before = staffData();
    h.tap(kAdd + "BACK_BT.BT");
    h.advance(3.0);
    EXPECT_DOUBLE_EQ(h.node("ADD_Admin_MC").y(), -2 * H);
    EXPECT_EQ(staffData(), before);
}

TEST_F(StaffListTest, TheAddDialogWritesTheGrantAtTheNextFreeSlot) {
    struct Case {
        const char* what;
        std::function<void(Harness&)> fill;  // what the user does in the dialog
        Json expected;                       // stored at admin_jog/2
    };
    // In the first case the placeholder "Email" is saved as "email", because the address is
    // lowered even when nobody typed it, while "Név" keeps its capital.
    const std::vector<Case> cases{
        // The address goes in as the authentication service keeps addresses
        // (blanks around it trimmed, capitals lowered), the name as typed.
        {"untouched inputs keep the placeholders", [](Harness&) {}, grant("Név", "email", 2, true, false)},
        {"typed, veterinarian",
         [](Harness& h) {
             h.type(kAdd + "TEXT_INPUT_NAME.nameTX", "Dr. Szabó Péter");
             h.type(kAdd + "TEXT_INPUT_MAIL.mailTX", " Peter@Stud.TEST  ");
             h.tap(kAdd + "CB_allatorvos.BT");
         },
         grant("Dr. Szabó Péter", "peter@stud.test", 2, false, true)},
        {"a tap into a filled input empties it again; veterinarian then administrator",
         [](Harness& h) {
             h.type(kAdd + "TEXT_INPUT_NAME.nameTX", "Elírás");
             h.tap(kAdd + "TEXT_INPUT_NAME.nameTX");
             h.type(kAdd + "TEXT_INPUT_MAIL.mailTX", "x@y");
             h.tap(kAdd + "TEXT_INPUT_MAIL.mailTX");
             // The two boxes exclude each other and the last tap wins, so the grant ends as
             // administrator only.
             h.tap(kAdd + "CB_allatorvos.BT");
             h.tap(kAdd + "CB_adminisztrator.BT");
         },
         grant("", "", 2, true, false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes the case before: with slot 2 still granted, or the counter still at 2, the add
        // would go to slot 3. The row is hidden by hand so that its return shows the list being
        // read again.
        h.seed("admin_jog/2", Json(nullptr));
        h.seed("ids/admin_lista_id", Json{{"idn", 0}});
        h.node(row(2)).raw().setVisible(false);
        h.tap("ADMIN_LIST_MC.PLUS_BT.BT");
        h.advance(0.6);
        c.fill(h);
        h.tap(kAdd + "BT_ADD_ADMIN.L_BT");
        h.advance(0.6);
        // Slot 1 holds the console's grant, so the counter's first number is passed over.
        EXPECT_EQ(stored("admin_jog/2"), c.expected);
        EXPECT_EQ(stored("admin_jog/1"), grant("Kovács Anna", kEmail, 1, true, false));
        // Raised twice by one save: 0 to 1, which is taken, then 1 to 2, which is free.
        EXPECT_EQ(stored("ids/admin_lista_id"), Json({{"idn", 2}}));
        EXPECT_DOUBLE_EQ(h.app().accounts().admin_id(), 2);
        EXPECT_FALSE(h.db("admin_lista/2")) << "an add writes no login entry";
        EXPECT_FALSE(inView("ADD_Admin_MC"));
        // The list is read again 2 s after the save.
        EXPECT_FALSE(h.node(row(2)).visible());
        // 0.6 s have passed since the tap, so this brings the total to 2.2 s, just beyond the 2 s
        // wait.
        h.advance(1.6);
        EXPECT_TRUE(h.node(row(2)).visible());
        EXPECT_EQ(text(row(2) + ".nameTX"), c.expected["admin_name"].get<std::string>());
        h.advance(0.5);
    }
}

TEST_F(StaffListTest, TheAddDialogNeverWritesOverAGrantWithARightAndRefusesWhenTheSlotsAreTaken) {
    // `taken` and `blank` describe `admin_jog` before the add. `counterAfter` matters only when
    // `slot` is empty; for a successful add the expected counter is worked out from the slot.
    struct Case {
        const char* what;
        std::optional<int> counter;  // the stored idn; none: no counter record
        std::vector<int> taken;      // slots holding a grant with a right
        std::vector<int> blank;      // slots holding a deleted grant
        std::optional<int> slot;     // where the new grant goes; none: refused
        int counterAfter = 0;        // the stored idn after a refusal
    };
    // The search goes forward from the counter and never back. With the counter at 2 and slots 3
    // and 4 taken, it tries 3, 4, then 5. With the counter at 10 it refuses even though slot 4 is
    // blank. With the counter at 8 and slots 9 and 10 taken, it is raised to 9, 10 and 11 before
    // the refusal, so 11 stays stored.
    const std::vector<Case> cases{
        {"no counter record: slot 1", std::nullopt, {5}, {}, 1},
        {"the counter's next number", 3, {1, 2, 3}, {}, 4},
        {"taken slots ahead of the counter are passed over", 2, {1, 3, 4}, {}, 5},
        {"a deleted slot ahead of the counter is used", 2, {1}, {3}, 3},
        {"the tenth slot", 9, {1}, {}, 10},
        // Known full: the counter is not raised for a number nobody could use.
        {"all ten given out", 10, {1}, {4}, std::nullopt, 10},
        // Found full only by raising: the numbers passed over stay given out.
        {"the last free numbers are taken", 8, {1, 9, 10}, {}, std::nullopt, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one store, so grants from the case before must go, or they would count
        // as taken here.
        clearGrants();
        h.seed("ids/admin_lista_id", c.counter ? Json{{"idn", *c.counter}} : Json(nullptr));
        // Odd slots get the administrator right and even ones the veterinarian right, so either
        // right alone is shown to hold a slot.
        for (int k : c.taken)
            h.seed("admin_jog/" + std::to_string(k), grant("Foglalt", "f@stud.test", k, k % 2 == 1, k % 2 == 0));
        for (int k : c.blank) h.seed("admin_jog/" + std::to_string(k), kBlankGrant);
        const Json grantsBefore = stored("admin_jog");

        h.tap("ADMIN_LIST_MC.PLUS_BT.BT");
        h.advance(0.6);
        h.type(kAdd + "TEXT_INPUT_NAME.nameTX", "Új Munkatárs");
        h.type(kAdd + "TEXT_INPUT_MAIL.mailTX", "uj@stud.test");
        h.tap(kAdd + "BT_ADD_ADMIN.L_BT");
        h.advance(0.6);

        Json grantsAfter = stored("admin_jog");
        if (c.slot) {
            const std::string place = "admin_jog/" + std::to_string(*c.slot);
            EXPECT_EQ(stored(place), grant("Új Munkatárs", "uj@stud.test", *c.slot, true, false));
            EXPECT_EQ(stored("ids/admin_lista_id").value("idn", -1), std::max(*c.slot, c.counter.value_or(0)));
            EXPECT_FALSE(inView("ADD_Admin_MC"));
            EXPECT_EQ(text(kAdd + "refusalTX"), "");
            // The chosen slot is removed from both sides before comparing, because it may have
            // held a blank grant earlier, as slot 3 does in the deleted-slot case. What remains
            // must be identical.
            grantsAfter.erase(std::to_string(*c.slot));
            Json expectedOthers = grantsBefore.is_object() ? grantsBefore : Json::object();
            expectedOthers.erase(std::to_string(*c.slot));
            EXPECT_EQ(grantsAfter, expectedOthers) << "no other slot changed";
        } else {
            EXPECT_EQ(grantsAfter, grantsBefore) << "nothing written";
            // The counter may reach 11, but no grant may be written under that number.
            EXPECT_FALSE(h.db("admin_jog/11"));
            EXPECT_EQ(stored("ids/admin_lista_id"), Json({{"idn", c.counterAfter}}));
            EXPECT_TRUE(inView("ADD_Admin_MC")) << "the dialog stays with its answer";
            EXPECT_NE(text(kAdd + "refusalTX").find("tíz hely foglalt"), std::string::npos);
            EXPECT_TRUE(h.node(kAdd + "refusalTX").shown());
            // The line goes when the dialog is opened again.
            h.tap(kAdd + "BACK_BT.BT");
            h.advance(0.6);
            h.tap("ADMIN_LIST_MC.PLUS_BT.BT");
            h.advance(0.6);
            EXPECT_EQ(text(kAdd + "refusalTX"), "");
            h.tap(kAdd + "BACK_BT.BT");
        }
        EXPECT_FALSE(bannerInView());
        // Outlasts the 2 s wait after a save, so that the pending read of the list does not fall
        // into the next case.
        h.advance(2.5);
    }
}

TEST_F(StaffListTest, AGrantWriteThatCannotStartShowsTheBannerAndKeepsTheDialog) {
    // Slot 2 is where this add will write: the counter is at 0 and slot 1 is taken.
    h.backend().throwOnSet(Path::parse("admin_jog/2"));
    h.tap("ADMIN_LIST_MC.PLUS_BT.BT");
    h.advance(0.6);
    h.tap(kAdd + "BT_ADD_ADMIN.L_BT");
    h.advance(0.6);
    EXPECT_TRUE(bannerInView());
    EXPECT_FALSE(h.db("admin_jog/2"));
    EXPECT_TRUE(inView("ADD_Admin_MC"));
    // Long enough for the read that follows a successful save. No walk has run in this test, so
    // row 1 would become visible only if one started now.
    h.advance(2.5);
    EXPECT_FALSE(h.node(row(1)).visible()) << "no walk after a failed add";
}

// --- The edit dialog.

TEST_F(StaffListTest, EditingRewritesTheGrantAndResetsTheLoginEntry) {
    h.seed("admin_jog/4", grant("Dr. Kiss Éva", "kiss@stud.test", 4, false, true));
    h.seed("admin_lista/4", Json{{"admin_name", "Dr. Kiss Éva"}, {"jog_doktor", true}});
    walk();
    h.tap(row(4) + ".ADMIN_ITEM_EDIT.BT");
    h.advance(0.6);
    EXPECT_DOUBLE_EQ(h.node("EDIT_ADMIN_MC").y(), H / 2);
    // The dialog remembers the slot of the row it was opened from; save and delete write to that
    // number.
    EXPECT_DOUBLE_EQ(h.app().accounts().editStaffDialog().admin_engedely_select_id(), 4);
    EXPECT_EQ(text(kEdit + "TEXT_INPUT_NAME.nameTX"), "Dr. Kiss Éva");
    EXPECT_EQ(text(kEdit + "TEXT_INPUT_MAIL.mailTX"), "kiss@stud.test");
    EXPECT_TRUE(h.node(kEdit + "CB_allatorvos.CB_COLOR").visible());
    EXPECT_FALSE(h.node(kEdit + "CB_adminisztrator.CB_COLOR").visible());
    EXPECT_EQ(text(kEdit + "BT_SAVE_ADMIN.TX"), "MENTÉS");
    EXPECT_EQ(text(kEdit + "BT_DELETE_ADMIN.TX"), "TÖRLÉS");

    // A tap does not empty an edit input: the text is edited in place.
    h.tap(kEdit + "TEXT_INPUT_NAME.nameTX");
    EXPECT_EQ(text(kEdit + "TEXT_INPUT_NAME.nameTX"), "Dr. Kiss Éva");
    // Typing goes on at the end of the existing name, giving "Dr. Kiss Éva PhD".
    h.key(" PhD");
    // Capitals and a trailing blank, to show that an edit normalises the address just as an add
    // does.
    retype(kEdit + "TEXT_INPUT_MAIL.mailTX", "Kiss.Eva@Stud.TEST ");
    h.tap(kEdit + "CB_adminisztrator.BT");
    h.tap(kEdit + "BT_SAVE_ADMIN.L_BT");
    h.advance(0.1);
    EXPECT_EQ(stored("admin_jog/4"), grant("Dr. Kiss Éva PhD", "kiss.eva@stud.test", 4, true, false));
    EXPECT_EQ(stored("admin_lista/4"), kClearedEntry);
    // 1.8 s after the save: the store already has the new grant but the row still shows the old
    // one. The next step takes it to 2.1 s, past the wait.
    h.advance(1.7);
    EXPECT_EQ(text(row(4) + ".hideTX"), "doktor") << "the list is read again only after 2 s";
    h.advance(0.3);
    expectRow(h, 4, {true, "Dr. Kiss Éva PhD", "kiss.eva@stud.test", "admin", true, false});
    EXPECT_FALSE(inView("EDIT_ADMIN_MC"));
}

TEST_F(StaffListTest, DeletingBlanksTheSlotAndSavingItAgainFillsIt) {
    h.seed("admin_jog/3", grant("Nagy Béla", "bela@stud.test", 3, true, false));
    walk();
    h.tap(row(3) + ".ADMIN_ITEM_EDIT.BT");
    h.advance(0.6);
    h.tap(kEdit + "BT_DELETE_ADMIN.L_BT");
    h.advance(0.1);
    EXPECT_EQ(stored("admin_jog/3"), kBlankGrant);
    EXPECT_EQ(stored("admin_lista/3"), kClearedEntry) << "written whether or not an entry existed";
    // The delete clears the chosen right but not the ticks, so from here until a box is tapped the
    // dialog's look and the value a save would write differ.
    EXPECT_FALSE(h.app().accounts().admin_jog_adminisztrator());
    EXPECT_FALSE(h.app().accounts().admin_jog_allatorvos());
    EXPECT_TRUE(h.node(kEdit + "CB_adminisztrator.CB_COLOR").visible()) << "the ticks stay as they were";
    h.advance(2.0);
    // Still shown, because a blanked slot is a record; a slot with no record at all would be
    // hidden.
    expectRow(h, 3, {true, "", "", "", false, false});

    // The blank row opens with the choice the delete left (neither right).
    h.tap(row(3) + ".ADMIN_ITEM_EDIT.BT");
    h.advance(0.6);
    h.tap(kEdit + "TEXT_INPUT_NAME.nameTX");
    h.key("Nagy Béla");
    h.tap(kEdit + "BT_SAVE_ADMIN.L_BT");
    h.advance(0.1);
    // Saving writes the slot number back in place of the empty id, but gives neither right, since
    // no box was tapped.
    EXPECT_EQ(stored("admin_jog/3"), grant("Nagy Béla", "", 3, false, false));

    // Chosen again, the right is back.
    h.advance(2.0);
    h.tap(row(3) + ".ADMIN_ITEM_EDIT.BT");
    h.advance(0.6);
    // The address was saved empty, so there is nothing to erase and the new one is simply typed.
    retype(kEdit + "TEXT_INPUT_MAIL.mailTX", "bela@stud.test");
    h.tap(kEdit + "CB_allatorvos.BT");
    h.tap(kEdit + "BT_SAVE_ADMIN.L_BT");
    h.advance(2.1);
    EXPECT_EQ(stored("admin_jog/3"), grant("Nagy Béla", "bela@stud.test", 3, false, true));
    expectRow(h, 3, {true, "Nagy Béla", "bela@stud.test", "doktor", false, true});
}

TEST_F(StaffListTest, TheEditBackClosesBothDialogsAndWritesNothing) {
    h.seed("admin_jog/2", grant("Két", "ket@stud.test", 2, false, true));
    walk();
    h.tap("ADMIN_LIST_MC.PLUS_BT.BT");
    hb::testkit::openScreen(h, "EDIT_ADMIN_MC");  // both in view at once
    h.advance(0.6);
    const Json before = staffData();
    h.tap(kEdit + "BACK_BT.BT");
    h.advance(3.0);
    EXPECT_DOUBLE_EQ(h.node("ADD_Admin_MC").y(), -2 * H);
    EXPECT_DOUBLE_EQ(h.node("EDIT_ADMIN_MC").y(), -2 * H);
    EXPECT_EQ(staffData(), before);
}

TEST_F(StaffListTest, EditAndDeleteWritesThatCannotStart) {
    // `throwing` is the path whose write fails to start. A save and a delete each write two
    // records, the grant and the login entry, so each case states what both must hold afterwards.
    struct Case {
        const char* what;
        const char* button;
        const char* throwing;
        bool banner;
        Json grantAfter, entryAfter;
    };
    // The dialog's fields are not edited, so a save that succeeds writes these same values again.
    // That is why the grant is expected unchanged even where only the entry reset fails.
    const Json original = grant("Öt", "ot@stud.test", 5, true, false);
    const std::vector<Case> cases{
        {"a failed edit save shows the banner; the entry reset still runs", "BT_SAVE_ADMIN.L_BT", "admin_jog/5", true,
         original, kClearedEntry},
        {"a failed entry reset is silent", "BT_SAVE_ADMIN.L_BT", "admin_lista/5", false, original, Json()},
        {"a failed delete is silent", "BT_DELETE_ADMIN.L_BT", "admin_jog/5", false, original, kClearedEntry},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        h.seed("admin_jog/5", original);
        h.seed("admin_lista/5", Json(nullptr));
        // The first case leaves the banner up, and the cases after it expect none.
        hb::testkit::dismissBanner(h);
        walk();
        h.advance(0.6);
        h.tap(row(5) + ".ADMIN_ITEM_EDIT.BT");
        h.advance(0.6);
        h.backend().throwOnSet(Path::parse(c.throwing));
        h.tap(kEdit + c.button);
        h.advance(0.6);
        EXPECT_EQ(bannerInView(), c.banner);
        EXPECT_EQ(stored("admin_jog/5"), c.grantAfter);
        EXPECT_EQ(stored("admin_lista/5"), c.entryAfter);
        // The list is read again all the same.
        fillRowByHand(5, "régi");
        h.advance(1.6);
        EXPECT_EQ(text(row(5) + ".nameTX"), "Öt");
    }
}

// --- The right, checked by the handlers themselves.

TEST_F(StaffListTest, HandlersThatWriteOrOpenDoNothingWithoutTheAdministratorRight) {
    using Accounts = hb::app::accounts::Accounts;
    struct Case {
        const char* what;
        std::function<void(Accounts&)> handler;
        bool opens;  // opens a dialog rather than writing
    };
    // The handlers are called directly, not through their buttons, so the check that stops them
    // has to be inside the handlers.
    const std::vector<Case> cases{
        {"SIDE_MENU_ADMINS_PLUS", [](Accounts& a) { a.addStaffDialog().SIDE_MENU_ADMINS_PLUS(); }, true},
        {"EDIT_ADMIN_3", [](Accounts& a) { a.staffList().EDIT_ADMIN_3(); }, true},
        {"ADD_ADMINS_SAVE", [](Accounts& a) { a.addStaffDialog().ADD_ADMINS_SAVE(); }, false},
        {"SAVE_ADMIN_ENGEDELY", [](Accounts& a) { a.addStaffDialog().SAVE_ADMIN_ENGEDELY(); }, false},
        {"SAVE_EDIT_ADMIN_JOG", [](Accounts& a) { a.editStaffDialog().SAVE_EDIT_ADMIN_JOG(); }, false},
        {"DELETE_ADMIN_JOG", [](Accounts& a) { a.editStaffDialog().DELETE_ADMIN_JOG(); }, false},
        {"SAVE_EDITED_ADMIN_JOG_ID", [](Accounts& a) { a.editStaffDialog().SAVE_EDITED_ADMIN_JOG_ID(); }, false},
        {"DELETE_ADMIN_JOG_ID", [](Accounts& a) { a.editStaffDialog().DELETE_ADMIN_JOG_ID(); }, false},
        {"DELETE_ADMIN_LISTA_ID", [](Accounts& a) { a.editStaffDialog().DELETE_ADMIN_LISTA_ID(); }, false},
    };
    auto& a = h.app().accounts();
    h.seed("admin_jog/3", grant("Három", "harom@stud.test", 3, true, false));
    walk();
    // The pass with the right gives the other its meaning: under the same seeds each handler does
    // open or write something, so doing nothing without the right comes from the check and not
    // from the setup.
    for (bool allowed : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (allowed ? " with the right" : " without the right"));
            // Put back for each handler, since those that ran with the right have changed these
            // records. With the counter at 3, a permitted add goes on to slot 4.
            h.seed("admin_jog/3", grant("Három", "harom@stud.test", 3, true, false));
            h.seed("admin_lista", Json(nullptr));
            h.seed("ids/admin_lista_id", Json{{"idn", 3}});
            // The edit handlers run here without a row having been tapped, so the slot they act on
            // is set by hand.
            hb::testkit::presetStaffDialogSlot(h, 3);
            // Differs from the stored "Három", so a permitted save changes the data and can be
            // told from one that did nothing.
            dynamic_cast<hb::ui::TextNode&>(h.node(kEdit + "TEXT_INPUT_NAME.nameTX").raw()).setText("Átírt");
            const Json before = staffData();
            hb::testkit::presetAdministratorRight(h, allowed);
            c.handler(a);
            h.advance(0.6);
            if (c.opens) {
                EXPECT_EQ(inView("ADD_Admin_MC") || inView("EDIT_ADMIN_MC"), allowed);
                // Opening a dialog writes nothing, with the right or without it.
                EXPECT_EQ(staffData(), before);
            } else {
                EXPECT_EQ(staffData() != before, allowed);
            }
            hb::testkit::presetAdministratorRight(h, true);
            // The edit dialog's Back closes both dialogs, so whichever one the handler opened is
            // gone before the next case; the 2.5 s also let a pending read of the list finish.
            a.editStaffDialog().EDIT_ADMINS_BACK();
            h.advance(2.5);
        }
    }
}
