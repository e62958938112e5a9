// The staff horse list as staff use it: the modes through the two dropdowns
// and the search input, the rows and counts a walk fills, the walk's stop
// rules, late answers, the connection reports, and a row opening its horse.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "app/horselist/horse_list_screen.hpp"
#include "tests/horselist_session.hpp"
#include "tests/testkit/verbs.hpp"

using namespace hb;
using app::horselist::ListMode;
using app::horselist::modeButton;
using app::horselist::modeRow;
using horselist_fixture::dozen;
using horselist_fixture::horse;
using horselist_fixture::Json;
using testkit::Harness;

namespace {

constexpr const char* kList = "LOVAK_LISTA_MC";
constexpr const char* kControls = "LOVAK_LISTA_MC.LO_LISTA_NULL.";
const std::string kBannerLine = "ERROR_MC.TX1";

// Rows count from 1 and name a position in the list, which under a filter differs from the number
// of the horse shown there.
std::string row(int n) { return "LOVAK_LISTA_MC.LO_LISTA.LO_" + std::to_string(n); }

// One staff session over a given set of horses. The constructor stores the data and enters the app
// but leaves the list closed, so a test calls open() before it reads rows. The tapFilter() and
// search() helpers each perform a whole dropdown round and let time pass for the walk, while
// shown() reads the outcome.
struct ListSession {
    Harness h;

    explicit ListSession(const std::vector<Json>& horses, testkit::HarnessOptions options = {}) : h(options) {
        horselist_fixture::seedHorses(h, horses);
        // The counter gets the number of records, not the highest horse number. The two differ
        // once a test leaves a gap: twenty horses without number 7 store 19 here.
        h.seed("ids/uj_lo_id", {{"idn", static_cast<int>(horses.size())}});
        // The list button the permission scan shows to staff.
        testkit::enterWithStaffButtons(h, false);
    }

    app::horselist::HorseListScreen& screen() { return h.app().horseList().list(); }
    // The screen's own loading flag. It tells that no one stopped the walk, not that reads are
    // still coming: a walk that ended at a number without a record leaves it set.
    bool walking() { return h.app().horseList().lo_lista_load_process(); }
    std::string text(const std::string& path) { return h.node(path).text(); }
    std::string control(const std::string& name) { return text(kControls + name); }

    void open() {
        h.tap("HEADER_MC.LO_LISTA_BT.BT");
        h.advance(1.0);
    }
    // The numbers of the shown rows, top down; the rows after them hidden.
    std::vector<int> shown() {
        // Besides collecting the numbers, this checks the shape of the list: after the first
        // hidden row, each later one must be hidden too. A row left over from a longer listing
        // therefore fails here even when the returned numbers are right.
        std::vector<int> ids;
        for (int n = 1; n <= app::horselist::kListRows; ++n) {
            if (!h.node(row(n)).visible()) {
                for (int m = n + 1; m <= app::horselist::kListRows; ++m)
                    EXPECT_FALSE(h.node(row(m)).visible()) << "row " << m << " after the hidden row " << n;
                break;
            }
            // std::stoi throws on a text that does not begin with a number, so tests that store a
            // damaged number look at single rows instead of calling shown().
            ids.push_back(std::stoi(text(row(n) + ".ADATOK.idTX")));
        }
        return ids;
    }
    // The opener has to be tapped first, since the mode buttons wait under the header, and the
    // first advance lets the dropdown come down. The tap on the mode starts the walk; the longer
    // advance gives its reads time to answer and fill the rows.
    void tapFilter(ListMode mode) {
        h.tap(std::string(kControls) + "SZURO_BT_MC.BT");
        h.advance(0.6);
        h.tap(kControls + modeButton(mode) + ".BT");
        h.advance(1.0);
    }
    // Takes one step more than tapFilter(): picking the mode does not list anything yet, so the
    // term is entered and the button beside the input starts the walk.
    void search(ListMode mode, const std::string& term) {
        h.tap(std::string(kControls) + "SEARCH_BT_MC.BT");
        h.advance(0.6);
        h.tap(kControls + modeButton(mode) + ".BT");
        h.advance(0.6);
        h.type(std::string(kControls) + "KERESO_INPUT_MC.inputTX", term);
        h.tap(std::string(kControls) + "KERESO_INPUT_MC.SEARCH_BT_MC.BT");
        h.advance(1.0);
    }
};

// Horses 1 to count without a gap, all with the same changes. In stock by default; a test that
// needs a gap takes records out afterwards.
std::vector<Json> numbered(int count, Json changes = {{"allomanyban", true}}) {
    std::vector<Json> out;
    for (int n = 1; n <= count; ++n) out.push_back(horse(n, "Ló " + std::to_string(n), changes));
    return out;
}

}  // namespace

