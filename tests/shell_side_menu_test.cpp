// The staff side menu: its drawing, its start-up state, the panel's opening
// and closing, the six entries and their rights, the staff switch that every
// entry makes, the horse list's two ways in and its way out, and the staff
// lists' back buttons that never appear.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/accounts/customer_profile.hpp"
#include "app/common/builder.hpp"
#include "app/common/date_stamp.hpp"
#include "app/horselist/print_page.hpp"
#include "tests/staff_elements.hpp"
#include "tests/testkit/harness.hpp"
#include "tests/testkit/people.hpp"
#include "tests/testkit/verbs.hpp"

using hb::testkit::Harness;
using hb::testkit::HarnessOptions;
namespace ui = hb::ui;
using namespace hb::testkit::staff;

namespace {

// Parked places are worked out from this size, so the expectations follow it: the catalogue parked
// three heights down stands at y 3840 and the two staff dialogs two heights up at -2560. Tests
// that choose or change the size use their own width and height instead.
constexpr double W = 720, H = 1280;
constexpr const char* kMenu = "SIDE_MENU_MC";
constexpr const char* kMenuButton = "HEADER_MC.SIDE_MENU_ADMIN_BT.BT";
constexpr const char* kListButton = "HEADER_MC.LO_LISTA_BT.BT";

// Places count from 1 to 10, and entry(3) gives "SIDE_MENU_MC.ADMIN_MENU_LIST.ADMIN_MENU_3".
// Callers append the part they need, such as ".BT" for the tap area or ".MENU_ICONS_MC" for the
// icon.
std::string entry(int k) { return std::string(kMenu) + ".ADMIN_MENU_LIST.ADMIN_MENU_" + std::to_string(k); }

enum class Role { Administrator, Veterinarian };

// --- Signing in.

// A staff member signed in as a user does it: the account exists and its
// address is confirmed, the grant sits in slot 1 and the profile is stored;
// then the login side of the panel, the typed address and password, and the
// profile read and the permission scan that follow.
void signInStaff(Harness& h, Role role) {
    // The grant below is seeded with this same address, which ties it to the account that signs
    // in.
    const std::string email = role == Role::Administrator ? "kata.admin@stud.test" : "peter.doktor@stud.test";
    const std::string password = "Istallo-2021";
    hb::testkit::Person staff(email, password);
    staff.name = "Staff";
    hb::testkit::makeAccount(h, staff);
    // The last two arguments exclude each other: an administrator's grant carries true and false,
    // a veterinarian's false and true. It has to be stored before the sign-in, because the scan
    // reads it during that call.
    h.seed("admin_jog/1", hb::testkit::staffGrant("Staff", email, 1, role == Role::Administrator,
                                                  role == Role::Veterinarian));
    hb::testkit::signInThroughThePanel(h, email, password);
    // A failed ASSERT leaves this helper only. The calling test carries on, so the first message
    // in the output is the one to read.
    ASSERT_TRUE(h.node("HEADER_MC.SIDE_MENU_ADMIN_BT").shown()) << "the permission scan showed no staff buttons";
    // Both roles are shown the staff buttons, so the flag is what tells them apart: true for the
    // administrator, false for the veterinarian.
    ASSERT_EQ(h.app().accounts().admin_allowed(), role == Role::Administrator);
}

// Quicker, for tables: the application entered without a sign-in, the right
// set and the header's staff buttons shown as the scan would. The tap areas of
// entries 1 and 2 stay shown, so their handlers' own test is what is checked.
void enterWithRight(Harness& h, bool administrator) { hb::testkit::enterWithStaffButtons(h, administrator); }

// The second that passes covers the panel's slide and the drop of the entries that follows it, so
// a caller may tap an entry at once.
void openMenu(Harness& h) {
    h.tap(kMenuButton);
    h.advance(1.0);
}

// The menu must be open first. The tap goes to the entry's BT child by path, and h.tap throws when
// its target is not shown, so an entry whose tap area is hidden has to be tried with tapAt
// instead.
void tapEntry(Harness& h, int k) {
    h.tap(entry(k) + ".BT");
    h.advance(1.0);
}

// The comparison allows rounding error only, so call this when the node is at rest, not halfway
// through a move. Both checks are non-fatal and x and y are each reported.
void expectAt(Harness& h, const std::string& path, double x, double y, const std::string& when = "") {
    EXPECT_DOUBLE_EQ(h.node(path).x(), x) << path << " " << when;
    EXPECT_DOUBLE_EQ(h.node(path).y(), y) << path << " " << when;
}

// A finger on a point of the drawing area, as a tap.
void tapAt(Harness& h, ui::Point p) {
    // Press and release fall on the same point with no time between them. No node is named, so
    // nothing has to be there to take the tap, which is what a test of an unresponsive place
    // needs.
    h.press(p.x, p.y);
    h.release(p.x, p.y);
}

ui::Point centreOf(const ui::Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

struct EntryCase {
    int k;
    const char* opens;  // nullptr: nothing opens
};

// ------------------------------------------------------------------ drawing

TEST(SideMenuDrawing, KeepsItsDesignExtentWhetherTheEntriesAreFoldedOrOpen) {
    // Layout scales the panel by its design size; an entry reaching outside
    // would also let a folded entry show above the list.
    Harness h;
    ui::Node& menu = hb::testkit::drawOnly(h, "SIDE_MENU_MC");
    // The bounds are measured anew at each call, so the same four checks serve the folded menu and
    // the open one.
    auto expectDesign = [&](const char* when) {
        const ui::Rect b = menu.localBounds();
        EXPECT_DOUBLE_EQ(b.x, 0) << when;
        EXPECT_DOUBLE_EQ(b.y, 0) << when;
        EXPECT_DOUBLE_EQ(b.w, 400) << when;
        EXPECT_DOUBLE_EQ(b.h, 960) << when;
    };
    expectDesign("folded");
    // All ten places are opened by hand, the four without a label too. Place k goes to y 30 + 60 *
    // (k - 1), which is 30 for the first and 570 for the tenth, and the design height of 960 must
    // still hold them.
    for (int k = 1; k <= 10; ++k) {
        ui::Node& e = menu.at("ADMIN_MENU_LIST.ADMIN_MENU_" + std::to_string(k));
        e.setPos(40, 30 + 60.0 * (k - 1));
        e.at("MENU_ICONS_MC").setPos(0, 0);
    }
    expectDesign("all ten places open");
}

TEST(SideMenuDrawing, OpenEntriesAreFingerSizedReadableAndApartOnAPhone) {
    // The two widths lie on either side of the 640 that the theme's sizes refer to, so the limits
    // are tried both enlarged, by 1.125, and reduced, by 0.75.
    for (const auto& [w, hgt] : std::vector<std::pair<double, double>>{{720, 1280}, {480, 800}}) {
        HarnessOptions o;
        o.width = w;
        o.height = hgt;
        Harness h(o);
        enterWithRight(h, true);
        openMenu(h);
        // This gives 81 units at width 720 and 54 at width 480.
        const double finger = 72 * w / 640;  // the theme's smallest control, in drawing-area units
        const ui::Rect panel = h.node(kMenu).stageBounds();
        const ui::Rect close = h.node(std::string(kMenu) + ".BACK_BT.BT").stageBounds();
        // The first entry has to clear the close button, and each later one the entry before it,
        // since the loop moves this edge down. The comparison is strict: entries that merely touch
        // fail.
        double lastBottom = close.y + close.h;
        for (int k = 1; k <= 6; ++k) {
            const std::string what = "entry " + std::to_string(k) + " at " + std::to_string(w);
            const ui::Rect bt = h.node(entry(k) + ".BT").stageBounds();
            EXPECT_GE(bt.h, finger) << what;
            EXPECT_GT(bt.y, lastBottom) << what << ": overlaps what lies above it";
            EXPECT_GE(bt.x, panel.x) << what;
            EXPECT_LE(bt.x + bt.w, panel.x + panel.w) << what;
            EXPECT_LE(bt.y + bt.h, hgt) << what;
            lastBottom = bt.y + bt.h;
            // The cast is to a reference, so a label that is not a text node throws and ends the
            // test rather than yielding null.
            auto& label = dynamic_cast<ui::TextNode&>(h.node(entry(k) + ".MENU_ITEM_TX_MC.menuTX").raw());
            const ui::Rect box = label.stageBounds();
            // The drawn size follows from how far the label's box is scaled on the stage: a size
            // of 24 in a box 40 high that is drawn 30 high appears as 18. The least allowed is
            // 24.75 at width 720 and 16.5 at width 480.
            const double fontOnScreen = label.style().size * box.h / label.box().h;
            EXPECT_GE(fontOnScreen, 22 * w / 640) << what << ": smaller than the pages' smallest text";
            EXPECT_GE(box.x, bt.x) << what;
            EXPECT_LE(box.x + box.w, bt.x + bt.w) << what;
            EXPECT_TRUE(h.node(entry(k) + ".MENU_ICONS_MC").inView()) << what;
        }
    }
}

// ------------------------------------------------------------------ start-up

TEST(SideMenuStartUp, FoldsTheTenPlacesLabelsSixAndHidesTheStaffButtons) {
    Harness h;
    h.start();
    h.advance(0.6);
    const std::array<const char*, 6> labels{"ADMINISZTRÁTOR", "NYÍLVÁNTARTÁSBA VÉTEL", "LÓ NYÍLVÁNTARTÁS",
                                            "NYOMTATÁS",      "AJÁNLATOK",             "ÜGYFELEK"};
    for (int k = 1; k <= 10; ++k) {
        // Folded, all ten places lie on top of each other, 30 units above the list's origin.
        expectAt(h, entry(k), 40, -30);
        const bool working = k <= 6;
        // The label is looked up only for places 1 to 6. For 7 to 10 the condition picks the empty
        // text first, so the six-element array is not read past its end.
        EXPECT_EQ(h.node(entry(k) + ".MENU_ITEM_TX_MC.menuTX").text(), working ? labels[k - 1] : "") << k;
        // An empty place must have no tap listener at all, not merely an empty label.
        EXPECT_EQ(h.node(entry(k) + ".BT").raw().hasListeners(ui::PointerKind::Tap), working) << k;
    }
    EXPECT_DOUBLE_EQ(h.node(entry(1) + ".TX_BG").alpha(), 0);
    EXPECT_DOUBLE_EQ(h.node(entry(1) + ".TX_BG").width(), 0);
    EXPECT_FALSE(h.node("HEADER_MC.SIDE_MENU_ADMIN_BT").visible());
    EXPECT_FALSE(h.node("HEADER_MC.LO_LISTA_BT").visible());
    EXPECT_FALSE(h.node(kMenu).inView());
}

TEST(SideMenuStartUp, AUserWithoutAGrantNeverSeesTheStaffButtons) {
    Harness h;
    hb::testkit::enterAsBuyer(h);
    // The header has to be in view for the next checks to mean anything, since buttons inside a
    // hidden header would count as not shown for every user.
    EXPECT_TRUE(h.node("HEADER_MC").inView());
    EXPECT_FALSE(h.node(kMenuButton).shown());
    EXPECT_FALSE(h.node(kListButton).shown());
    // This also fixes what the other tests build on: h.tap refuses a target that is not shown by
    // throwing.
    EXPECT_THROW(h.tap(kMenuButton), std::runtime_error);
}

// ------------------------------------------------------------------ moves

TEST(SideMenuMoves, ThePanelComesInThenTheEntriesDropAndOnCloseTheyFoldFirst) {
    Harness h;
    signInStaff(h, Role::Administrator);
    h.tap(kMenuButton);
    // Halfway through its slide of half a second the panel must be strictly between its closed
    // place, -3000, and its open place, 0. A jump to either end would fail.
    h.advance(0.25);
    EXPECT_LT(h.node(kMenu).x(), 0);
    EXPECT_GT(h.node(kMenu).x(), -3000);
    h.advance(0.25);
    expectAt(h, kMenu, 0, 0, "when the panel has arrived");
    // Half a second after the tap the panel is in place and the entries have not yet moved, which
    // shows that the two moves run one after the other.
    for (int k = 1; k <= 6; ++k) expectAt(h, entry(k), 40, -30, "before the entries' delay");
    h.advance(0.25);
    // Entry 6 has the longest way to go, from -30 to 30 + 60 * 5 = 330, so at 0.75 s it is the
    // best one to catch between its ends.
    EXPECT_GT(h.node(entry(6)).y(), -30) << "the entries move after 0.5 s";
    EXPECT_LT(h.node(entry(6)).y(), 330);
    h.advance(0.3);
    for (int k = 1; k <= 6; ++k) {
        expectAt(h, entry(k), 40, 30 + 60.0 * (k - 1), "open");
        expectAt(h, entry(k) + ".MENU_ICONS_MC", 0, 0, "open");
        EXPECT_TRUE(h.node(entry(k) + ".MENU_ITEM_TX_MC.menuTX").inView()) << k;
    }
    for (int k = 7; k <= 10; ++k) expectAt(h, entry(k), 40, -30, "the empty places stay folded");

    h.tap(std::string(kMenu) + ".BACK_BT.BT");
    // Closing runs in the opposite order. At 0.15 s the entries are already on their way up while
    // the panel still stands open.
    h.advance(0.15);
    expectAt(h, kMenu, 0, 0, "the panel waits 0.2 s");
    for (int k = 1; k <= 6; ++k) {
        EXPECT_LT(h.node(entry(k)).y(), 30 + 60.0 * (k - 1)) << "entry " << k << " folds at once";
        EXPECT_GT(h.node(entry(k) + ".MENU_ICONS_MC").x(), 0) << k;
    }
    // This is 0.25 s after the tap, just past the panel's wait, so it must have begun to leave.
    // The half second that follows brings everything to rest.
    h.advance(0.1);
    EXPECT_LT(h.node(kMenu).x(), 0) << "the panel leaves after 0.2 s";
    h.advance(0.5);
    expectAt(h, kMenu, -3000, 0, "closed");
    for (int k = 1; k <= 6; ++k) {
        expectAt(h, entry(k), 40, -30, "closed");
        expectAt(h, entry(k) + ".MENU_ICONS_MC", 80, 0, "closed");
    }
    // The two staff dialogs are expected at their parked place once the panel is closed: centred
    // at x 360 and two heights above the drawing area, at y -2560.
    expectAt(h, "ADD_Admin_MC", W / 2, -2 * H);
    expectAt(h, "EDIT_ADMIN_MC", W / 2, -2 * H);
}

TEST(SideMenuMoves, TheOpenPanelLeavesTheHeaderWorking) {
    Harness h;
    enterWithRight(h, false);
    openMenu(h);
    // One tap with the panel still open has to do both things: close the panel and bring the horse
    // list in.
    h.tap(kListButton);
    h.advance(1.0);
    expectAt(h, kMenu, -3000, 0, "the list button closes the panel");
    EXPECT_TRUE(h.node("LOVAK_LISTA_MC").inView());
}

// ------------------------------------------------------------------ entries

TEST(SideMenuEntries, EachOpensItsScreenWhenTheRightAllowsIt) {
    struct Case {
        bool administrator;
        EntryCase entry;
    };
    // The twelve rows pair both rights with all six entries. The rights differ in entries 1 and 2
    // alone, which a veterinarian is refused; the other four open the same screens for both.
    const std::vector<Case> cases{
        {true, {1, "ADMIN_LIST_MC"}},      {true, {2, "UJ_LO_MC"}},       {true, {3, "LOVAK_LISTA_MC"}},
        {true, {4, "A_PRINT_MC"}},         {true, {5, "A_AJANLATOK_MC"}}, {true, {6, "A_UGYFEL_LISTA_MC"}},
        {false, {1, nullptr}},             {false, {2, nullptr}},         {false, {3, "LOVAK_LISTA_MC"}},
        {false, {4, "A_PRINT_MC"}},        {false, {5, "A_AJANLATOK_MC"}}, {false, {6, "A_UGYFEL_LISTA_MC"}},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.administrator ? "administrator" : "veterinarian") + ", entry " +
                                 std::to_string(c.entry.k);
        // Each row gets its own harness, so a screen that one entry brought in cannot make the
        // next row pass or fail.
        Harness h;
        enterWithRight(h, c.administrator);
        // The catalogue must be in view beforehand, or neither "nothing is switched" nor "is
        // parked" would prove anything below.
        ASSERT_TRUE(h.node("U_LO_ELADO_LISTA").inView());
        openMenu(h);
        tapEntry(h, c.entry.k);
        if (!c.entry.opens) {
            // A refusal leaves no trace: the panel stays open, the catalogue stays in view and no
            // staff element comes in.
            expectAt(h, kMenu, 0, 0, what + ": the panel stays open");
            EXPECT_TRUE(h.node("U_LO_ELADO_LISTA").inView()) << what << ": nothing is switched";
            for (const Element& e : kStaffElements) EXPECT_FALSE(h.node(e.name).inView()) << what << ": " << e.name;
            continue;
        }
        expectAt(h, c.entry.opens, 0, 0, what);
        EXPECT_TRUE(h.node(c.entry.opens).inView()) << what;
        expectAt(h, kMenu, -3000, 0, what + ": the panel closes");
        expectAt(h, "U_LO_ELADO_LISTA", 0, 3 * H, what + ": the catalogue is parked");
        for (const Element& e : kStaffElements) {
            if (e.name == std::string(c.entry.opens)) continue;
            EXPECT_FALSE(h.node(e.name).inView()) << what << ": " << e.name;
        }
    }
}

TEST(SideMenuEntries, AnAdministratorSignedInReachesTheStaffListAndTheWizard) {
    Harness h;
    signInStaff(h, Role::Administrator);
    // One harness goes through all three steps. The return to entry 1 after the wizard is what
    // gives the check below the loop its meaning, since the wizard was in view just before.
    for (const EntryCase& c : {EntryCase{1, "ADMIN_LIST_MC"}, EntryCase{2, "UJ_LO_MC"}, EntryCase{1, "ADMIN_LIST_MC"}}) {
        openMenu(h);
        tapEntry(h, c.k);
        EXPECT_TRUE(h.node(c.opens).inView()) << c.k;
        expectAt(h, kMenu, -3000, 0);
    }
    EXPECT_FALSE(h.node("UJ_LO_MC").inView()) << "the staff list's entry parks the wizard";
}

TEST(SideMenuEntries, AVeterinarianSignedInSeesEntriesOneAndTwoButTheyDoNotRespond) {
    Harness h;
    signInStaff(h, Role::Veterinarian);
    openMenu(h);
    // The label and icon stay drawn although the entry does not respond. Tapping by path would
    // throw here, so the finger goes to the centre of the label.
    for (int k : {1, 2}) {
        EXPECT_TRUE(h.node(entry(k) + ".MENU_ITEM_TX_MC.menuTX").inView()) << k;
        EXPECT_TRUE(h.node(entry(k) + ".MENU_ICONS_MC").inView()) << k;
        // A finger on the label: the tap area is hidden, so nothing takes it.
        tapAt(h, centreOf(h.node(entry(k) + ".MENU_ITEM_TX_MC.menuTX").stageBounds()));
        h.advance(1.0);
        expectAt(h, kMenu, 0, 0, "entry " + std::to_string(k));
    }
    EXPECT_FALSE(h.node("ADMIN_LIST_MC").inView());
    EXPECT_FALSE(h.node("UJ_LO_MC").inView());
    bool menuOpen = true;  // the refused entries left it open
    for (const EntryCase& c : {EntryCase{3, "LOVAK_LISTA_MC"}, EntryCase{4, "A_PRINT_MC"},
                               EntryCase{5, "A_AJANLATOK_MC"}, EntryCase{6, "A_UGYFEL_LISTA_MC"}}) {
        // The first accepted entry finds the panel still open; each later one finds it closed by
        // the entry before and has to open it again.
        if (!menuOpen) openMenu(h);
        tapEntry(h, c.k);
        menuOpen = false;
        EXPECT_TRUE(h.node(c.opens).inView()) << c.k;
    }
    // The customers screen is in view at this point, so the header's button has to put it away as
    // well as bring the list in.
    h.tap(kListButton);
    h.advance(1.0);
    EXPECT_TRUE(h.node("LOVAK_LISTA_MC").inView());
    EXPECT_FALSE(h.node("A_UGYFEL_LISTA_MC").inView());
}

// ------------------------------------------------------------------ the staff switch

// Each entry parks every staff element but its own screen, where the drawing
// area is at the tap; the offers and customers entries leave the horse list
// where it is, and the new-horse entry the per-horse menu.
TEST(StaffSwitch, ParksEveryOtherStaffElementWhereTheDrawingAreaIsAtTheTap) {
    struct Case {
        int k;
        const char* opens;
        std::vector<std::string> leaves;
    };
    const Case cases[] = {
        {1, "ADMIN_LIST_MC", {}},
        {2, "UJ_LO_MC", {"A_LO_MENU_MC"}},
        {3, "LOVAK_LISTA_MC", {}},
        {4, "A_PRINT_MC", {}},
        {5, "A_AJANLATOK_MC", {"LOVAK_LISTA_MC"}},
        {6, "A_UGYFEL_LISTA_MC", {"LOVAK_LISTA_MC"}},
    };
    Harness h;
    enterWithRight(h, true);
    // A turn of the phone after start-up: the places come from the size at the tap.
    const double w = 800, hgt = 1200;
    // Height now differs from start-up, so a remembered size would show: three heights down is
    // 3600 here, against 3840 with the size at start-up.
    h.resize(w, hgt);
    h.advance(0.1);
    const ui::Point dialogsAt{w, hgt};  // clear of the side menu's entries
    for (const Case& c : cases) {
        const std::string what = "after entry " + std::to_string(c.k);
        // The same harness serves all six cases, and each entry parks nearly everything, so the
        // elements have to be brought in again before every tap.
        bringAllStaffElementsIn(h, dialogsAt);
        openMenu(h);
        tapEntry(h, c.k);
        for (const Element& e : kStaffElements) {
            if (e.name == std::string(c.opens)) {
                expectAt(h, e.name, 0, 0, what + ": its own screen");
                continue;
            }
            const bool dialog = e.place == Place::AboveCentred || e.place == Place::BelowCentred;
            const bool left = std::find(c.leaves.begin(), c.leaves.end(), e.name) != c.leaves.end();
            // An element that the entry leaves alone must still be where it was brought: dialogs
            // at dialogsAt, everything else at the origin. Any other element must be at its parked
            // place for the new size. After entry 5, for example, the horse list is expected at 0,
            // 0.
            const ui::Point at = left ? (dialog ? dialogsAt : ui::Point{0, 0}) : placeFor(e.place, w, hgt);
            expectAt(h, e.name, at.x, at.y, what + (left ? ": left where it was" : ""));
        }
    }
}

TEST(StaffSwitch, ResetsTheHeaderEndsAnEditAndPutsTheBuyerSideAway) {
    // Entry 2 is left out because it sets a title and shows the wizard's save button, against the
    // empty title and hidden buttons expected here. The new-horse tests cover its header.
    for (int k : {1, 3, 4, 5, 6}) {
        const std::string what = "entry " + std::to_string(k);
        Harness h;
        enterWithRight(h, true);
        auto& app = h.app();
        ui::Node& header = *app.shell().screens().HEADER_MC;
        // An edit of the staff sheet under way, the per-horse menu button, a
        // title, the buyer menu and a buyer back button in view.
        app.shell().setSheetEditGroup(hb::app::shell::EditGroup::Editing);
        // Hidden shields stand for forms open to editing. Both start hidden so that finding them
        // visible at the end is the work of the switch.
        app.horseRegister().sheetShield().setVisible(false);
        app.horseRegister().pedigreeShield().setVisible(false);
        for (const char* c : {"A_LO_MENU", "UJ_LO_MENTES_BT_MC", "LEPTETO_NYILAK", "ELADO_LO_L_BACK"})
            header.at(c).setVisible(true);
        header.as<ui::TextNode>("HEADER_MENU_NAME_MC.TX").setText("ADATLAP");
        h.tap("HEADER_MC.MENUK_USER_BT.BT");
        h.advance(0.6);
        // Without this the later check that the buyer menu is out of view would also pass if it
        // had never come in.
        ASSERT_TRUE(h.node("U_PROFIL_MENUK").inView());
        openMenu(h);
        tapEntry(h, k);
        for (const char* c : {"BTBG", "A_LO_MENU", "UJ_LO_MENTES_BT_MC", "LEPTETO_NYILAK", "A_A_SZERKESZT_BT",
                              "A_A_MENTES_BT", "A_A_MEGSE_BT", "A_SZ_SZERKESZT_BT", "A_SZ_MENTES_BT", "A_SZ_MEGSE_BT",
                              "ELADO_LO_L_BACK", "ELADO_LO_A_BACK"})
            EXPECT_FALSE(header.at(c).visible()) << what << ": " << c;
        EXPECT_EQ(h.node("HEADER_MC.HEADER_MENU_NAME_MC.TX").text(), "") << what;
        EXPECT_TRUE(h.node("A_L_LO_ADATLAP_MC.PAJZS_MC").visible()) << what;
        EXPECT_TRUE(h.node("A_L_LO_SZARMAZAS_MC.PAJZS_MC").visible()) << what;
        EXPECT_FALSE(h.node("U_PROFIL_MENUK").inView()) << what;
        EXPECT_FALSE(h.node("U_LO_ELADO_LISTA").inView()) << what;
        EXPECT_TRUE(h.node(kMenuButton).shown()) << what << ": the staff buttons stay";
        EXPECT_TRUE(h.node(kListButton).shown()) << what;
    }
}

TEST(StaffSwitch, TheShieldTakesTheTapsOverTheStaffSheet) {
    Harness h;
    enterWithRight(h, true);
    openMenu(h);
    tapEntry(h, 3);
    ui::Node& sheet = h.node("A_L_LO_ADATLAP_MC").raw();
    // A movement still running on the sheet would carry it away from the place set on the next
    // line, so it is ended first.
    h.tweener().killAll(sheet);
    sheet.setPos(0, 0);
    ui::Node* hit = h.scene().hitTest({W / 2, H / 2});
    ASSERT_NE(hit, nullptr);
    // Searching backwards from position 0 makes this a test of the beginning of the path, so a hit
    // on a child of the shield counts as well as one on the shield itself.
    EXPECT_EQ(hit->path().rfind("A_L_LO_ADATLAP_MC.PAJZS_MC", 0), 0u) << hit->path();
}

// ------------------------------------------------------------------ entry 2

TEST(NewHorseEntry, TitlesTheWizardNewHorseWithItsSaveButtonOnEitherStep) {
    struct Case {
        bool dataSheetSaved;
        const char* shownStep;
        const char* hiddenStep;
    };
    // An unsaved data sheet must lead to the data step, a saved one to the pedigree step. The
    // title and the save button are the same for both.
    for (const Case& c : {Case{false, "UJ_LO_ADATLAP", "UJ_LO_SZARMAZAS"}, Case{true, "UJ_LO_SZARMAZAS", "UJ_LO_ADATLAP"}}) {
        Harness h;
        h.seed("ids/uj_lo_id", {{"idn", 17}});
        enterWithRight(h, true);
        auto& app = h.app();
        // The save goes through the header's own button, and the flag is asserted afterwards,
        // because without it the second case would merely repeat the first.
        if (c.dataSheetSaved) {  // a data sheet saved through the wizard
            openMenu(h);
            tapEntry(h, 2);
            h.tap("HEADER_MC.UJ_LO_MENTES_BT_MC.BT");
            h.advance(1.0);
            ASSERT_TRUE(app.horseRegister().uj_lo_adatlap_mentes());
        }
        // Both values are disturbed on purpose: the per-horse menu button is shown and the wizard
        // is scrolled by 400, so that the state found afterwards comes from the entry.
        app.shell().screens().HEADER_MC->at("A_LO_MENU").setVisible(true);
        app.shell().drag("a_ujloas").mouse_DifPos = -400;
        openMenu(h);
        tapEntry(h, 2);
        const std::string what = c.dataSheetSaved ? "pedigree step" : "data step";
        EXPECT_EQ(h.node("HEADER_MC.HEADER_MENU_NAME_MC.TX").text(), "ÚJ LÓ") << what;
        EXPECT_TRUE(h.node("HEADER_MC.UJ_LO_MENTES_BT_MC").shown()) << what;
        EXPECT_EQ(h.node("HEADER_MC.UJ_LO_MENTES_BT_MC.TX").text(), "MENTÉS") << what;
        EXPECT_FALSE(h.node("HEADER_MC.A_LO_MENU").visible()) << what;
        EXPECT_TRUE(h.node(std::string("UJ_LO_MC.") + c.shownStep).visible()) << what;
        EXPECT_FALSE(h.node(std::string("UJ_LO_MC.") + c.hiddenStep).visible()) << what;
        expectAt(h, "UJ_LO_MC", 0, 0, what);
        // The counter and the scroll offset are expected to be reset when the wizard starts at the
        // data step. For the pedigree step the test makes no demand on either.
        if (!c.dataSheetSaved) {
            EXPECT_DOUBLE_EQ(app.accounts().uj_lo_ID(), 17) << "the horse counter is read again";
            EXPECT_DOUBLE_EQ(app.shell().drag("a_ujloas").mouse_DifPos, 0);
        }
    }
}

TEST(NewHorseEntry, LeavingBeforeTheDataSheetIsSavedStartsAnEmptyDataStepAgain) {
    Harness h;
    enterWithRight(h, true);
    openMenu(h);
    tapEntry(h, 2);
    openMenu(h);
    // Entry 5 stands for leaving the wizard by way of another screen, with nothing saved.
    tapEntry(h, 5);
    EXPECT_FALSE(h.node("UJ_LO_MC").inView());
    EXPECT_FALSE(h.node("HEADER_MC.UJ_LO_MENTES_BT_MC").visible()) << "another entry hides the wizard's save";
    openMenu(h);
    tapEntry(h, 2);
    EXPECT_TRUE(h.node("UJ_LO_MC.UJ_LO_ADATLAP").visible());
    EXPECT_FALSE(h.node("UJ_LO_MC.UJ_LO_SZARMAZAS").visible());
    EXPECT_EQ(h.node("HEADER_MC.HEADER_MENU_NAME_MC.TX").text(), "ÚJ LÓ");
}

// ------------------------------------------------------------------ entries 3 to 6

TEST(HorseListEntry, BothWaysInReopenTheListFromTheTopAndRestartItsWalk) {
    // The name goes into the failure messages, and the function carries out the way in, including
    // the waiting it needs.
    struct Way {
        const char* name;
        std::function<void(Harness&)> go;
    };
    const std::vector<Way> ways{
        {"entry 3", [](Harness& h) { tapEntry(h, 3); }},
        {"header list button",
         [](Harness& h) {
             h.tap(kListButton);
             h.advance(1.0);
         }},
    };
    for (const Way& way : ways) {
        Harness h;
        h.seed("ids/uj_lo_id", {{"idn", 5}});
        enterWithRight(h, false);
        auto& app = h.app();
        hb::testkit::presetHorseListWalk(h, false);
        // A reference is essential: the same object is read again after the list is reopened, and
        // a copy would still hold the values written here.
        auto& drag = app.shell().drag("alo_lis");
        drag.mouse_down = true;
        // The chain puts -700 into all four positions, matching the list's own place on the next
        // line, as after a scroll of 700. Reopening must bring each of them, and the list, back to
        // 0.
        drag.mouse_LastPos = drag.movie_LastPos = drag.mouse_OriPos = drag.mouse_DifPos = -700;
        h.node("LOVAK_LISTA_MC.LO_LISTA").raw().setPos(0, -700);
        openMenu(h);
        way.go(h);
        expectAt(h, "LOVAK_LISTA_MC", 0, 0, way.name);
        expectAt(h, "LOVAK_LISTA_MC.LO_LISTA", 0, 0, way.name);
        EXPECT_FALSE(drag.mouse_down) << way.name;
        for (double v : {drag.mouse_LastPos, drag.movie_LastPos, drag.mouse_OriPos, drag.mouse_DifPos})
            EXPECT_DOUBLE_EQ(v, 0) << way.name;
        EXPECT_TRUE(app.horseList().lo_lista_load_process()) << way.name << ": the walk is on again";
        EXPECT_DOUBLE_EQ(app.accounts().uj_lo_ID(), 5) << way.name << ": the horse counter is read";
        expectAt(h, kMenu, -3000, 0, way.name);
    }
}

TEST(HorseListEntry, LeavingTheListStopsItsWalkAndFoldsItsControlsWithoutTouchingTheMenu) {
    Harness h;
    enterWithRight(h, false);
    openMenu(h);
    tapEntry(h, 3);
    ui::Node& holder = h.node("LOVAK_LISTA_MC.LO_LISTA_NULL").raw();
    // Twenty controls are gathered: the search field, twelve LISTA_SZURO and seven KERESO_SZURO
    // nodes. All are moved to 150, 400, so that finding them at 0, 30 later proves they were
    // folded.
    std::vector<std::string> controls{"KERESO_INPUT_MC"};
    for (int i = 1; i <= 12; ++i) controls.push_back("LISTA_SZURO_" + std::to_string(i));
    for (int i = 1; i <= 7; ++i) controls.push_back("KERESO_SZURO_" + std::to_string(i));
    for (const auto& c : controls) hb::app::build::ensurePath(holder, c).setPos(150, 400);
    h.node("LOVAK_LISTA_MC.LO_LISTA").raw().setPos(0, -300);
    openMenu(h);
    // The title is set after the menu has opened and serves as a marker. The entries clear or
    // replace it, while this way out must leave it alone.
    dynamic_cast<ui::TextNode&>(h.node("HEADER_MC.HEADER_MENU_NAME_MC.TX").raw()).setText("ADATLAP");
    h.app().shell().sideMenu().START_SIDE_MENU_LOVAK_BACK();
    // The walk has to stop within the call itself, so it is checked before any time passes. The
    // places are checked after 0.6 s, when the moves are over.
    EXPECT_FALSE(h.app().horseList().lo_lista_load_process());
    h.advance(0.6);
    expectAt(h, "LOVAK_LISTA_MC", 0, 3 * H);
    expectAt(h, "LOVAK_LISTA_MC.LO_LISTA", 0, 0);
    for (const auto& c : controls) expectAt(h, "LOVAK_LISTA_MC.LO_LISTA_NULL." + c, 0, 30);
    expectAt(h, kMenu, 0, 0, "the panel is left as it was");
    EXPECT_EQ(h.node("HEADER_MC.HEADER_MENU_NAME_MC.TX").text(), "ADATLAP") << "and so is the header";
}

TEST(PrintEntry, AlwaysOpensPageOneOfTheStockDatedNow) {
    Harness h;
    enterWithRight(h, false);
    openMenu(h);
    tapEntry(h, 4);
    // Another category and page chosen since, a walk under way, the page scrolled.
    h.tap("A_PRINT_MC.BT_ARCHIVUM.L_BT");
    h.tap("A_PRINT_MC.BT_PLUSZ.BT");
    h.tap("A_PRINT_MC.BT_PLUSZ.BT");
    for (const char* t : {"TX_kategoria", "TX_osszesnum", "TX_oldal", "TX_oldalnum", "TX_datum"})
        dynamic_cast<ui::TextNode&>(h.node(std::string("A_PRINT_MC.A_PRINT_NULL.A4_1.") + t).raw()).setText("x");
    h.app().shell().drag("a_prit").mouse_DifPos = -900;
    h.advance(75);  // a minute and more later

    openMenu(h);
    // The tap is made without tapEntry so that the time can be read at the moment of opening,
    // before the second of waiting moves the clock on.
    h.tap(entry(4) + ".BT");
    const std::string now = hb::app::dateStamp(h.app().platform().wallClock.now());
    h.advance(1.0);
    const auto& page = h.app().horseList().print();
    const auto& paging = page.paging();
    EXPECT_TRUE(paging.chosen(hb::app::horselist::PrintCategory::Allomany));
    EXPECT_EQ(paging.fileName(), "NYILVANTARTAS_ALLOMANY_1.JPG");
    EXPECT_EQ(paging.page(), 1);
    EXPECT_EQ(paging.rowsFilled(), 0);
    EXPECT_DOUBLE_EQ(paging.nextNumber(), 1) << "the page starts at horse 1";
    EXPECT_EQ(page.print_date(), now);
    EXPECT_EQ(hb::app::dateStamp(page.print_now()), now);
    // The five texts were overwritten with "x" above, so each must have been written again. The
    // total must come back empty, not keep its old value.
    const std::vector<std::pair<const char*, std::string>> texts{
        {"TX_kategoria", "ÁLLOMÁNY"}, {"TX_osszesnum", ""}, {"TX_oldal", "OLDAL"}, {"TX_oldalnum", "1"},
        {"TX_datum", now}};
    for (const auto& [name, want] : texts) EXPECT_EQ(h.node(std::string("A_PRINT_MC.A_PRINT_NULL.A4_1.") + name).text(), want) << name;
    EXPECT_DOUBLE_EQ(h.app().shell().drag("a_prit").mouse_DifPos, 0);
    expectAt(h, "A_PRINT_MC", 0, 0);
}

TEST(OffersEntry, ClearsTheListAndStartsItsWalkFromTheNewestOffer) {
    Harness h;
    h.seed("ids/ajanlat_id", {{"idn", 9}});
    enterWithRight(h, false);
    auto& offers = h.app().offers();
    hb::testkit::leaveStaffListsMidWalk(h);  // 44 rows filled, the walk stopped at offer 2
    // Two different fields on two different drags are disturbed, and each is checked for its own
    // reset: the offset back to 0 and the pressed state back to false.
    h.app().shell().drag("a_e_l_gid").mouse_DifPos = -800;
    h.app().shell().drag("a_e_l_loid").mouse_down = true;
    openMenu(h);
    tapEntry(h, 5);
    EXPECT_DOUBLE_EQ(offers.ajanlatok_global_lista_load_mc_num(), 0);
    EXPECT_TRUE(offers.ajanlatok_global_lista_load_process());
    // The counter was seeded with 9, so the walk must begin at offer 9 and not go on from offer 2,
    // where it had stopped.
    EXPECT_DOUBLE_EQ(offers.ajanlatok_global_lista_load_num(), 9) << "the walk starts at the offer counter";
    EXPECT_DOUBLE_EQ(h.app().shell().drag("a_e_l_gid").mouse_DifPos, 0);
    EXPECT_FALSE(h.app().shell().drag("a_e_l_loid").mouse_down);
    expectAt(h, "A_AJANLATOK_MC", 0, 0);
}

TEST(CustomersEntry, AlwaysOpensInSearchModeAllWithTheSearchFolded) {
    Harness h;
    enterWithRight(h, false);
    auto& offers = h.app().offers();
    openMenu(h);
    tapEntry(h, 6);
    // A search by e-mail since, its controls open, the list and a sheet scrolled.
    hb::testkit::leaveStaffListsMidWalk(h);
    // These four are moved down to y 240, as when the search is open, and must be back at 30 after
    // the next opening.
    const std::vector<std::string> search{"KERESO_INPUT_MC", "KERESO_SZURO_1", "KERESO_SZURO_2", "KERESO_SZURO_3"};
    for (const auto& c : search) h.node("A_UGYFEL_LISTA_MC." + c).raw().setPos(0, 240);
    h.node("A_UGYFEL_LISTA_MC.A_UGYFEL_LISTA").raw().setPos(0, -1500);
    h.node("A_UGYFEL_ADATLAP_MC.A_UGY_A_DATA").raw().setPos(0, -600);
    h.app().shell().drag("a_u_l_kez").mouse_DifPos = -1500;
    h.app().shell().drag("a_u_adls").mouse_DifPos = -600;

    openMenu(h);
    // tapEntry would let a whole second pass, and the folding is to be seen after a tenth of one.
    h.tap(entry(6) + ".BT");
    h.advance(0.1);
    for (const auto& c : search) expectAt(h, "A_UGYFEL_LISTA_MC." + c, 0, 30, "folded in 0.1 s");
    EXPECT_TRUE(offers.ugyfel_kereso_szuro_Osszes());
    // Together with the line above this says that exactly one of the four search modes is on.
    EXPECT_FALSE(offers.ugyfel_kereso_szuro_Nev() || offers.ugyfel_kereso_szuro_Email() ||
                 offers.ugyfel_kereso_szuro_Telefon());
    EXPECT_DOUBLE_EQ(offers.ugyfel_lista_mc_load_num(), 0);
    // Customers are walked upwards from number 1, unlike the offers, whose walk starts at their
    // counter.
    EXPECT_DOUBLE_EQ(offers.ugyfel_lista_load_id(), 1);
    EXPECT_TRUE(offers.ugyfelo_lista_load_process());
    EXPECT_DOUBLE_EQ(h.app().shell().drag("a_u_l_kez").mouse_DifPos, 0);
    EXPECT_DOUBLE_EQ(h.app().shell().drag("a_u_adls").mouse_DifPos, 0);
    // The search controls and the walk are reset by 0.1 s; the scrolled list and sheet are checked
    // at their places after 0.6 s in all.
    h.advance(0.5);
    expectAt(h, "A_UGYFEL_LISTA_MC.A_UGYFEL_LISTA", 0, 0);
    expectAt(h, "A_UGYFEL_ADATLAP_MC.A_UGY_A_DATA", 0, 0);
    expectAt(h, "A_UGYFEL_LISTA_MC", 0, 0);
}

// ------------------------------------------------------------------ back buttons

TEST(StaffListBackButtons, NeverAppear) {
    // The order matters: the first path is the one that may be missing from the scene, and the
    // check below refers to it by index.
    const std::vector<std::string> buttons{"ADMIN_LIST_MC.BACK_BT", "LOVAK_LISTA_MC.LO_LISTA_NULL.BACK_BT",
                                           "A_AJANLATOK_MC.BACK_BT", "A_UGYFEL_LISTA_MC.BACK_BT"};
    Harness h;
    enterWithRight(h, true);
    auto expectHidden = [&](const std::string& when) {
        for (const auto& b : buttons) {
            ui::Node* n = h.scene().find(b);
            if (!n) {
                // A missing button counts as never appearing for the staff list alone. If one of
                // the other three is not found, the test fails, so a renamed path cannot pass
                // unnoticed.
                EXPECT_EQ(b, buttons[0]) << "only the staff list draws its own: " << when;
                continue;
            }
            EXPECT_FALSE(n->visible()) << b << " " << when;
        }
    };
    expectHidden("after start-up");
    // The six entries run in one harness, so a button made visible by an earlier entry would still
    // be caught after a later one.
    for (int k = 1; k <= 6; ++k) {
        openMenu(h);
        tapEntry(h, k);
        expectHidden("after entry " + std::to_string(k));
    }
    h.tap(kListButton);
    h.advance(1.0);
    // The list button and the hider come last, when every staff list has been opened at least
    // once.
    hb::testkit::putStaffSideAway(h);
    h.advance(1.0);
    expectHidden("after the list button and the staff screen hider");
}

}  // namespace
