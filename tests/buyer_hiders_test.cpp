// The buyer hiders: the buyer menu closed with its entries folded, the buyer
// screens and the market screens parked with the header's sale and back
// buttons hidden; nothing else touched and no walk stopped.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/buyer/buyer.hpp"
#include "app/market/market.hpp"
#include "platform/backend/embedded/embedded_backend.hpp"
#include "app/shell/shell.hpp"
#include "tests/market_offer_scene.hpp"
#include "tests/testkit/verbs.hpp"

namespace {

using namespace hb;
using namespace hb::testkit::offers;
using testkit::Harness;

// The screens are grouped by the hider that parks them: USER_ALLOUT these, UserMenus_ALLOUT the
// market screens together with the header buttons.
constexpr const char* kBuyerScreens[] = {"USER_ADATLAP_REG", "USER_ADATLAP_USER", "U_EL_AJANLATOK_MC"};
constexpr const char* kMarketScreens[] = {"U_LO_ELADO_LISTA", "U_LO_ELADO_ADATLAP", "U_LO_ELADO_RONTGEN",
                                          "U_LO_ELADO_RIPORT", "U_E_L_NAGYKEP_MC"};
constexpr const char* kHeaderButtons[] = {"HEADER_MC.MENU_ELADO_LO_BT", "HEADER_MC.MENU_AUKCIO_LO_BT",
                                          "HEADER_MC.ELADO_LO_A_BACK", "HEADER_MC.ELADO_LO_L_BACK"};

std::string entry(const char* name) { return std::string("U_PROFIL_MENUK.U_MENU_LIST.U_MENU_ENTRIES.") + name; }

// Everything the hiders move, in view: the menu open, every screen shown, the
// header's sale and back buttons visible.
void showEverything(Harness& h) {
    h.tap("HEADER_MC.MENUK_USER_BT.BT");
    for (const char* s : kBuyerScreens) testkit::openScreen(h, s);
    for (const char* s : kMarketScreens) testkit::openScreen(h, s);
    // Set directly and after the screens are opened, so the starting state does not depend on
    // which buttons a screen shows or hides.
    for (const char* b : kHeaderButtons) h.node(b).raw().setVisible(true);
    h.advance(1.1);
}

// Compares with the parking place the shell gives for this very screen. The match is exact, so a
// screen still on its way counts as not parked, and callers let time pass first.
bool parked(Harness& h, const char* screen) {
    const ui::Point at = h.app().shell().parkedAt(h.node(screen).raw());
    return h.node(screen).x() == at.x && h.node(screen).y() == at.y;
}

TEST(BuyerHiders, EachPutsAwayItsOwnScreensAndNothingElse) {
    struct Case {
        const char* name;
        std::function<void(app::buyer::Buyer&)> run;
        // What the hider is expected to put away. Both are false for U_MENUK_OPEN_CLOSE, which
        // moves only the menu; that case is picked out by its name below.
        bool menuAndBuyerScreens, marketScreensAndButtons;
    };
    const Case cases[] = {
        {"USER_ALLOUT", [](app::buyer::Buyer& b) { b.USER_ALLOUT(); }, true, false},
        {"UserMenus_ALLOUT", [](app::buyer::Buyer& b) { b.UserMenus_ALLOUT(); }, false, true},
        {"U_MENUK_OPEN_CLOSE", [](app::buyer::Buyer& b) { b.U_MENUK_OPEN_CLOSE(); }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new harness for each case, so a hider meets everything in view and not what the one
        // before it left.
        Harness h;
        signedInBuyer(h);
        showEverything(h);
        c.run(h.app().buyer());
        h.advance(0.6);
        // The menu closes in two of the three cases: with USER_ALLOUT, and with U_MENUK_OPEN_CLOSE
        // because it is called while the menu is open. UserMenus_ALLOUT leaves it open.
        const bool menuCloses = c.menuAndBuyerScreens || std::string(c.name) == "U_MENUK_OPEN_CLOSE";
        EXPECT_EQ(parked(h, "U_PROFIL_MENUK"), menuCloses);
        EXPECT_EQ(h.node(entry("U_MENU_PROFIL")).y() == 0, menuCloses) << "the entries fold with the panel";
        EXPECT_EQ(h.node(entry("U_MENU_EL_WEBSITE.icon_menu_website")).x() == -100, menuCloses);
        // Equality checks both directions: a screen parked by the wrong hider fails just as one
        // left in view does.
        for (const char* s : kBuyerScreens) EXPECT_EQ(parked(h, s), c.menuAndBuyerScreens) << s;
        for (const char* s : kMarketScreens) EXPECT_EQ(parked(h, s), c.marketScreensAndButtons) << s;
        for (const char* b : kHeaderButtons) EXPECT_EQ(h.node(b).visible(), !c.marketScreensAndButtons) << b;
        EXPECT_TRUE(h.node("HEADER_MC.MENUK_USER_BT").visible()) << "the menu button stays";
    }
}

TEST(BuyerHiders, WithEverythingParkedNothingVisibleChanges) {
    Harness h;
    signedInBuyer(h);
    testkit::putBuyerSideAway(h);
    h.advance(0.6);
    // The side is already away by now, so these rounds are pure repeats. A hider that toggled the
    // menu instead of closing it would bring it back here.
    for (int i = 0; i < 2; ++i) {
        testkit::putBuyerSideAway(h);
        h.advance(0.6);
        EXPECT_TRUE(parked(h, "U_PROFIL_MENUK"));
        for (const char* s : kBuyerScreens) EXPECT_TRUE(parked(h, s)) << s;
        for (const char* s : kMarketScreens) EXPECT_TRUE(parked(h, s)) << s;
    }
}

TEST(BuyerHiders, TheOfferListParkedMidWalkIsFilledToItsEnd) {
    Harness h;
    const std::string uid = signedInBuyer(h);
    // The user's counter says 5, and each offer from 1 to 5 has a record under the user and one of
    // the same number in the common list.
    h.seed("users/" + uid + "/ajanlatom_id", {{"idn", 5}});
    for (int k = 1; k <= 5; ++k) {
        h.seed("users/" + uid + "/ajanlataim/" + std::to_string(k), {{"idn", k}, {"idn_global", k}, {"lo_id", k}});
        h.seed("elado_ajanlat/" + std::to_string(k), {{"idn", k}, {"lo_id", k}, {"lo_nev", "Ló"}});
    }
    // With answers held, the walk moves on only when one is released, so it can be stopped
    // partway.
    h.backend().holdAnswers(true);
    h.app().buyer().U_MENUK_OPEN_AJANLATAIM();
    for (int i = 0; i < 4; ++i) {
        h.advance(0.05);
        h.backend().release(0);
    }
    h.advance(0.05);
    // These two make sure of the premise: if the walk had already ended, hiding the list would
    // prove nothing about it.
    ASSERT_TRUE(h.app().buyer().myOffers().walking());
    ASSERT_LT(h.app().buyer().myOffers().ajanlat_u_el_lista_mc_load_num(), 5);
    h.app().buyer().USER_ALLOUT();
    // Holding ends before the release, so the reads the walk makes afterwards are answered too and
    // do not wait again.
    h.backend().holdAnswers(false);
    h.backend().releaseAll();
    h.advance(3);
    EXPECT_TRUE(parked(h, "U_EL_AJANLATOK_MC"));
    // The walk reached the fifth offer although its screen was parked, and the row for it was
    // made.
    EXPECT_DOUBLE_EQ(h.app().buyer().myOffers().ajanlat_u_el_lista_mc_load_num(), 5);
    EXPECT_TRUE(h.node("U_EL_AJANLATOK_MC.U_EL_AJANLATOK_LISTA.USER_A_EL_L_MC_5").raw().visible());
}

TEST(BuyerHiders, TheFooterClosesTheMenuAndBringsTheCatalogue) {
    Harness h;
    signedInBuyer(h);
    h.tap("HEADER_MC.MENUK_USER_BT.BT");
    h.advance(1.1);
    // The open panel covers the footer's button: its handler, as the button runs it.
    h.app().market().U_MENU_ELADO_LO_L();
    h.advance(0.6);
    EXPECT_TRUE(parked(h, "U_PROFIL_MENUK"));
    // An entry at 0 is folded, so the menu was closed the same way as by the hiders, while the
    // catalogue came into view.
    EXPECT_DOUBLE_EQ(h.node(entry("U_MENU_EL_CONTACT")).y(), 0);
    EXPECT_TRUE(h.node("U_LO_ELADO_LISTA").inView());
}

}  // namespace
