// Screen sizes, parked and shown places, the move convention, and what a
// change of the drawing area's size does to the screens in view.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/tween/tweener.hpp"
#include "tests/testkit/harness.hpp"

using hb::app::shell::Screens;
using hb::testkit::Harness;
using hb::testkit::HarnessOptions;
namespace ui = hb::ui;

namespace {

// What the layout must give one screen at one drawing-area size. parked and shown are values for
// the node's own x and y, so where the visible box falls depends on the screen's origin: BG_MC
// sits at {360, 640} on the phone yet its box starts at 0, 0, while a page shown at {0, 0} hangs
// down from the top edge.
struct Geometry {
    double w, h;
    ui::Point parked, shown;
};

// One row per screen, in drawing order, worked out by hand from the layout
// rules for a 720 x 1280 phone and a 1000 x 1600 tablet.
struct Row {
    const char* name;
    // A pointer to member, so one loop can read any field of Screens as screens().*r.field and
    // compare it with the node found under name.
    ui::Node* Screens::*field;
    Geometry phone;   // 720 x 1280
    Geometry tablet;  // 1000 x 1600
};

constexpr double kDialogTablet = 2500.0 / 3;  // 1000 / 1.2, not floored

// The table is a function-local static, built on the first call and kept until the program ends.
// The references that row() and geometry() hand out therefore stay valid throughout a test.
const std::vector<Row>& rows() {
    using S = Screens;
    // Each entry reads name, field, phone, tablet, and each geometry reads width, height, parked,
    // shown. Many parked places are multiples of the area: on the phone 3840 is 3 x 1280, -2560 is
    // -2 x 1280 and 1440 is 2 x 720. The -3000 of ADMIN_LIST_MC and the -2000 of HEADER_MC and
    // ERROR_MC are the same at both sizes. Sizes are mostly floored: 180 x 720 / 640 = 202.5 gives
    // a header height of 202.
    static const std::vector<Row> table = {
        {"BG_MC", &S::BG_MC, {720, 1280, {360, 640}, {360, 640}}, {1000, 1600, {500, 800}, {500, 800}}},
        // Pages: 720 x floor(720 N / 640), 1000 x floor(1000 N / 640).
        {"ADMIN_LIST_MC", &S::ADMIN_LIST_MC, {720, 1912, {-3000, 0}, {0, 0}}, {1000, 2656, {-3000, 0}, {0, 0}}},
        {"UJ_LO_MC", &S::UJ_LO_MC, {720, 7875, {0, 3840}, {0, 0}}, {1000, 10937, {0, 4800}, {0, 0}}},
        {"LOVAK_LISTA_MC", &S::LOVAK_LISTA_MC, {720, 31500, {360, 3840}, {0, 0}}, {1000, 43750, {500, 4800}, {0, 0}}},
        {"A_L_LO_ADATLAP_MC", &S::A_L_LO_ADATLAP_MC, {720, 7875, {0, 3840}, {0, 0}}, {1000, 10937, {0, 4800}, {0, 0}}},
        {"A_L_LO_SZARMAZAS_MC", &S::A_L_LO_SZARMAZAS_MC, {720, 4500, {0, 3840}, {0, 0}},
         {1000, 6250, {0, 4800}, {0, 0}}},
        {"A_LO_KEPEK_MC", &S::A_LO_KEPEK_MC, {720, 7875, {0, 3840}, {0, 0}}, {1000, 10937, {0, 4800}, {0, 0}}},
        {"A_LO_VIDEOK_MC", &S::A_LO_VIDEOK_MC, {720, 5625, {0, 3840}, {0, 0}}, {1000, 7812, {0, 4800}, {0, 0}}},
        {"A_LO_RONTGEN_MAPPAK_MC", &S::A_LO_RONTGEN_MAPPAK_MC, {720, 11250, {0, 3840}, {0, 0}},
         {1000, 15625, {0, 4800}, {0, 0}}},
        {"A_LO_RONTGEN_KEPEK_MC", &S::A_LO_RONTGEN_KEPEK_MC, {720, 14625, {0, 3840}, {0, 0}},
         {1000, 20312, {0, 4800}, {0, 0}}},
        {"A_LO_ORVOSI_RIPORT_MC", &S::A_LO_ORVOSI_RIPORT_MC, {720, 11250, {0, 3840}, {0, 0}},
         {1000, 15625, {0, 4800}, {0, 0}}},
        {"A_LO_SZERZODES_MC", &S::A_LO_SZERZODES_MC, {720, 13500, {0, 3840}, {0, 0}}, {1000, 18750, {0, 4800}, {0, 0}}},
        {"A_KEP_NAGYITAS_MC", &S::A_KEP_NAGYITAS_MC, {720, 2250, {0, 3840}, {0, 0}}, {1000, 3125, {0, 4800}, {0, 0}}},
        {"U_LO_ELADO_LISTA", &S::U_LO_ELADO_LISTA, {720, 45000, {0, 3840}, {0, 0}}, {1000, 62500, {0, 4800}, {0, 0}}},
        {"U_LO_ELADO_ADATLAP", &S::U_LO_ELADO_ADATLAP, {720, 7875, {0, 3840}, {0, 0}},
         {1000, 10937, {0, 4800}, {0, 0}}},
        {"U_LO_ELADO_RONTGEN", &S::U_LO_ELADO_RONTGEN, {720, 14625, {0, 3840}, {0, 0}},
         {1000, 20312, {0, 4800}, {0, 0}}},
        {"U_LO_ELADO_RIPORT", &S::U_LO_ELADO_RIPORT, {720, 3375, {0, 3840}, {0, 0}}, {1000, 4687, {0, 4800}, {0, 0}}},
        {"USER_ADATLAP_REG", &S::USER_ADATLAP_REG, {720, 4500, {0, 3840}, {0, 0}}, {1000, 6250, {0, 4800}, {0, 0}}},
        {"A_AJANLATOK_MC", &S::A_AJANLATOK_MC, {720, 31500, {0, 3840}, {0, 0}}, {1000, 43750, {0, 4800}, {0, 0}}},
        {"A_AJANLATOK_LO_ID_MC", &S::A_AJANLATOK_LO_ID_MC, {720, 31500, {0, 3840}, {0, 0}},
         {1000, 43750, {0, 4800}, {0, 0}}},
        {"A_PRINT_MC", &S::A_PRINT_MC, {720, 2250, {0, 3840}, {0, 0}}, {1000, 3125, {0, 4800}, {0, 0}}},
        {"U_E_L_NAGYKEP_MC", &S::U_E_L_NAGYKEP_MC, {720, 2025, {0, 3840}, {0, 0}}, {1000, 2812, {0, 4800}, {0, 0}}},
        {"USER_ADATLAP_USER", &S::USER_ADATLAP_USER, {720, 4500, {0, 3840}, {0, 0}}, {1000, 6250, {0, 4800}, {0, 0}}},
        {"A_AJANLAT_USERADATOK_MC", &S::A_AJANLAT_USERADATOK_MC, {720, 4500, {0, 3840}, {0, 640}},
         {1000, 6250, {0, 4800}, {0, 800}}},
        {"A_UGYFEL_LISTA_MC", &S::A_UGYFEL_LISTA_MC, {720, 31500, {0, 3840}, {0, 0}}, {1000, 43750, {0, 4800}, {0, 0}}},
        {"A_UGYFEL_ADATLAP_MC", &S::A_UGYFEL_ADATLAP_MC, {720, 4500, {0, 3840}, {0, 0}},
         {1000, 6250, {0, 4800}, {0, 0}}},
        {"U_EL_AJANLATOK_MC", &S::U_EL_AJANLATOK_MC, {720, 28125, {0, 3840}, {0, 0}}, {1000, 39062, {0, 4800}, {0, 0}}},
        // Bars: the header 640 x 180 design, the footer 900 x 170.
        {"HEADER_MC", &S::HEADER_MC, {720, 202, {360, -2000}, {360, 0}}, {1000, 281, {500, -2000}, {500, 0}}},
        {"FOOTER_MC", &S::FOOTER_MC, {720, 136, {360, 3840}, {360, 1280}}, {1000, 188, {500, 4800}, {500, 1600}}},
        // Side panels: floor(H D / E) x H.
        {"LISTA_MC_SZINEK", &S::LISTA_MC_SZINEK, {409, 1280, {1440, 0}, {720, 0}}, {512, 1600, {2000, 0}, {1000, 0}}},
        {"A_LISTA_MC_SZINEK", &S::A_LISTA_MC_SZINEK, {409, 1280, {1440, 0}, {720, 0}},
         {512, 1600, {2000, 0}, {1000, 0}}},
        {"LISTA_MC_KESZSEGEK", &S::LISTA_MC_KESZSEGEK, {409, 1280, {1440, 0}, {720, 0}},
         {512, 1600, {2000, 0}, {1000, 0}}},
        {"A_LISTA_MC_KESZSEGEK", &S::A_LISTA_MC_KESZSEGEK, {409, 1280, {1440, 0}, {720, 0}},
         {512, 1600, {2000, 0}, {1000, 0}}},
        {"U_E_AJANLAT", &S::U_E_AJANLAT, {585, 1280, {1440, 640}, {720, 640}}, {731, 1600, {2000, 800}, {1000, 800}}},
        {"U_PROFIL_MENUK", &S::U_PROFIL_MENUK, {512, 1280, {1440, 0}, {720, 0}}, {640, 1600, {2000, 0}, {1000, 0}}},
        {"SIDE_MENU_MC", &S::SIDE_MENU_MC, {533, 1280, {-1440, 0}, {0, 0}}, {666, 1600, {-2000, 0}, {0, 0}}},
        // Dialogs: W / 1.2 square.
        {"LOGIN_SIGNUP_MC", &S::LOGIN_SIGNUP_MC, {600, 600, {360, 3840}, {360, 640}},
         {kDialogTablet, kDialogTablet, {500, 4800}, {500, 800}}},
        {"ADD_Admin_MC", &S::ADD_Admin_MC, {600, 600, {360, -2560}, {360, 640}},
         {kDialogTablet, kDialogTablet, {500, -3200}, {500, 800}}},
        {"EDIT_ADMIN_MC", &S::EDIT_ADMIN_MC, {600, 600, {360, -2560}, {360, 640}},
         {kDialogTablet, kDialogTablet, {500, -3200}, {500, 800}}},
        {"VERIFIED_EMAIL_TX_MC", &S::VERIFIED_EMAIL_TX_MC, {600, 600, {360, -2560}, {360, 640}},
         {kDialogTablet, kDialogTablet, {500, -3200}, {500, 800}}},
        // W / 1.2 x 1031 would reach under both bars: as tall as the room between
        // them less 16 design units at each end (720: 1280 - 202 - 136 - 36), centred there.
        {"A_LO_MENU_MC", &S::A_LO_MENU_MC, {906 * 640.0 / 1100, 906, {360, 3840}, {360, 673}},
         {1081 * 640.0 / 1100, 1081, {500, 4800}, {500, 846.5}}},
        {"FIGYELMEZTETES_MC", &S::FIGYELMEZTETES_MC, {600, 600, {360, -2560}, {360, 640}},
         {kDialogTablet, kDialogTablet, {500, -3200}, {500, 800}}},
        {"U_REG_FNISH", &S::U_REG_FNISH, {600, 600, {360, -2560}, {360, 640}},
         {kDialogTablet, kDialogTablet, {500, -3200}, {500, 800}}},
        {"ERROR_MC", &S::ERROR_MC, {720, 202, {360, -2000}, {360, 0}}, {1000, 281, {500, -2000}, {500, 0}}},
    };
    return table;
}

// Looks a screen up by a linear scan of the table. A name that is not there throws with that name
// as the message, so a misspelt screen fails the test instead of yielding a made-up geometry.
const Row& row(const std::string& name) {
    for (const auto& r : rows())
        if (name == r.name) return r;
    throw std::out_of_range(name);
}

// Picks between the two worked-out columns of the table; options() gives the drawing area that
// belongs to the same column, so the two must be kept in step.
enum class Size { Phone, Tablet };
const Geometry& geometry(const Row& r, Size s) { return s == Size::Phone ? r.phone : r.tablet; }
HarnessOptions options(Size s) { return s == Size::Phone ? HarnessOptions{720, 1280} : HarnessOptions{1000, 1600}; }

// Asks the screens listed in rows() and no others, so a screen has to have a row before the
// in-view expectations can notice it.
std::set<std::string> screensInView(Harness& h) {
    std::set<std::string> names;
    for (const auto& r : rows())
        if (h.node(r.name).inView()) names.insert(r.name);
    return names;
}

// The root's child (the screen) that holds the topmost node at p.
std::string screenAt(Harness& h, ui::Point p) {
    // The hit may be a button or text deep inside a screen, so the loop climbs until the parent is
    // the root. It also stops at a null hit and at the root itself, which has no parent.
    ui::Node* n = h.scene().hitTest(p);
    while (n && n->parent() && n->parent() != &h.scene().root()) n = n->parent();
    return n ? n->name() : "nothing";
}

// Uses EXPECT, not ASSERT, so a wrong x still lets y and the remaining screens be checked; the
// name in the message tells which screen of a loop was off.
void expectAt(Harness& h, const std::string& name, ui::Point p) {
    EXPECT_DOUBLE_EQ(h.node(name).x(), p.x) << name;
    EXPECT_DOUBLE_EQ(h.node(name).y(), p.y) << name;
}

// Leaves the duration at openScreen's default. The tests below count on such a move being over
// after 0.5 s, and mostly advance 0.6 s to be past it.
void open(Harness& h, const std::string& name) { h.app().shell().openScreen(h.node(name).raw()); }

}  // namespace

