// The customer list and the customer sheet painted at a small and a large
// phone, filled with real-world lengths (60-character names, long addresses
// and e-mail addresses): every text of stored data in view paints inside its
// box, at no less than the smallest size. Set HB_RENDER_DIR to keep the PNGs.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QString>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/qt/paint/qt_renderer.hpp"
#include "platform/qt/text/qt_text.hpp"
#include "tests/offers_customer_scene.hpp"
#include "tests/testkit/render_checks.hpp"

namespace {

using namespace hb;
using namespace hb::testkit::render;
using hb::testkit::Harness;
using namespace hb::testkit::customers;

const std::string kName = "Nagyszentmiklósi-Szabó Őszike Ünige Dr. Kovácsné Vértessy Éva";  // 60 characters

app::accounts::CustomerProfileRecord longCustomer(int n) {
    // The language and the offer flag follow the number: 1 is "hu", 2 "en", 3 "de", and odd
    // numbers may offer. The first three rows, the ones checked below, thus cover all three
    // languages and both marks.
    auto r = profileOf(n, {kName, "nagyszentmiklosi.szabo.oszike.unige." + std::to_string(n) + "@lovastenyeszet.test",
                           "+36 30 123 4567 / 889", n % 3 == 0 ? "de" : (n % 3 == 1 ? "hu" : "en"), n % 2 == 1});
    // profileOf leaves these fields unset; they are filled here so that the sheet has a long value
    // to paint in as many boxes as possible.
    r.user_csaladi_nev = "Nagyszentmiklósi-Szabó Vértessy";
    r.user_kereszt_nev = "Őszike Ünige Éva Mária Terézia";
    r.user_titulus = "Dr. med. vet. habil.";
    r.user_szuletesi_ev = "1984";
    r.user_szuletesi_honap = "11";
    r.user_szuletesi_nap = "28";
    r.user_iszam = "H-2119";
    r.user_varos = "Pécel-Alsóegresháza külterület";
    r.user_cim = "Kossuth Lajos utca 123/B. II. emelet 4. ajtó, kapucsengő 42";
    r.user_ceg_maganszemely = false;
    r.user_ceg_nev = "Nagyszentmiklósi Lovastenyésztő és Kereskedelmi Korlátolt Felelősségű Társaság";
    r.user_ceg_telefon = "+36 1 234 5678 / 1234";
    r.user_ceg_orszag = "Magyarország";
    r.user_ceg_orszagkod = "HUN";
    r.user_ceg_iszam = "H-1051";
    r.user_ceg_varos = "Budapest V. kerület, Belváros-Lipótváros";
    r.user_ceg_cim = "Szent István körút 12. félemelet 3., bejárat a Pozsonyi út felől";
    r.user_ceg_adoszam = "12345678-2-41";
    r.user_ceg_eu_adoszam = "HU12345678";
    r.user_ceg_tagjaeunak = true;
    return r;
}

// The parameter is the phone, so each size runs as a test of its own with a fresh harness.
class CustomerRender : public ::testing::TestWithParam<Phone> {};

TEST_P(CustomerRender, ListAndSheetTextsStayInTheirBoxes) {
    const Phone phone = GetParam();
    const std::string size = phone.size();
    Harness h({.width = phone.w, .height = phone.h});
    for (int n = 1; n <= 12; ++n) {
        const auto r = longCustomer(n).toJson();
        // Stored in both places, as storeCustomer does, which cannot be used here because it takes
        // only the few fields of Customer.
        h.seed("ugyfel_lista/" + std::to_string(n), r);
        h.seed("users/uid-" + std::to_string(n) + "/profil", r);
    }
    signInStaff(h);
    openCustomerList(h, 2.0);

    // Written out without row(), since these paths are relative to the list screen while row()
    // puts the screen's name in front.
    std::vector<std::string> rowTexts;
    for (int n = 1; n <= 3; ++n)
        for (const char* t : {"nevTX", "emailTX", "telefonTX", "idTX", "langTX"})
            rowTexts.push_back("A_UGYFEL_LISTA.A_UL_L_ITEM_" + std::to_string(n) + ".TEXTS." + t);
    // Collects the paths that were really judged. A text out of view or cut off is left out
    // without a failure, so the set has to be compared with the wanted paths afterwards.
    std::set<std::string> checked;
    keep(frame(h), "customer_list_" + size + ".png");
    expectTextsInTheirBoxes(h, "A_UGYFEL_LISTA_MC", rowTexts, checked);
    for (const std::string& path : rowTexts) EXPECT_TRUE(checked.count(path)) << path << " never seen whole";

    // The search panel unfolded over the rows, a long text typed.
    h.tap(std::string(kList) + "SEARCH_BT_MC.BT");
    h.advance(0.6);
    h.tap(std::string(kList) + "KERESO_INPUT_MC.INPUT.inputTX");
    // The start of kName in small letters. As every customer has that name, the name search below
    // keeps them all and row 1 is still there to be tapped.
    h.key("nagyszentmiklósi-szabó őszike ünige dr. kovácsné vértessy");
    keep(frame(h), "customer_list_" + size + "_search.png");
    // Emptied so that the count of 3 covers the search panel alone and not the row texts found
    // earlier.
    checked.clear();
    expectTextsInTheirBoxes(h, "A_UGYFEL_LISTA_MC",
                            {"KERESO_INPUT_MC.INPUT.inputTX", "KERESO_SZURO_1.szuroTX", "KERESO_SZURO_3.szuroTX"}, checked);
    EXPECT_EQ(checked.size(), 3u);
    h.tap(std::string(kList) + "KERESO_SZURO_1.BT");
    h.tap(std::string(kList) + "KERESO_INPUT_MC.SEARCH_BT.BT");
    h.advance(1.0);

    h.tap(row(1) + "BT");
    h.advance(1.0);
    std::vector<std::string> sheetTexts;
    for (const char* f : {"TX_email", "TX_csaladi_nev", "TX_kereszt_nev", "TX_titulus", "TX_telefon", "TX_orszag",
                          "TX_orszagkod", "TX_iranyitoszam", "TX_varos", "TX_utca", "TX_displayname", "TX_ceg_nev",
                          "TX_ceg_adoszam", "TX_ceg_eu_adoszam", "TX_ceg_telefon", "TX_ceg_orszag", "TX_ceg_orszagkod",
                          "TX_ceg_iranyitoszam", "TX_ceg_varos", "TX_ceg_utca"}) {
        // Each field has a value and a label, and both are checked: long data can spoil the one, a
        // narrow phone the other.
        sheetTexts.push_back(std::string("A_UGY_A_DATA.") + f + ".valueTX");
        sheetTexts.push_back(std::string("A_UGY_A_DATA.") + f + ".labelTX");
    }
    // The date of birth is split into three boxes, each with its own numbered value and label, so
    // it does not fit the list above.
    for (int p = 1; p <= 3; ++p) {
        sheetTexts.push_back("A_UGY_A_DATA.TX_szuletesi_datum.valueTX_" + std::to_string(p));
        sheetTexts.push_back("A_UGY_A_DATA.TX_szuletesi_datum.labelTX_" + std::to_string(p));
    }
    for (const char* t : {"TX_engedely", "TX_euceg", "CB_eu_igen.cb_nameTX", "CB_maganszemely.cb_nameTX",
                          "BT_ENGED.TX", "BT_LETILT.TX"})
        sheetTexts.push_back(std::string("A_UGY_A_DATA.") + t);
    // Taken once, just below the rule at the top of the sheet, and passed as the upper edge of the
    // checks, since the fields scroll beneath that line.
    const double underTop = h.node(std::string(kSheet) + "TOP_RULE").stageBounds().y + 2;
    // Emptied once before the loop and not on each page: no single page shows the whole sheet, so
    // the finds of all pages add up.
    checked.clear();
    // A fifth of the screen at a time, so the last pull reaches the bottom.
    for (int page = 0; page < 16; ++page) {
        SCOPED_TRACE("sheet page " + std::to_string(page));
        keep(frame(h), "customer_sheet_" + size + "_" + std::to_string(page) + ".png");
        expectTextsInTheirBoxes(h, "A_UGYFEL_ADATLAP_MC", sheetTexts, checked, {.top = underTop});
        h.drag(phone.w / 2, phone.h * 0.8, phone.w / 2, phone.h * 0.6);
        // Lets the scroll come to rest, so that the next frame and the boxes measured for it
        // belong together.
        h.advance(1);
    }
    for (const std::string& path : sheetTexts) EXPECT_TRUE(checked.count(path)) << path << " never seen whole";

    // The forbid dialog over the sheet, with the long name.
    h.app().offers().customerSheet().A_UGYFEL_BUY_LETILT();
    h.advance(0.6);
    keep(frame(h), "customer_sheet_" + size + "_dialog.png");
    checked.clear();
    // No upper edge is given this time, because the dialog lies over the sheet and does not scroll
    // under its top rule.
    expectTextsInTheirBoxes(h, "A_UGYFEL_ADATLAP_MC",
                            {"A_U_LETILT.cimTX", "A_U_LETILT.lo_nevTX", "A_U_LETILT.user_nevTX", "A_U_LETILT.BT_OK.TX",
                             "A_U_LETILT.BT_MEGSEM.TX"},
                            checked);
    EXPECT_EQ(checked.size(), 5u);
}

INSTANTIATE_TEST_SUITE_P(Phones, CustomerRender, ::testing::ValuesIn(bothPhones()));

}  // namespace
