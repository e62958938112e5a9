// The staff offer screens painted at 720 x 1280 and 1080 x 2340 with long
// real-looking data: the list of all offers, one horse's offers, both
// decision dialogs and the customer panel. Every text in view paints inside
// its box, no two boxes overlap, and no box leaves its screen.
// HB_RENDER_DIR=<folder> keeps the frames as PNG files, to look at.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/qt/paint/qt_renderer.hpp"
#include "tests/offers_list_scene.hpp"
#include "tests/testkit/gui_session.hpp"
#include "tests/testkit/render_checks.hpp"

namespace {

using namespace hb;
using namespace hb::testkit::render;
using namespace hb::testkit::offer_lists;
using testkit::Harness;

// The names are long and full of accented capitals such as Ő, so they try both the width and the
// height of the boxes.
const std::string kHorseName = "Nagyszentmiklósi Őszi Villám Díjugrató Tenyészkanca Hercegnő";
const std::string kBuyerName = "Dr. Szentgyörgyvölgyi-Hohenzollern Anna Mária Erzsébet Kund";
const std::string kCountry = "Nagy-Britannia és Észak-Írország Egyesült Királysága";

struct Size {
    double width, height;
    // The casts drop the decimals, giving "720x1280". The same name goes into the frames' names
    // and into the test's name, where a decimal point would not be allowed.
    std::string name() const {
        return std::to_string(static_cast<int>(width)) + "x" + std::to_string(static_cast<int>(height));
    }
};

// Puts the row's path before each name, so that one list of names can serve every row.
std::vector<std::string> rowTexts(const std::string& row, std::initializer_list<const char*> names) {
    std::vector<std::string> out;
    for (const char* n : names) out.push_back(row + "." + n);
    return out;
}

// Three offers of one horse in its three states, the largest amounts, the
// longest names; the list of all offers and the horse's offers opened.
void fillDesk(StaffDesk& d) {
    d.seedCounter(3);
    for (int n = 1; n <= 3; ++n) {
        // The number picks the state: offer 1 is new, 2 is accepted and 3 is rejected, so every
        // look of a row is painted with equally long texts.
        Offer o{.n = n, .horse = 2147483, .horseName = kHorseName, .buyer = kBuyerName, .customer = "3",
                .net = 999999999.99, .total = 1269999999.9973, .rate = 27, .vat = 269999999.9973,
                .accepted = n == 2, .rejected = n == 3, .isNew = n == 1, .date = "2021-12-31 23:59:59"};
        // The long country name is added to the finished JSON, because it is not among the values
        // set on the Offer above.
        Json stored = o.json();
        stored["user_orszag"] = kCountry;
        d.h.seed("elado_ajanlat/" + std::to_string(n), stored);
        // Each offer also needs its entry under the horse, or the horse's own list would have no
        // rows to show.
        d.h.seed("elado_ajanlat_lo_id/2147483/" + std::to_string(n),
                 Json{{"idn", n}, {"idn_global", n}, {"lo_id", 2147483}});
    }
    Json customer = customerRecord("3", "Szentgyörgyvölgyi-Hohenzollern Kisfaludy Eszterházy Baranyai", "de");
    customer["user_kereszt_nev"] = "Anna Mária Erzsébet Katalin Terézia Zsófia Ilona Margit Ágnes";
    customer["user_email"] = "anna.maria.szentgyorgyvolgyi.hohenzollern@nagyon-hosszu-domain.example.com";
    customer["user_cim"] = "Szent István király körút 123. B épület 4. emelet 17. ajtó, kapucsengő 42";
    customer["user_varos"] = "Balatonfüred-Arácsi-Szőlőhegy és Környéke Üdülőterület Település";
    customer["user_ceg_nev"] = "Nagyszentmiklósi Lótenyésztő és Lókereskedelmi Korlátolt Felelősségű Társaság";
    customer["user_ceg_adoszam"] = "12345678-2-42";
    customer["user_ceg_eu_adoszam"] = "HU12345678";
    customer["user_ceg_telefon"] = "+36 30 987 6543 (titkárság, hétköznap 8 és 16 óra között)";
    customer["user_ceg_orszag"] = kCountry;
    customer["user_ceg_iszam"] = "8230";
    customer["user_ceg_varos"] = "Balatonfüred-Arácsi-Szőlőhegy és Környéke Üdülőterület Település";
    customer["user_ceg_cim"] = "Szent István király körút 123. B épület 4. emelet 17. ajtó, kapucsengő 42";
    // A company inside the EU, so the panel is painted with the company fields filled in.
    customer["user_ceg_maganszemely"] = false;
    customer["user_ceg_tagjaeunak"] = true;
    d.h.seed("ugyfel_lista/3", customer);
    d.signIn();
    // The desk is left on the list of all offers, which the test checks first; the horse's offers
    // are opened from there.
    d.openAllOffers(3.0);
}

struct OfferScreensRender : ::testing::TestWithParam<Size> {};

TEST_P(OfferScreensRender, EveryStaffOfferScreenKeepsItsTextsInsideTheirBoxes) {
    // Qt needs a GUI application before it can lay out or paint text, so this comes before the
    // first frame.
    testkit::ensureGuiSession();
    const Size size = GetParam();
    StaffDesk d(Grant::Administrator, {.width = size.width, .height = size.height});
    fillDesk(d);
    Harness& h = d.h;
    // The size is part of the frame's name, so the two runs do not overwrite each other's
    // pictures.
    frame(h, "offers_all_" + size.name());
    std::vector<std::string> all;
    for (int k = 1; k <= 3; ++k)
        for (const auto& t : rowTexts("A_AJANLAT_LISTA.A_AJANLAT_L_MC_" + std::to_string(k),
                                      {"nevTX", "idTX", "unevTX", "orszagTX", "ajanlatTX", "arTX", "datumTX",
                                       "pipa_kor.icon_euro"}))
            all.push_back(t);
    // The paths are relative to the screen given here. Checking only what is in view lets the same
    // list of names serve both heights, where a different number of rows may fit.
    expectTextsInPlace(h, "A_AJANLATOK_MC", all, {.onlyInView = true});

    d.openHorseFromRow(1, 3.0);
    frame(h, "offers_horse_" + size.name());
    // The head of the screen and the rows go into one list, so a row's text running into the head
    // is caught as well.
    std::vector<std::string> horse{"A_AJANLATOK_LISTA_LO_ID_NULL.lo_nevTX", "A_AJANLATOK_LISTA_LO_ID_NULL.idTX",
                                   "A_AJANLATOK_LISTA_LO_ID_NULL.ajanlatTX", "A_AJANLATOK_LISTA_LO_ID_NULL.arTX",
                                   "A_AJANLATOK_LISTA_LO_ID_NULL.uj_ajanlatTX",
                                   "A_AJANLATOK_LISTA_LO_ID_NULL.uj_ajanlat_numTX",
                                   "A_AJANLATOK_LISTA_LO_ID_NULL.osszes_ajanlatTX",
                                   "A_AJANLATOK_LISTA_LO_ID_NULL.osszes_ajanlat_numTX"};
    for (int k = 1; k <= 3; ++k)
        for (const auto& t : rowTexts("A_AJANLATOK_LISTA_LO_ID.A_AJANLAT_ID_MC_" + std::to_string(k),
                                      {"nevTX", "datumTX", "ajanlat_osszegTX", "ajanlat_osszeg_arTX", "ajanlat_afaTX",
                                       "ajanlat_afa_arTX", "ajanlat_osszesenTX", "ajanlat_osszesen_arTX",
                                       "BT_USER.TX", "BT_ELUTASIT.TX", "BT_ELFOGAD.TX"}))
            horse.push_back(t);
    expectTextsInPlace(h, "A_AJANLATOK_LO_ID_MC", horse, {.onlyInView = true});

    for (const bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "accept" : "reject");
        // The two dialogs are opened from different rows, and so from offers in different states.
        d.tapRowButton(accept ? 2 : 1, accept ? "BT_ELFOGAD" : "BT_ELUTASIT");
        // The path leaves out the screen, because the text check takes the screen separately; the
        // taps further down put "A_AJANLATOK_LO_ID_MC." in front of it.
        const std::string dialog = std::string("A_AJANLATOK_LISTA_LO_ID_NULL.") +
                                   (accept ? "A_AJANLAT_ELFOGAD_M" : "A_AJANLAT_ELUTASIT_M");
        frame(h, std::string("offers_dialog_") + (accept ? "accept_" : "reject_") + size.name());
        expectTextsInPlace(h, "A_AJANLATOK_LO_ID_MC",
                           rowTexts(dialog, {"cimTX", "lo_nevTX", "user_nevTX", "arTX", "BT_OK.TX", "BT_MEGSEM.TX"}),
                           {.onlyInView = true});
        // The refusal line, with the dialog as it stands.
        h.app().offers().horseOffers().START_A_LOAD_LO_ID_AJANLATOK(*app::HorseNumber::fromStored(2147483.0));
        h.advance(2.0);
        // Holding starts only after the reload has had its two seconds. Any earlier, the rows' own
        // reads would be held too, and there would be no loaded row to press.
        h.backend().holdAnswers(true);
        d.tapRowButton(1, accept ? "BT_ELFOGAD" : "BT_ELUTASIT");
        // Both of the dialog's reads are still held, so this confirm is refused and the waiting
        // line appears in uzenetTX, the text this frame is about.
        h.tap("A_AJANLATOK_LO_ID_MC." + dialog + ".BT_OK.L_BT");
        h.advance(0.6);
        frame(h, std::string("offers_dialog_waiting_") + (accept ? "accept_" : "reject_") + size.name());
        expectTextsInPlace(h, "A_AJANLATOK_LO_ID_MC", rowTexts(dialog, {"cimTX", "uzenetTX", "BT_OK.TX"}),
                           {.onlyInView = true});
        // The held answers are let go and the dialog is cancelled, so that the next round, or the
        // customer panel, starts with nothing pending and nothing open on top.
        h.backend().releaseAll();
        h.backend().holdAnswers(false);
        h.tap("A_AJANLATOK_LO_ID_MC." + dialog + ".BT_MEGSEM.L_BT");
        h.advance(1.0);
    }

