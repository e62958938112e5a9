// The staff horse sheet: a stored horse read into its controls, the stepping
// arrows at their edges, answers of an earlier opening dropped, edit / cancel
// / save writing the whole record, the veterinarian's read-only sheet, and
// hostile texts in every field; the name row's horse number.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "app/common/theme.hpp"
#include "app/common/values.hpp"
#include "app/register/horse_record.hpp"
#include "app/register/horse_values.hpp"
#include "app/register/new_horse_data_page.hpp"
#include "app/register/staff_sheet.hpp"
#include "platform/qt/text/qt_text.hpp"
#include "tests/register_session.hpp"
#include "tests/register_sheet_hostile_values.hpp"
#include "tests/testkit/verbs.hpp"

namespace {

using namespace hb::testkit::reg;
using hb::app::horse_register::HorseRecord;
using hb::testkit::Harness;
using Json = nlohmann::json;
using R = HorseRecord;

// Ends in a dot, so a control's path is appended straight to it. The three header paths below hang
// off HEADER_MC and take no prefix.
const std::string kSheet = "A_L_LO_ADATLAP_MC.LO_ADATLAP.";
// The tests read the sheet's mode from this node: visible means read-only, hidden means an edit is
// open.
const std::string kCover = "A_L_LO_ADATLAP_MC.PAJZS_MC";
const std::string kEdit = "HEADER_MC.A_A_SZERKESZT_BT.BT";
const std::string kSaveBt = "HEADER_MC.A_A_MENTES_BT.BT";
const std::string kCancel = "HEADER_MC.A_A_MEGSE_BT.BT";

// A horse with every text key holding its own text, a mare with a few boxes
// ticked, and money fields of 0 that must still show "0".
HorseRecord filledHorse(double number) {
    // The text is made from the key's own name, as in "fajta Őszi", so a value that lands in a
    // neighbour's control or key fails the comparison. The accented capital also puts non-ASCII
    // text through the lower-casing of the search copies.
    HorseRecord r;
    // Each key holds a pointer to a member in a variant. get_if gives null for keys whose member
    // is not a text, which leaves numbers and flags at their defaults. In r.**s the first star
    // applied yields the member pointer and the second reaches the field in r.
    for (const auto& k : HorseRecord::keys())
        if (const auto* s = std::get_if<std::string R::*>(&k.member)) r.**s = std::string(k.name) + " Őszi";
    // Apart from this number, two filled horses are the same, the name included. A test that has
    // to tell horses apart must set nev itself.
    r.idn = number;
    // The flags not named here, such as aukcio, archivum, elhullott and neme_men, stay unset, so a
    // comparison over all the boxes meets both states.
    r.neme_kanca = r.vemhes = r.allomanyban = r.elado = r.ujdonsag = r.embrio_transfer = true;
    r.licenc_van = r.ivartalanitva = r.csiko_neme_men = r.size_l = r.keszseg_dijugratas = true;
    r.elado_afa = 0;
    r.aukcio_ar = 0;
    r.fedeztetesi_ar = 25000;
    // This value and the customer number below are ones a save resets, to 0 and to an empty text.
    // They start out different so that the reset can be seen.
    r.aukcio_jelenlegi_ar = 990;
    r.tulajdonos_ugyfel_id = "17";
    return r;
}

hb::app::horse_register::StaffSheet& sheet(Harness& h) { return h.app().horseRegister().staffSheet(); }

// Opens the sheet and lets a second pass, so that the record's read has answered on return. Tests
// that look at the time before the answer call openSheetOn directly.
void openSheet(Harness& h, double number) {
    hb::testkit::openSheetOn(h, number);
    h.advance(1.0);
}

// A signed-in administrator over a store with a horse counter of 9 and records 1, 7 and 9. Several
// tests rely on the gaps: number 4 stands for a horse without a record, and number 8 is seeded
// where a test needs it.
struct Staffed : ::testing::Test {
    Harness h;
    void SetUp() override {
        h.seed("ids/uj_lo_id", {{"idn", 9}});
        for (double n : {7.0, 9.0}) {
            HorseRecord r = filledHorse(n);
            // Gives "Horse 7" and "Horse 9", which tell these two apart from each other and from
            // horse 1, whose name stays "nev Őszi".
            r.nev = "Horse " + hb::app::numberText(n);
            h.seed("lovak/adatlap/" + hb::app::numberText(n), r.toJson());
        }
        h.seed("lovak/adatlap/1", filledHorse(1).toJson());
        signInAsStaff(h);
    }
};

// Compares what the store holds with what the screen shows, through tables of control and expected
// value. A new control is covered by adding a row.
TEST_F(Staffed, EveryKeyOfAStoredHorseLandsInItsControl) {
    const HorseRecord r = filledHorse(1);
    openSheet(h, 1);
    ASSERT_TRUE(h.node("A_L_LO_ADATLAP_MC").inView());
    struct Case {
        std::string control;
        std::string expected;
    };
    // The three suffixes lead to the parts of a date control: d to TX_EV, paired below with the
    // _ev keys, m to TX_HONAP with the _honap keys, and y to TX_NAP with the _nap keys.
    const std::string d = ".TX_EV_IN.TX_EV", m = ".TX_HONAP_IN.TX_HONAP", y = ".TX_NAP_IN.TX_NAP";
    // A stored price or rate of 0 is expected as "0", not as an empty input. The TX_keszseg row
    // expects a fixed text, although the horse has keszseg_dijugratas set.
    const Case texts[] = {
        {"TX_lo_nev.inputTX", r.nev},
        {"TX_azonosito.inputTX", r.azonosito_szam},
        {"TX_UELN.inputTX", r.ueln},
        {"TX_mikrochip.inputTX", r.mikrochip},
        {"TX_feiregszam.inputTX", r.fei_reg_szam},
        {"TX_szuletesi_datum" + d, r.szuletesi_ev},
        {"TX_szuletesi_datum" + m, r.szuletesi_honap},
        {"TX_szuletesi_datum" + y, r.szuletesi_nap},
        {"TX_szuletes_helye.inputTX", r.szuletes_helye},
        {"TX_fajta.inputTX", r.fajta},
        {"TX_szine_hu.inputTX", r.szine_hu},
        {"TX_apa.inputTX", r.apa},
        {"TX_anya.inputTX", r.anya},
        {"TX_anya_apa.inputTX", r.anya_apa},
        {"TX_anya_anya_apa.inputTX", r.anya_anya_apa},
        {"TX_afa.inputTX", "0"},
        {"TX_katalogus_szam.inputTX", r.katalogus_szam},
        {"TX_keszseg.inputTX", "KÉPESSÉG"},
        {"TX_elado_ar.inputTX", r.elado_ar},
        {"TX_aukcios_ar.inputTX", "0"},
        {"TX_ivartalanitva_datum" + d, r.ivartalanitva_ev},
        {"TX_ivartalanitva_datum" + y, r.ivartalanitva_nap},
        {"TX_tenyeszto.inputTX", r.tenyeszto},
        {"TX_tulajdonos.inputTX", r.tulajdonos},
        {"TX_licenc_szam.inputTX", r.licenc_szam},
        {"UJ_LO_LICENC_MC.TX_EV_IN.TX_EV", r.licenc_ev},
        {"TX_egyeb.inputTX", r.egyeb},
        {"TX_magassag.inputTX", r.magassag},
        {"TX_megjegyzes.LANG_HU.inputTX", r.megjegyzes},
        {"TX_vemhesseg_leirasa.LANG_HU.inputTX", r.vemhesseg_leirasa},
        {"TX_fedeztetes_datum" + m, r.fedeztetes_honap},
        {"TX_elles_datum" + d, r.elles_ev},
        {"TX_csiko_apa.inputTX", r.csiko_apa},
        {"TX_csiko_anya.inputTX", r.csiko_anya},
        {"TX_csiko_anya_apa.inputTX", r.csiko_anya_apa},
        {"TX_csiko_neve.inputTX", r.csiko_nev},
        {"TX_csiko_szuletesi_datum" + y, r.csiko_szuletesi_nap},
        {"TX_rovid_leiras.LANG_HU.inputTX", r.rovid_leiras_hu},
        {"TX_rovid_leiras.LANG_EN.inputTX", r.rovid_leiras_en},
        {"TX_rovid_leiras.LANG_DE.inputTX", r.rovid_leiras_de},
        {"TX_hosszu_leiras.LANG_DE.inputTX", r.hosszu_leiras_de},
        {"TX_fedezes_ar.inputTX", "25000"},
        {"TX_versenymagassag.inputTX", r.versenymagassag},
        // The sheet's own captions.
        {"TX_lo_nev.inputnameTX", ""},
        {"TX_anya_apa.inputnameTX", "ANYAI APA"},
    };
    for (const Case& c : texts) EXPECT_EQ(h.node(kSheet + c.control).text(), c.expected) << c.control;

    struct Tick {
        std::string box;
        bool R::*flag;
    };
    // Each row pairs a box with a pointer to its flag, so the expected state is read from the
    // record itself and a change to filledHorse needs no change here.
    const Tick ticks[] = {
        {"CB_fagyasztottembrio", &R::embrio_fagyasztva}, {"CB_embriotranszfer", &R::embrio_transfer},
        {"CB_elado_lo", &R::elado}, {"CB_aukcios_lo", &R::aukcio}, {"CB_ujdonsag", &R::ujdonsag},
        {"CB_allomanyban", &R::allomanyban}, {"CB_archivum", &R::archivum}, {"CB_elhullott", &R::elhullott},
        {"CB_eladasalatt", &R::eladasalatt}, {"CB_kanca", &R::neme_kanca}, {"CB_men", &R::neme_men},
        {"CB_vemhes", &R::vemhes}, {"CB_ivartalanitva", &R::ivartalanitva},
        {"UJ_LO_LICENC_MC.CB_licence_van", &R::licenc_van}, {"CB_csiko_kanca", &R::csiko_neme_kanca},
        {"CB_csiko_men", &R::csiko_neme_men}, {"CB_size_S", &R::size_s}, {"CB_size_L", &R::size_l},
    };
    for (const Tick& t : ticks) {
        // The tick is the CB_COLOR child, and the box around it stays visible either way.
        // Comparing with the flag also catches a box that is ticked without cause.
        EXPECT_EQ(h.node(kSheet + t.box + ".CB_COLOR").visible(), r.*t.flag) << t.box;
        EXPECT_TRUE(h.node(kSheet + t.box).visible()) << t.box << ": the sale boxes show on the sheet";
    }
    // The state that has no control: stamps and the invoice number kept for the save.
    ASSERT_TRUE(sheet(h).stored());
    // Without these values in the stored record, a later save of the whole record would have
    // nothing to write back for them.
    EXPECT_EQ(sheet(h).stored()->datum_elhullott, r.datum_elhullott);
    EXPECT_EQ(sheet(h).stored()->szamlaszam, r.szamlaszam);

    // The header of an administrator's read-only sheet.
    EXPECT_EQ(h.node("HEADER_MC.HEADER_MENU_NAME_MC.TX").text(), "ADATLAP");
    EXPECT_EQ(h.node("HEADER_MC.LEPTETO_NYILAK.TX_nev").text(), r.nev);
    // Read-only mode for an administrator: the cover lies over the sheet, and the edit button and
    // the per-horse menu are offered while the save button is hidden.
    EXPECT_TRUE(h.node(kCover).visible());
    EXPECT_TRUE(h.node("HEADER_MC.A_A_SZERKESZT_BT").visible());
    EXPECT_TRUE(h.node("HEADER_MC.A_LO_MENU").visible());
    EXPECT_FALSE(h.node("HEADER_MC.A_A_MENTES_BT").visible());
}

TEST_F(Staffed, ANumberWithoutARecordLeavesTheClearedSheetAndNothingOfTheHorseBefore) {
    // A full horse is shown first, so that anything the second opening fails to clear is still
    // there to be found.
    openSheet(h, 1);
    openSheet(h, 4);
    EXPECT_EQ(h.node(kSheet + "TX_lo_nev.inputTX").text(), "");
    // The cleared sheet has a VAT rate of 27, not an empty input. Horse 1 holds 0, so the 27
    // cannot be left over from it.
    EXPECT_EQ(h.node(kSheet + "TX_afa.inputTX").text(), "27");
    EXPECT_FALSE(h.node(kSheet + "CB_allomanyban.CB_COLOR").visible());
    EXPECT_EQ(h.node("HEADER_MC.LEPTETO_NYILAK.TX_nev").text(), "");
    // An empty answer counts as an answer. This sets a number without a record apart from a read
    // that was not issued, after which an edit is refused.
    EXPECT_TRUE(sheet(h).readAnswered());
}

// A key missing from a stored horse leaves its control and state as the
// opening cleared them: saved unchanged, that key gets what a save of a number
// without a record writes, and every other key stays as stored.
TEST_F(Staffed, AKeyMissingFromTheRecordLeavesItsControlAndStateAsTheOpeningClearedThem) {
    // Opens, enters the edit and saves without typing, then returns the stored record. The result
    // shows what the sheet writes for values nobody touched.
    auto savedUnchanged = [&](double n) {
        openSheet(h, n);
        h.tap(kEdit);
        h.tap(kSaveBt);
        h.advance(0.5);
        return *h.db("lovak/adatlap/" + hb::app::numberText(n));
    };
    // Number 4 has no record until this save creates one, so the result holds the value of every
    // key on a cleared sheet.
    const Json cleared = savedUnchanged(4);
    // Taken after a save, not from the seed, so the search copies are already remade and the
    // values a save resets are already reset. Later saves can then be compared with it key by key.
    const Json whole = savedUnchanged(7);
    ASSERT_EQ(cleared["elado_afa"], 27);
    // The search copies are remade from their sources, which a missing source
    // empties; the number and the stamp are the save's own.
    const std::map<std::string, std::string> copyOf = {
        {"nev", "kereso_nev"}, {"fajta", "kereso_fajta"}, {"azonosito_szam", "aznosito_szam_kereso"}};
    // The map runs from source to copy, so finding out whether a key is a copy means searching the
    // values.
    auto remade = [&](const std::string& k) {
        return std::any_of(copyOf.begin(), copyOf.end(), [&](const auto& c) { return c.second == k; });
    };
    for (const auto& key : HorseRecord::keys()) {
        const std::string missing = key.name;
        if (missing == "idn" || missing == "datum_modositva") continue;
        SCOPED_TRACE(missing);
        // Each round starts again from the whole record, so exactly one key is missing and the
        // rounds do not affect each other.
        Json stored = whole;
        stored.erase(missing);
        h.seed("lovak/adatlap/7", stored);
        const Json saved = savedUnchanged(7);
        // Without "fajta" the save writes the cleared sheet's value for it. Without "kereso_fajta"
        // the save builds it again from the fajta still stored, so it equals the whole record's.
        EXPECT_EQ(saved[missing], remade(missing) ? whole[missing] : cleared[missing]);
        const auto copy = copyOf.find(missing);
        for (const auto& [k, value] : whole.items()) {
            // Skips the missing key, the stamp and, when a source is missing, its copy. With "nev"
            // erased, kereso_nev is left out here and checked below to be empty.
            if (k == missing || k == "datum_modositva" || (copy != copyOf.end() && k == copy->second)) continue;
            EXPECT_EQ(saved[k], value) << k;
        }
        if (copy != copyOf.end()) {
            EXPECT_EQ(saved[copy->second], "");
        }
    }
    // The whole record holds 0 for the rate, so the 27 expected on the sheet and in its state must
    // come from the clearing and not from the store.
    Json noVat = whole;
    noVat.erase("elado_afa");
    h.seed("lovak/adatlap/7", noVat);
    openSheet(h, 7);
    EXPECT_EQ(h.node(kSheet + "TX_afa.inputTX").text(), "27");
    EXPECT_EQ(sheet(h).stored()->elado_afa, 27);
}

// Every opening parks the horse list with its rows back at their top, not
// only a list row's tap.
TEST_F(Staffed, EveryOpeningParksTheListWithItsRowsAtTheirTop) {
    struct Case {
        const char* opener;
        bool fromTheList;  // else from the sheet, the list parked with its rows scrolled
        std::function<void()> open;
    };
    // The openers run one after another on the same harness, and each round first returns to its
    // own starting screen.
    const Case cases[] = {
        {"a row's opener", true, [&] { hb::testkit::openSheetOn(h, 7); }},
        {"the wizard's end", true, [&] { hb::testkit::endWizardOn(h, 9); }},
        {"the per-horse menu's ADATLAP", true, [&] { sheet(h).START_A_LOAD_LO_ADATLAP(); }},
        {"an arrow", false, [&] { h.tap("HEADER_MC.LEPTETO_NYILAK.BT_VISSZA.BT"); }},
    };
    for (const Case& c : cases) {
        if (c.fromTheList)
            hb::testkit::openHorseList(h);
        else
            hb::testkit::openSheetOn(h, 9);
        h.advance(1.0);
        // The offset is set straight on the node, so the y of 0 expected below has to come from
        // the opening under test.
        h.node("LOVAK_LISTA_MC.LO_LISTA").raw().setPos(0, -700);  // scrolled down the rows
        c.open();
        h.advance(2.0);
        // Asserted first: if the sheet did not open, the two checks on the list would say nothing
        // about the parking.
        ASSERT_TRUE(h.node("A_L_LO_ADATLAP_MC").inView()) << c.opener;
        EXPECT_FALSE(h.node("LOVAK_LISTA_MC").inView()) << c.opener;
        EXPECT_EQ(h.node("LOVAK_LISTA_MC.LO_LISTA").y(), 0) << c.opener;
    }
}

TEST_F(Staffed, TheNameRowShowsTheNumberOfTheOpenedHorseOnceItsRecordHasCome) {
    // Horse 8's record carries a stale copy of its number: the sheet shows its own.
    h.seed("lovak/adatlap/8", filledHorse(80).toJson());
    // With the counter already known, the first arrow tap steps at once. Without it that tap would
    // go into asking for the counter, and the steps below would be off by one.
    hb::testkit::presetCounterCopy(h, hb::testkit::CounterCopy::uj_lo_ID, 9);
    // Returns a closure that runs later, so n is captured by value. A reference to it would dangle
    // once this lambda has returned.
    auto open = [&](double n) { return [&h = h, n] { hb::testkit::openSheetOn(h, n); }; };
    auto tap = [&](const char* arrow) {
        return [&h = h, arrow] { h.tap(std::string("HEADER_MC.LEPTETO_NYILAK.") + arrow + ".BT"); };
    };
    // Kept apart from the openings, so a step can look at the sheet before the record arrives as
    // well as after.
    auto answer = [&h = h] { h.advance(1.0); };
    struct Step {
        const char* what;
        std::function<void()> act;
        std::string shown;
    };
    // The order matters, as each step starts from the horse the one before left: 7, 8, 7, 8, 9,
    // then past the counter to 1, then 4, and at last 9 overtaken by 7. The empty texts in between
    // check that the old number goes at the opening and not when the answer comes.
    const Step steps[] = {
        {"opened on 7, before the read answers", open(7), ""},
        {"horse 7's record read", answer, "7"},
        {"forward: cleared by the opening", tap("BT_ELORE"), ""},
        {"horse 8's record read", answer, "8"},
        {"back", tap("BT_VISSZA"), ""},
        {"horse 7 again", answer, "7"},
        {"forward twice, to 9", [&] { tap("BT_ELORE")(); answer(); tap("BT_ELORE")(); }, ""},
        {"horse 9 read", answer, "9"},
        {"forward over the counter: horse 1", [&] { tap("BT_ELORE")(); answer(); }, "1"},
        {"opened on a number without a record", [&] { open(4)(); answer(); }, ""},
        {"two openings, the first answering late", [&] { open(9)(); open(7)(); answer(); }, "7"},
    };
    const std::string number = kSheet + "TX_lo_nev.idTX";
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(h.node(number).text(), s.shown) << s.what;
    }
}

