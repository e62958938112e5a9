// The catalogue and the public sheet painted at a small and a large phone in
// each language, filled with real-world lengths (60-character names, long
// breeds, lineages and descriptions) and a stored picture: every text of
// stored data that is in view paints inside its box, at no less than the
// smallest size. Set HB_RENDER_DIR to keep the PNGs for a look.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/market/market.hpp"
#include "platform/qt/paint/qt_renderer.hpp"
#include "platform/qt/text/qt_text.hpp"
#include "tests/testkit/render_checks.hpp"
#include "tests/testkit/verbs.hpp"

namespace {

using namespace hb;
using namespace hb::testkit::render;
using hb::testkit::Harness;
using nlohmann::json;

const std::string kName = "Nagyszentmiklósi Őszi Villám Díjugrató Tenyészkanca Ünnepe II";  // 60 characters

// Both horses carry the same long values and differ only in idn, so a row's layout does not depend
// on which horse fills it. Wording that changes with the language is stored once per language, and
// each run measures its own. elado has to be true, because the catalogue passes over a horse that
// is not on sale.
json longHorse(int n) {
    return {{"idn", n},
            {"nev", kName},
            {"elado", true},
            {"szuletesi_ev", "2016"},
            {"szuletesi_honap", "11"},
            {"szuletesi_nap", "28"},
            {"szine_hu", "sötétpej kesely lábakkal"},
            {"szine_en", "dark bay with white socks"},
            {"szine_de", "Dunkelbraun mit weißen Füßen"},
            {"neme_hu", "tenyészkanca"},
            {"neme_en", "breeding mare"},
            {"neme_de", "Zuchtstute"},
            {"fajta", "Holsteiner Warmblut (Holsteiner Verband)"},
            {"magassag", "172"},
            {"size_xl", true},
            {"apa", "Cornet's Obolensky Quaterback Z de la Silla"},
            {"anya_apa", "Quidam de Revel du Bois Margot"},
            {"anya_anya_apa", "Lord Calando Heidelberger Hof"},
            {"rovid_leiras_hu",
             "Kiváló mozgású, nagy ugróképességű kanca, amely fiatal kora ellenére már nemzetközi versenyeken "
             "is bizonyított; nyugodt vérmérsékletű, amatőr lovasnak is ajánlott."},
            {"rovid_leiras_en",
             "An outstanding mover with great scope who, young as she is, has proved herself at international "
             "shows; calm and kind, suited to an amateur rider."},
            {"rovid_leiras_de",
             "Eine Stute mit hervorragender Bewegung und großem Springvermögen, die sich trotz ihres jungen "
             "Alters international bewährt hat; ruhig und auch für Amateure geeignet."},
            {"hosszu_leiras_hu", "Hosszú leírás a lóról, a versenyeiről és a neveléséről."},
            {"hosszu_leiras_en", "A long description of the horse, its shows and its training."},
            {"hosszu_leiras_de", "Eine lange Beschreibung des Pferdes, seiner Turniere und seiner Ausbildung."},
            {"elado_ar", "1.250.000"},
            {"elado_afa", 27}};
}

// One long name goes into all fourteen ancestor places, from the parents to the
// great-grandparents, so every box of the tree meets the same worst case. The keys are also the
// names of the text nodes that the test looks up under E_L_SZARMAZAS_MC, so a key changed here
// must change there too.
json longPedigree() {
    json p = {{"idn", 1}, {"horsetelex", "https://horsetelex.example/horse/1"}};
    for (const char* key : {"apa", "apa_apa", "apa_anya", "apa_apa_apa", "apa_apa_anya", "apa_anya_apa",
                            "apa_anya_anya", "anya", "anya_apa", "anya_anya", "anya_apa_apa", "anya_apa_anya",
                            "anya_anya_apa", "anya_anya_anya"})
        p[key] = "Cornet's Obolensky Quaterback Z de la Silla Hermanos Vértes";
    p["pe_sire_hu"] = p["pe_sire_en"] = p["pe_sire_de"] = "Cornet Obolensky – Clinton – Corrado I – Cor de la Bryère";
    return p;
}

class MarketRender : public ::testing::TestWithParam<std::tuple<Phone, const char*>> {};

// No single picture can show every text whole, so the test moves through several scroll positions
// and collects in one set the paths that were checked. A text outside the view at one position is
// not yet a failure; it fails only if its path is still missing from the set at the end.
TEST_P(MarketRender, CatalogueAndSheetTextsStayInTheirBoxes) {
    const auto [phone, lang] = GetParam();
    const std::string size = phone.size();
    Harness h({.width = phone.w, .height = phone.h});
    const std::string photo = "file://" + h.makePhoto("profil.jpg", 1500, 1125, 0x7a5230).string();
    // The counter is the highest catalogue number and the walk goes down from it: entry 2, and so
    // horse 2, fills row 1, and entry 1 fills row 2.
    h.seed("ids/elado_lo_katszam_id", {{"idn", 2}});
    for (int n = 1; n <= 2; ++n) {
        h.seed("elado_katalogus/" + std::to_string(n), {{"lo_elado", true}, {"lo_idn", n}});
        h.seed("lovak/adatlap/" + std::to_string(n), longHorse(n));
        h.seed("lovak/profilkep/" + std::to_string(n) + "/1", {{"kep_url", photo}});
    }
    // Horse 2 gets the pedigree because it stands in row 1, the row whose sheet is opened later.
    h.seed("lovak/szarmazas/2", longPedigree());
    h.start();
    // The language must be set before the catalogue opens, since a filled row keeps the wording it
    // was filled with.
    testkit::useLanguage(h, lang);
    testkit::enterAsBuyer(h);
    h.advance(2);

    const std::vector<std::string> rowTexts = {
        "TX_nev", "TX_ev_szin_nem", "U_E_L_WTEXT.TX_szarmazas", "U_E_L_WTEXT.TX_rovid_leiras",
        "U_E_L_WTEXT.TX_ar", "U_E_L_WTEXT.TX_afa", "BT_MORE.TX", "BT_AJANLAT.TX"};
    // Shared by both looks at the row, so a text seen whole in either one counts.
    std::set<std::string> checked;
    keep(frame(h), "market_catalogue_" + size + "_" + lang + ".png");
    expectTextsInTheirBoxes(h, "U_LO_ELADO_LISTA.LISTA_ITEM_1", rowTexts, checked, {.shownInTree = false});
    // The lower half of the first row.
    h.drag(phone.w / 2, phone.h * 0.8, phone.w / 2, phone.h * 0.35);
    // Gives the list time to settle after the drag, so that the picture and the measured boxes
    // belong to the same position.
    h.advance(1);
    keep(frame(h), "market_catalogue_" + size + "_" + lang + "_scrolled.png");
    expectTextsInTheirBoxes(h, "U_LO_ELADO_LISTA.LISTA_ITEM_1", rowTexts, checked, {.shownInTree = false});
    for (const std::string& path : rowTexts) EXPECT_TRUE(checked.count(path)) << path << " never seen whole";

    // Row 1 holds horse 2, the one with the pedigree. The handler is called directly, so it does
    // not matter where the drag left the button.
    h.app().market().catalogue().BT_LOAD_ELADO_L(1);
    h.advance(2);
    std::vector<std::string> sheetTexts = {"PROFIL_IMG.nevTX",         "E_L_AJANLATBT_MC.TX_marketing",
                                           "E_L_AJANLATBT_MC.TX_ar",   "E_L_AJANLATBT_MC.TX_afa",
                                           "E_L_AJANLATBT_MC.TX_rovid", "E_L_AJANLATBT_MC.BT_AJANLAT.TX",
                                           "E_L_INFO_MC.cimTX",        "E_L_SZARMAZAS_MC.cimTX",
                                           "E_L_SZARMAZAS_MC.BT_PEDIGREE_OPEN.TX", "TX_TELJES_PEDIGREE.TX_hosszu"};
    // Each of the six facts has a caption and a value, which adds twelve paths.
    for (const char* p : {"szuletes", "nem", "fajta", "szin", "meret", "location"}) {
        sheetTexts.push_back(std::string("E_L_INFO_MC.cim_") + p + "TX");
        sheetTexts.push_back(std::string("E_L_INFO_MC.data_") + p + "TX");
    }
    for (const char* a : {"apa", "apa_apa", "apa_anya", "apa_apa_apa", "apa_apa_anya", "apa_anya_apa", "apa_anya_anya",
                          "anya", "anya_apa", "anya_anya", "anya_apa_apa", "anya_apa_anya", "anya_anya_apa",
                          "anya_anya_anya"})
        sheetTexts.push_back(std::string("E_L_SZARMAZAS_MC.") + a);
    // The set still holds the row's paths; from here it gathers those of the sheet.
    checked.clear();
    // Each turn checks first and drags afterwards, so the unscrolled sheet is covered too. A drag
    // is half the height, for example from 800 to 300 on a height of 1000, so neighbouring pages
    // overlap and a text cut by one edge can be whole on the next page.
    for (int page = 0; page < 5; ++page) {
        SCOPED_TRACE("sheet page " + std::to_string(page));
        keep(frame(h), "market_sheet_" + size + "_" + lang + "_" + std::to_string(page) + ".png");
        expectTextsInTheirBoxes(h, "U_LO_ELADO_ADATLAP", sheetTexts, checked, {.shownInTree = false});
        h.drag(phone.w / 2, phone.h * 0.8, phone.w / 2, phone.h * 0.3);
        h.advance(1);
    }
    // The long text, dragged to just under the header.
    const double under = h.node("HEADER_MC").stageBounds().y + h.node("HEADER_MC").stageBounds().h + 8;
    // The text's position is measured anew on each step, because one stroke may not bring it all
    // the way. The limit of ten ends the loop even when the sheet cannot scroll far enough.
    for (int step = 0; step < 10; ++step) {
        const double top = h.node("U_LO_ELADO_ADATLAP.TX_TELJES_PEDIGREE.TX_hosszu").stageBounds().y;
        // A stroke is held to half the height. With a height of 1000, a target at 108 and the text
        // at 900, the distance of 792 becomes 500 and the finger goes from 750 to 250; the rest is
        // left to the next step.
        const double pull = std::clamp(top - under, -phone.h / 2, phone.h / 2);
        // Less than one unit off counts as arrived.
        if (std::abs(pull) < 1) break;
        h.drag(phone.w / 2, phone.h * 0.75, phone.w / 2, phone.h * 0.75 - pull);
        h.advance(1);
    }
    keep(frame(h), "market_sheet_" + size + "_" + lang + "_long.png");
    // Adds only the long text, which may not have been whole on any of the five pages.
    expectTextsInTheirBoxes(h, "U_LO_ELADO_ADATLAP", {"TX_TELJES_PEDIGREE.TX_hosszu"}, checked,
                            {.shownInTree = false});
    const std::set<std::string> expected(sheetTexts.begin(), sheetTexts.end());
    // Reports each missed path by name instead of stopping at the first.
    for (const std::string& path : expected) EXPECT_TRUE(checked.count(path)) << path << " never seen whole";
}

INSTANTIATE_TEST_SUITE_P(Phones, MarketRender, bothPhonesInEachLanguage());

}  // namespace