    d.tapRowButton(1, "BT_USER", 1.0);
    // Only the German marker's text is listed, since the customer's language is "de" and the other
    // markers stay hidden.
    std::vector<std::string> panelTexts{"TX_szemelyes", "LANG.LANG_GER_MC.TX", "TX_szuletesi_datum.inputnameTX_ev",
                                        "TX_szuletesi_datum.TX_EV_IN.TX_EV", "TX_szuletesi_datum.TX_NAP_IN.TX_NAP",
                                        "TX_ceges", "CB_maganszemely.cb_nameTX", "CB_ceg.cb_nameTX", "TX_euceg",
                                        "CB_eu_igen.cb_nameTX", "CB_eu_nem.cb_nameTX"};
    // Every field has a label and a value, so these 20 names become 40 texts. Label and value are
    // both listed because a long value could run into its own label.
    for (const char* row : {"TX_email", "TX_csaladi_nev", "TX_kereszt_nev", "TX_titulus", "TX_telefon", "TX_orszag",
                            "TX_orszagkod", "TX_iranyitoszam", "TX_varos", "TX_utca", "TX_displayname", "TX_ceg_nev",
                            "TX_ceg_adoszam", "TX_ceg_eu_adoszam", "TX_ceg_telefon", "TX_ceg_orszag",
                            "TX_ceg_orszagkod", "TX_ceg_iranyitoszam", "TX_ceg_varos", "TX_ceg_utca"})
        for (const char* part : {".inputnameTX", ".inputTX"}) panelTexts.push_back(std::string(row) + part);
    std::vector<std::string> panel;
    for (const auto& t : panelTexts) panel.push_back("A_AJANLAT_UADAT." + t);
    frame(h, "offers_customer_top_" + size.name());
    // The full list is checked here and again after the dragging. Each pass looks only at what is
    // in view, so the two together cover the top and the lower part of the panel.
    expectTextsInPlace(h, "A_AJANLAT_USERADATOK_MC", panel, {.onlyInView = true, .band = "A_AJANLAT_UA_L_NUL.BG"});
    // Dragged up: the company's data and the EU boxes come into view.
    for (int i = 0; i < 10; ++i) {
        h.drag(size.width / 2, size.height * 0.85, size.width / 2, size.height * 0.65, 8, 0.02);
        h.advance(0.8);
    }
    frame(h, "offers_customer_dragged_" + size.name());
    expectTextsInPlace(h, "A_AJANLAT_USERADATOK_MC", panel, {.onlyInView = true, .band = "A_AJANLAT_UA_L_NUL.BG"});
}

// The last argument names each run after its size, so a failure reads "720x1280" instead of a bare
// index.
INSTANTIATE_TEST_SUITE_P(Phones, OfferScreensRender, ::testing::Values(Size{720, 1280}, Size{1080, 2340}),
                         [](const auto& info) { return info.param.name(); });

}  // namespace