// Checks the name row at its tightest: the longest number beside a name far too wide for its
// input, on a stage 720 wide.
TEST(SheetHorseNumber, TenDigitsFitBesideALongName) {
    Harness h({.width = 720, .height = 1280});
    const double n = 2147483647;  // the largest horse number
    // The counter is raised to the same number, so the horse lies within the range the counter
    // gives.
    h.seed("ids/uj_lo_id", {{"idn", n}});
    HorseRecord r = filledHorse(n);
    // W is among the widest letters in common fonts, so sixty of them press on the number harder
    // than ordinary names do.
    r.nev = std::string(60, 'W');
    h.seed("lovak/adatlap/" + hb::app::numberText(n), r.toJson());
    signInAsStaff(h);
    openSheet(h, n);
    auto& row = h.scene().root().at(kSheet + "TX_lo_nev");
    const auto& number = row.as<hb::ui::TextNode>("idTX");
    const auto& name = row.as<hb::ui::TextNode>("inputTX");
    ASSERT_EQ(number.text(), "2147483647");
    ASSERT_EQ(name.text(), r.nev);
    // Both boxes are children of the same row, so their x values can be compared directly: the
    // name's right edge must not pass the number's left edge.
    EXPECT_LE(name.box().x + name.box().w, number.box().x) << "the name runs under the number";
    const hb::qt::TextFit fit = hb::qt::fitText(number);
    EXPECT_FALSE(fit.cut) << fit.lines.join(QStringLiteral(" | ")).toStdString();
    // Maps two points one unit apart in the number's own space to the stage. The difference in y
    // is the number of stage pixels per local unit.
    const double scale = number.toStage({0, 1}).y - number.toStage({0, 0}).y;
    // The fitted size is in local units, so it is scaled before being compared with the smallest
    // size allowed for this stage width. The 1e-9 absorbs rounding when the two are equal.
    EXPECT_GE(fit.size * scale, hb::ui::minimumTextPixels(h.scene().width()) - 1e-9);
}