TEST(ScreenLayout, EveryScreenIsDrawnOnceUnderTheRootAndHeldInItsField) {
    Harness h;
    h.start();
    const auto& root = h.scene().root();
    // Vectors rather than sets, so a screen drawn twice makes the lists differ. Both are sorted
    // before the comparison, which therefore checks names and counts but not the drawing order;
    // CoveringOrder below covers that for overlapping pairs.
    std::vector<std::string> drawn;
    for (const auto& c : root.children()) drawn.push_back(c->name());
    std::vector<std::string> expected;
    for (const auto& r : rows()) expected.push_back(r.name);
    std::sort(drawn.begin(), drawn.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(drawn, expected);
    // Compares addresses: the field must point at the very node in the scene, not merely at one
    // with the same name.
    for (const auto& r : rows()) EXPECT_EQ(h.app().shell().screens().*r.field, &h.node(r.name).raw()) << r.name;
}

// The sizes and places of all 44 screens, at start and after a size change.
TEST(ScreenLayout, SizesParkedAndShownPlacesOfEveryScreen) {
    struct Case {
        const char* what;
        Size startAt;
        // Empty means the size is left as it was at the start.
        std::optional<Size> resizedTo;
        Size expected;
    };
    const std::vector<Case> cases = {
        {"phone", Size::Phone, std::nullopt, Size::Phone},
        {"tablet", Size::Tablet, std::nullopt, Size::Tablet},
        {"phone turned into tablet", Size::Phone, Size::Tablet, Size::Tablet},
        {"tablet turned into phone", Size::Tablet, Size::Phone, Size::Phone},
    };
    // A fresh Harness for each case keeps one case's resize from reaching the next. The two
    // resized cases must end with the same numbers as a start at that size, which shows that
    // nothing of the old size lingers.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h(options(c.startAt));
        h.start();
        if (c.resizedTo) {
            const auto o = options(*c.resizedTo);
            h.resize(o.width, o.height);
        }
        const auto& shell = h.app().shell();
        for (const auto& r : rows()) {
            const Geometry& g = geometry(r, c.expected);
            auto n = h.node(r.name);
            // A small tolerance, because some expected sizes come out of a division, such as the
            // menu's 906 x 640 / 1100.
            EXPECT_NEAR(n.width(), g.w, 1e-9) << r.name;
            EXPECT_NEAR(n.height(), g.h, 1e-9) << r.name;
            expectAt(h, r.name, g.parked);
            // The node's actual position was checked just above; here the shell is asked for the
            // places it would use, so a move's target and the layout cannot drift apart unnoticed.
            const ui::Point parked = shell.parkedAt(n.raw()), shown = shell.shownAt(n.raw());
            EXPECT_DOUBLE_EQ(parked.x, g.parked.x) << r.name;
            EXPECT_DOUBLE_EQ(parked.y, g.parked.y) << r.name;
            EXPECT_DOUBLE_EQ(shown.x, g.shown.x) << r.name;
            EXPECT_DOUBLE_EQ(shown.y, g.shown.y) << r.name;
        }
        // No time has been advanced, so the login panel's own entrance, due 2 s after the start,
        // has not begun.
        EXPECT_EQ(screensInView(h), std::set<std::string>{"BG_MC"});
    }
}

