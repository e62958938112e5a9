// The buyer menu and the buyer's offer list painted at 720 x 1280 and
// 1080 x 2340 in Hungarian, English and German, the list filled with long
// horse names, the largest figures and pictures: every text paints inside its
// box, no two boxes overlap, and nothing stands outside the screen.
// HB_RENDER_DIR=<folder> keeps the frames as PNG files, to look at.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/buyer/buyer.hpp"
#include "platform/qt/paint/qt_renderer.hpp"
#include "tests/market_offer_scene.hpp"
#include "tests/testkit/gui_session.hpp"
#include "tests/testkit/render_checks.hpp"

namespace {

using namespace hb;
using namespace hb::testkit::render;
using namespace hb::testkit::offers;
using testkit::Harness;

// The menu and the list show every text named, and all inside the drawing area.
const InPlace kEveryTextShown{.everyTextShown = true, .insideDrawingArea = true};

// 60 characters each.
const std::string kHorses[] = {"Nagyszentmiklósi Őszi Villám Díjugrató Tenyészkanca Ötödik I",
                               "Hohenzollern-Sigmaringen Sturmwind Königin von Bábolna XXIII",
                               "Szentgyörgyvölgyi Éjféli Csillag Díszmagyar Lipicai Ménes II"};

struct BuyerRender : ::testing::TestWithParam<Look> {};

TEST_P(BuyerRender, TheOpenMenuKeepsEveryTextInsideItsBox) {
    testkit::ensureGuiSession();
    const Look look = GetParam();
    Harness h({.width = look.width, .height = look.height});
    signedInBuyer(h, {.language = look.lang});
    h.tap("HEADER_MC.MENUK_USER_BT.BT");
    h.advance(1.1);
    frame(h, "buyer_menu_" + look.name());
    std::vector<std::string> texts;
    for (const char* e : {"U_MENU_PROFIL", "U_MENU_EL_AJANLATAIM", "U_MENU_EL_CONDITION", "U_MENU_EL_PRIVACY",
                          "U_MENU_EL_CONTACT", "U_MENU_EL_WEBSITE"})
        texts.push_back(std::string("U_MENU_LIST.U_MENU_ENTRIES.") + e + ".menuTX");
    for (const char* b : {"BT_FACEBOOK", "BT_YOUTUBE", "BT_INSTA", "LANG_HUN_MC", "LANG_ENG_MC", "LANG_GER_MC"})
        texts.push_back(std::string(b) + ".TX");
    expectTextsInPlace(h, "U_PROFIL_MENUK", texts, kEveryTextShown);
}

TEST_P(BuyerRender, TheFilledOfferListKeepsEveryTextInsideItsBox) {
    testkit::ensureGuiSession();
    const Look look = GetParam();
    Harness h({.width = look.width, .height = look.height});
    const std::string uid = signedInBuyer(h, {.language = look.lang});
    const auto wide = h.makePhoto("wide.jpg", 1600, 900), tall = h.makePhoto("tall.jpg", 600, 900);
    h.seed("users/" + uid + "/ajanlatom_id", {{"idn", 30}});
    for (int k = 1; k <= 30; ++k) {
        h.seed("users/" + uid + "/ajanlataim/" + std::to_string(k), {{"idn", k}, {"idn_global", 9000 + k}, {"lo_id", k}});
        h.seed("elado_ajanlat/" + std::to_string(9000 + k),
               {{"idn", 9000 + k}, {"lo_id", 2147483000 + k}, {"lo_nev", kHorses[k % 3]},
                {"osszeg_ajanlott", 999999999.99}, {"osszeg_osszesen", 1269999999.9873}, {"osszeg_afa", 27},
                {"osszeg_afa_osszege", 269999999.9973}, {"ajanlatetel_uj", true},
                {"ajanlatetel_elfogadva", k % 3 == 1}, {"ajanlatetel_elutasitva", k % 3 == 0},
                {"ajanlatetel_datum", "2021-12-31 23:59:59"}});
        h.seed("lovak/profilkep/" + std::to_string(2147483000 + k) + "/1",
               {{"kep_url", "file://" + (k % 2 ? wide : tall).string()}});
    }
    h.tap("HEADER_MC.MENUK_USER_BT.BT");
    h.advance(1.1);
    h.tap("U_PROFIL_MENUK.U_MENU_LIST.U_MENU_ENTRIES.U_MENU_EL_AJANLATAIM.BT");
    h.advance(4);
    ASSERT_DOUBLE_EQ(h.app().buyer().myOffers().ajanlat_u_el_lista_mc_load_num(), 30);
    frame(h, "my_offers_" + look.name());
    std::vector<std::string> texts{"U_EL_AJANLATOK_NULL.cimTX"};
    const std::string slot1 = "U_EL_AJANLATOK_LISTA.USER_A_EL_L_MC_1.";
    for (const char* t : {"PROFIL_IMG.nevTX", "loidTX", "datumTX", "ajanlat_osszegTX", "ajanlat_osszeg_arTX",
                          "ajanlat_afakulcsTX", "ajanlat_afakulcs_arTX", "ajanlat_afaTX", "ajanlat_afa_arTX",
                          "ajanlat_osszesenTX", "ajanlat_osszesen_arTX", "biralatTX"})
        texts.push_back(slot1 + t);
    expectTextsInPlace(h, "U_EL_AJANLATOK_MC", texts, kEveryTextShown);
    // Further down: the second and third slots, a tall picture and the other states.
    h.app().shell().slide(h.node("U_EL_AJANLATOK_MC.U_EL_AJANLATOK_LISTA").raw(), 0, -700, 0.01);
    h.advance(0.6);
    frame(h, "my_offers_scrolled_" + look.name());
}

INSTANTIATE_TEST_SUITE_P(Phones, BuyerRender,
                         ::testing::ValuesIn(everyLook()),
                         [](const auto& info) { return info.param.name(); });

}  // namespace