TEST(SheetStepping, WrapsAtBothEndsAndNeverGoesBelowOne) {
    using hb::app::horse_register::steppedBack;
    using hb::app::horse_register::steppedForward;
    struct Case {
        double current, counter;
        // An empty optional means there is no horse to step to, and the caller must stay where it
        // is.
        std::optional<double> forward, back;
    };
    // With a counter of 9, horse 5 steps to 6 and 4, horse 9 goes forward to 1, and horse 1 goes
    // back to 9. A number above the counter wraps going forward but goes back by one, 12 to 11.
    // Numbers below 1 and NaN give 1 and 9. A counter of 0 or NaN gives no step in either
    // direction.
    const Case cases[] = {
        {5, 9, 6, 4},          {9, 9, 1, 8},       {1, 9, 2, 9},
        {12, 9, 1, 11},        {0, 9, 1, 9},       {-3, 9, 1, 9},
        {1, 1, 1, 1},          {3, 0, {}, {}},     {3, std::nan(""), {}, {}},
        {std::nan(""), 9, 1, 9},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(steppedForward(c.current, c.counter), c.forward) << c.current << " of " << c.counter;
        EXPECT_EQ(steppedBack(c.current, c.counter), c.back) << c.current << " of " << c.counter;
    }
}

TEST_F(Staffed, TheArrowsOpenTheNextAndThePreviousHorseAcrossTheEnds) {
    openSheet(h, 9);
    // No horse counter read yet: the tap only asks for it.
    ASSERT_EQ(h.app().accounts().uj_lo_ID(), 0);
    h.tap("HEADER_MC.LEPTETO_NYILAK.BT_ELORE.BT");
    h.advance(1.0);
    // The first tap fetched the counter and left the horse alone. The same tap repeated below, now
    // with 9 known, wraps to horse 1.
    EXPECT_EQ(hb::testkit::currentStaffHorse(h), 9);
    EXPECT_EQ(h.app().accounts().uj_lo_ID(), 9);
    h.tap("HEADER_MC.LEPTETO_NYILAK.BT_ELORE.BT");
    h.advance(1.0);
    EXPECT_EQ(hb::testkit::currentStaffHorse(h), 1);
    EXPECT_EQ(h.node(kSheet + "TX_lo_nev.inputTX").text(), filledHorse(1).nev);
    h.tap("HEADER_MC.LEPTETO_NYILAK.BT_VISSZA.BT");
    h.advance(1.0);
    EXPECT_EQ(hb::testkit::currentStaffHorse(h), 9);
    EXPECT_EQ(h.node(kSheet + "TX_lo_nev.inputTX").text(), "Horse 9");
    EXPECT_EQ(h.node("HEADER_MC.LEPTETO_NYILAK.TX_nev").text(), "Horse 9");
}

