// The staff screen hider: every staff screen and dialog parked, the side menu
// closed and the header's staff controls reset in one call, run by the
// buyer-side openers of the catalogue; the staff buttons and the buyer
// screens are left alone.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/accounts/customer_profile.hpp"
#include "tests/staff_elements.hpp"
#include "tests/testkit/harness.hpp"
#include "tests/testkit/people.hpp"
#include "tests/testkit/verbs.hpp"

using hb::testkit::Harness;
namespace ui = hb::ui;
using namespace hb::testkit::staff;

namespace {

constexpr double W = 720, H = 1280;
constexpr const char* kMenu = "SIDE_MENU_MC";

// An administrator signed in as a user does it: a confirmed account, its
// grant in slot 1 and its stored profile; then the login side of the panel,
// and the profile read and the permission scan that follow.
void signInAdministrator(Harness& h) {
    const std::string email = "kata.admin@stud.test", password = "Istallo-2021";
    hb::testkit::Person kata(email, password);
    kata.name = "Kata";
    hb::testkit::makeAccount(h, kata);
    h.seed("admin_jog/1", hb::testkit::staffGrant("Kata", email, 1, true, false));
    hb::testkit::signInThroughThePanel(h, email, password);
    ASSERT_TRUE(h.app().accounts().admin_allowed()) << "the permission scan did not find the grant";
    ASSERT_TRUE(h.node("HEADER_MC.SIDE_MENU_ADMIN_BT").shown());
}

using hb::testkit::enterAsBuyer;

void expectAt(Harness& h, const std::string& path, double x, double y, const std::string& when = "") {
    EXPECT_DOUBLE_EQ(h.node(path).x(), x) << path << " " << when;
    EXPECT_DOUBLE_EQ(h.node(path).y(), y) << path << " " << when;
}

void expectAllStaffElementsParked(Harness& h, const std::string& when) {
    for (const Element& e : kStaffElements) {
        const ui::Point at = placeFor(e.place, W, H);
        expectAt(h, e.name, at.x, at.y, when);
    }
}

// The header's staff controls in use: an edit of the staff sheet under way,
// the wizard's save button, the per-horse menu and the stepping arrows, a
// title; both forms open for editing.
void startStaffWork(Harness& h) {
    auto& app = h.app();
    ui::Node& header = *app.shell().screens().HEADER_MC;
    app.shell().setSheetEditGroup(hb::app::shell::EditGroup::Editing);
    for (const char* c : {"UJ_LO_MENTES_BT_MC", "A_LO_MENU", "LEPTETO_NYILAK", "A_SZ_MENTES_BT", "A_SZ_MEGSE_BT"})
        header.at(c).setVisible(true);
    header.as<ui::TextNode>("HEADER_MENU_NAME_MC.TX").setText("SZÁRMAZÁS");
    app.horseRegister().sheetShield().setVisible(false);
    app.horseRegister().pedigreeShield().setVisible(false);
}

void expectStaffHeaderReset(Harness& h, const std::string& when) {
    for (const char* c : {"BTBG", "UJ_LO_MENTES_BT_MC", "A_LO_MENU", "LEPTETO_NYILAK", "A_A_SZERKESZT_BT",
                          "A_A_MENTES_BT", "A_A_MEGSE_BT", "A_SZ_SZERKESZT_BT", "A_SZ_MENTES_BT", "A_SZ_MEGSE_BT"})
        EXPECT_FALSE(h.node(std::string("HEADER_MC.") + c).visible()) << c << " " << when;
    EXPECT_EQ(h.node("HEADER_MC.HEADER_MENU_NAME_MC.TX").text(), "") << when;
    EXPECT_TRUE(h.node("A_L_LO_ADATLAP_MC.PAJZS_MC").visible()) << when << ": the sheet is read-only again";
    EXPECT_TRUE(h.node("A_L_LO_SZARMAZAS_MC.PAJZS_MC").visible()) << when << ": the pedigree is read-only again";
}

TEST(StaffHider, TakesEveryStaffScreenAwayAndLeavesTheStaffButtonsAndTheBuyerSide) {
    Harness h;
    signInAdministrator(h);
    h.tap("HEADER_MC.SIDE_MENU_ADMIN_BT.BT");
    h.advance(1.0);
    h.tap(std::string(kMenu) + ".ADMIN_MENU_LIST.ADMIN_MENU_3.BT");  // the horse list's walk starts
    h.advance(1.0);
    h.tap("HEADER_MC.SIDE_MENU_ADMIN_BT.BT");
    h.advance(1.0);
    ASSERT_DOUBLE_EQ(h.node(kMenu).x(), 0);
    h.tap("HEADER_MC.MENUK_USER_BT.BT");
    h.advance(0.6);
    ASSERT_TRUE(h.node("U_PROFIL_MENUK").inView());
    bringAllStaffElementsIn(h, {W / 2, H / 2});
    startStaffWork(h);

    hb::testkit::putStaffSideAway(h);
    h.advance(0.15);
    EXPECT_DOUBLE_EQ(h.node(kMenu).x(), 0) << "the panel leaves after 0.2 s";
    EXPECT_LT(h.node(std::string(kMenu) + ".ADMIN_MENU_LIST.ADMIN_MENU_1").y(), 30) << "its entries fold at once";
    h.advance(0.6);
    expectAllStaffElementsParked(h, "after the hider");
    expectAt(h, kMenu, -3000, 0, "closed");
    for (int k = 1; k <= 6; ++k)
        expectAt(h, std::string(kMenu) + ".ADMIN_MENU_LIST.ADMIN_MENU_" + std::to_string(k), 40, -30, "folded");
    expectStaffHeaderReset(h, "after the hider");
    EXPECT_TRUE(h.node("HEADER_MC.SIDE_MENU_ADMIN_BT").shown()) << "a staff member keeps the menu button";
    EXPECT_TRUE(h.node("HEADER_MC.LO_LISTA_BT").shown()) << "and the list button";
    EXPECT_TRUE(h.node("U_PROFIL_MENUK").inView()) << "no buyer screen is touched";
    EXPECT_TRUE(h.node("HEADER_MC.MENUK_USER_BT").shown());
    EXPECT_TRUE(h.app().horseList().lo_lista_load_process()) << "no list walk is stopped";
    EXPECT_TRUE(h.app().accounts().admin_allowed());
}

TEST(StaffHider, RunsWhenTheCatalogueIsOpenedFromTheBuyerSide) {
    struct Opener {
        const char* name;
        std::function<void(Harness&)> run;
        bool menuOpen;  // the open panel covers the footer, so its button is tapped with the panel closed
    };
    const std::vector<Opener> openers{
        {"the footer's brand button", [](Harness& h) { h.tap("FOOTER_MC.FOOTER_MENU_KESTROVA.BT"); }, false},
        {"the catalogue opener", [](Harness& h) { h.app().market().U_MENU_ELADO_LO_LISTA(); }, true},
    };
    for (const Opener& o : openers) {
        Harness h;
        signInAdministrator(h);
        h.tap("HEADER_MC.LO_LISTA_BT.BT");
        h.advance(1.0);
        ASSERT_TRUE(h.node("LOVAK_LISTA_MC").inView());
        ASSERT_FALSE(h.node("U_LO_ELADO_LISTA").inView());
        bringAllStaffElementsIn(h, {W / 2, H / 2});
        if (o.menuOpen) {
            h.tap("HEADER_MC.SIDE_MENU_ADMIN_BT.BT");
            h.advance(1.0);
            ASSERT_DOUBLE_EQ(h.node(kMenu).x(), 0);
        }
        startStaffWork(h);

        o.run(h);
        h.advance(1.0);
        EXPECT_TRUE(h.node("U_LO_ELADO_LISTA").inView()) << o.name;
        expectAllStaffElementsParked(h, o.name);
        expectAt(h, kMenu, -3000, 0, o.name);
        expectStaffHeaderReset(h, o.name);
        EXPECT_TRUE(h.node("HEADER_MC.SIDE_MENU_ADMIN_BT").shown()) << o.name;
        EXPECT_TRUE(h.node("HEADER_MC.LO_LISTA_BT").shown()) << o.name;
    }
}

TEST(StaffHider, WithNoStaffScreenInViewOnlyTheHeadersStaffControlsChange) {
    Harness h;
    enterAsBuyer(h);
    ui::Node& header = *h.app().shell().screens().HEADER_MC;
    header.at("A_LO_MENU").setVisible(true);
    std::vector<std::string> inView;
    for (const auto& child : h.scene().root().children())
        if (h.node(child->name()).inView()) inView.push_back(child->name());
    ASSERT_FALSE(inView.empty());

    hb::testkit::putStaffSideAway(h);
    h.advance(1.0);
    std::vector<std::string> after;
    for (const auto& child : h.scene().root().children())
        if (h.node(child->name()).inView()) after.push_back(child->name());
    EXPECT_EQ(after, inView);
    EXPECT_FALSE(header.at("A_LO_MENU").visible());
    EXPECT_FALSE(header.at("SIDE_MENU_ADMIN_BT").visible()) << "a buyer is not shown the staff buttons";
    EXPECT_FALSE(header.at("LO_LISTA_BT").visible());
}

}  // namespace