TEST(HorseList, TheFirstOpeningListsEveryHorseUnderÖsszes) {
    ListSession s(dozen());
    s.open();
    EXPECT_TRUE(s.h.node(kList).inView());
    EXPECT_EQ(s.shown(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(s.control("szuroTX"), "ÖSSZES");
    EXPECT_EQ(s.control("listazasTX"), "LISTÁZÁS:");
    EXPECT_EQ(s.control("numTX"), "12");
    // This control shows the last number examined, whereas numTX counts the rows. They agree here
    // because ÖSSZES lets every horse through and the numbers have no gap.
    EXPECT_EQ(s.control("listaNumTX"), "12");
    EXPECT_EQ(s.control("LISTA_SZURO_1.numTX"), "12") << "the horse counter";
    EXPECT_EQ(s.control("KERESO_INPUT_MC.inputTX"), "KERESENDŐ SZÖVEG");
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(s.control("KERESO_SZURO_" + std::to_string(k) + ".numTX"), "");
    EXPECT_TRUE(s.walking()) << "a walk that met the free number 13 keeps its flag";
}

TEST(HorseList, EveryModeThroughItsDropdownShowsItsHorses) {
    ListSession s(dozen());
    // One opening serves all the listings, so every mode is also tested against the rows and
    // captions of the mode before it.
    s.open();
    for (const auto& c : horselist_fixture::dozenListings()) {
        const auto& m = modeRow(c.mode);
        SCOPED_TRACE(std::string(m.flag) + " \"" + c.term + "\"");
        if (m.search)
            s.search(c.mode, c.term);
        else
            s.tapFilter(c.mode);
        EXPECT_EQ(s.shown(), c.ids);
        EXPECT_EQ(s.control("szuroTX"), m.modeCaption);
        EXPECT_EQ(s.control("listazasTX"), m.search ? "KERESÉS:" : "LISTÁZÁS:");
        EXPECT_EQ(s.control("numTX"), std::to_string(c.ids.size())) << "no match shows 0";
        // A listing without matches has its row count checked above, but nothing is expected of
        // its button.
        if (m.counted && !c.ids.empty()) {
            EXPECT_EQ(s.control(modeButton(c.mode) + ".numTX"), std::to_string(c.ids.size()));
        }
        // The dropdown elements are back under the header, out of reach.
        for (const auto& other : app::horselist::listModes())
            EXPECT_DOUBLE_EQ(s.h.node(kControls + modeButton(other.mode)).y(), 30) << modeButton(other.mode);
    }
    // Button 11 was filled when its own filter ran in the loop. Button 1 shows the stored horse
    // counter, which the session seeded with 12, and not a count made by a walk.
    EXPECT_EQ(s.control("LISTA_SZURO_11.numTX"), "1") << "a filter's count stays through later walks";
    EXPECT_EQ(s.control("LISTA_SZURO_1.numTX"), "12");
}

TEST(HorseList, RowsShowTheirLayoutBadgeAndIcons) {
    ListSession s(dozen());
    s.open();
    s.h.advance(0.6);
    // Csillag: a current licence and for sale; Villám: last licence 2019, auction.
    EXPECT_TRUE(s.h.node(row(1) + ".LICENC_MC").visible());
    EXPECT_EQ(s.text(row(1) + ".LICENC_MC.evTX"), "2021");
    EXPECT_TRUE(s.h.node(row(1) + ".LICENC_MC.icon_pipa").visible());
    EXPECT_FALSE(s.h.node(row(1) + ".LICENC_MC.icon_x").visible());
    // The badge face tells the state by colour as well as by icon: this tint goes with the tick of
    // a current licence, the other one below with the cross of a lapsed licence.
    EXPECT_EQ(s.h.node(row(1) + ".LICENC_MC.FACE").raw().tint().color, ui::Color::rgb(0x027a63));
    EXPECT_TRUE(s.h.node(row(1) + ".icon_elado").visible());
    EXPECT_FALSE(s.h.node(row(1) + ".icon_aukcio").visible());
    EXPECT_TRUE(s.h.node(row(2) + ".LICENC_MC.icon_x").visible());
    EXPECT_EQ(s.h.node(row(2) + ".LICENC_MC.FACE").raw().tint().color, ui::Color::rgb(0xff9900));
    EXPECT_TRUE(s.h.node(row(2) + ".icon_aukcio").visible());
    EXPECT_FALSE(s.h.node(row(8) + ".LICENC_MC").visible()) << "a year without a licence: no badge";
    EXPECT_EQ(s.h.node(row(1) + ".ADATOK").raw().tint().color, ui::Color::rgb(0x333333));

    s.tapFilter(ListMode::Tenyeszkanca);
    // This mode lists horses 4 and 7, so row 1 passes from Csillag to Hajnal. The two columns that
    // held sex and breed now hold the question whether she is pregnant and its answer, and the
    // sale icon of the earlier horse must go.
    EXPECT_EQ(s.text(row(1) + ".ADATOK.nemeTX"), "VEMHES:");
    EXPECT_EQ(s.text(row(1) + ".ADATOK.fajtaTX"), "IGEN");
    EXPECT_FALSE(s.h.node(row(1) + ".icon_elado").visible());
    EXPECT_FALSE(s.h.node(row(3) + ".ADATOK").shown()) << "the rows of the earlier walk are gone";
    EXPECT_EQ(s.text(row(3) + ".ADATOK.nevTX"), "");
}

TEST(HorseList, SearchFieldsWaitForTheSearchStart) {
    ListSession s(dozen());
    s.open();
    s.h.tap(std::string(kControls) + "SEARCH_BT_MC.BT");
    // Checked before any time passes, so the flag must fall with the tap itself. The first opening
    // had left it set after meeting the free number.
    EXPECT_FALSE(s.walking()) << "the opener stops the walk";
    s.h.advance(0.6);
    // The dropdown opens under the result line, which stays in sight.
    double resultLine = 0;
    // Stage coordinates grow downwards, so the lower edge of the result line is the largest bottom
    // among its four texts.
    for (const char* text : {"listazasTX", "szuroTX", "numTX", "listaNumTX"})
        resultLine = std::max(resultLine, s.h.node(kControls + std::string(text)).stageBounds().bottom());
    // Starts from the top of the input and is lowered to the smallest top among the seven search
    // buttons. Comparing that one value with resultLine covers the whole dropdown.
    double above = s.h.node(std::string(kControls) + "KERESO_INPUT_MC").stageBounds().y;
    for (int k = 1; k <= 7; ++k)
        above = std::min(above, s.h.node(kControls + ("KERESO_SZURO_" + std::to_string(k))).stageBounds().y);
    EXPECT_GE(above, resultLine);
    // Remembered so that the check after choosing a search mode can tell that the input stayed
    // where it was while the buttons folded.
    const double inputY = s.h.node(std::string(kControls) + "KERESO_INPUT_MC").y();
    EXPECT_TRUE(s.h.node(std::string(kControls) + "KERESO_SZURO_7").inView());
    s.h.tap(std::string(kControls) + "KERESO_SZURO_6.BT");
    s.h.advance(0.6);
    EXPECT_EQ(s.control("szuroTX"), "APA ALAPJÁN");
    EXPECT_EQ(s.control("listazasTX"), "KERESÉS:");
    // The captions already name the new mode while the twelve rows still come from ÖSSZES.
    // Choosing a search must neither empty the list nor start a walk.
    EXPECT_EQ(s.shown().size(), 12u) << "the rows stay until the search starts";
    EXPECT_DOUBLE_EQ(s.h.node(std::string(kControls) + "KERESO_INPUT_MC").y(), inputY) << "the input waits";

    // Started without a tap into the input: the placeholder is the term.
    s.h.tap(std::string(kControls) + "KERESO_INPUT_MC.SEARCH_BT_MC.BT");
    s.h.advance(1.0);
    EXPECT_EQ(s.screen().listing().searchTerm(), "KERESENDŐ SZÖVEG");
    // The placeholder is searched like any other term. No sire of the dozen contains it, so the
    // list comes out empty.
    EXPECT_EQ(s.shown(), std::vector<int>{});

    // Each tap into the input empties it, typed text too.
    s.h.tap(std::string(kControls) + "SEARCH_BT_MC.BT");
    s.h.advance(0.6);
    s.h.type(std::string(kControls) + "KERESO_INPUT_MC.inputTX", "Casall");
    s.h.tap(std::string(kControls) + "KERESO_INPUT_MC.inputTX");
    EXPECT_EQ(s.control("KERESO_INPUT_MC.inputTX"), "");
    // The keys go to the input that the tap above has just emptied, so the term is "ábr" and not
    // "Casallábr". It finds "ÁBRÁND", which shows that the search ignores case for accented
    // letters too.
    s.h.key("ábr");
    s.h.tap(std::string(kControls) + "KERESO_INPUT_MC.SEARCH_BT_MC.BT");
    s.h.advance(1.0);
    EXPECT_EQ(s.shown(), std::vector<int>{11});
    // Under a search by sire, the two columns that otherwise show the chip carry the sire, so
    // staff see why the row matched.
    EXPECT_EQ(s.text(row(1) + ".ADATOK.mikrochipTX"), "APA:");
    EXPECT_EQ(s.text(row(1) + ".ADATOK.chipnumTX"), "ÁBRÁND");

    // A search start under a filter reruns the filter; the term waits.
    s.tapFilter(ListMode::Archivum);
    // The search dropdown is opened and a term typed, but no search button is tapped. The mode
    // therefore remains ARCHÍVUM, and starting lists 3 and 7 again although "csillag" matches
    // neither.
    s.h.tap(std::string(kControls) + "SEARCH_BT_MC.BT");
    s.h.advance(0.6);
    s.h.type(std::string(kControls) + "KERESO_INPUT_MC.inputTX", "csillag");
    s.h.tap(std::string(kControls) + "KERESO_INPUT_MC.SEARCH_BT_MC.BT");
    s.h.advance(1.0);
    EXPECT_EQ(s.shown(), (std::vector<int>{3, 7}));
    EXPECT_EQ(s.control("szuroTX"), "ARCHÍVUM");

    // Reopening repeats the last mode from horse 1, with the last term.
    s.h.tap(std::string(kControls) + "SEARCH_BT_MC.BT");
    s.h.advance(0.6);
    // Chooses the name search without starting it. The reopening then runs that mode with
    // "csillag", the term handed over during the filter round above, and finds horse 1.
    s.h.tap(std::string(kControls) + "KERESO_SZURO_1.BT");
    s.open();
    EXPECT_EQ(s.shown(), std::vector<int>{1});
    EXPECT_EQ(s.control("szuroTX"), "NÉV ALAPJÁN");
}

// A walk reads numbers upwards from 1 and ends at the first one without a record or at the bound
// of the list. The cases pin down what each ending leaves in the rows, the last examined number
// and the loading flag.
TEST(HorseListWalk, StopRules) {
    struct Case {
        const char* name;
        std::vector<Json> horses;
        std::vector<int> removed;  // numbers without a record
        std::size_t rows;
        std::string lastExamined;
        // Only the walk that reaches the bound clears its flag. One that runs into a free number
        // keeps it set, even when that is number 1 and no row was filled.
        bool flagAfter;
    };
    // In the second case horses 8 to 20 are stored but not reached, so 6 rows are shown out of 19
    // records. In the last one horses 201 to 205 lie beyond the bound and stay out.
    const std::vector<Case> cases{
        {"no horse 1", numbered(3), {1}, 0, "", true},
        {"a gap at 7 hides the horses after it", numbered(20), {7}, 6, "6", true},
        {"twenty, then the free number 21", numbered(20), {}, 20, "20", true},
        {"205 stored: the bound of 200", numbered(205), {}, 200, "200", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Json> horses;
        // Rebuilds the set without the removed numbers while the others keep theirs. Renumbering
        // would close the very gap that the case is about.
        for (const Json& r : c.horses)
            if (std::find(c.removed.begin(), c.removed.end(), r["idn"].get<int>()) == c.removed.end())
                horses.push_back(r);
        ListSession s(horses);
        s.open();
        // Added to the time that open() already lets pass, since the longest case needs 200
        // records read.
        s.h.advance(1.0);
        EXPECT_EQ(s.shown().size(), c.rows);
        EXPECT_EQ(s.control("numTX"), std::to_string(c.rows));
        EXPECT_EQ(s.control("listaNumTX"), c.lastExamined);
        EXPECT_EQ(s.walking(), c.flagAfter);
        if (!c.flagAfter) {
            EXPECT_DOUBLE_EQ(s.screen().lo_lista_load_num(), 1) << "back at its first number";
        }
    }
}

TEST(HorseListWalk, ARestartDropsEveryAnswerOfTheWalkBeforeIt) {
    ListSession s(dozen());
    s.open();
    // Answers are held so that the test decides when a read completes. Without this the first walk
    // would be over before the second one starts.
    s.h.backend().holdAnswers(true);
    s.h.tap("HEADER_MC.LO_LISTA_BT.BT");  // a walk under ÖSSZES, its first read held
    ASSERT_EQ(s.h.backend().held().size(), 2u) << "horse 1 and the horse counter";
    s.tapFilter(ListMode::Archivum);  // a new walk while the old read is out
    // Holding is still on at this release, so the answer for the abandoned ÖSSZES walk arrives
    // while the ARCHÍVUM walk is still at work. Were it taken, horse 1 would show up or be counted
    // in the wrong walk.
    s.h.backend().releaseAll();
    s.h.advance(0.1);
    s.h.backend().holdAnswers(false);
    s.h.backend().releaseAll();
    s.h.advance(1.0);
    EXPECT_EQ(s.shown(), (std::vector<int>{3, 7})) << "no row of the earlier walk";
    // The count is checked besides the rows, because an answer taken twice could raise it without
    // showing in the list.
    EXPECT_EQ(s.control("LISTA_SZURO_3.numTX"), "2");

    // An opener stops the walk: its answer on the way is dropped.
    s.tapFilter(ListMode::Osszes);
    s.h.backend().holdAnswers(true);
    s.open();
    // The reopening has emptied the rows and sent its first read. This tap stops the walk before
    // the answer is released, so the rows must stay empty although the data does arrive.
    s.h.tap(std::string(kControls) + "SZURO_BT_MC.BT");
    s.h.backend().holdAnswers(false);
    s.h.backend().releaseAll();
    s.h.advance(1.0);
    EXPECT_EQ(s.shown(), std::vector<int>{}) << "the rows were emptied and nothing followed";
    EXPECT_FALSE(s.walking());
}

TEST(HorseListWalk, TheConnectionIsReportedWhenAnAnswerArrives) {
    ListSession s(dozen());
    // Set before the list is opened, so that not even the first read can answer and the banner has
    // no reason to report success.
    s.h.backend().holdAnswers(true);
    s.open();
    s.h.advance(2.0);
    EXPECT_NE(s.text(kBannerLine), "Csatlakozás sikeres!") << "a read that has not answered reports nothing";
    s.h.backend().holdAnswers(false);
    s.h.backend().releaseAll();
    s.h.advance(0.1);
    EXPECT_EQ(s.text(kBannerLine), "Csatlakozás sikeres!");

    // A read that cannot be issued: the banner comes and stays; the rows so far stay.
    s.h.advance(2.0);
    // Only the read of record 5 fails, and the success banner has had time to leave. The walk asks
    // for one horse after the other, so rows 1 to 4 are filled first and the walk then waits at 5.
    s.h.backend().failNextRead(backend::Path::parse("lovak/adatlap/5"));
    s.tapFilter(ListMode::Osszes);
    // Long enough for a withdrawal of the banner to be noticed, should one follow.
    s.h.advance(3.0);
    EXPECT_EQ(s.text(kBannerLine), "Nincsen internet!");
    EXPECT_DOUBLE_EQ(s.h.node("ERROR_MC").y(), 0) << "shown, and no withdrawal follows";
    EXPECT_EQ(s.shown(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(s.walking()) << "stalled, not ended";
}

TEST(HorseListRow, ATapOpensItsHorseOnlyForAPositiveWholeNumberStoredAsOne) {
    // Horse 2's record numbered otherwise: the row shows it, and its tap opens nothing.
    const Json badNumbers[] = {"abc", "2", 0, -3, 2.5, nullptr, true, 9007199254740992.0, 1e300};
    // The row's own opening rule is tested value by value: text is refused even when it reads "2",
    // as are zero, negatives, fractions, null and true. 9007199254740992 is 2 to the 53rd power,
    // where doubles stop telling neighbouring whole numbers apart, so a value can be whole and
    // still be refused.
    for (const Json& bad : badNumbers) {
        SCOPED_TRACE(bad.dump());
        ListSession s(dozen());
        Json record = dozen()[1];
        record["idn"] = bad;
        // Replaces the record under the same path, so the walk still finds it at position 2 and
        // only the number inside it is wrong.
        s.h.seed("lovak/adatlap/2", record);
        s.open();
        // Fatal, because without a visible row the tap would hit nothing and the checks below
        // would pass for the wrong reason.
        ASSERT_TRUE(s.h.node(row(2)).visible());
        s.h.tap(row(2) + ".BT");
        s.h.advance(0.6);
        EXPECT_TRUE(s.h.node(kList).inView()) << "nothing happens";
        // Zero means that no horse has been opened in this session.
        EXPECT_DOUBLE_EQ(hb::testkit::currentStaffHorse(s.h), 0);
    }
}

TEST(HorseListRow, ATapOpensTheHorseItsRecordNumbersWhateverTheRowShows) {
    ListSession s(dozen());
    s.open();
    // "7" is the telling value: it names another stored horse, so a tap that read the displayed
    // text would open the wrong sheet instead of merely failing.
    for (const char* shown : {"7", "abc", "0", ""}) {
        SCOPED_TRACE(shown);
        // The list has to be opened again in each round, because the round before ended on a
        // horse's sheet.
        s.open();
        // Writes into the text node directly, past the listing, so the row's display and its
        // record disagree. The cast to a reference throws if the node is not a text node.
        dynamic_cast<ui::TextNode&>(s.h.node(row(2) + ".ADATOK.idTX").raw()).setText(shown);
        s.h.tap(row(2) + ".BT");
        s.h.advance(1.0);
        EXPECT_DOUBLE_EQ(hb::testkit::currentStaffHorse(s.h), 2);
        EXPECT_EQ(s.text("A_L_LO_ADATLAP_MC.LO_ADATLAP.TX_lo_nev.inputTX"), dozen()[1]["nev"].get<std::string>());
    }
}

TEST(HorseListRow, ATapOpensItsHorseReadOnlyAndTitled) {
    ListSession s(dozen());
    s.open();
    auto& sheet = *s.h.app().shell().screens().A_L_LO_ADATLAP_MC;
    s.h.backend().holdAnswers(true);
    s.open();  // a walk under way
    s.h.backend().holdAnswers(false);
    s.h.backend().releaseAll();
    // A short advance lets the released walk fill rows without waiting for it to settle.
    s.h.advance(0.05);
    s.h.tap(row(3) + ".BT");
    // A walk that had already met number 13 would still have its flag set, so a cleared flag can
    // only come from the tap on the row.
    EXPECT_FALSE(s.walking()) << "the row stops the walk";
    s.h.advance(0.6);
    EXPECT_DOUBLE_EQ(hb::testkit::currentStaffHorse(s.h), 3);
    EXPECT_DOUBLE_EQ(sheet.x(), 0);
    EXPECT_DOUBLE_EQ(sheet.y(), 0);
    EXPECT_EQ(s.text("HEADER_MC.HEADER_MENU_NAME_MC.TX"), "ADATLAP");
    EXPECT_TRUE(s.h.node("A_L_LO_ADATLAP_MC.PAJZS_MC").visible()) << "read-only";
    EXPECT_FALSE(s.h.node(kList).inView());
    EXPECT_DOUBLE_EQ(s.h.node(std::string(kControls) + "LISTA_SZURO_1").y(), 30) << "the dropdowns fold";
}

// --- A restart after a drag to the list's end: the rows are refilled in place.

namespace {

// What a row shows of its horse whatever the mode: the number, the name, the
// licence badge and the two icons.
struct RowLook {
    std::string id, name, badgeYear;
    bool badge = false, tick = false, cross = false, forSale = false, auction = false;
    // Both colours are compared only for a visible badge; lookOf() leaves the default colour for a
    // hidden one.
    ui::Color face{}, yearInk{};

    // The default comparison takes in every field, so a field added later is compared without
    // further work. It must then also be added to the output operator, or a failure would print
    // two looks that seem equal.
    bool operator==(const RowLook&) const = default;
};

// Lets GoogleTest print a readable look when two rows differ, instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const RowLook& l) {
    const auto rgb = [](ui::Color c) { return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b); };
    return out << l.id << " " << l.name << " badge " << l.badge << " \"" << l.badgeYear << "\" tick " << l.tick
               << " cross " << l.cross << " face " << rgb(l.face) << " ink " << rgb(l.yearInk) << " for sale "
               << l.forSale << " auction " << l.auction;
}

// Reads the look of row n from the screen, not from the record. The year text is read even when
// the badge is hidden, so a leftover year counts as a difference. The colours fall back to the
// default for a hidden badge, which makes two hidden badges equal whatever tint was last put on
// them.
RowLook lookOf(ListSession& s, int n) {
    const std::string r = row(n);
    const auto badge = s.h.node(r + ".LICENC_MC");
    const auto& year = static_cast<const ui::TextNode&>(s.h.node(r + ".LICENC_MC.evTX").raw());
    return {s.text(r + ".ADATOK.idTX"),
            s.text(r + ".ADATOK.nevTX"),
            year.text(),
            badge.shown(),
            s.h.node(r + ".LICENC_MC.icon_pipa").shown(),
            s.h.node(r + ".LICENC_MC.icon_x").shown(),
            s.h.node(r + ".icon_elado").shown(),
            s.h.node(r + ".icon_aukcio").shown(),
            badge.visible() ? s.h.node(r + ".LICENC_MC.FACE").raw().tint().color : ui::Color{},
            badge.visible() ? year.style().color : ui::Color{}};
}

// The dozen and then horses in stock up to 40: enough rows to drag.
std::vector<Json> dozenAndMore() {
    std::vector<Json> horses = dozen();
    for (int n = 13; n <= 40; ++n) horses.push_back(horse(n, "Ló " + std::to_string(n), {{"allomanyban", true}}));
    return horses;
}

}  // namespace

TEST(HorseListRefill, ARowShowsOnlyItsNewHorseAndARowLeftOverShowsNothing) {
    ListSession s(dozenAndMore());
    s.open();
    s.h.advance(0.6);
    // The first listing fills rows the list has just drawn: each horse's look as it should be.
    std::vector<RowLook> fresh(41);
    // Under ÖSSZES without gaps row n holds horse n, so the looks can be looked up by horse number
    // later on. The vector has 41 places, and place 0 stays unused.
    for (int n = 1; n <= 40; ++n) fresh[static_cast<std::size_t>(n)] = lookOf(s, n);
    ASSERT_EQ(fresh[1].name, "Csillag");
    // Guards the reference itself. The comparisons below mean little unless these looks really
    // contain a tick, a cross and both icons.
    ASSERT_TRUE(fresh[2].cross && fresh[9].forSale && fresh[9].auction && fresh[1].tick);

    // Each listing follows the one above it, so rows change horse, badge, ticks and icons both ways.
    struct Case {
        ListMode mode;
        std::string term;
        std::vector<int> ids;
    };
    using enum ListMode;
    std::vector<int> everyHorse;
    for (int n = 1; n <= 40; ++n) everyHorse.push_back(n);
    // The order matters, because each listing is drawn over the one before it. Row 1, for
    // instance, goes from Csillag to Hajnal, then to Villám, and is empty after the search for
    // "null" until the last listing brings Csillag back.
    const Case cases[] = {
        {Elado, "", {1, 9}},          // Villám (a lapsed badge, the auction) gives way to Zeusz
        {Tenyeszkanca, "", {4, 7}},   // no badge, no icons where Csillag and Zeusz were
        {Nev, "vil", {2}},            // a lapsed badge and the auction into a row that had none
        {Aukcios, "", {2, 6, 9}},     // Ördög's badge without a year after Villám
        {Archivum, "", {3, 7}},
        {Nev, "null", {}},            // nobody: every row left over
        {Osszes, "", everyHorse},     // every horse again, each in the row it first had
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(modeRow(c.mode).flag) + " \"" + c.term + "\"");
        testkit::dragUp(s.h, 12);
        // Confirms that the drag took effect. Otherwise the refill would be tested from the top of
        // the list, and the case this test is for would pass unexamined.
        ASSERT_LT(s.h.node("LOVAK_LISTA_MC.LO_LISTA").y(), -3000) << "dragged towards the end";
        if (modeRow(c.mode).search)
            s.search(c.mode, c.term);
        else
            s.tapFilter(c.mode);
        const std::vector<int>& ids = c.ids;
        EXPECT_EQ(s.shown(), ids);
        for (std::size_t k = 0; k < ids.size(); ++k) {
            // Looks up by horse, not by row: under the breeding mares the second row must look as
            // horse 7 did in the first listing.
            RowLook expected = fresh[static_cast<std::size_t>(ids[k])];
            // Modes whose rows carry no badge keep the number, the name and the two icons, but
            // lose the year, the tick and the cross. The two colours are left out of the braces
            // and so take their default, as lookOf() reports them for a hidden badge.
            if (!modeRow(c.mode).badge) expected = {expected.id, expected.name, "", false, false, false,
                                                    expected.forSale, expected.auction};
            EXPECT_EQ(lookOf(s, static_cast<int>(k) + 1), expected) << "row " << k + 1;
        }
        // A row the listing leaves over is hidden and holds nothing of its last horse.
        for (int n = static_cast<int>(ids.size()) + 1; n <= 40; ++n) {
            const std::string r = row(n);
            EXPECT_FALSE(s.h.node(r).visible()) << r;
            for (const char* t : {"idTX", "nevTX", "evTX", "nemeTX", "fajtaTX", "mikrochipTX", "chipnumTX"})
                EXPECT_EQ(s.text(r + ".ADATOK." + t), "") << r << "." << t;
            // The texts are checked as well as the visibility. A hidden row that kept its old text
            // would bring it back into sight if a later listing showed the row without writing
            // each field.
            EXPECT_EQ(s.text(r + ".LICENC_MC.evTX"), "") << r;
            EXPECT_FALSE(s.h.node(r + ".LICENC_MC").visible()) << r;
            EXPECT_FALSE(s.h.node(r + ".icon_elado").visible() || s.h.node(r + ".icon_aukcio").visible()) << r;
        }
    }
}

TEST(HorseListRefill, AReopeningWithTheSameHorsesKeepsEveryRowsDrawing) {
    ListSession s(dozenAndMore());
    s.open();
    s.h.advance(0.6);
    testkit::dragUp(s.h, 12);
    std::vector<std::uint64_t> before;
    // The drawing version stands for the row's picture: an unchanged number after the refill means
    // that nothing in the row was drawn anew. Row n is kept at index n - 1.
    for (int n = 1; n <= 40; ++n) before.push_back(s.h.node(row(n)).raw().drawingVersion());

    testkit::openHorseList(s.h);
    s.h.advance(1.0);
    // A reopening returns the list to its start even when, as here, it had been dragged far down.
    EXPECT_DOUBLE_EQ(s.h.node("LOVAK_LISTA_MC.LO_LISTA").y(), 0) << "back at the top";
    EXPECT_EQ(s.shown().size(), 40u);
    for (int n = 1; n <= 40; ++n)
        EXPECT_EQ(s.h.node(row(n)).raw().drawingVersion(), before[static_cast<std::size_t>(n - 1)])
            << "row " << n << " refilled with its own horse keeps its picture";

    // A horse that changed is written anew, its row alone.
    s.h.seed("lovak/adatlap/5/nev", "Tűzvész");
    testkit::openHorseList(s.h);
    s.h.advance(1.0);
    EXPECT_EQ(s.text(row(5) + ".ADATOK.nevTX"), "Tűzvész");
    // Index 4 belongs to row 5, whose name changed, and index 5 to its untouched neighbour.
    // Comparing both shows that the one change did not redraw the row beside it.
    EXPECT_NE(s.h.node(row(5)).raw().drawingVersion(), before[4]);
    EXPECT_EQ(s.h.node(row(6)).raw().drawingVersion(), before[5]);
}