// A step to a horse that shares most values with the one shown: the captions
// and the tabs are written the same again, and keep their
// pictures; what the next horse lacks is cleared, and a description shown in
// another language goes back to its Hungarian page.
TEST_F(Staffed, AStepRewritesOnlyWhatDiffersAndClearsWhatTheNextHorseLacks) {
    // Horse 8 differs from horse 7 in its name, four emptied texts and three flags turned off. The
    // other texts and flags are equal, which lets the test separate rewritten nodes from untouched
    // ones.
    HorseRecord sparse = filledHorse(8);
    sparse.nev = "Horse 8";
    sparse.fajta = sparse.szine_hu = sparse.rovid_leiras_en = sparse.szuletesi_honap = "";
    sparse.allomanyban = sparse.neme_kanca = sparse.vemhes = false;
    h.seed("lovak/adatlap/8", sparse.toJson());
    openSheet(h, 7);
    h.tap("HEADER_MC.LEPTETO_NYILAK.BT_ELORE.BT");  // reads the horse counter only
    h.advance(1.0);
    const std::string shortText = kSheet + "TX_rovid_leiras.";
    h.tap(kEdit);  // the cover leaves the tabs to an edit
    bringIntoView(h, shortText + "BT_EN.LANG_BT", "A_L_LO_ADATLAP_MC");
    h.tap(shortText + "BT_EN.LANG_BT");
    // Leaving the edit does not change the chosen language, so the step below starts from a sheet
    // showing the English description, as the next assertion confirms.
    h.tap(kCancel);
    ASSERT_TRUE(h.node(shortText + "LANG_EN").visible());

    // Captions whose text is the same for both horses. They include the captions of boxes whose
    // tick changes, so that a changed tick does not redraw the text beside it.
    std::vector<std::string> kept = {shortText + "inputnameTX",
                                     shortText + "BT_DE.TX", kSheet + "TX_fajta.inputnameTX"};
    for (const char* box : {"CB_elado_lo", "CB_allomanyban", "CB_kanca", "CB_vemhes", "CB_size_L"})
        kept.push_back(kSheet + box + ".cb_nameTX");
    std::map<std::string, std::uint64_t> versions;
    // Versions are taken after the edit and the cancel, right before the step, so that the step
    // alone is measured.
    for (const std::string& path : kept) versions[path] = h.node(path).raw().drawingVersion();
    const std::uint64_t nameVersion = h.node(kSheet + "TX_lo_nev.inputTX").raw().drawingVersion();

    h.tap("HEADER_MC.LEPTETO_NYILAK.BT_ELORE.BT");
    h.advance(1.0);
    ASSERT_EQ(hb::testkit::currentStaffHorse(h), 8);
    for (const std::string& path : kept) EXPECT_EQ(h.node(path).raw().drawingVersion(), versions[path]) << path;
    // The counterpart to the loop above: the name does change, which shows that the version moves
    // when a text is rewritten and that equal versions mean something.
    EXPECT_NE(h.node(kSheet + "TX_lo_nev.inputTX").raw().drawingVersion(), nameVersion);

    struct Case {
        std::string control, expected;
    };
    const Case texts[] = {
        {"TX_lo_nev.inputTX", "Horse 8"},
        {"TX_fajta.inputTX", ""},
        {"TX_szine_hu.inputTX", ""},
        {"TX_szuletesi_datum.TX_HONAP_IN.TX_HONAP", ""},
        {"TX_rovid_leiras.LANG_EN.inputTX", ""},
        {"TX_rovid_leiras.LANG_HU.inputTX", sparse.rovid_leiras_hu},
        {"TX_UELN.inputTX", sparse.ueln},
        {"TX_afa.inputTX", "0"},
        {"TX_rovid_leiras.langnameTX", "MAGYAR"},
    };
    for (const Case& c : texts) EXPECT_EQ(h.node(kSheet + c.control).text(), c.expected) << c.control;
    for (const char* box : {"CB_allomanyban", "CB_kanca", "CB_vemhes"})
        EXPECT_FALSE(h.node(kSheet + box + ".CB_COLOR").visible()) << box;
    EXPECT_TRUE(h.node(kSheet + "CB_elado_lo.CB_COLOR").visible());
    EXPECT_TRUE(h.node(shortText + "LANG_HU").visible());
    EXPECT_FALSE(h.node(shortText + "LANG_EN").visible());
    // Casting to a reference throws if the node is not a text, so a changed layout ends the test
    // with an error instead of a bad read.
    auto captionColour = [&](const char* tab) {
        const auto& caption = dynamic_cast<const hb::ui::TextNode&>(h.node(shortText + tab + ".TX").raw());
        return caption.style().color;
    };
    EXPECT_EQ(captionColour("BT_HU"), hb::app::theme::onGold) << "the tab in view is marked";
    EXPECT_EQ(captionColour("BT_EN"), hb::app::theme::gold);
}

