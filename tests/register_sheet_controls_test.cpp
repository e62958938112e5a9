// The staff sheet's sex, size, colour and skill controls and the mare block:
// the block's rule as a table, what each sex tap shows, hides and clears, and
// the licence, foal-sex, size, colour and skill controls as staff meet them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/register/horse_record.hpp"
#include "app/register/mare_block.hpp"
#include "app/register/new_horse_data_page.hpp"
#include "app/register/staff_sheet.hpp"
#include "tests/register_session.hpp"
#include "tests/testkit/verbs.hpp"

namespace {

using namespace hb::app::horse_register;
using namespace hb::testkit::reg;
using hb::testkit::Harness;
using R = HorseRecord;

const std::string kScreen = "A_L_LO_ADATLAP_MC";
// Ends with a dot so that a box or field name can be appended directly; kScreen has none because
// it names the node that is dragged.
const std::string kSheet = "A_L_LO_ADATLAP_MC.LO_ADATLAP.";
const std::string kEdit = "HEADER_MC.A_A_SZERKESZT_BT.BT";
const std::string kSaveBt = "HEADER_MC.A_A_MENTES_BT.BT";

// The stored flags and whether the block shows after the read.
struct BlockCase {
    const char* name;
    // Pointers to members of the record, so a row can name the flags it sets without building a
    // record.
    std::vector<bool R::*> flags;
    bool shown;
};
// Flags not listed keep the record's defaults; an empty list gives the "no sex" record.
HorseRecord withFlags(const std::vector<bool R::*>& flags) {
    HorseRecord r;
    for (bool R::*f : flags) r.*f = true;
    return r;
}
// Used twice: against the bare rule and against a sheet that has read such a record. The last
// three rows carry a reason to show the block together with a male flag, and the male flag
// decides.
const BlockCase kBlockCases[] = {
    {"mare", {&R::neme_kanca}, true},
    {"breeding mare", {&R::neme_tenyeszkanca}, true},
    {"pregnant, no sex", {&R::vemhes}, true},
    {"pregnant mare", {&R::neme_kanca, &R::vemhes}, true},
    {"no sex", {}, false},
    {"stallion", {&R::neme_men}, false},
    {"breeding stallion", {&R::neme_fedezomen}, false},
    {"pregnant gelding", {&R::neme_herelt, &R::vemhes}, false},
    {"stallion stored with vemhes", {&R::neme_men, &R::vemhes}, false},
    {"mare and gelding flags", {&R::neme_kanca, &R::neme_herelt}, false},
};

TEST(MareBlockRule, AFemaleSexOrPregnancyShowsItAndAMaleFlagWins) {
    for (const BlockCase& c : kBlockCases) EXPECT_EQ(mareBlockShownFor(withFlags(c.flags)), c.shown) << c.name;
    // Here a sex row alone decides, with no regard to pregnancy. A sex tap on the sheet is
    // expected to follow the same pattern.
    const bool sexShows[] = {true, false, true, false, false};  // in the sex table's order
    for (std::size_t row = 0; row < 5; ++row) EXPECT_EQ(mareBlockShownForSex(row), sexShows[row]) << row;
}

// Pregnant and with several of the block's values filled in, so that a test can tell hidden values
// from lost ones. The sex is stored both as a flag and as a name in three languages, and a save
// has to keep these in step.
HorseRecord mareWithFoal() {
    HorseRecord r = withFlags({&R::neme_kanca, &R::vemhes});
    r.nev = "Csillag";
    r.mikrochip = "900";
    r.neme_hu = "Kanca";
    r.neme_en = "Mare";
    r.neme_de = "Stute";
    r.csiko_nev = "Kis Csillag";
    r.csiko_apa = "Cornet";
    r.fedeztetes_ev = "2026";
    r.csiko_neme_kanca = true;
    r.vemhesseg_leirasa = "Fedezve áprilisban";
    return r;
}

// The record is seeded before the sheet opens, since the sheet shows what its read finds. The
// sheet is left read-only: a test that changes something must tap kEdit first.
void openSheet(Harness& h, const HorseRecord& stored) {
    h.seed("ids/uj_lo_id", {{"idn", 9}});
    h.seed("lovak/adatlap/7", stored.toJson());
    signInAsStaff(h);
    hb::testkit::openSheetOn(h, 7);
    h.advance(1.0);
}

// How many of the eleven members show.
int membersShown(Harness& h) {
    int shown = 0;
    // A visible member adds one and a hidden one zero, so a block shown only in part gives neither
    // 0 nor 11 and fails the tests.
    for (const char* member : mareBlockMembers()) shown += h.node(kSheet + member).visible();
    return shown;
}

void tapOnSheet(Harness& h, const std::string& path) {
    // The screen has to be named, because bringIntoView drags the wizard's page by default.
    bringIntoView(h, path, kScreen);
    h.tap(path);
}
void tapBox(Harness& h, const std::string& box) { tapOnSheet(h, kSheet + box + ".BT"); }
bool ticked(Harness& h, const std::string& box) { return h.node(kSheet + box + ".CB_COLOR").visible(); }
// The sheet must be in edit mode. The result is built from the database and not from the sheet, so
// it shows what was really written.
HorseRecord saveAndRead(Harness& h) {
    h.tap(kSaveBt);
    h.advance(0.5);
    return HorseRecord::fromJson(*h.db("lovak/adatlap/7"));
}

TEST(SheetMareBlock, TheReadShowsItForAMareOnly) {
    for (const BlockCase& c : kBlockCases) {
        // A fresh harness for each row, so no block state is carried over from the row before.
        Harness h;
        openSheet(h, withFlags(c.flags));
        EXPECT_EQ(membersShown(h), c.shown ? 11 : 0) << c.name;
    }
}

TEST(SheetMareBlock, EveryOpeningHidesItBeforeTheRead) {
    Harness h;
    h.seed("lovak/adatlap/3", mareWithFoal().toJson());
    openSheet(h, mareWithFoal());
    ASSERT_EQ(membersShown(h), 11);
    hb::testkit::openSheetOn(h, 4);  // no record there
    // No time has passed since the opening, so this can only be the opening's own work. Otherwise
    // horse 7's block would stand on the new sheet until the answer came.
    EXPECT_EQ(membersShown(h), 0) << "hidden at once, before any answer";
    h.advance(1.0);
    EXPECT_EQ(membersShown(h), 0);

    hb::testkit::openSheetOn(h, 3);
    h.advance(1.0);
    ASSERT_EQ(membersShown(h), 11);
    // Offline just for the opening, so its read is not issued. Horse 7 would show the block if it
    // were read, and horse 3 showed it a moment ago, so 0 proves both that the old block went and
    // that no read followed once online.
    h.backend().setOnline(false);
    hb::testkit::openSheetOn(h, 7);
    h.backend().setOnline(true);
    h.advance(1.0);
    EXPECT_EQ(membersShown(h), 0) << "a read not issued leaves it hidden";
}

TEST(SheetMareBlock, HiddenItLeavesNoEmptyStretchAndShownItMakesRoomAgain) {
    Harness h;
    openSheet(h, mareWithFoal());
    // Measured within the parent, so dragging the page to reach a box does not change the values
    // compared.
    auto top = [&](const char* node) { return h.node(kSheet + node).raw().boundsInParent().y; };
    const double blockTop = top("TX_vemhesseg_leirasa"), sizes = top("CB_size_S"), price = top("TX_fedezes_ar");
    ASSERT_GT(sizes, blockTop);
    h.tap(kEdit);
    tapBox(h, "CB_men");
    // With the block at 1000 and the sizes at 1400, the sizes move to 1000 and a price row at 1700
    // moves to 1300: every row below rises by the block's 400.
    EXPECT_EQ(top("CB_size_S"), blockTop) << "the sizes take the block's place";
    EXPECT_EQ(top("TX_fedezes_ar"), price - (sizes - blockTop)) << "and every row below moves with them";
    tapBox(h, "CB_size_L");  // the moved rows take taps where they stand
    EXPECT_TRUE(ticked(h, "CB_size_L"));
    tapBox(h, "CB_tenyeszkanca");
    // The rows return to exactly their first places, so hiding and showing again leaves no drift.
    EXPECT_EQ(top("CB_size_S"), sizes);
    EXPECT_EQ(top("TX_fedezes_ar"), price);
}

// Every case starts from the same pregnant mare, so after the tap "pregnant" is ticked exactly
// where the block shows: female boxes leave it alone and male ones clear it.
TEST(SheetSexBoxes, EachShowsOrHidesTheBlockAndAMaleOneClearsPregnant) {
    struct Case {
        const char* box;
        bool blockShown;
        const char *hu, *en, *de;
    };
    const Case cases[] = {
        {"CB_kanca", true, "Kanca", "Mare", "Stute"},
        {"CB_men", false, "Mén", "Stallion", "Hengst"},
        {"CB_tenyeszkanca", true, "Tenyészkanca", "Breeding mare", "Zuchtstute"},
        {"CB_fedezomen", false, "Fedezőmén", "Breeding stallion", "Zuchthengst"},
        {"CB_herelt", false, "Herélt", "Gelding", "Wallach"},
    };
    const std::string sexes[] = {"CB_kanca", "CB_men", "CB_tenyeszkanca", "CB_fedezomen", "CB_herelt"};
    for (const Case& c : cases) {
        Harness h;
        openSheet(h, mareWithFoal());
        h.tap(kEdit);
        // Taken before the tap, as a scan started by the sex box would change the generation.
        const auto scans = h.app().horseRegister().staffSheet().page().chipScan().generation();
        tapBox(h, c.box);
        EXPECT_EQ(membersShown(h), c.blockShown ? 11 : 0) << c.box;
        for (const std::string& s : sexes) EXPECT_EQ(ticked(h, s), s == c.box) << c.box << " / " << s;
        EXPECT_EQ(ticked(h, "CB_vemhes"), c.blockShown) << c.box;
        EXPECT_EQ(h.app().horseRegister().staffSheet().page().chipScan().generation(), scans)
            << c.box << ": no microchip scan on the sheet";
        const HorseRecord r = saveAndRead(h);
        EXPECT_EQ(r.vemhes, c.blockShown) << c.box;
        // The three names must follow the tapped box. Only the mare and gelding flags are checked
        // below, so for the other boxes the names are what tells the saved sex.
        EXPECT_EQ(r.neme_hu, c.hu) << c.box;
        EXPECT_EQ(r.neme_en, c.en) << c.box;
        EXPECT_EQ(r.neme_de, c.de) << c.box;
        EXPECT_EQ(r.neme_kanca, c.box == sexes[0]) << c.box;
        EXPECT_EQ(r.neme_herelt, c.box == sexes[4]) << c.box;
        // The block's values stay and are saved, shown or not.
        EXPECT_EQ(r.csiko_nev, "Kis Csillag") << c.box;
        EXPECT_EQ(r.fedeztetes_ev, "2026") << c.box;
        EXPECT_TRUE(r.csiko_neme_kanca) << c.box;
        EXPECT_EQ(r.vemhesseg_leirasa, "Fedezve áprilisban") << c.box;
    }
}

// The record is pregnant but a gelding, so the block starts hidden. Its fields are filled by the
// read all the same, and showing the block needs no second read.
TEST(SheetSexBoxes, AGeldingMadeAMareShowsTheValuesItsRecordHolds) {
    Harness h;
    HorseRecord gelding = mareWithFoal();
    gelding.neme_kanca = false;
    gelding.neme_herelt = true;
    openSheet(h, gelding);
    ASSERT_EQ(membersShown(h), 0);
    h.tap(kEdit);
    tapBox(h, "CB_kanca");
    EXPECT_EQ(membersShown(h), 11);
    EXPECT_EQ(h.node(kSheet + "TX_csiko_neve.inputTX").text(), "Kis Csillag");
    EXPECT_TRUE(ticked(h, "CB_vemhes")) << "a female sex leaves pregnant as it was";
    // Tapped again: still the chosen sex, the block still shown.
    tapBox(h, "CB_kanca");
    EXPECT_TRUE(ticked(h, "CB_kanca"));
    EXPECT_EQ(membersShown(h), 11);
    // The pregnant box flips only itself.
    tapBox(h, "CB_vemhes");
    EXPECT_FALSE(ticked(h, "CB_vemhes"));
    EXPECT_EQ(membersShown(h), 11);
    EXPECT_FALSE(saveAndRead(h).vemhes);
}

TEST(SheetControls, TheLicenceBoxWritesTheYearOrZero) {
    Harness h;
    openSheet(h, mareWithFoal());
    h.tap(kEdit);
    char year[8];
    // The year comes from the clock the application uses, not from the machine running the test,
    // so the two cannot disagree. Four digits and the closing zero fit the buffer.
    std::snprintf(year, sizeof year, "%04d", h.app().platform().wallClock.now().year);
    const std::string yearField = kSheet + "UJ_LO_LICENC_MC.TX_EV_IN.TX_EV";
    const std::string box = kSheet + "UJ_LO_LICENC_MC.CB_licence_van";
    // Four taps go on, off, on, off. The even count ends unticked, which is why the saved record
    // holds false and "0".
    for (const std::string& expected : {std::string(year), std::string("0"), std::string(year), std::string("0")}) {
        tapOnSheet(h, box + ".BT");
        EXPECT_EQ(h.node(yearField).text(), expected);
        EXPECT_EQ(h.node(box + ".CB_COLOR").visible(), expected == year);
    }
    const HorseRecord r = saveAndRead(h);
    EXPECT_FALSE(r.licenc_van);
    EXPECT_EQ(r.licenc_ev, "0");
}

// Foal sex and size are separate groups: a tap replaces the choice within its own group, and a tap
// on the chosen box empties it. So XL, foal mare, L ends with L and foal mare.
TEST(SheetControls, FoalSexAndSizesAllowOneOrNoneAndCastratedFlipsAlone) {
    struct Case {
        std::vector<std::string> taps, ticked;
    };
    const std::string boxes[] = {"CB_csiko_kanca", "CB_csiko_men",  "CB_size_S",       "CB_size_M",
                                 "CB_size_L",      "CB_size_XL",    "CB_ivartalanitva"};
    const Case cases[] = {
        {{"CB_csiko_kanca", "CB_csiko_men"}, {"CB_csiko_men"}},
        {{"CB_csiko_kanca", "CB_csiko_men", "CB_csiko_men"}, {}},
        {{"CB_size_S", "CB_size_M"}, {"CB_size_M"}},
        {{"CB_size_S", "CB_size_M", "CB_size_M"}, {}},
        {{"CB_size_XL", "CB_csiko_kanca", "CB_size_L"}, {"CB_size_L", "CB_csiko_kanca"}},
        {{"CB_ivartalanitva", "CB_size_M"}, {"CB_ivartalanitva", "CB_size_M"}},
        {{"CB_ivartalanitva", "CB_csiko_men", "CB_ivartalanitva"}, {"CB_csiko_men"}},
    };
    for (const Case& c : cases) {
        Harness h;
        openSheet(h, withFlags({&R::neme_kanca}));
        h.tap(kEdit);
        for (const std::string& box : c.taps) tapBox(h, box);
        // A box is expected ticked only if the case lists it, so unlisted boxes are checked to be
        // clear as well.
        auto want = [&](const std::string& box) {
            return std::find(c.ticked.begin(), c.ticked.end(), box) != c.ticked.end();
        };
        for (const std::string& box : boxes) EXPECT_EQ(ticked(h, box), want(box)) << c.taps.back() << " / " << box;
        // One flag of each kind is read back, to show that the ticks reach the record and not just
        // the drawing.
        const HorseRecord r = saveAndRead(h);
        EXPECT_EQ(r.size_m, want("CB_size_M"));
        EXPECT_EQ(r.csiko_neme_men, want("CB_csiko_men"));
        EXPECT_EQ(r.ivartalanitva, want("CB_ivartalanitva"));
    }
}

// A mare's sheet in edit mode with the pick list of `field` slid in; the
// drawing area's width.
double openPickList(Harness& h, const std::string& field) {
    // Edit mode comes before the arrow is tapped. The time given afterwards lets the list finish
    // sliding: an open list stands at one width and a parked one at two, which is how callers tell
    // them apart.
    openSheet(h, mareWithFoal());
    h.tap(kEdit);
    tapOnSheet(h, kSheet + field + ".NYIL_BT.BT");
    h.advance(0.6);
    return h.scene().width();
}

TEST(SheetControls, ColourRow15IsPickedIntoTheFieldAndSavedInThreeLanguages) {
    Harness h;
    const double W = openPickList(h, "TX_szine_hu");
    // The sheet and the wizard have lists of their own with similar names, so both positions are
    // checked to catch the arrow opening the wrong one.
    ASSERT_EQ(h.node("A_LISTA_MC_SZINEK").x(), W) << "the sheet's own colour list opens";
    EXPECT_EQ(h.node("LISTA_MC_SZINEK").x(), 2 * W) << "the wizard's stays parked";
    h.tap("A_LISTA_MC_SZINEK.LIST.SZIN_15.BT");
    h.advance(0.6);
    EXPECT_EQ(h.node("A_LISTA_MC_SZINEK").x(), 2 * W);
    EXPECT_EQ(h.node(kSheet + "TX_szine_hu.inputTX").text(), "Almás deres");
    // The field shows the Hungarian name alone; the other two languages can be checked only in the
    // saved record.
    const HorseRecord r = saveAndRead(h);
    EXPECT_EQ(r.szine_hu, "Almás deres");
    EXPECT_EQ(r.szine_en, "Apple frost");
    EXPECT_EQ(r.szine_de, "Apfelfrost");
}

TEST(SheetControls, SkillRowsTickInTheOpenListAndTheFieldKeepsItsText) {
    Harness h;
    const double W = openPickList(h, "TX_keszseg");
    // Three taps without reopening: a skill row toggles and leaves the list in place, whereas a
    // colour row closes its list.
    for (int row : {1, 7, 14}) h.tap("A_LISTA_MC_KESZSEGEK.LIST.KESZSEG_" + std::to_string(row) + ".BT");
    h.advance(0.6);
    EXPECT_EQ(h.node("A_LISTA_MC_KESZSEGEK").x(), W) << "the list stays open";
    for (int row = 1; row <= 14; ++row)
        EXPECT_EQ(h.node("A_LISTA_MC_KESZSEGEK.LIST.KESZSEG_" + std::to_string(row) + ".CB_COLOR").visible(),
                  row == 1 || row == 7 || row == 14)
            << row;
    EXPECT_EQ(h.node(kSheet + "TX_keszseg.inputTX").text(), "KÉPESSÉG");
    h.tap("A_LISTA_MC_KESZSEGEK.BACK_BT.BT");
    h.advance(0.6);
    EXPECT_EQ(h.node("A_LISTA_MC_KESZSEGEK").x(), 2 * W);
    const HorseRecord r = saveAndRead(h);
    // Rows 1, 7 and 14 set these three flags; one skill that was not tapped is checked to have
    // stayed false.
    EXPECT_TRUE(r.keszseg_fogathajtas);
    EXPECT_TRUE(r.keszseg_tavlovaglas);
    EXPECT_TRUE(r.keszseg_egyeb);
    EXPECT_FALSE(r.keszseg_dijlovaglas);
}

// A list left open by a cancel stays where it is, but the read-only sheet
// takes no pick from it: neither the field nor a later save changes.
TEST(SheetControls, AListLeftOpenAfterACancelChangesNothingOnTheReadOnlySheet) {
    struct Case {
        const char* field;
        std::string row;  // the list's row tapped after the cancel
        std::string list;
    };
    const Case cases[] = {
        {"TX_szine_hu", "A_LISTA_MC_SZINEK.LIST.SZIN_15.BT", "A_LISTA_MC_SZINEK"},
        {"TX_keszseg", "A_LISTA_MC_KESZSEGEK.LIST.KESZSEG_7.BT", "A_LISTA_MC_KESZSEGEK"},
    };
    for (const Case& c : cases) {
        Harness h;
        const double W = openPickList(h, c.field);
        // Read while the list is open and before the cancel, so any later change of the text would
        // come from the cancel or the tapped row.
        const std::string fieldText = h.node(kSheet + std::string(c.field) + ".inputTX").text();
        h.tap("HEADER_MC.A_A_MEGSE_BT.BT");
        h.advance(0.6);
        ASSERT_EQ(h.node(c.list).x(), W) << c.field << ": the cancel leaves the list open";
        h.tap(c.row);
        h.advance(0.6);
        EXPECT_EQ(h.node(kSheet + std::string(c.field) + ".inputTX").text(), fieldText) << c.field;
        // Checked in both cases; for the colour row it simply confirms that no skill was ticked.
        EXPECT_FALSE(h.node("A_LISTA_MC_KESZSEGEK.LIST.KESZSEG_7.CB_COLOR").visible()) << c.field;
        EXPECT_EQ(h.node(c.list).x(), W) << c.field << ": the tap did not act as a pick";
        h.tap(c.list + ".BACK_BT.BT");
        h.advance(0.6);
        // Editing again and saving without a change would bring out a pick that had been kept
        // aside while the sheet was read-only.
        h.tap(kEdit);
        const HorseRecord r = saveAndRead(h);
        EXPECT_EQ(r.szine_hu, mareWithFoal().szine_hu) << c.field;
        EXPECT_FALSE(r.keszseg_tavlovaglas) << c.field;
    }
}

}  // namespace

