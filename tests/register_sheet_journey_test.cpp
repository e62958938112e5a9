// The staff sheet tried as a new staff member would: signed in through the
// panel, a horse opened from the list, stepped through with the arrows,
// edited, put up for sale and saved, its pedigree edited through the
// per-horse menu; and the veterinarian's read-only sheet.
#include <gtest/gtest.h>

#include <string>

#include "app/register/horse_record.hpp"
#include "app/register/pedigree_record.hpp"
#include "tests/register_session.hpp"
#include "tests/testkit/verbs.hpp"

namespace {

using namespace hb::testkit::reg;
using hb::app::horse_register::HorseRecord;
using hb::app::horse_register::PedigreeRecord;
using hb::testkit::Harness;
using Json = nlohmann::json;

// The screen path stands without a trailing dot because it is also used as a node of its own, in
// inView() and as the frame for bringIntoView(), while kSheet ends in a dot and is only put in
// front of field names.
const std::string kScreen = "A_L_LO_ADATLAP_MC";
const std::string kSheet = kScreen + ".LO_ADATLAP.";
const std::string kName = kSheet + "TX_lo_nev.inputTX";
const std::string kBreed = kSheet + "TX_fajta.inputTX";
// Kept without ".BT", unlike the save and arrow paths: one test asks whether the whole button is
// shown, the other appends ".BT" to tap it.
const std::string kEdit = "HEADER_MC.A_A_SZERKESZT_BT";
const std::string kSaveSheet = "HEADER_MC.A_A_MENTES_BT.BT";
const std::string kForward = "HEADER_MC.LEPTETO_NYILAK.BT_ELORE.BT";
const std::string kBack = "HEADER_MC.LEPTETO_NYILAK.BT_VISSZA.BT";
const std::string kMenuButton = "HEADER_MC.A_LO_MENU";
const std::string kForSale = kSheet + "CB_elado_lo";

// Horses 1 to 3 are stored under their own idn, and the horse counter stands at 3 to match. The
// sale counter stands at 41, so the first listing in a test gets number 42.
void seedThreeHorses(Harness& h) {
    const char* names[] = {"Őszi Villám", "Csillag", "Fekete Rózsa"};
    for (int n = 1; n <= 3; ++n) {
        HorseRecord r;
        r.idn = n;
        r.nev = names[n - 1];
        r.fajta = "Magyar sportló";
        r.allomanyban = true;
        h.seed("lovak/adatlap/" + std::to_string(n), r.toJson());
    }
    h.seed("ids/uj_lo_id", {{"idn", 3}});
    h.seed("ids/elado_lo_katszam_id", {{"idn", 41}});
}

// The row counts from 1, and with these three horses row 2 opens horse 2, Csillag. The advances
// give the list and then the sheet time to open before the next step looks at them.
void openRowFromTheList(Harness& h, int row) {
    h.tap("HEADER_MC.LO_LISTA_BT.BT");
    h.advance(1.5);
    h.tap("LOVAK_LISTA_MC.LO_LISTA.LO_" + std::to_string(row) + ".BT");
    h.advance(1.0);
}

std::string shownName(Harness& h) { return h.node(kName).text(); }

// A finger on the node's middle, whatever lies over it there.
void fingerOn(Harness& h, const std::string& path) {
    // Pressing a stage point instead of tapping the node lets the test touch a box or field that
    // the read-only sheet does not offer for tapping.
    const hb::ui::Rect b = h.node(path).stageBounds();
    h.press(b.x + b.w / 2, b.y + b.h / 2);
    h.release(b.x + b.w / 2, b.y + b.h / 2);
    h.advance(0.1);
}

}  // namespace