TEST_F(Staffed, AnAnswerOfAnEarlierOpeningIsDropped) {
    // Two openings before either answer: the first horse's record comes
    // first and must not fill the sheet of a number without a record.
    hb::testkit::openSheetOn(h, 7);
    // No time passes between the two openings, so both reads are under way when the clock moves
    // on.
    hb::testkit::openSheetOn(h, 4);
    h.advance(1.0);
    EXPECT_EQ(h.node(kSheet + "TX_lo_nev.inputTX").text(), "");
    // The late record of horse 7 must stay out of the sheet's state as well as its controls, or a
    // save could write it under number 4.
    EXPECT_FALSE(sheet(h).stored());

    // An answer arriving after a later opening whose read was never issued.
    hb::testkit::openSheetOn(h, 7);
    // Offline, the opening of 9 issues no read, while the read for 7 is still waiting. Back
    // online, the one answer that arrives belongs to the earlier opening and must be dropped.
    h.backend().setOnline(false);
    hb::testkit::openSheetOn(h, 9);
    h.backend().setOnline(true);
    h.advance(1.0);
    EXPECT_EQ(h.node(kSheet + "TX_lo_nev.inputTX").text(), "");
    EXPECT_FALSE(sheet(h).readAnswered()) << "no edit on a sheet whose read was not issued";
    // The handlers are called directly, past the header's buttons, so this checks their own
    // refusal: the cover stays and the save writes nothing.
    sheet(h).A_ADATLAP_SZERKESZTES();
    EXPECT_TRUE(h.node(kCover).visible());
    sheet(h).SAVE_A_LO_ADATLAP();
    h.advance(0.5);
    EXPECT_EQ((*h.db("lovak/adatlap/9"))["nev"], "Horse 9") << "a cleared sheet never overwrites a stored one";
}