TEST(ScreenLayout, DialogSizesAreNotFloored) {
    Harness h({1000, 1600});
    h.start();
    for (const char* name : {"LOGIN_SIGNUP_MC", "ADD_Admin_MC", "FIGYELMEZTETES_MC"}) {
        // The bounds leave out 833, which is what flooring 1000 / 1.2 would give.
        EXPECT_GT(h.node(name).width(), 833.33) << name;
        EXPECT_LT(h.node(name).width(), 833.34) << name;
    }
    EXPECT_GT(h.node("ADD_Admin_MC").height(), 833.33);
}

// Where the room between the bars holds it, the per-horse menu is W / 1.2 x
// floor(W / 1.2 x 1100 / 640), the width not floored, at the drawing area's centre.
TEST(ScreenLayout, TheMenuKeepsItsDesignSizeWhereItFitsBetweenTheBars) {
    // At 2400 high the room is 2400 - 281 - 188 - 50 = 1881, more than the menu's floor(833.33 x
    // 1100 / 640) = 1432, so the limit that shortens it in the table does not apply.
    Harness h({1000, 2400});
    h.start();
    EXPECT_GT(h.node("A_LO_MENU_MC").width(), 833.33);
    EXPECT_LT(h.node("A_LO_MENU_MC").width(), 833.34);
    EXPECT_DOUBLE_EQ(h.node("A_LO_MENU_MC").height(), 1432);
    const ui::Point shown = h.app().shell().shownAt(h.node("A_LO_MENU_MC").raw());
    // 1200 is half of 2400. The middle of the room between the bars would be 1246.5, so this tells
    // the two ways of centring apart.
    EXPECT_DOUBLE_EQ(shown.y, 1200);
}

