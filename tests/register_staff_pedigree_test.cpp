// The staff pedigree: the stored pedigree read into its controls, answers of
// an earlier opening dropped, edit / cancel / save writing the whole record,
// no save before the read has answered, a horse without a pedigree, the site
// buttons, the text tabs, the drag, a stepping arrow leaving for the sheet,
// hostile texts in every field and hostile horse numbers, and a render.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <variant>

#include "app/common/values.hpp"
#include "app/register/horse_record.hpp"
#include "app/register/new_horse_pedigree_page.hpp"
#include "app/register/pedigree_record.hpp"
#include "app/register/staff_pedigree_screen.hpp"
#include "tests/register_session.hpp"
#include "tests/register_sheet_frames.hpp"
#include "tests/register_sheet_hostile_values.hpp"
#include "tests/testkit/gui_session.hpp"
#include "platform/qt/text/qt_text.hpp"
#include "tests/testkit/verbs.hpp"

namespace {

using namespace hb::testkit::reg;
using hb::app::numberText;
using hb::app::horse_register::HorseRecord;
using hb::app::horse_register::PedigreeRecord;
using hb::testkit::Harness;
using Json = nlohmann::json;
using P = PedigreeRecord;

// The node paths below are built on one another. kPage ends in a dot so that a control's path can
// be appended to it directly, while kScreen and kShield name whole nodes and are passed on as they
// are.
const std::string kScreen = "A_L_LO_SZARMAZAS_MC";
const std::string kPage = kScreen + ".LO_SZARMAZAS.";
const std::string kShield = kScreen + ".PAJZS_MC";
const std::string kEdit = "HEADER_MC.A_SZ_SZERKESZT_BT.BT";
const std::string kSaveBt = "HEADER_MC.A_SZ_MENTES_BT.BT";
const std::string kCancel = "HEADER_MC.A_SZ_MEGSE_BT.BT";
// The pedigree's own name field. kSheetName below is the name field of the sheet, a different
// screen, and the tests compare the two to see which record is showing.
const std::string kName = kPage + "TX_lo_nev.inputTX_IN.inputTX";
const std::string kLevel = kPage + "TX_lo_nev.TX2_IN.TX2";
const std::string kNumber = kPage + "TX_lo_nev.idTX";
const std::string kSire = kPage + "TX_apa.inputTX_IN.inputTX";
const std::string kSheetName = "A_L_LO_ADATLAP_MC.LO_ADATLAP.TX_lo_nev.inputTX";

// Every text key holding its own text, so that each control shows which key filled it.
PedigreeRecord filledPedigree(double number) {
    // A key's text is its own name plus " Ő", so "apa" holds "apa Ő". The non-ASCII letter also
    // takes each text through the store and back, and the three bytes of that ending are cut off
    // again where the shown keys are counted.
    PedigreeRecord r;
    // Each entry of keys() carries a variant of member pointers. get_if gives a pointer to the
    // member pointer, hence the double dereference, and a member that isn't a string is skipped;
    // idn is set by hand below.
    for (const auto& k : PedigreeRecord::keys())
        if (const auto* s = std::get_if<std::string P::*>(&k.member)) r.**s = std::string(k.name) + " Ő";
    r.idn = number;
    return r;
}

// Name and level differ from what filledPedigree stores ("Sheet 7" against "nev Ő"), so a test can
// tell whether a control was filled from the sheet or from the pedigree.
HorseRecord sheetHorse(double number) {
    HorseRecord r;
    r.idn = number;
    r.nev = "Sheet " + numberText(number);
    r.versenymagassag = "1.40m sj.";
    return r;
}

struct StaffPedigree : ::testing::Test {
    Harness h;
    // All five horses have a sheet, but only 7, 9 and 12 have a pedigree. 4 and 8 are the horses
    // without one, and tests that count records or expect an empty screen rely on this.
    void SetUp() override {
        h.seed("ids/uj_lo_id", {{"idn", 12}});
        for (double n : {4.0, 7.0, 8.0, 9.0, 12.0}) h.seed("lovak/adatlap/" + numberText(n), sheetHorse(n).toJson());
        for (double n : {7.0, 9.0, 12.0}) h.seed("lovak/szarmazas/" + numberText(n), filledPedigree(n).toJson());
        signInAsStaff(h);
    }
    hb::app::horse_register::StaffPedigreeScreen& screen() { return h.app().horseRegister().staffPedigree(); }
    // The second that passes lets the sheet's reads answer first, so the pedigree opens over a
    // loaded name and level.
    void openSheet(double number) {
        hb::testkit::openSheetOn(h, number);
        h.advance(1.0);
    }
    // The per-horse menu's way in: the sheet of the horse, then its pedigree.
    void openPedigree(double number, bool waitForTheAnswer = true) {
        // With waitForTheAnswer false the test is left between the opening and the answer of its
        // read, the state in which only the sheet's values show.
        openSheet(number);
        h.app().horseRegister().START_A_LOAD_LO_SZARMAZAS();
        if (waitForTheAnswer) h.advance(1.0);
    }
    std::string text(const std::string& path) { return h.node(path).text(); }
    // The page is longer than the window, so a control further down has to be scrolled into view
    // before a tap can land on it.
    void tapOnScreen(const std::string& path) {
        bringIntoView(h, path, kScreen);
        h.tap(path);
    }
    // Puts the text straight on the node, without a tap or a key, so it also works while the
    // screen is read-only.
    void setText(const std::string& path, const std::string& value) {
        h.scene().root().as<hb::ui::TextNode>(path).setText(value);
    }
    // A horse without a record gives a null Json, which equals no stored object, so a comparison
    // with an expected record fails instead of throwing.
    Json stored(double number) { return h.db("lovak/szarmazas/" + numberText(number)).value_or(Json()); }
};

TEST_F(StaffPedigree, OpensWithTheSheetsNameAndLevelThenEveryStoredKeyLandsInItsControl) {
    // No time passes after this opening, so the checks up to the advance below see the screen
    // before its read has answered.
    openPedigree(7, false);
    EXPECT_EQ(text("HEADER_MC.HEADER_MENU_NAME_MC.TX"), "SZÁRMAZÁS");
    EXPECT_TRUE(h.node(kShield).visible());
    EXPECT_TRUE(h.node("HEADER_MC.A_SZ_SZERKESZT_BT").visible());
    EXPECT_FALSE(h.node("HEADER_MC.A_SZ_MENTES_BT").visible());
    // Name and level are taken over from the sheet at once. The sire and the record number can
    // only come from the pedigree, so they are still empty here.
    EXPECT_EQ(text(kName), "Sheet 7");
    EXPECT_EQ(text(kLevel), "1.40m sj.");
    EXPECT_EQ(text(kSire), "");
    EXPECT_EQ(text(kNumber), "");
    EXPECT_EQ(text(kPage + "TX_apa.inputnameTX"), "APA / SIRE / VATER");
    EXPECT_EQ(text(kPage + "TX_anya.inputnameTX"), "ANYA / DAM / MUTTER");
    EXPECT_EQ(text(kPage + "TX_apa_anya.inputnameTX"), "");
    EXPECT_EQ(text(kPage + "TX_horsetelex.inputnameTX"), "HORSETELEX LINK");
    EXPECT_EQ(text(kPage + "TX_PEDIGREE_MC.langnameTX"), "MAGYAR");

    h.advance(1.0);
    EXPECT_TRUE(h.node(kScreen).inView());
    EXPECT_FALSE(h.node("A_L_LO_ADATLAP_MC").inView()) << "the sheet is parked";
    // The expected texts come from the store itself. The record is const, so looking up a key in
    // the table below never adds one; each key named there has to exist in it.
    const Json r = stored(7);
    struct Case {
        std::string control, key;
    };
    const Case cases[] = {
        {"TX_lo_nev.inputTX_IN.inputTX", "nev"},
        {"TX_apa.inputTX_IN.inputTX", "apa"},
        {"TX_apa.inputTX2_IN.inputTX2", "sj_apa"},
        {"TX_anya.inputTX_IN.inputTX", "anya"},
        {"TX_anya.inputTX2_IN.inputTX2", "sj_anya"},
        {"TX_apa_anya.inputTX_IN.inputTX", "apa_anya"},
        {"TX_apa_anya.TX2_IN.TX2", "sj_apa_anya"},
        {"TX_anya_anya_apa.inputTX_IN.inputTX", "anya_anya_apa"},
        {"TX_anya_anya_anya_anya.TX2_IN.TX2", "sj_anya_anya_anya_anya"},
        {"TX_horsetelex.inputTX", "horsetelex"},
        {"TX_hippomundo.inputTX", "hippomundo"},
        {"TX_PEDIGREE_MC.P_HU.TX_hosszu", "pe_sire_hu"},
        {"TX_PEDIGREE_MC.P_EN.TX_hosszu", "pe_sire_en"},
        {"TX_PEDIGREE_MC.P_DE.TX_hosszu", "pe_sire_de"},
    };
    for (const Case& c : cases) EXPECT_EQ(text(kPage + c.control), r[c.key]) << c.control;
    // The stored pedigree has a level text of its own, "versenymagassag Ő", and the answer must
    // not put it over the sheet's.
    EXPECT_EQ(text(kLevel), "1.40m sj.") << "the horse's level stays the sheet's";
    EXPECT_EQ(text(kNumber), "7");

    // Every input holds one key of its own: the 66 text keys but the level.
    std::set<std::string> shownKeys;
    // Works back from each shown text to the key that filled it. Two inputs bound to the same key
    // would leave the set one short, which comparing a few chosen controls would not reveal.
    for (const std::string& input : hb::app::horse_register::pedigreePageInputs()) {
        const std::string shown = text(kPage + input);
        // The level shows the sheet's text, which doesn't end in the marker, so no key can be cut
        // out of it.
        if (input == "TX_lo_nev.TX2_IN.TX2") continue;
        ASSERT_GE(shown.size(), 3u) << input;
        // Drops the ending " Ő", a space and a letter of two bytes in UTF-8: "apa Ő" is six bytes
        // and leaves "apa".
        shownKeys.insert(shown.substr(0, shown.size() - 3));
    }
    // These 66 keys with the level and idn make up the 68 keys that the save tests expect of a
    // whole record.
    EXPECT_EQ(shownKeys.size(), 66u);
    EXPECT_FALSE(shownKeys.count("versenymagassag"));
}

TEST_F(StaffPedigree, AnAdministratorOpensItFromThePerHorseMenuEditsAndSaves) {
    openSheet(7);
    h.tap("HEADER_MC.A_LO_MENU.BT");
    h.advance(0.6);
    h.tap("A_LO_MENU_MC.A_LO_BT_2.BT");  // "SZÁRMAZÁS"
    h.advance(1.0);
    EXPECT_TRUE(h.node(kScreen).inView());
    EXPECT_FALSE(h.node("A_LO_MENU_MC").inView());
    EXPECT_EQ(text(kSire), "apa Ő");
    EXPECT_TRUE(h.node(kShield).visible());
    EXPECT_FALSE(h.node("HEADER_MC.A_A_SZERKESZT_BT").visible()) << "the sheet's edit button is not this screen's";
    h.tap(kEdit);
    // Typing adds to what the field already holds, so "apa Ő" becomes "apa Ő Cornet" in the stored
    // record.
    h.type(kSire, " Cornet");
    h.tap(kSaveBt);
    h.advance(0.5);
    EXPECT_EQ(stored(7)["apa"], "apa Ő Cornet");
    EXPECT_EQ(stored(7)["idn"], 7);
    EXPECT_TRUE(h.node(kShield).visible());
}

TEST_F(StaffPedigree, AStoredRecordOfOtherTypesOrLackingKeysShowsWhatItHas) {
    // Each value is of a kind the screen has to turn into text: a number, a nested object, a
    // boolean and a null. The idn is a text, and nev is left out altogether.
    h.seed("lovak/szarmazas/8", Json{{"idn", "nyolc"}, {"apa", 5}, {"anya", {{"a", {{"b", 1}}}}}, {"sj_apa", true},
                                     {"horsetelex", nullptr}, {"pe_sire_de", "Text"}});
    openPedigree(8);
    EXPECT_EQ(text(kName), "Sheet 8") << "no stored name: the sheet's stays";
    EXPECT_EQ(text(kSire), "5");
    // An object is shown as its compact JSON, while the null further down shows as an empty field
    // and not as the word "null".
    EXPECT_EQ(text(kPage + "TX_anya.inputTX_IN.inputTX"), R"({"a":{"b":1}})");
    EXPECT_EQ(text(kPage + "TX_apa.inputTX2_IN.inputTX2"), "true");
    EXPECT_EQ(text(kPage + "TX_horsetelex.inputTX"), "");
    EXPECT_EQ(text(kPage + "TX_PEDIGREE_MC.P_DE.TX_hosszu"), "Text");
    // The stored idn is the text "nyolc", not a number, so no record number is shown.
    EXPECT_EQ(text(kNumber), "");

    // Not an object at all: nothing shown, and a save writes a whole record.
    h.seed("lovak/szarmazas/8", "a text");
    openPedigree(8);
    EXPECT_EQ(text(kSire), "");
    // A value that is no object still counts as an answer. Without that the edit below would stay
    // shut and the record could not be replaced from this screen.
    ASSERT_TRUE(screen().readAnswered());
    h.tap(kEdit);
    h.tap(kSaveBt);
    h.advance(0.5);
    // The save doesn't patch what was there: the bare text is replaced by a record of all 68 keys,
    // its idn taken from the current horse.
    EXPECT_EQ(stored(8).size(), 68u);
    EXPECT_EQ(stored(8)["idn"], 8);
}

TEST_F(StaffPedigree, AnAnswerOfAnEarlierOpeningIsDropped) {
    struct Case {
        double first, second;
        std::string sire;
    };
    // 4 has no pedigree: the answer for 7 must not fill its screen, and the
    // answer for 4 must not empty 7's.
    const Case cases[] = {{7, 4, ""}, {4, 7, "apa Ő"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        // The two openings follow each other with no time passing between them, so the first
        // pedigree read is still unanswered when the second opening starts.
        for (double n : {c.first, c.second}) {
            hb::testkit::openSheetOn(h, n);
            hb::testkit::openStaffPedigree(h);
        }
        // Both reads answer within this second, and only the later opening's may reach the
        // controls.
        h.advance(1.0);
        EXPECT_EQ(text(kSire), c.sire);
        // An empty sire stands for horse 4, which has no stored record and so no number to show
        // either.
        EXPECT_EQ(text(kNumber), c.sire.empty() ? "" : "7");
    }

    // Answers coming back in the other order: the later opening's first.
    openSheet(7);
    // Answers are held from before the first pedigree opening, so its read is the first in the
    // queue; the sheet of horse 7 was already loaded.
    h.backend().holdAnswers(true);
    hb::testkit::openStaffPedigree(h);
    hb::testkit::openSheetOn(h, 9);
    hb::testkit::openStaffPedigree(h);
    // The sheet's own reads are held with them; the pedigree reads are the first and the last.
    const auto held = h.backend().held();
    // The order of the queue is checked before anything is released, since the indexes used below
    // mean nothing if other reads stand at its ends.
    ASSERT_GE(held.size(), 2u);
    const std::size_t last = held.size() - 1;
    ASSERT_EQ(held[0].what, "read lovak/szarmazas/7");
    ASSERT_EQ(held[last].what, "read lovak/szarmazas/9");
    // Releasing from the end first keeps index 0 pointing at horse 7's read, which is then let go
    // as the late answer.
    h.backend().release(last);
    h.settle();
    h.backend().release(0);
    h.settle();
    // The sheet's reads are still in the queue between the two. They are let go as well, so the
    // screen is checked with nothing outstanding.
    h.backend().holdAnswers(false);
    h.backend().releaseAll();
    h.settle();
    // Horses 7 and 9 both store "apa Ő" as their sire, so it is the record number that shows whose
    // answer filled the screen.
    EXPECT_EQ(text(kNumber), "9");
    EXPECT_EQ(text(kSire), "apa Ő");

    // An answer arriving after a later opening whose read was never issued.
    hb::testkit::openSheetOn(h, 7);
    hb::testkit::openStaffPedigree(h);
    hb::testkit::openSheetOn(h, 9);
    // The backend is offline only while horse 9's pedigree opens. Horse 7's read was issued before
    // that and can still answer once it is online again.
    h.backend().setOnline(false);
    hb::testkit::openStaffPedigree(h);
    h.backend().setOnline(true);
    h.advance(1.0);
    EXPECT_TRUE(h.node("ERROR_MC").inView()) << "the read not issued shows the banner";
    // Horse 7's late answer would have put "apa Ő" here. Having issued no read of its own doesn't
    // make the later opening accept an earlier one's answer.
    EXPECT_EQ(text(kSire), "");
    EXPECT_FALSE(screen().readAnswered());
    // The handlers are called directly, so the refusal has to come from the screen itself and not
    // from a hidden button.
    screen().A_SZARMAZAS_SZERKESZTES();
    EXPECT_TRUE(h.node(kShield).visible()) << "no edit on a screen whose read was not issued";
    screen().SAVE_A_LO_SZARMAZAS();
    h.advance(0.5);
    EXPECT_EQ(stored(9), filledPedigree(9).toJson()) << "cleared fields never overwrite a stored pedigree";
}

TEST_F(StaffPedigree, NothingIsSavedBeforeTheReadHasAnswered) {
    openPedigree(7, false);
    // This tap comes before the answer and has to be ignored; the same tap at the end of the test
    // works.
    h.tap(kEdit);
    EXPECT_TRUE(h.node(kShield).visible());
    EXPECT_FALSE(h.node("HEADER_MC.A_SZ_MENTES_BT").visible());
    // Saving now would write a record made of the sheet's name and level and otherwise empty
    // fields over the full pedigree.
    screen().SAVE_A_LO_SZARMAZAS();
    h.advance(1.0);
    EXPECT_EQ(stored(7), filledPedigree(7).toJson());
    EXPECT_EQ(text(kSire), "apa Ő") << "the answer still fills the screen";
    h.tap(kEdit);
    EXPECT_FALSE(h.node(kShield).visible()) << "once answered, the edit opens";
}

// A cancel shows what this opening read again: the stored pedigree over the
// sheet's name and level, or for a horse without one the opening's screen.
TEST_F(StaffPedigree, CancelShowsWhatTheStoreHoldsAgainAndALaterSaveStoresNothingOfTheEdit) {
    // A sample of the different kinds of control: a name, the sheet's level, two ancestors'
    // levels, a link and one language of the long text.
    const std::string texts[] = {kSire, kLevel, kPage + "TX_apa.inputTX2_IN.inputTX2",
                                 kPage + "TX_anya_anya_anya_anya.TX2_IN.TX2", kPage + "TX_hippomundo.inputTX",
                                 kPage + "TX_PEDIGREE_MC.P_EN.TX_hosszu"};
    openPedigree(7);
    std::vector<std::string> read;
    // Taken before the edit, so the cancel is measured against what this opening showed and not
    // against the raw record, whose level is another text.
    for (const std::string& t : texts) read.push_back(text(t));
    h.tap(kEdit);
    EXPECT_FALSE(h.node(kShield).visible());
    EXPECT_FALSE(h.node("HEADER_MC.LEPTETO_NYILAK").visible());
    EXPECT_TRUE(h.node("HEADER_MC.BTBG").visible());
    h.type(kSire, " Cornet");
    // Each sampled field gets the same foreign text, so a field that the cancel forgets stands out
    // as "Quidam".
    for (const std::string& t : texts) h.scene().root().as<hb::ui::TextNode>(t).setUserText("Quidam");
    h.tap(kCancel);
    h.advance(0.5);
    EXPECT_TRUE(h.node(kShield).visible());
    EXPECT_TRUE(h.node("HEADER_MC.LEPTETO_NYILAK").visible());
    EXPECT_TRUE(h.node("HEADER_MC.A_SZ_SZERKESZT_BT").visible());
    EXPECT_FALSE(h.node("HEADER_MC.A_SZ_MEGSE_BT").visible());
    EXPECT_FALSE(h.node("HEADER_MC.BTBG").visible());
    for (std::size_t i = 0; i < std::size(texts); ++i) EXPECT_EQ(text(texts[i]), read[i]) << texts[i];
    EXPECT_EQ(text(kSire), "apa Ő");
    EXPECT_EQ(text(kLevel), "1.40m sj.") << "the sheet's level, as the opening showed it";
    EXPECT_EQ(text(kNumber), "7");
    EXPECT_EQ(stored(7), filledPedigree(7).toJson());

    h.tap(kEdit);
    h.tap(kSaveBt);
    h.advance(0.5);
    // The save stores what the controls show. Only the level differs from the seeded record,
    // because its control holds the sheet's text in place of "versenymagassag Ő".
    Json expected = filledPedigree(7).toJson();
    expected["versenymagassag"] = "1.40m sj.";
    EXPECT_EQ(stored(7), expected) << "nothing of the cancelled edit";

    // A save, then a cancel of the next edit in the same opening: what the save stored.
    h.tap(kEdit);
    h.scene().root().as<hb::ui::TextNode>(kSire).setUserText("Cornet Obolensky");
    h.tap(kSaveBt);
    h.advance(0.5);
    ASSERT_EQ(stored(7)["apa"], "Cornet Obolensky");
    // The second edit starts after a save, so a cancel has to go back to "Cornet Obolensky". Going
    // back to the record first read would show "apa Ő" and undo the save on screen.
    h.tap(kEdit);
    h.scene().root().as<hb::ui::TextNode>(kSire).setUserText("Quidam");
    h.tap(kCancel);
    EXPECT_EQ(text(kSire), "Cornet Obolensky");

    // No pedigree stored: back to the sheet's name and level, everything else empty.
    openPedigree(4);
    h.tap(kEdit);
    for (const std::string& t : texts) h.scene().root().as<hb::ui::TextNode>(t).setUserText("Quidam");
    // The name is not in the sampled texts, so it is overwritten separately; with no stored
    // pedigree it has to come back from the sheet.
    h.scene().root().as<hb::ui::TextNode>(kName).setUserText("Quidam");
    h.tap(kCancel);
    EXPECT_EQ(text(kName), "Sheet 4");
    EXPECT_EQ(text(kLevel), "1.40m sj.");
    for (const std::string& t : texts) {
        if (t != kLevel) {
            EXPECT_EQ(text(t), "") << t;
        }
    }
    // Neither the opening nor the cancelled edit may create a record for a horse that had none.
    EXPECT_FALSE(h.db("lovak/szarmazas/4"));
}

TEST_F(StaffPedigree, SaveWritesEveryKeyWithTheCurrentHorseAsIdn) {
    openPedigree(7);
    h.tap(kEdit);
    h.type(kLevel, " 1.60m");
    // Switching the language in the middle of an edit is part of the case: the comparison of the
    // whole record below fails if the tab changes a stored text.
    tapOnScreen(kPage + "TX_PEDIGREE_MC.BT_DE.LANG_BT");
    h.tap(kSaveBt);
    h.advance(0.5);
    EXPECT_TRUE(h.node(kShield).visible());
    EXPECT_TRUE(h.node(kScreen).inView()) << "the screen stays open, read-only";

    const Json after = stored(7);
    ASSERT_EQ(after.size(), 68u);
    Json expected = filledPedigree(7).toJson();
    // The level does go into the record when saved, with the typed part added: "1.40m sj." and "
    // 1.60m".
    expected["versenymagassag"] = "1.40m sj. 1.60m";
    EXPECT_EQ(after, expected);
    EXPECT_TRUE(after["idn"].is_number());

    openPedigree(7);
    // The stored level is now "1.40m sj. 1.60m", but a new opening still takes it from the sheet,
    // which this save didn't touch.
    EXPECT_EQ(text(kLevel), "1.40m sj.") << "the next opening shows the sheet's level in its place";
}

TEST_F(StaffPedigree, AHorseWithoutAPedigreeGetsOneUnderItsOwnNumber) {
    openPedigree(4);
    // The answer that there is no record counts as answered, which is what lets a first pedigree
    // be entered.
    EXPECT_TRUE(screen().readAnswered());
    EXPECT_EQ(text(kNumber), "");
    h.tap(kEdit);
    h.type(kSire, "Cornet");
    h.tap(kSaveBt);
    h.advance(0.5);
    // Starts from an empty record, so keys nobody filled must still be stored, as empty texts.
    // Name and level are there because the screen took them from the sheet.
    Json expected = PedigreeRecord().toJson();
    expected["idn"] = 4;
    expected["nev"] = "Sheet 4";
    expected["versenymagassag"] = "1.40m sj.";
    expected["apa"] = "Cornet";
    EXPECT_EQ(stored(4), expected);
    // Three pedigrees were seeded, for 7, 9 and 12, and this save adds the fourth.
    EXPECT_EQ(h.db("lovak/szarmazas")->size(), 4u) << "no record at another path";
}

TEST_F(StaffPedigree, ANameChangedOnTheSheetShowsUntilThePedigreeArrives) {
    openSheet(7);
    h.tap("HEADER_MC.A_A_SZERKESZT_BT.BT");
    h.type(kSheetName, " Új");
    h.tap("HEADER_MC.A_A_MENTES_BT.BT");
    h.advance(0.5);
    // Opened without letting time pass, so the name seen next is the one just saved on the sheet.
    // The stored "nev Ő" replaces it when the read answers.
    h.app().horseRegister().START_A_LOAD_LO_SZARMAZAS();
    EXPECT_EQ(text(kName), "Sheet 7 Új");
    h.advance(1.0);
    EXPECT_EQ(text(kName), "nev Ő");
}

TEST_F(StaffPedigree, TheRecordNumberShowsAsStored) {
    // Horse 4 has no stored pedigree, so its number stays empty although the current horse is
    // known: the field shows the record's idn and not the horse chosen.
    const std::pair<double, const char*> cases[] = {{12, "12"}, {4, ""}, {9, "9"}};
    for (const auto& [horse, shown] : cases) {
        openPedigree(horse);
        EXPECT_EQ(text(kNumber), shown) << horse;
    }
}

TEST_F(StaffPedigree, AnOpeningDuringAnEditStartsReadOnlyAndNothingIsWrittenUnderAnotherHorse) {
    openPedigree(7);
    h.tap(kEdit);
    h.type(kSire, " Cornet");
    h.app().horseRegister().START_A_LOAD_LO_SZARMAZAS();  // the per-horse menu's entry again
    h.advance(1.0);
    EXPECT_TRUE(h.node(kShield).visible());
    EXPECT_TRUE(h.node("HEADER_MC.A_SZ_SZERKESZT_BT").visible());
    EXPECT_FALSE(h.node("HEADER_MC.A_SZ_MENTES_BT").visible());
    EXPECT_EQ(text(kSire), "apa Ő") << "read afresh";

    // The wizard's end names its new horse before that horse's sheet opens.
    h.tap(kEdit);
    h.type(kSire, " Cornet");
    // The current horse becomes 9 while the screen still holds horse 7's fields in an open edit. A
    // save that took only the current number would write 7's pedigree under 9.
    hb::testkit::endWizardOn(h, 9);
    screen().SAVE_A_LO_SZARMAZAS();
    h.advance(0.5);
    EXPECT_EQ(stored(9), filledPedigree(9).toJson()) << "horse 7's screen is never written as horse 9's";
    // The save is dropped altogether, not sent to the horse the screen was opened for.
    EXPECT_EQ(stored(7), filledPedigree(7).toJson());
}

TEST_F(StaffPedigree, ASteppingArrowOpensTheNextHorsesSheetAndParksThePedigree) {
    h.app().accounts().LOAD_UJ_LO_ID();
    openPedigree(7);
    ASSERT_TRUE(h.node("HEADER_MC.LEPTETO_NYILAK").visible());
    h.tap("HEADER_MC.LEPTETO_NYILAK.BT_ELORE.BT");
    h.advance(1.0);
    // The arrow steps from 7 to 8, and the sheet opens for the new horse, not its pedigree.
    EXPECT_EQ(hb::testkit::currentStaffHorse(h), 8);
    EXPECT_TRUE(h.node("A_L_LO_ADATLAP_MC").inView());
    EXPECT_EQ(text(kSheetName), "Sheet 8");
    EXPECT_FALSE(h.node(kScreen).inView());
    EXPECT_EQ(text("HEADER_MC.HEADER_MENU_NAME_MC.TX"), "ADATLAP");
    for (const char* b : {"A_SZ_SZERKESZT_BT", "A_SZ_MENTES_BT", "A_SZ_MEGSE_BT"})
        EXPECT_FALSE(h.node(std::string("HEADER_MC.") + b).visible()) << b;

    // Leaving during an edit ends it unsaved: the next opening is read-only.
    openPedigree(8);
    h.tap(kEdit);
    h.type(kSire, "Cornet");
    // Opening a sheet has to end the edit itself, since neither save nor cancel was tapped.
    openSheet(9);
    EXPECT_TRUE(h.node(kShield).visible());
    EXPECT_FALSE(screen().editing());
    screen().A_SZARMAZAS_SZERKESZTES_MENTES();
    h.advance(0.5);
    // Horse 8 has no seeded pedigree, so the mere existence of a record would show that something
    // was written.
    EXPECT_FALSE(h.db("lovak/szarmazas/8")) << "an edit left by the sheet's opening saves nothing";
}

TEST(StaffPedigreeRights, WithoutTheAdministratorRightNothingUnlocksOrWrites) {
    // Uses a harness of its own because the fixture's SetUp signs in with the administrator right,
    // which this case must not have.
    Harness h;
    h.seed("lovak/adatlap/7", sheetHorse(7).toJson());
    h.seed("lovak/szarmazas/7", filledPedigree(7).toJson());
    signInAsStaff(h, false);
    auto& reg = h.app().horseRegister();
    hb::testkit::openSheetOn(h, 7);
    h.advance(1.0);
    reg.START_A_LOAD_LO_SZARMAZAS();
    h.advance(1.0);
    auto& screen = reg.staffPedigree();
    // The read has answered, so a refusal below can't be put down to the rule that nothing is
    // edited or saved before that.
    ASSERT_TRUE(screen.readAnswered());
    EXPECT_FALSE(h.node("HEADER_MC.A_SZ_SZERKESZT_BT").visible());
    // Edit and both ways to save are called past their buttons, the edit button being hidden here.
    // Shield and record are checked after each one, so the trace points to the handler that let
    // something through.
    for (auto handler : {&hb::app::horse_register::StaffPedigreeScreen::A_SZARMAZAS_SZERKESZTES,
                         &hb::app::horse_register::StaffPedigreeScreen::A_SZARMAZAS_SZERKESZTES_MENTES,
                         &hb::app::horse_register::StaffPedigreeScreen::SAVE_A_LO_SZARMAZAS}) {
        (screen.*handler)();
        h.advance(0.5);
        EXPECT_TRUE(h.node("A_L_LO_SZARMAZAS_MC.PAJZS_MC").visible());
        EXPECT_EQ(*h.db("lovak/szarmazas/7"), filledPedigree(7).toJson());
    }
}

TEST_F(StaffPedigree, ARightLostDuringAnEditWritesNothing) {
    openPedigree(7);
    h.tap(kEdit);
    h.type(kSire, "Cornet");
    // The right goes away after the edit has opened, with the save button still on screen.
    // Checking it only when the edit starts would let this save through.
    hb::testkit::presetAdministratorRight(h, false);
    h.tap(kSaveBt);
    h.advance(0.5);
    EXPECT_EQ(stored(7), filledPedigree(7).toJson());
}

TEST_F(StaffPedigree, TheSiteButtonsOpenOnlyAbsoluteWebAddresses) {
    openPedigree(4);
    const std::string link = kPage + "TX_horsetelex.inputTX";
    const std::string prompt = kPage + "TX_horsetelex.promptTX";
    const std::string button = kPage + "BT_OPEN_HORSETELEX.L_BT";
    // Read-only too, an empty link shows its prompt, which is none of its text, and nothing opens.
    bringIntoView(h, button, kScreen);
    h.tap(button);
    // The prompt is a node of its own beside the link field. That keeps its wording out of the
    // link's text, and so out of what is opened or saved.
    EXPECT_TRUE(h.node(prompt).shown());
    EXPECT_EQ(text(prompt), "Másold ide a Horsetelex linket");
    EXPECT_EQ(text(link), "");
    h.tap(kEdit);
    h.tap(button);
    EXPECT_EQ(text(link), "");
    // Both lists are looked at, since a link handed to the opener and turned down there would
    // appear only among the refused ones.
    EXPECT_TRUE(h.opened().empty() && h.refusedLinks().empty()) << "an empty link is no address to open";
    // A paste into the prompted field is the link alone.
    h.tap(link);
    h.scene().keyPaste("https://www.horsetelex.com/horses/pedigree/77");
    EXPECT_EQ(text(link), "https://www.horsetelex.com/horses/pedigree/77");
    EXPECT_FALSE(h.node(prompt).visible());
    // Emptied again, the prompt is back, and a save stores no prompt.
    h.scene().keyEdit(hb::ui::Scene::EditKey::End);
    // The bound of 100 is well above the link's 45 characters and ends the loop if a backspace
    // stops removing anything.
    for (int i = 0; i < 100 && !text(link).empty(); ++i) h.backspace();
    EXPECT_TRUE(h.node(prompt).shown());
    h.tap(kPage + "BT_OPEN_HIPPOMUNDO.L_BT");
    h.tap(kSaveBt);
    h.advance(0.5);
    // Both prompts were showing when the save ran, so this would find their wording if it were
    // ever taken for the field's content.
    EXPECT_EQ(stored(4)["horsetelex"], "");
    EXPECT_EQ(stored(4)["hippomundo"], "");
    h.tap(kEdit);

    // What a paste may leave there: only an absolute web address is opened.
    const std::pair<std::string, bool> pasted[] = {
        {"https://www.horsetelex.com/horses/pedigree/123", true},
        {"HTTP://hippomundo.com/horses/1", true},
        {"Másold ide a Hippomundo linket", false},
        {"mailto:iroda@stud.test", false},
        {"//www.horsetelex.com/horses/1", false},
        {"https://www.horsetelex.com/horses/1\nrm -rf", false},
        {"https:", false},
    };
    // Handed to the system's opener, which opens http: as it opens https:.
    auto handed = [&] {
        std::vector<std::string> all = h.opened();
        for (const std::string& l : h.refusedLinks()) all.push_back(l);
        return all;
    };
    for (const auto& [typed, opens] : pasted) {
        SCOPED_TRACE(typed);
        setText(link, typed);
        // The lists keep growing over the loop, so each case compares sizes before and after its
        // own tap. An opened link must add exactly one entry and a rejected one none.
        const auto before = handed();
        h.tap(button);
        const auto after = handed();
        ASSERT_EQ(after.size(), before.size() + (opens ? 1u : 0u));
        EXPECT_EQ(text(link), typed) << "the link stays as pasted";
        EXPECT_EQ(std::count(after.begin(), after.end(), typed), opens ? 1 : 0) << "handed over unchanged";
    }
    EXPECT_TRUE(h.refusedLinks().empty()) << "every web address handed over is opened";
    // The other site's button acts on its own link only.
    setText(link, "");
    openPedigree(4);
    tapOnScreen(kPage + "BT_OPEN_HIPPOMUNDO.L_BT");
    EXPECT_TRUE(h.node(kPage + "TX_hippomundo.promptTX").shown());
    EXPECT_EQ(text(kPage + "TX_hippomundo.inputTX"), "");
    EXPECT_FALSE(h.node(prompt).visible()) << "each opening starts without a prompt";
    h.tap(kEdit);

    // A stored link opens from the read-only screen.
    h.tap(kSaveBt);
    // Set on the node after the save has made the screen read-only again, so the tap below tests
    // the button without an open edit.
    setText(link, "https://www.horsetelex.com/horses/pedigree/9");
    const auto before = h.opened().size();
    h.tap(button);
    ASSERT_EQ(h.opened().size(), before + 1);
    EXPECT_EQ(h.opened().back(), "https://www.horsetelex.com/horses/pedigree/9");
}

TEST_F(StaffPedigree, TheTextTabsChangeOnlyThePageShownAndTheLabel) {
    openPedigree(7);
    const std::string box = kPage + "TX_PEDIGREE_MC.";
    const std::string caption = text(box + "inputnameTX");
    struct Case {
        const char* tab;
        const char* page;
        const char* label;
        const char* key;
    };
    const Case cases[] = {{"BT_EN", "P_EN", "ENGLISH", "pe_sire_en"},
                          {"BT_DE", "P_DE", "DEUTSCHE", "pe_sire_de"},
                          {"BT_HU", "P_HU", "MAGYAR", "pe_sire_hu"}};
    // One scroll is enough for the three tabs. The round starts at English because Hungarian is
    // the page already showing, and it ends back on Hungarian.
    bringIntoView(h, box + "BT_EN.LANG_BT", kScreen);
    for (const Case& c : cases) {
        h.tap(box + c.tab + ".LANG_BT");  // through the read-only screen
        for (const Case& other : cases) {
            // Both names come from the same table, so comparing the pointers is enough: they are
            // equal just when the two loops stand on the same row.
            EXPECT_EQ(h.node(box + other.page).visible(), other.page == c.page) << c.tab << " " << other.page;
            // The hidden pages are read too, so a tab that moved text between the languages would
            // be caught.
            EXPECT_EQ(text(box + other.page + ".TX_hosszu"), stored(7)[other.key]) << "no text changes";
        }
        EXPECT_EQ(text(box + "langnameTX"), c.label);
        EXPECT_EQ(text(box + "inputnameTX"), caption);
    }
    EXPECT_TRUE(h.node(kShield).visible()) << "the tabs work on the read-only screen";
}

TEST_F(StaffPedigree, TheReadOnlyScreenScrollsByADragOverItsShield) {
    openPedigree(7);
    const double W = h.scene().width(), H = h.scene().height();
    const double height = h.node(kScreen).height();
    ASSERT_TRUE(h.node(kShield).visible());
    // The finger travels 0.6 of the window's height upwards, so the page should have moved by more
    // than half a height.
    h.drag(W / 2, H * 0.8, W / 2, H * 0.2);
    h.advance(0.6);
    EXPECT_LT(h.node(kScreen).y(), -H / 2);
    // Twenty more drags add up to about twelve window heights, meant to run into the lower limit
    // and stay there.
    for (int i = 0; i < 20; ++i) {
        h.drag(W / 2, H * 0.8, W / 2, H * 0.2);
        h.advance(0.6);
    }
    // The furthest position puts the page's bottom edge on the window's, that is y = -(height -
    // H), with one unit of slack for rounding. The next check wants the page to stop within one
    // window height of it.
    EXPECT_GE(h.node(kScreen).y(), -(height - H) - 1) << "no further than its bottom edge";
    EXPECT_LT(h.node(kScreen).y(), -(height - H) + H) << "yet to its end";
}

// --- Hostile texts in every field, saved and read back.

class StaffPedigreeHostileInput : public ::testing::TestWithParam<Hostile> {};

TEST_P(StaffPedigreeHostileInput, EveryFieldIsStoredAsTypedUnderTheHorsesOwnPath) {
    const std::string value = GetParam().value;
    Harness h;
    h.seed("lovak/adatlap/7", sheetHorse(7).toJson());
    h.seed("lovak/szarmazas/7", filledPedigree(7).toJson());
    signInAsStaff(h);
    auto& reg = h.app().horseRegister();
    hb::testkit::openSheetOn(h, 7);
    h.advance(1.0);
    reg.START_A_LOAD_LO_SZARMAZAS();
    h.advance(1.0);
    h.tap(kEdit);
    const auto inputs = hb::app::horse_register::pedigreePageInputs();
    // The same value goes into each input at once, so one pass covers the names, levels, links and
    // long texts alike.
    for (const std::string& path : inputs) h.scene().root().as<hb::ui::TextNode>(kPage + path).setText(value);
    h.tap(kSaveBt);
    h.advance(0.5);

    // Only horse 7 is seeded here, so a value that slipped into the path would show as a second
    // record.
    EXPECT_EQ(h.db("lovak/szarmazas")->size(), 1u) << "no record at another path";
    const Json stored = *h.db("lovak/szarmazas/7");
    ASSERT_EQ(stored.size(), 68u);
    EXPECT_EQ(stored["idn"], 7);
    for (const auto& [key, v] : stored.items()) {
        if (key == "idn") continue;
        // Compared inside EXPECT_TRUE so that a failure prints the key and not the hostile value
        // itself.
        EXPECT_TRUE(v == value) << key;
    }

    reg.START_A_LOAD_LO_SZARMAZAS();
    h.advance(1.0);
    // The second opening proves the way back from the store. The level is left out because it
    // would show the sheet's text again.
    EXPECT_TRUE(h.node(kName).text() == value);
    EXPECT_TRUE(h.node(kPage + "TX_PEDIGREE_MC.P_EN.TX_hosszu").text() == value);
}

INSTANTIATE_TEST_SUITE_P(Values, StaffPedigreeHostileInput, hostileValues(), hostileName);

// A number that numbers no horse (7.5, NaN, ...) is never made (the
// HorseNumber table); before any horse is chosen there is none at all.
TEST_F(StaffPedigree, WithNoHorseChosenItReadsAndWritesNothing) {
    const Json before = *h.db("lovak/szarmazas");
    // With answers held, a read that was issued would stay visible in the queue, so an empty queue
    // means that none was sent.
    h.backend().holdAnswers(true);
    hb::testkit::openStaffPedigree(h);
    EXPECT_TRUE(h.backend().held().empty()) << "no read without a horse";
    h.backend().holdAnswers(false);
    h.advance(1.0);
    EXPECT_FALSE(screen().readAnswered());
    EXPECT_EQ(text(kSire), "");
    screen().A_SZARMAZAS_SZERKESZTES();
    EXPECT_TRUE(h.node(kShield).visible()) << "nothing to edit";
    screen().SAVE_A_LO_SZARMAZAS();
    h.advance(0.5);
    // The whole branch is compared, which would also catch a record written under some made-up
    // number.
    EXPECT_EQ(*h.db("lovak/szarmazas"), before);
}

// --- A fully filled pedigree painted at 720 x 1280, down its length.

TEST(RenderedStaffPedigree, AFullyFilledPedigreeDownItsLengthOnTwoPhones) {
    hb::testkit::ensureGuiSession();
    PedigreeRecord p;
    const char* names[] = {"Cornet Obolensky", "Quidam de Revel", "Contendro I", "Balou du Rouet",
                           "Diamant de Semilly", "Chacco-Blue", "Casall Ask", "Kannan Nagyszentmiklósi"};
    std::size_t i = 0;
    // The table of ancestors gives member pointers for name and level, so each ancestor is filled
    // without being listed here. The eight names repeat in turn.
    for (const auto& a : hb::app::horse_register::ancestors()) {
        p.*a.name = names[i++ % std::size(names)];
        // The first generation gets the longer level text and the others a short one, so both
        // lengths are painted.
        p.*a.level = a.generation() == 1 ? "1.60m sj., Nemzetek Díja" : "1.50m";
    }
    p.idn = 3;
    p.nev = "Őszi Villám Nagyszentmiklósi Díjugrató Tenyészkanca Ünnepi Kiadás";
    p.horsetelex = "https://www.horsetelex.com/horses/pedigree/1234567/oszi-villam-nagyszentmiklosi";
    p.hippomundo = "https://www.hippomundo.com/horses/pedigree/7654321";
    const std::string line = "Apja a Cornet Obolensky, aki Európa egyik legkeresettebb díjugrató ménje; "
                             "anyja Quidam de Revel-kanca, testvérei 1.50m-es versenyekben indulnak. ";
    // Forty copies of two sentences make a text far longer than a usual entry, to strain the long
    // text's field.
    for (int k = 0; k < 40; ++k) p.pe_sire_hu += line;
    p.pe_sire_en = "By Cornet Obolensky out of a Quidam de Revel mare.";
    HorseRecord sheet = sheetHorse(3);
    sheet.nev = p.nev;
    for (const auto& [W, H] : {std::pair{720.0, 1280.0}, std::pair{1080.0, 2340.0}}) {
        Harness h({.width = W, .height = H});
        h.seed("lovak/adatlap/3", sheet.toJson());
        h.seed("lovak/szarmazas/3", p.toJson());
        signInAsStaff(h);
        hb::testkit::openSheetOn(h, 3);
        h.advance(1.0);
        h.app().horseRegister().START_A_LOAD_LO_SZARMAZAS();
        h.advance(1.5);
        ASSERT_EQ(h.node(kName).text(), p.nev);
        hb::qt::QtRenderer renderer;
        // H * 640 / W is the window's height in units of which its width holds 640. For 720 x 1280
        // that is about 1138, so the last frame starts near 2862; for 1080 x 2340 it starts near
        // 2613.
        const double last = 4000 - H * 640 / W;  // as far as the drag goes
        for (double y : {0.0, 1000.0, 2000.0, last}) {
            const std::string name = "staff_pedigree_" + std::to_string(static_cast<int>(y)) + "_" +
                                     numberText(W) + "x" + numberText(H);
            EXPECT_EQ(brightInMargins(frameAt(h, renderer, kScreen, y, name)), 0) << name;
        }
    }
}

// The prompts of two empty links, painted at 720 x 1280: muted, inside their
// fields, whole.
TEST(RenderedStaffPedigree, ThePromptsOfEmptyLinksShowWholeInTheirFields) {
    hb::testkit::ensureGuiSession();
    Harness h({.width = 720, .height = 1280});
    h.seed("lovak/adatlap/3", sheetHorse(3).toJson());
    signInAsStaff(h);
    hb::testkit::openSheetOn(h, 3);
    h.advance(1.0);
    h.app().horseRegister().START_A_LOAD_LO_SZARMAZAS();
    h.advance(1.5);
    auto& staff = h.app().horseRegister().staffPedigree();
    // No pedigree is seeded for horse 3, so both links are empty, and calling the two button
    // handlers brings up both prompts without scrolling to the buttons.
    staff.A_LO_OPEN_HORSETELEX();
    staff.A_LO_OPEN_HIPPOMUNDO();
    for (const char* row : {"TX_horsetelex", "TX_hippomundo"}) {
        const auto& prompt = h.scene().root().as<hb::ui::TextNode>(kPage + row + ".promptTX");
        const auto& link = h.scene().root().as<hb::ui::TextNode>(kPage + row + ".inputTX");
        ASSERT_TRUE(prompt.shownInTree()) << row;
        EXPECT_EQ(link.text(), "") << row;
        // Fits the prompt's text as the renderer's text code lays it out; cut tells that some of
        // it had no room, and the lines are printed to show where.
        const hb::qt::TextFit fit = hb::qt::fitText(prompt);
        EXPECT_FALSE(fit.cut) << row << ": " << fit.lines.join(QStringLiteral(" | ")).toStdString();
        const hb::ui::Rect field = link.parent()->as<hb::ui::ShapeNode>("FIELD_BG").box();
        const hb::ui::Rect b = prompt.box();
        // The prompt's box has to lie within the field's background on all four sides; touching an
        // edge is allowed.
        EXPECT_TRUE(b.x >= field.x && b.y >= field.y && b.right() <= field.right() && b.bottom() <= field.bottom())
            << row;
        EXPECT_NE(prompt.style().color, link.style().color) << row << ": a prompt looks unlike an entry";
    }
    // The frame is taken at 400 units above the link field, so the row stands inside the picture
    // and not at its top edge.
    const double designY = h.scene().root().as<hb::ui::TextNode>(kPage + "TX_horsetelex.inputTX").box().y;
    hb::qt::QtRenderer renderer;
    EXPECT_EQ(brightInMargins(frameAt(h, renderer, kScreen, designY - 400, "staff_pedigree_link_prompts_720x1280")), 0);
}

}  // namespace