// A flag ticks, and is saved back as true, only when stored as the Boolean
// true, as the list reads it; a text "false", a 1 or an object is unset.
TEST_F(Staffed, AFlagIsTickedAndSavedTrueOnlyWhenStoredAsTheBooleanTrue) {
    for (const Json& stored : {Json(true), Json(false), Json("true"), Json("false"), Json(1), Json(0), Json(nullptr),
                               Json::object(), Json::array()}) {
        // The record is built afresh for each value, because the save at the end of the round
        // before has already replaced the flag by a Boolean.
        Json horse = filledHorse(7).toJson();
        horse["embrio_fagyasztva"] = stored;
        h.seed("lovak/adatlap/7", horse);
        openSheet(h, 7);
        // The JSON library treats values of different types as unequal here, so neither 1 nor
        // "true" equals the Boolean and just the first value in the list gives true.
        const bool set = stored == Json(true);
        EXPECT_EQ(h.node(kSheet + "CB_fagyasztottembrio.CB_COLOR").visible(), set) << stored.dump();
        h.tap(kEdit);
        h.tap(kSaveBt);
        h.advance(0.5);
        EXPECT_EQ((*h.db("lovak/adatlap/7"))["embrio_fagyasztva"], Json(set)) << stored.dump();
    }
}

TEST_F(Staffed, EditAndSaveWriteTheWholeRecordWithTheTypedName) {
    openSheet(h, 7);
    // Taken before the edit, as the reference for the keys the save must leave alone.
    const Json before = *h.db("lovak/adatlap/7");
    h.tap(kEdit);
    EXPECT_FALSE(h.node(kCover).visible());
    EXPECT_FALSE(h.node("HEADER_MC.LEPTETO_NYILAK").visible());
    h.type(kSheet + "TX_lo_nev.inputTX", " ÁRVÍZTŰRŐ");
    h.tap(kSaveBt);
    h.advance(0.5);
    EXPECT_TRUE(h.node(kCover).visible());
    EXPECT_TRUE(h.node("HEADER_MC.LEPTETO_NYILAK").visible());

    const Json after = *h.db("lovak/adatlap/7");
    // The size and the loop below work together: 106 entries that include each of the 106 known
    // keys leave no room for an extra or a missing one.
    ASSERT_EQ(after.size(), 106u);
    std::size_t k = 0;
    for (const auto& key : HorseRecord::keys()) {
        ASSERT_TRUE(after.contains(key.name)) << key.name;
        ++k;
    }
    EXPECT_EQ(k, 106u);
    const HorseRecord r = HorseRecord::fromJson(after);
    // The typed text goes after the existing one, so "Horse 7" becomes "Horse 7 ÁRVÍZTŰRŐ". Its
    // search copy must lower the accented capitals too.
    EXPECT_EQ(r.nev, "Horse 7 ÁRVÍZTŰRŐ");
    EXPECT_EQ(r.kereso_nev, "horse 7 árvíztűrő");
    EXPECT_EQ(r.kereso_fajta, hb::app::lowerCase(r.fajta));
    EXPECT_EQ(r.aznosito_szam_kereso, hb::app::lowerCase(r.azonosito_szam));
    // The record held 990 here and "17" as the customer number. Both are reset by the save, which
    // is why the comparison of the remaining keys skips them.
    EXPECT_EQ(r.aukcio_jelenlegi_ar, 0);
    EXPECT_EQ(r.tulajdonos_ugyfel_id, "");
    EXPECT_NE(r.datum_modositva, before["datum_modositva"]);
    EXPECT_FALSE(r.datum_modositva.empty());
    // Everything else as read.
    for (const auto& [key, value] : before.items()) {
        // rfind with a start of 0 matches at the beginning only, so this skips the keys starting
        // with "kereso". The third search copy is named apart because its name does not start that
        // way.
        if (key == "nev" || key.rfind("kereso", 0) == 0 || key == "aznosito_szam_kereso" || key == "datum_modositva" ||
            key == "aukcio_jelenlegi_ar" || key == "tulajdonos_ugyfel_id")
            continue;
        EXPECT_EQ(after[key], value) << key;
    }
    // Once more unchanged: the same record again.
    h.tap(kEdit);
    h.tap(kSaveBt);
    h.advance(0.5);
    EXPECT_EQ((*h.db("lovak/adatlap/7"))["nev"], "Horse 7 ÁRVÍZTŰRŐ");
}