TEST(StaffSheetJourney, AnAdministratorStepsEditsListsForSaleAndEditsThePedigree) {
    Harness h;
    seedThreeHorses(h);
    signInAsStaff(h);
    openRowFromTheList(h, 2);
    ASSERT_TRUE(h.node(kScreen).inView());
    EXPECT_EQ(shownName(h), "Csillag");

    // The steps run from horse 2 to 3, wrap to 1, then wrap back to 3. The rest of the test edits
    // horse 3, so the paths below end in that number.
    h.tap(kForward);
    h.advance(1.0);
    EXPECT_EQ(shownName(h), "Fekete Rózsa");
    h.tap(kForward);
    h.advance(1.0);
    EXPECT_EQ(shownName(h), "Őszi Villám") << "past the last horse the arrows wrap to the first";
    h.tap(kBack);
    h.advance(1.0);
    EXPECT_EQ(shownName(h), "Fekete Rózsa");

    h.tap(kEdit + ".BT");
    h.advance(0.1);
    h.type(kName, " II");
    bringIntoView(h, kBreed, kScreen);
    h.type(kBreed, " (MSL)");
    bringIntoView(h, kForSale, kScreen);
    h.tap(kForSale + ".BT");
    h.advance(0.5);
    EXPECT_TRUE(h.node(kForSale + ".CB_COLOR").visible());
    // The entry is already there before the save is tapped: ticking the box takes 41 + 1 = 42 and
    // writes it at once.
    EXPECT_EQ(h.db("elado_katalogus/42"), Json({{"lo_elado", true}, {"lo_idn", 3}}));
    h.tap(kSaveSheet);
    h.advance(0.5);

    const HorseRecord saved = HorseRecord::fromJson(*h.db("lovak/adatlap/3"));
    EXPECT_EQ(saved.nev, "Fekete Rózsa II");
    EXPECT_EQ(saved.fajta, "Magyar sportló (MSL)");
    EXPECT_TRUE(saved.elado);
    EXPECT_EQ(saved.katalogus_szam, "42");
    EXPECT_EQ(HorseRecord::fromJson(*h.db("lovak/adatlap/2")).nev, "Csillag") << "the other horses stay";

    // The pedigree through the per-horse menu: no record yet, the save makes one.
    h.tap(kMenuButton + ".BT");
    h.advance(0.6);
    h.tap("A_LO_MENU_MC.A_LO_BT_2.BT");
    h.advance(0.6);
    ASSERT_TRUE(h.node("A_L_LO_SZARMAZAS_MC").inView());
    h.tap("HEADER_MC.A_SZ_SZERKESZT_BT.BT");
    h.type("A_L_LO_SZARMAZAS_MC.LO_SZARMAZAS.TX_apa.inputTX_IN.inputTX", "Cornet Obolensky");
    h.tap("HEADER_MC.A_SZ_MENTES_BT.BT");
    h.advance(0.5);
    const PedigreeRecord pedigree = PedigreeRecord::fromJson(*h.db("lovak/szarmazas/3"));
    EXPECT_EQ(pedigree.idn, 3);
    // The name typed on the sheet arrives here, so the pedigree part has to come after the sheet
    // was saved.
    EXPECT_EQ(pedigree.nev, "Fekete Rózsa II");
    EXPECT_EQ(pedigree.apa, "Cornet Obolensky");
}

TEST(StaffSheetJourney, TheVeterinarianReadsTheSheetAndCanChangeNothing) {
    Harness h;
    seedThreeHorses(h);
    signInAsStaff(h, false);
    openRowFromTheList(h, 1);
    ASSERT_TRUE(h.node(kScreen).inView());
    EXPECT_EQ(shownName(h), "Őszi Villám");
    EXPECT_FALSE(h.node(kEdit).shown());
    EXPECT_FALSE(h.node(kMenuButton).shown());

    // A copy taken before the touches, so the whole record is compared afterwards and not just the
    // fields touched.
    const Json before = *h.db("lovak/adatlap/1");
    fingerOn(h, kForSale + ".BT");
    fingerOn(h, kName);
    // If the touch had given the name field the focus, this key would show up in the name checked
    // below.
    h.key("X");
    h.advance(1.0);
    EXPECT_FALSE(h.node(kForSale + ".CB_COLOR").visible());
    EXPECT_EQ(shownName(h), "Őszi Villám");
    EXPECT_EQ(*h.db("lovak/adatlap/1"), before);
    // No catalogue was seeded, so the whole node must still be absent, which also rules out a
    // withdrawn entry.
    EXPECT_FALSE(h.db("elado_katalogus"));
}
