// A new horse registered as an administrator does it: the side menu opens the
// data page, a few fields, a colour and skills are filled in, the save gives
// the horse its number, the pedigree page opens prefilled, its save ends the
// wizard and the new horse's sheet comes into view.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/register/horse_record.hpp"
#include "app/register/pedigree_record.hpp"
#include "tests/register_session.hpp"
#include "tests/testkit/verbs.hpp"

namespace {

using namespace hb::testkit::reg;
using hb::testkit::Harness;
using hb::app::horse_register::HorseRecord;
using hb::app::horse_register::PedigreeRecord;

// Gathers the names a record type lists in keys() into a set. Order and repeats drop out, so it
// can be compared directly with the keys of a stored object.
template <class Record>
std::set<std::string> keyNames() {
    std::set<std::string> names;
    for (const auto& k : Record::keys()) names.insert(k.name);
    return names;
}
// Looks at the top level of the object and ignores the values. Set equality with keyNames then
// fails on a key that is missing as well as on one too many.
std::set<std::string> storedKeys(const nlohmann::json& j) {
    std::set<std::string> names;
    for (const auto& [k, v] : j.items()) names.insert(k);
    return names;
}

TEST(NewHorseJourney, AnAdministratorRegistersAHorseWithItsPedigreeAndLandsOnItsSheet) {
    Harness h;
    // The counter holds the last number given out, so 41 here makes this horse 42. It is seeded
    // before the wizard opens, and both the records and the counter are read back under that
    // number.
    h.seed("ids/uj_lo_id", {{"idn", 41}});
    signInAsStaff(h);
    openNewHorseFromTheSideMenu(h);

    // An ASSERT, because the steps below work on this screen and would only fail in confusing ways
    // without it.
    ASSERT_TRUE(h.node("UJ_LO_MC").inView());
    // kData ends with the dot that joins it to a child's name. Dropping the last character leaves
    // the path of the page itself.
    EXPECT_TRUE(h.node(kData.substr(0, kData.size() - 1)).visible());
    EXPECT_EQ(h.node("HEADER_MC.HEADER_MENU_NAME_MC.TX").text(), "ÚJ LÓ");
    EXPECT_EQ(h.node("HEADER_MC.UJ_LO_MENTES_BT_MC.TX").text(), "MENTÉS");
    EXPECT_FALSE(h.node(kData + "PAJZS_MC").visible()) << "an administrator's page takes taps";
    // The opening values.
    EXPECT_EQ(h.node(kData + "TX_afa.inputTX").text(), "27");
    EXPECT_EQ(h.node(kData + "TX_katalogus_szam.inputTX").text(), "0");
    EXPECT_EQ(h.node(kData + "TX_tulajdonos.inputTX").text(), "BRENMOOR KFT.");
    EXPECT_EQ(h.node(kData + "TX_keszseg.inputTX").text(), "KÉPESSÉG");
    EXPECT_TRUE(h.node(kData + "CB_allomanyban.CB_COLOR").visible());
    EXPECT_FALSE(h.node(kData + "CB_archivum.CB_COLOR").visible());
    EXPECT_EQ(h.node(kData + "TX_rovid_leiras.langnameTX").text(), "MAGYAR");
    EXPECT_FALSE(h.node(kData + "TX_megjegyzes.BT_HU").visible()) << "a private note has no tabs";

    // The accented capitals matter: the search key expected after the save is "őszi villám", so
    // lower-casing has to turn Ő into ő and not only handle plain letters.
    typeOnPage(h, kData + "TX_lo_nev.inputTX", "Őszi Villám");
    typeOnPage(h, kData + "TX_mikrochip.inputTX", "348 0981 22");
    typeOnPage(h, kData + "TX_szuletesi_datum.TX_EV_IN.TX_EV", "2016");
    tapOnPage(h, kData + "CB_kanca.BT");
    typeOnPage(h, kData + "TX_fajta.inputTX", "Magyar Sportló");
    typeOnPage(h, kData + "TX_apa.inputTX", "Cornet Obolensky");
    typeOnPage(h, kData + "TX_anya.inputTX", "Csillag");
    typeOnPage(h, kData + "TX_anya_apa.inputTX", "Quidam de Revel");
    // This ancestor is typed here so that the pedigree page can be shown leaving its own box for
    // it empty, unlike the sire, the dam and the dam's sire.
    typeOnPage(h, kData + "TX_anya_anya_apa.inputTX", "Ramiro");
    tapOnPage(h, kData + "TX_szine_hu.NYIL_BT.BT");
    // The list needs time to come in. The same 0.6 s is given again after the pick, before the
    // list is expected to be gone.
    h.advance(0.6);
    ASSERT_TRUE(h.node("LISTA_MC_SZINEK").inView());
    // One pick sets more than the text on the page: the box shows "Sötétpej", and the record later
    // has "Dark bay" under szine_en.
    h.tap("LISTA_MC_SZINEK.LIST.SZIN_2.BT");
    h.advance(0.6);
    EXPECT_FALSE(h.node("LISTA_MC_SZINEK").inView());
    EXPECT_EQ(h.node(kData + "TX_szine_hu.inputTX").text(), "Sötétpej");
    tapOnPage(h, kData + "TX_keszseg.NYIL_BT.BT");
    h.advance(0.6);
    // Unlike the colour list, this one stays open after a tap, so two skills can be ticked before
    // the back button closes it. Together they account for keszseg_dijugratas and
    // keszseg_tavlovaglas in the record.
    h.tap("LISTA_MC_KESZSEGEK.LIST.KESZSEG_3.BT");
    h.tap("LISTA_MC_KESZSEGEK.LIST.KESZSEG_7.BT");
    EXPECT_TRUE(h.node("LISTA_MC_KESZSEGEK.LIST.KESZSEG_7.CB_COLOR").visible());
    h.tap("LISTA_MC_KESZSEGEK.BACK_BT.BT");
    h.advance(0.6);
    typeOnPage(h, kData + "TX_versenymagassag.inputTX", "1.40m sj.");
    // The English box has to be brought forward by its tab before it can be typed into. The
    // Hungarian text is left alone and is expected to be stored as an empty string.
    tapOnPage(h, kData + "TX_hosszu_leiras.BT_EN.LANG_BT");
    typeOnPage(h, kData + "TX_hosszu_leiras.LANG_EN.inputTX", "A brave mare.");
    EXPECT_EQ(h.node(kData + "TX_hosszu_leiras.langnameTX").text(), "ENGLISH");
    EXPECT_EQ(h.node(kData + "TX_hosszu_leiras.inputnameTX").text(), "PUBLIKUS TELJES LEÍRÁS");

    h.tap(kSave);
    h.advance(0.6);
    const auto horse = h.db("lovak/adatlap/42");
    // The lookup may come back empty, so this must hold before the pointer-style reads below.
    ASSERT_TRUE(horse) << "the counter's next number";
    EXPECT_EQ(storedKeys(*horse), keyNames<HorseRecord>());
    // The set comparison above would still pass if the record type and its JSON gained or lost a
    // key together. The fixed count makes such a change show up here.
    EXPECT_EQ(horse->size(), 106u);
    EXPECT_EQ((*horse)["idn"], 42);
    EXPECT_EQ((*horse)["nev"], "Őszi Villám");
    EXPECT_EQ((*horse)["kereso_nev"], "őszi villám");
    EXPECT_EQ((*horse)["kereso_fajta"], "magyar sportló");
    EXPECT_EQ((*horse)["szine_en"], "Dark bay");
    // No sex was typed as text: the German word follows from the tap on CB_kanca.
    EXPECT_EQ((*horse)["neme_de"], "Stute");
    EXPECT_EQ((*horse)["keszseg_dijugratas"], true);
    EXPECT_EQ((*horse)["keszseg_tavlovaglas"], true);
    EXPECT_EQ((*horse)["keszseg_fogathajtas"], false);
    EXPECT_EQ((*horse)["hosszu_leiras_en"], "A brave mare.");
    EXPECT_EQ((*horse)["hosszu_leiras_hu"], "");
    // The box shows the text "27", while the record holds the number 27.
    EXPECT_EQ((*horse)["elado_afa"], 27);
    EXPECT_EQ((*horse)["allomanyban"], true);
    EXPECT_EQ((*horse)["datum_allomanybavetel"], "") << "in stock at the opening, without a stamp";
    EXPECT_NE((*horse)["datum_modositva"], "");
    // The save also moves the counter on, from 41 to 42, so the next horse does not get the same
    // number.
    EXPECT_EQ((*h.db("ids/uj_lo_id"))["idn"], 42);

    // The pedigree page, prefilled from the data sheet.
    EXPECT_TRUE(h.node(kPedigree.substr(0, kPedigree.size() - 1)).visible());
    EXPECT_FALSE(h.node(kData.substr(0, kData.size() - 1)).visible());
    EXPECT_EQ(h.node("HEADER_MC.HEADER_MENU_NAME_MC.TX").text(), "SZÁRMAZÁS");
    EXPECT_EQ(h.node(kPedigree + "TX_lo_nev.inputTX_IN.inputTX").text(), "Őszi Villám");
    // The competition height from the data page stands beside the horse's name here. It is not
    // typed again, yet the pedigree record must contain it as versenymagassag.
    EXPECT_EQ(h.node(kPedigree + "TX_lo_nev.TX2_IN.TX2").text(), "1.40m sj.");
    EXPECT_EQ(h.node(kPedigree + "TX_apa.inputTX_IN.inputTX").text(), "Cornet Obolensky");
    EXPECT_EQ(h.node(kPedigree + "TX_apa.inputnameTX").text(), "APA / SIRE / VATER");
    EXPECT_EQ(h.node(kPedigree + "TX_anya.inputTX_IN.inputTX").text(), "Csillag");
    EXPECT_EQ(h.node(kPedigree + "TX_anya_apa.inputTX_IN.inputTX").text(), "Quidam de Revel");
    EXPECT_EQ(h.node(kPedigree + "TX_anya_anya_apa.inputTX_IN.inputTX").text(), "") << "not taken over";
    EXPECT_EQ(h.node(kPedigree + "TX_horsetelex.inputnameTX").text(), "HORSETELEX LINK");

    typeOnPage(h, kPedigree + "TX_apa_apa.inputTX_IN.inputTX", "Cornet");
    typeOnPage(h, kPedigree + "TX_apa_apa.TX2_IN.TX2", "1.60m sj.");
    typeOnPage(h, kPedigree + "TX_hippomundo.inputTX", "https://www.hippomundo.com/horses/1");
    tapOnPage(h, kPedigree + "BT_OPEN_HIPPOMUNDO.L_BT");
    // Comparing the whole list checks both the address and that one tap opened it once.
    EXPECT_EQ(h.opened(), std::vector<std::string>{"https://www.hippomundo.com/horses/1"});

    // No time is advanced between this tap and the read, so the pedigree has to be stored as part
    // of the tap. Only the change of screen is delayed.
    h.tap(kSave);
    const auto pedigree = h.db("lovak/szarmazas/42");
    ASSERT_TRUE(pedigree);
    EXPECT_EQ(storedKeys(*pedigree), keyNames<PedigreeRecord>());
    EXPECT_EQ((*pedigree)["idn"], 42);
    EXPECT_EQ((*pedigree)["apa_apa"], "Cornet");
    EXPECT_EQ((*pedigree)["sj_apa_apa"], "1.60m sj.");
    EXPECT_EQ((*pedigree)["versenymagassag"], "1.40m sj.");
    EXPECT_EQ((*pedigree)["anya_anya_apa"], "");
    EXPECT_FALSE(h.node("HEADER_MC.UJ_LO_MENTES_BT_MC").visible());
    EXPECT_EQ(h.node("HEADER_MC.HEADER_MENU_NAME_MC.TX").text(), "");
    // At 0.9 s the sheet must still be out of view. The further 0.7 s makes 1.6 s since the save,
    // enough for the 1 s wait and the change of screen after it.
    h.advance(0.9);
    EXPECT_FALSE(h.node("A_L_LO_ADATLAP_MC").inView()) << "the sheet waits 1 s";
    h.advance(0.7);
    EXPECT_FALSE(h.node("UJ_LO_MC").inView());
    EXPECT_TRUE(h.node("A_L_LO_ADATLAP_MC").inView());
    EXPECT_DOUBLE_EQ(hb::testkit::currentStaffHorse(h), 42);

    // The next opening starts the next horse on a cleared data page.
    openNewHorseFromTheSideMenu(h);
    // The finished wizard starts again at the data page. A wizard left between its two saves opens
    // on the pedigree page instead, as the next test shows.
    EXPECT_TRUE(h.node(kData.substr(0, kData.size() - 1)).visible());
    EXPECT_EQ(h.node(kData + "TX_lo_nev.inputTX").text(), "");
    EXPECT_EQ(h.node(kData + "TX_szine_hu.inputTX").text(), "");
}

// The data save alone already creates the horse, so coming back has to continue with its pedigree.
// What was saved is filled in again, and what was only typed on the pedigree page is dropped. No
// counter is seeded, so the horse is number 1.
TEST(NewHorseJourney, LeavingAfterTheDataSaveComesBackToAFreshPedigreePage) {
    Harness h;
    signInAsStaff(h);
    openNewHorseFromTheSideMenu(h);
    typeOnPage(h, kData + "TX_apa.inputTX", "Chacco-Blue");
    h.tap(kSave);
    h.advance(0.6);
    // Typed but not saved, to tell a rebuilt page from one that was merely hidden and shown again.
    typeOnPage(h, kPedigree + "TX_apa_anya.inputTX_IN.inputTX", "typed then left");
    h.tap("HEADER_MC.SIDE_MENU_ADMIN_BT.BT");
    h.advance(1.1);
    h.tap("SIDE_MENU_MC.ADMIN_MENU_LIST.ADMIN_MENU_4.BT");
    h.advance(1.0);
    EXPECT_FALSE(h.node("UJ_LO_MC").inView());
    openNewHorseFromTheSideMenu(h);
    EXPECT_TRUE(h.node(kPedigree.substr(0, kPedigree.size() - 1)).visible());
    // On this way in the header reads "ÚJ LÓ", although the pedigree page is showing. Straight
    // after the data save it read "SZÁRMAZÁS".
    EXPECT_EQ(h.node("HEADER_MC.HEADER_MENU_NAME_MC.TX").text(), "ÚJ LÓ");
    EXPECT_EQ(h.node(kPedigree + "TX_apa_anya.inputTX_IN.inputTX").text(), "");
    EXPECT_EQ(h.node(kPedigree + "TX_apa.inputTX_IN.inputTX").text(), "Chacco-Blue");
    EXPECT_TRUE(h.db("lovak/adatlap/1"));
}

// Checks the barrier at three levels: the menu entry is not shown, its handler does not bring the
// wizard into view, and the save handler leaves the database untouched.
TEST(NewHorseJourney, AVeterinarianTappingTheEntrySeesNothingHappen) {
    Harness h;
    // The false argument signs in a veterinarian instead of the administrator the other tests use.
    signInAsStaff(h, false);
    h.tap("HEADER_MC.SIDE_MENU_ADMIN_BT.BT");
    h.advance(1.1);
    EXPECT_FALSE(h.node("SIDE_MENU_MC.ADMIN_MENU_LIST.ADMIN_MENU_2.BT").shown()) << "not offered to a veterinarian";
    // A tap cannot reach an entry that is not shown, so the handler is called directly.
    h.app().shell().sideMenu().SIDE_MENU_UJ_LO();  // the entry's handler all the same
    h.advance(1.0);
    EXPECT_FALSE(h.node("UJ_LO_MC").inView());
    EXPECT_TRUE(h.node(kData + "PAJZS_MC").visible());
    // Even a save started by other means writes nothing.
    h.app().horseRegister().UJ_LO_BT_MENTES_ADATLAP();
    h.advance(1.0);
    // Reads the parent path and not a single number, so a horse stored under whatever id would be
    // noticed.
    EXPECT_FALSE(h.db("lovak/adatlap"));
}

}  // namespace