// A cancel shows the record this opening read again, not edits that look
// saved: texts, numbers, boxes, the mare block, the colour, the descriptions.
TEST_F(Staffed, CancelWritesNothingAndShowsWhatTheStoreHoldsAgain) {
    const std::string sheetScreen = "A_L_LO_ADATLAP_MC";
    openSheet(h, 7);
    const Json before = *h.db("lovak/adatlap/7");
    const HorseRecord r = HorseRecord::fromJson(before);
    h.tap(kEdit);
    h.type(kSheet + "TX_lo_nev.inputTX", " Új");
    sheet(h).tapStatus(hb::app::horse_register::StaffBox::Deceased);
    // The horse is stored as a mare, so this hides a whole block. The cancel then has to restore
    // visibility as well as values.
    sheet(h).chooseSex(1);  // a stallion: the mare block hides
    ASSERT_FALSE(h.node(kSheet + "CB_vemhes").visible());
    auto& root = h.scene().root();
    // One field from each kind of input: a number, a plain text, a description in a second
    // language and parts of two dates.
    for (const char* field : {"TX_afa.inputTX", "TX_fajta.inputTX", "TX_rovid_leiras.LANG_EN.inputTX",
                              "UJ_LO_LICENC_MC.TX_EV_IN.TX_EV", "TX_szuletesi_datum.TX_NAP_IN.TX_NAP"})
        root.as<hb::ui::TextNode>(kSheet + field).setUserText("5");
    bringIntoView(h, kSheet + "TX_szine_hu.NYIL_BT.BT", sheetScreen);
    h.tap(kSheet + "TX_szine_hu.NYIL_BT.BT");
    h.advance(0.6);
    h.tap("A_LISTA_MC_SZINEK.LIST.SZIN_3.BT");
    h.advance(0.6);
    // Makes sure the pick really changed the colour. Otherwise the check after the cancel would
    // pass without anything having been restored.
    ASSERT_NE(h.node(kSheet + "TX_szine_hu.inputTX").text(), r.szine_hu);

    h.tap(kCancel);
    h.advance(0.5);
    EXPECT_TRUE(h.node(kCover).visible());
    EXPECT_EQ(*h.db("lovak/adatlap/7"), before) << "a cancel writes nothing";
    const std::pair<const char*, std::string> shown[] = {
        {"TX_lo_nev.inputTX", r.nev},
        {"TX_afa.inputTX", "0"},
        {"TX_fajta.inputTX", r.fajta},
        {"TX_rovid_leiras.LANG_EN.inputTX", r.rovid_leiras_en},
        {"UJ_LO_LICENC_MC.TX_EV_IN.TX_EV", r.licenc_ev},
        {"TX_szuletesi_datum.TX_NAP_IN.TX_NAP", r.szuletesi_nap},
        {"TX_szine_hu.inputTX", r.szine_hu},
    };
    for (const auto& [field, text] : shown) EXPECT_EQ(h.node(kSheet + field).text(), text) << field;
    EXPECT_FALSE(h.node(kSheet + "CB_elhullott.CB_COLOR").visible());
    EXPECT_TRUE(h.node(kSheet + "CB_kanca.CB_COLOR").visible());
    EXPECT_FALSE(h.node(kSheet + "CB_men.CB_COLOR").visible());
    EXPECT_TRUE(h.node(kSheet + "CB_vemhes").visible()) << "the mare block as the record has it";
    // The sheet keeps name and colour in its own state besides the controls. If that state kept
    // the edit, a later save could still write it.
    EXPECT_EQ(sheet(h).showing().name, r.nev);
    EXPECT_EQ(sheet(h).showing().colourEn, r.szine_en);

    // A save after the cancel stores the record as read, nothing of the edit
    // (the search copies remade, the save's own values aside).
    h.tap(kEdit);
    h.tap(kSaveBt);
    h.advance(0.5);
    const Json after = *h.db("lovak/adatlap/7");
    for (const std::string remade : {"kereso_nev", "kereso_fajta", "aznosito_szam_kereso"})
        EXPECT_EQ(after[remade], hb::app::lowerCase(before[remade == "kereso_nev"     ? "nev"
                                                           : remade == "kereso_fajta" ? "fajta"
                                                                                      : "azonosito_szam"]
                                                        .get<std::string>()))
            << remade;
    for (const auto& [key, value] : before.items()) {
        const bool savesItsOwn = key == "datum_modositva" || key == "aukcio_jelenlegi_ar" ||
                                 key == "tulajdonos_ugyfel_id" || key == "kereso_nev" || key == "kereso_fajta" ||
                                 key == "aznosito_szam_kereso";
        if (!savesItsOwn) {
            EXPECT_EQ(after[key], value) << key;
        }
    }

    // A listing whose number comes after the cancel: the sheet shows the
    // number and the unticked box as the store holds them, not a listing.
    h.seed("ids/elado_lo_katszam_id", {{"idn", 41}});
    openSheet(h, 9);
    h.tap(kEdit);
    // The horse is stored as for sale, so the first tap takes it off and the second lists it
    // again.
    sheet(h).tapStatus(hb::app::horse_register::StaffBox::ForSale);  // off
    sheet(h).tapStatus(hb::app::horse_register::StaffBox::ForSale);  // on: its number on its way
    h.tap(kCancel);
    h.advance(0.5);
    // The expected values come from the store after the cancel, not from the seed, because the
    // taps have already changed what is stored: the horse is no longer for sale.
    const HorseRecord listedThenCancelled = HorseRecord::fromJson(*h.db("lovak/adatlap/9"));
    EXPECT_FALSE(listedThenCancelled.elado);
    EXPECT_FALSE(h.node(kSheet + "CB_elado_lo.CB_COLOR").visible());
    EXPECT_EQ(h.node(kSheet + "TX_katalogus_szam.inputTX").text(), listedThenCancelled.katalogus_szam);
    // Number 42 was already taken when the cancel came. Its entry stays and names horse 9, but is
    // marked as not for sale.
    EXPECT_EQ(*h.db("elado_katalogus/42"), (Json{{"lo_elado", false}, {"lo_idn", 9}}));

    // A save refused for a number field, then a cancel: the line goes with the text.
    openSheet(h, 9);
    h.tap(kEdit);
    // A text that does not read as a number makes the save stop and show the error line beside the
    // field.
    root.as<hb::ui::TextNode>(kSheet + "TX_afa.inputTX").setUserText("huszonhét");
    sheet(h).SAVE_A_LO_ADATLAP();
    ASSERT_TRUE(h.node(kSheet + "TX_afa.hibaTX").visible());
    sheet(h).A_ADATLAP_SZERKESZTES_MEGSEM();
    EXPECT_EQ(h.node(kSheet + "TX_afa.inputTX").text(), "0");
    EXPECT_FALSE(h.node(kSheet + "TX_afa.hibaTX").visible());

    // Saves within one opening, then a cancel: the sheet shows the last save,
    // not what the opening read.
    openSheet(h, 9);
    h.tap(kEdit);
    root.as<hb::ui::TextNode>(kSheet + "TX_fajta.inputTX").setUserText("Lipicai");
    // A box is changed along with the text, so the cancel after the save is checked on both kinds
    // of value.
    sheet(h).tapStatus(hb::app::horse_register::StaffBox::Deceased);
    h.tap(kSaveBt);
    h.advance(0.5);
    ASSERT_EQ(HorseRecord::fromJson(*h.db("lovak/adatlap/9")).fajta, "Lipicai");
    h.tap(kEdit);
    // This edit is not saved, so the cancel must fall back to "Lipicai" from the save and not to
    // the "fajta Őszi" read at the opening.
    root.as<hb::ui::TextNode>(kSheet + "TX_fajta.inputTX").setUserText("Arab");
    h.tap(kCancel);
    EXPECT_EQ(h.node(kSheet + "TX_fajta.inputTX").text(), "Lipicai");
    EXPECT_TRUE(h.node(kSheet + "CB_elhullott.CB_COLOR").visible());

    // A number without a record: the cancel shows the cleared sheet again.
    openSheet(h, 4);
    h.tap(kEdit);
    h.type(kSheet + "TX_lo_nev.inputTX", "Névtelen");
    root.as<hb::ui::TextNode>(kSheet + "TX_afa.inputTX").setUserText("5");
    h.tap(kCancel);
    EXPECT_EQ(h.node(kSheet + "TX_lo_nev.inputTX").text(), "");
    EXPECT_EQ(h.node(kSheet + "TX_afa.inputTX").text(), "27");
    // The record must still be absent: showing the cleared sheet again must not create one with
    // default values.
    EXPECT_FALSE(h.db("lovak/adatlap/4"));
}