// Every parked place lies outside the drawing area, whatever its shape.
TEST(ScreenLayout, OnlyTheBackgroundIsInViewAfterStartAndAfterAResize) {
    struct Case {
        double w, h;
        // Holds the new width and height in x and y; empty means no resize.
        std::optional<ui::Point> resizedTo;
    };
    const std::vector<Case> cases = {
        {720, 1280, {}}, {1080, 1920, {}}, {1280, 720, {}}, {720, 1280, ui::Point{1280, 720}},
        {1280, 720, ui::Point{720, 1280}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        Harness h({c.w, c.h});
        h.start();
        if (c.resizedTo) h.resize(c.resizedTo->x, c.resizedTo->y);
        EXPECT_EQ(screensInView(h), std::set<std::string>{"BG_MC"});
        // BG_MC is positioned by its middle, so its box on the stage is what shows whether it
        // covers the whole area, corner to corner.
        const auto bg = h.node("BG_MC").stageBounds();
        EXPECT_DOUBLE_EQ(bg.x, 0);
        EXPECT_DOUBLE_EQ(bg.y, 0);
        EXPECT_DOUBLE_EQ(bg.w, h.scene().width());
        EXPECT_DOUBLE_EQ(bg.h, h.scene().height());
    }
}

// An opening covers u (2 - u) of the way after a fraction u of its time.
TEST(ScreenMoves, AnOpeningFollowsTheQuadraticEaseOut) {
    struct Case {
        const char* name;
        double seconds;
    };
    for (const Case& c : std::vector<Case>{{"U_LO_ELADO_LISTA", 0.5},
                                           {"LOGIN_SIGNUP_MC", 1.0},
                                           {"U_E_AJANLAT", 0.5},
                                           {"SIDE_MENU_MC", 0.5},
                                           {"A_AJANLAT_USERADATOK_MC", 0.5}}) {
        SCOPED_TRACE(c.name);
        Harness h;
        h.start();
        const Geometry& g = row(c.name).phone;
        // The duration is passed explicitly, so the fractions below are taken of a known time.
        h.app().shell().openScreen(h.node(c.name).raw(), c.seconds);
        // Fractions that fall on frames (60 per second), just past them.
        for (double u : {0.2, 0.5, 0.8}) {
            // advance() takes a step, not a time, so the current time is subtracted from the
            // wanted one. This needs the clock to read 0 when the screen is opened. The extra 1e-7
            // keeps rounding from leaving the clock just short of the frame: 0.2 of 0.5 s is 0.1
            // s, or 6 frames.
            h.advance(u * c.seconds + 1e-7 - h.now());
            // For u = 0.5 this is 0.75, so U_LO_ELADO_LISTA, going from 3840 to 0, should stand at
            // y = 960 half-way through its time.
            const double e = u * (2 - u);
            EXPECT_NEAR(h.node(c.name).x(), g.parked.x + (g.shown.x - g.parked.x) * e, 1e-6) << u;
            EXPECT_NEAR(h.node(c.name).y(), g.parked.y + (g.shown.y - g.parked.y) * e, 1e-6) << u;
        }
        // Steps from just past 0.8 of the time to exactly the end, where the screen must stand on
        // its shown place and the tweener must have let go of the move.
        h.advance(c.seconds - h.now());
        expectAt(h, c.name, g.shown);
        EXPECT_FALSE(h.tweener().active(h.node(c.name).raw(), hb::tween::Prop::Move));
    }
}

TEST(ScreenMoves, ADelayedSlideWaitsAndANewerMoveReplacesTheOneUnderWay) {
    Harness h;
    h.start();
    auto& shell = h.app().shell();
    auto& dialog = h.node("ADD_Admin_MC").raw();
    int firstDone = 0, secondDone = 0;
    // The last three arguments are the duration, the delay and the completion callback, so this
    // move runs from 0.2 s to 0.7 s.
    shell.slide(dialog, 360, 640, 0.5, 0.2, [&] { ++firstDone; });
    h.advance(0.19);
    expectAt(h, "ADD_Admin_MC", {360, -2560});
    h.advance(0.45 + 1e-7 - h.now());  // a quarter-second into the move
    // Half of the 0.5 s has gone, which the ease-out turns into 0.75 of the 3200 to travel: y =
    // -160.
    EXPECT_NEAR(dialog.y(), -2560 + 3200 * 0.75, 1e-6);
    // Sent back while still coming in: it turns round and stays parked.
    shell.slide(dialog, 360, -2560, 0.5, 0, [&] { ++secondDone; });
    h.advance(0.5);
    expectAt(h, "ADD_Admin_MC", {360, -2560});
    // Runs well past 0.7 s, when the first move would have ended, to show that it does not take
    // hold of the dialog again. The total stays below 2 s, before the login panel's own entrance.
    h.advance(1.0);
    expectAt(h, "ADD_Admin_MC", {360, -2560});
    // A move that is replaced never runs its completion; only the one that reaches its end does.
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(secondDone, 1);
}

TEST(ScreenMoves, ParkingTargetsComeFromTheSizeWhenTheMoveStarts) {
    Harness h;
    h.start();
    auto& shell = h.app().shell();
    // The resize comes before any move, so a target remembered from the start would show up as
    // 3840 instead of 4800, or -1440 instead of -2000.
    h.resize(1000, 1600);
    open(h, "U_LO_ELADO_LISTA");
    open(h, "SIDE_MENU_MC");
    h.advance(0.6);
    expectAt(h, "U_LO_ELADO_LISTA", {0, 0});
    shell.parkScreen(h.node("U_LO_ELADO_LISTA").raw());
    // The second argument is a delay. Counted from here, the list is parked after 0.5 s and the
    // menu after 0.2 + 0.5 = 0.7 s, which the three advances below step around at 0.1, 0.6 and 0.8
    // s.
    shell.parkScreen(h.node("SIDE_MENU_MC").raw(), 0.2);
    h.advance(0.1);
    expectAt(h, "SIDE_MENU_MC", {0, 0});  // still waiting out its delay
    h.advance(0.5);
    expectAt(h, "U_LO_ELADO_LISTA", {0, 4800});
    h.advance(0.2);
    expectAt(h, "SIDE_MENU_MC", {-2000, 0});
}

// A screen on its way into view when the size changes ends at its shown place
// for the new size, in the time its move had left.
TEST(ScreenResize, AnOpeningMoveUnderWayEndsAtTheNewSizesShownPlace) {
    // The two moments differ in what can be seen. At 0.02 s the dialog is still wholly above the
    // area, at about y = -2309; at 0.25 s it is at y = -160 and, being 600 tall, already reaches
    // into view. Both must be treated as on their way in.
    for (double resizeAt : {0.02, 0.25}) {
        SCOPED_TRACE(resizeAt);
        Harness h;
        h.start();
        open(h, "ADD_Admin_MC");
        h.advance(resizeAt);
        h.resize(1000, 1600);
        // Adds up to the original 0.5 s, so a move restarted with its full duration would not have
        // arrived yet.
        h.advance(0.5 - resizeAt + 1e-7);
        expectAt(h, "ADD_Admin_MC", {500, 800});
        EXPECT_NEAR(h.node("ADD_Admin_MC").width(), kDialogTablet, 1e-9);
        EXPECT_EQ(screensInView(h), (std::set<std::string>{"BG_MC", "ADD_Admin_MC"}))
            << "header and footer stay parked";
    }
}

// The login panel's entrance starts 2 s after a start without a stored login
// and takes 1 s; the phone is turned half-way through it.
TEST(ScreenResize, TheLoginPanelTurnedDuringItsEntranceEndsInTheNewMiddle) {
    Harness h;
    h.start();
    h.advance(2.5);
    // Stops the test here if the entrance is not under way, since the resize below would then
    // prove nothing about a move in progress.
    ASSERT_TRUE(h.tweener().active(h.node("LOGIN_SIGNUP_MC").raw(), hb::tween::Prop::Move));
    h.resize(1280, 720);
    h.advance(0.5 + 1e-7);
    // The middle of the turned 1280 x 720 area; the target the move set out with was {360, 640}.
    expectAt(h, "LOGIN_SIGNUP_MC", {640, 360});
    const auto panel = h.node("LOGIN_SIGNUP_MC").stageBounds();
    EXPECT_GE(panel.x, 0);
    EXPECT_LE(panel.right(), 1280);
    // Gives any leftover move towards the old middle time to show itself.
    h.advance(1.0);
    expectAt(h, "LOGIN_SIGNUP_MC", {640, 360});
}

TEST(ScreenResize, WhatWasInViewComesBackAtTheNewSizesShownPlaces) {
    Harness h;
    h.start();
    for (const char* name : {"HEADER_MC", "FOOTER_MC", "U_LO_ELADO_LISTA", "ERROR_MC", "SIDE_MENU_MC"}) open(h, name);
    h.advance(0.6);
    // The page is 45000 tall, so at -20000 it still fills the area and counts as in view. After
    // the resize it is expected back at its shown place, not at the scrolled offset.
    h.node("U_LO_ELADO_LISTA").raw().setY(-20000);  // scrolled by moving the page itself
    h.resize(1000, 1600);

    // There is no advance between the resize and these checks: screens that were at rest in view
    // are put in place at once, without a slide.
    expectAt(h, "U_LO_ELADO_LISTA", {0, 0});
    expectAt(h, "HEADER_MC", {500, 0});
    expectAt(h, "FOOTER_MC", {500, 1600});
    expectAt(h, "SIDE_MENU_MC", {0, 0});
    expectAt(h, "ERROR_MC", {500, -2000});  // a passing report stays withdrawn
    expectAt(h, "ADD_Admin_MC", {500, -3200});
    EXPECT_DOUBLE_EQ(h.node("U_LO_ELADO_LISTA").height(), 62500);
    EXPECT_DOUBLE_EQ(h.node("HEADER_MC").height(), 281);
    EXPECT_EQ(screensInView(h),
              (std::set<std::string>{"BG_MC", "HEADER_MC", "FOOTER_MC", "U_LO_ELADO_LISTA", "SIDE_MENU_MC"}));
    // Time passes to show that no move was left running that would carry the page away. The clock
    // reaches 1.6 s, still short of the login panel's entrance.
    h.advance(1.0);
    expectAt(h, "U_LO_ELADO_LISTA", {0, 0});

    // The layout alone parks everything again.
    h.app().shell().layoutScreens();
    EXPECT_EQ(screensInView(h), std::set<std::string>{"BG_MC"});
    expectAt(h, "U_LO_ELADO_LISTA", {0, 4800});
    expectAt(h, "HEADER_MC", {500, -2000});
}

// Still waiting out its delay when the size changes: it slides in from its new
// parked place, on time, to its new shown place.
TEST(ScreenResize, ADelayedEntranceOfAParkedScreenStillSlidesIn) {
    Harness h;
    h.start();
    int done = 0;
    // Aimed at the shown place of the old size on purpose; the end point checked below is {500,
    // 800}, so the resize has to redirect a move that has not started yet.
    h.app().shell().slide(h.node("LOGIN_SIGNUP_MC").raw(), 360, 640, 1.0, 0.5, [&] { ++done; });
    h.advance(0.2);
    h.resize(1000, 1600);
    expectAt(h, "LOGIN_SIGNUP_MC", {500, 4800});
    // 0.2 s had already passed, so 0.3 s finishes the 0.5 s delay and 0.5 s is half of the 1 s
    // slide. Eased to 0.75, that puts y at 4800 - 3000 = 1800.
    h.advance(0.3 + 0.5 + 1e-7);  // half-way through the entrance
    EXPECT_NEAR(h.node("LOGIN_SIGNUP_MC").y(), 4800 + (800 - 4800) * 0.75, 1e-6);
    h.advance(0.5);
    expectAt(h, "LOGIN_SIGNUP_MC", {500, 800});
    EXPECT_EQ(done, 1) << "the entrance's completion still runs, once";
}

// Rows filled in below a page's design do not shrink the page to fit its row.
TEST(ScreenLayout, APageTallerThanItsDesignKeepsTheScaleOfItsRow) {
    Harness h;
    h.start();
    auto& page = h.node("A_PRINT_MC").raw();
    // Reaches to 700 x 2800 on a page designed as 640 x 2000, so the page's own bounds grow in
    // both directions. The page takes ownership of the node.
    page.add(std::make_unique<ui::ShapeNode>("EXTRA_ROW", ui::Rect{0, 2000, 700, 800}, ui::Color::rgb(0x808080)));
    struct Case {
        double w, h, pageHeight;
    };
    // Growing and then shrinking shows that the scale is worked out anew each time and does not
    // build up from the previous size.
    for (const Case& c : std::vector<Case>{{1000, 1600, 3125}, {720, 1280, 2250}}) {
        h.resize(c.w, c.h);
        const auto face = h.node("A_PRINT_MC.FACE").stageBounds();
        // FACE keeps the design's extent, so it must fill the row's size exactly, while the whole
        // page overshoots it. At 1000 wide the scale is 1.5625, which makes the page 2800 x 1.5625
        // = 4375 tall and 700 x 1.5625 = 1093.75 wide.
        EXPECT_DOUBLE_EQ(face.w, c.w);
        EXPECT_DOUBLE_EQ(face.h, c.pageHeight);
        EXPECT_DOUBLE_EQ(h.node("A_PRINT_MC").height(), c.pageHeight * 2800 / 2000);
        EXPECT_DOUBLE_EQ(h.node("A_PRINT_MC").width(), c.w * 700 / 640);
    }
}

// Screens sharing a place: the later one in the drawing covers the earlier.
TEST(ScreenLayout, CoveringOrder) {
    struct Case {
        const char* lower;
        const char* upper;
        // A point that both screens cover once shown on the default 720 x 1280 area; it has to be
        // chosen anew if either one's geometry changes.
        ui::Point at;
    };
    const std::vector<Case> cases = {
        {"HEADER_MC", "ERROR_MC", {360, 100}},
        {"U_LO_ELADO_LISTA", "ADD_Admin_MC", {360, 640}},
        {"U_LO_ELADO_LISTA", "LOGIN_SIGNUP_MC", {360, 640}},
        {"U_LO_ELADO_LISTA", "A_LO_MENU_MC", {360, 640}},
        {"U_LO_ELADO_LISTA", "HEADER_MC", {360, 100}},
        {"U_LO_ELADO_LISTA", "FOOTER_MC", {360, 1250}},
        {"U_LO_ELADO_LISTA", "SIDE_MENU_MC", {100, 640}},
        {"A_AJANLAT_USERADATOK_MC", "U_E_AJANLAT", {600, 700}},
        {"UJ_LO_MC", "LISTA_MC_SZINEK", {700, 640}},
        {"A_UGYFEL_LISTA_MC", "U_PROFIL_MENUK", {700, 640}},
        {"SIDE_MENU_MC", "ADD_Admin_MC", {300, 640}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.upper) + " over " + c.lower);
        Harness h;
        h.start();
        // The upper screen is opened first, so if opening raised a screen to the front, the lower
        // one would win and the check would fail.
        open(h, c.upper);
        open(h, c.lower);
        h.advance(0.6);
        // Without these two checks the result could come from one screen simply not reaching the
        // point, rather than from the order of drawing.
        ASSERT_TRUE(h.node(c.lower).stageBounds().contains(c.at));
        ASSERT_TRUE(h.node(c.upper).stageBounds().contains(c.at));
        EXPECT_EQ(screenAt(h, c.at), c.upper);
    }
}