// The name field takes a tap anywhere on its drawn box, the part behind its
// scan marks and its number included, on the staff sheet and on the wizard's
// data page alike.
TEST(SheetControls, TheNameFieldTakesTapsOverItsWholeBox) {
    struct Case {
        const char* what;
        std::string row;
        // Brings the harness to a state where the field accepts typing: the sheet has to be in
        // edit mode, while the wizard's page is ready once opened.
        std::function<void(Harness&)> open;
    };
    const Case cases[] = {
        {"staff sheet", kSheet + "TX_lo_nev", [](Harness& h) {
             openSheet(h, mareWithFoal());
             h.tap(kEdit);
         }},
        {"data page", kData + "TX_lo_nev", [](Harness& h) {
             signInAsStaff(h);
             openNewHorseFromTheSideMenu(h);
             h.advance(1.0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        c.open(h);
        const hb::ui::Rect box = h.node(c.row + ".FIELD_BG").stageBounds();
        // Shares of the box's width, from near the left edge to near the right, so that the parts
        // under the marks and the number are touched too. On a box 200 wide starting at 100, 0.67
        // presses at 234.
        for (const double at : {0.05, 0.4, 0.67, 0.8, 0.9, 0.97}) {
            SCOPED_TRACE(at);
            // Without this, the focus won by the previous point would let the next one pass even
            // if its press did nothing.
            h.scene().setFocus(nullptr);
            const hb::ui::Point p{box.x + box.w * at, box.y + box.h / 2};
            // Pressed by coordinates and not by node path, since the question is which node takes
            // a touch at that spot.
            h.press(p.x, p.y);
            h.release(p.x, p.y);
            EXPECT_EQ(h.scene().focus(), &h.node(c.row + ".inputTX").raw());
        }
    }
}

// The year a licence tick writes is offered for replacing, as a phone offers
// a prefilled value: what is typed next stands in its place.
TEST(SheetControls, TypingAfterTheLicenceTickReplacesThePrefilledYear) {
    struct Case {
        const char* what;
        std::string holder;
        std::function<void(Harness&)> open;
        // The two pages are dragged by different screens, so each case brings its own way of
        // tapping.
        std::function<void(Harness&, const std::string&)> tap;
    };
    const Case cases[] = {
        {"staff sheet", kSheet + "UJ_LO_LICENC_MC.",
         [](Harness& h) {
             openSheet(h, mareWithFoal());
             h.tap(kEdit);
         },
         [](Harness& h, const std::string& path) { tapOnSheet(h, path); }},
        {"data page", kData + "UJ_LO_LICENC_MC.",
         [](Harness& h) {
             signInAsStaff(h);
             openNewHorseFromTheSideMenu(h);
             h.advance(1.0);
         },
         [](Harness& h, const std::string& path) { tapOnPage(h, path); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        c.open(h);
        const std::string year = c.holder + "TX_EV_IN.TX_EV";
        c.tap(h, c.holder + "CB_licence_van.BT");
        // A fixed text, which holds as long as the harness's wall clock stands in 2021.
        ASSERT_EQ(h.node(year).text(), "2021");
        EXPECT_EQ(h.scene().focus(), &h.node(year).raw()) << "the year takes the typing";
        h.key("2019");
        EXPECT_EQ(h.node(year).text(), "2019");
        // The replacing happens once: after "2019" is typed, a backspace takes one character and
        // leaves "201". Were the whole text still marked for replacing, it would empty the field.
        h.backspace();
        EXPECT_EQ(h.node(year).text(), "201") << "only the prefill is replaced";
    }
}