TEST(SheetForTheVeterinarian, IsReadOnlyWithoutEditMenuOrArrows) {
    Harness h;
    h.seed("ids/uj_lo_id", {{"idn", 9}});
    h.seed("lovak/adatlap/7", filledHorse(7).toJson());
    // The second argument set to false signs in a user without the administrator's rights, and the
    // sheet then hides the header's edit controls.
    signInAsStaff(h, false);
    openSheet(h, 7);
    EXPECT_EQ(h.node(kSheet + "TX_lo_nev.inputTX").text(), filledHorse(7).nev);
    EXPECT_TRUE(h.node(kCover).visible());
    EXPECT_EQ(h.node("HEADER_MC.HEADER_MENU_NAME_MC.TX").text(), "ADATLAP");
    for (const char* n : {"A_A_SZERKESZT_BT", "A_LO_MENU", "LEPTETO_NYILAK", "A_A_MENTES_BT"})
        EXPECT_FALSE(h.node(std::string("HEADER_MC.") + n).visible()) << n;
    // The handlers themselves refuse.
    sheet(h).A_ADATLAP_SZERKESZTES();
    EXPECT_TRUE(h.node(kCover).visible());
    sheet(h).SAVE_A_LO_ADATLAP();
    sheet(h).A_LO_LEPTET_ELORE();
    h.advance(0.5);
    EXPECT_EQ(hb::testkit::currentStaffHorse(h), 7);
    // A save renews the stamp, so an unchanged stamp shows that the refused save wrote nothing.
    EXPECT_EQ((*h.db("lovak/adatlap/7"))["datum_modositva"], filledHorse(7).datum_modositva);
}

// --- Hostile texts in every field of the sheet, saved.

class SheetHostileInput : public ::testing::TestWithParam<Hostile> {};

TEST_P(SheetHostileInput, EveryFieldIsStoredAsTypedOrTheSaveStopsWithAClearLine) {
    const std::string value = GetParam().value;
    Harness h;
    h.seed("ids/uj_lo_id", {{"idn", 9}});
    h.seed("lovak/adatlap/7", filledHorse(7).toJson());
    signInAsStaff(h);
    openSheet(h, 7);
    h.tap(kEdit);
    // What a user's typing leaves in each input (the typing itself is the
    // same controls' and is driven key by key on the wizard's page).
    const auto inputs = hb::app::horse_register::dataPageInputs();
    for (const std::string& path : inputs) h.scene().root().as<hb::ui::TextNode>(kSheet + path).setText(value);
    h.tap(kSaveBt);
    h.advance(0.5);

    const Json stored = *h.db("lovak/adatlap/7");
    EXPECT_EQ(stored.size(), 106u);
    // A hostile text may contain characters that mean something in a path. One record under
    // lovak/adatlap means none of them steered the save to another key there.
    EXPECT_EQ(h.db("lovak/adatlap")->size(), 1u) << "no record at another path";
    // The same value sits in the number fields too, so whether it reads as a finite number decides
    // which outcome is right: a refusal of the whole save or a stored record.
    const double number = hb::app::textNumber(value);
    if (!std::isfinite(number)) {
        for (const char* f : {"TX_afa", "TX_aukcios_ar", "TX_fedezes_ar"})
            EXPECT_TRUE(h.node(kSheet + f + ".hibaTX").shown()) << f;
        // Compared with the seed as a whole, stamp and search copies included, so even a partial
        // write before the refusal would fail.
        EXPECT_EQ(stored, filledHorse(7).toJson()) << "nothing written, not half of it";
        return;
    }
    const HorseRecord r = HorseRecord::fromJson(stored);
    // Compared inside EXPECT_TRUE, so a failure prints the expression and not the hostile text
    // itself.
    EXPECT_TRUE(r.nev == value);
    EXPECT_TRUE(r.kereso_nev == hb::app::lowerCase(value));
    EXPECT_TRUE(r.hosszu_leiras_de == value);
    EXPECT_TRUE(r.licenc_ev == value);
    EXPECT_TRUE(r.ueln == value);
    // The rate is stored as the number the text stands for, while text fields such as licenc_ev
    // keep the characters as typed.
    EXPECT_EQ(r.elado_afa, number);
    EXPECT_EQ(r.szine_hu, filledHorse(7).szine_hu) << "the colour comes from the pick list, not the field";
    EXPECT_EQ(r.idn, 7);
}

// Runs the test once for each hostile value, with hostileName supplying the readable part of the
// test's name.
INSTANTIATE_TEST_SUITE_P(Values, SheetHostileInput,
                         hostileValues(), hostileName);

}  // namespace
