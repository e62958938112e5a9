// The for-sale catalogue's walk: rows highest catalogue number first, where
// the walk stops, the rows' texts by language, answers of an earlier opening
// dropped, the rows' buttons, and stored records that are not what they
// should be.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/market/catalogue_row_texts.hpp"
#include "app/market/market.hpp"
#include "app/shell/shell.hpp"
#include "platform/backend/embedded/embedded_backend.hpp"
#include "tests/testkit/verbs.hpp"

namespace {

using namespace hb;
using hb::testkit::Harness;
using nlohmann::json;

// A complete record, with the texts that differ by language given in all three. Tests change
// single fields of the result. The row's lineage comes from apa, anya_apa and anya_anya_apa,
// giving "Apa x Anyaapa x Nagyapa", and size_m gives the M in its description.
json horse(double idn, const std::string& name, bool elado = true) {
    return {{"idn", idn},          {"nev", name},          {"elado", elado},        {"szuletesi_ev", "2016"},
            {"szine_hu", "pej"},   {"szine_en", "bay"},    {"szine_de", "Braun"},   {"neme_hu", "kanca"},
            {"neme_en", "mare"},   {"neme_de", "Stute"},   {"fajta", "KWPN"},       {"magassag", "168"},
            {"size_m", true},      {"apa", "Apa"},         {"anya_apa", "Anyaapa"}, {"anya_anya_apa", "Nagyapa"},
            {"elado_ar", "25.000"}, {"elado_afa", 27},     {"rovid_leiras_hu", "rövid"},
            {"rovid_leiras_en", "short"}, {"rovid_leiras_de", "kurz"}};
}

// Both fields are json rather than a number and a bool, so a test can also store a text or a
// fraction in them. With one value in the braces, as in {5}, the entry names horse 5 and is on
// sale.
struct Entry {
    json lo_idn;
    json lo_elado = true;
};

// The catalogue opened on a store holding `counter`, the entries by number
// and the horses by number.
struct Catalogue {
    Harness h;
    Catalogue() = default;
    // The map keys become the record numbers in the store, independent of the idn inside a horse.
    // Without a counter the record is not written at all, which is a different case from a counter
    // of 0. Call it before enter(), so that the first walk finds the records.
    void seed(std::optional<json> counter, const std::map<int, Entry>& entries, const std::map<int, json>& horses) {
        if (counter) h.seed("ids/elado_lo_katszam_id", {{"idn", *counter}});
        for (const auto& [n, e] : entries)
            h.seed("elado_katalogus/" + std::to_string(n), {{"lo_elado", e.lo_elado}, {"lo_idn", e.lo_idn}});
        for (const auto& [n, record] : horses) h.seed("lovak/adatlap/" + std::to_string(n), record);
    }
    // The two seconds let the walk, which reads its records one after another, run to its end
    // before a test looks at the rows.
    void enter() {
        testkit::enterAsBuyer(h);
        h.advance(2);
    }
    // Opens the catalogue again in the same running app, so whatever the rows kept from the last
    // opening is still there to be cleared.
    void reopen() {
        h.app().market().U_MENU_ELADO_LO_LISTA();
        h.advance(2);
    }
    // Reads the text whether or not the row is visible, which lets a test prove that a hidden row
    // was emptied.
    std::string row(int k, const std::string& part = "TX_nev") {
        return h.node("U_LO_ELADO_LISTA.LISTA_ITEM_" + std::to_string(k) + "." + part).text();
    }
    // Collects only visible rows, from the top down, so one comparison covers the number of rows,
    // their order and their names.
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (int k = 1; k <= app::market::CatalogueScreen::kRows; ++k)
            if (h.node("U_LO_ELADO_LISTA.LISTA_ITEM_" + std::to_string(k)).visible()) out.push_back(row(k));
        return out;
    }
    app::market::CatalogueScreen& screen() { return h.app().market().catalogue(); }
};

// Two kinds of end are told apart here. An entry or horse that is off sale is passed over without
// using up a row, while a missing entry or a missing horse record ends the walk, even if good
// entries lie below it.
TEST(CatalogueWalk, RowsComeHighestNumberFirstAndTheWalkStopsWhereItShould) {
    struct Case {
        const char* name;
        std::optional<json> counter;
        std::map<int, Entry> entries;
        std::map<int, json> horses;
        std::vector<std::string> rows;
    };
    // In the first case the walk starts at 7 and shows horse 12. Entry 6 is off sale and entry 5
    // names horse 3, which is off sale itself, so horse 9 from entry 4 takes row 2. Entry 3 is
    // missing and ends the walk, so "Egy" at entry 2 never appears.
    const Case cases[] = {
        {"entries off sale, horses off sale and the first missing entry",
         7,
         {{7, {12}}, {6, {5, false}}, {5, {3}}, {4, {9}}, {2, {1}}},
         {{12, horse(12, "Tizenkettő")}, {5, horse(5, "Öt")}, {3, horse(3, "Három", false)}, {9, horse(9, "Kilenc")},
          {1, horse(1, "Egy")}},
         {"Tizenkettő", "Kilenc"}},
        {"no counter record: nothing is read", std::nullopt, {{1, {1}}}, {{1, horse(1, "Egy")}}, {}},
        {"counter 0 reads entry 0", 0, {{0, {4}}}, {{4, horse(4, "Négy")}}, {"Négy"}},
        {"counter 0 without entry 0", 0, {{1, {4}}}, {{4, horse(4, "Négy")}}, {}},
        {"a horse on sale in its entry but without a record ends the walk",
         3,
         {{3, {1}}, {2, {99}}, {1, {2}}},
         {{1, horse(1, "Egy")}, {2, horse(2, "Kettő")}},
         {"Egy"}},
        {"two entries naming one horse give two rows",
         2,
         {{2, {6}}, {1, {6}}},
         {{6, horse(6, "Hat")}},
         {"Hat", "Hat"}},
        {"the walk ends after entry 1 when it has nothing lower",
         2,
         {{2, {6}}, {1, {7}}},
         {{6, horse(6, "Hat")}, {7, horse(7, "Hét")}},
         {"Hat", "Hét"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Catalogue cat;
        cat.seed(c.counter, c.entries, c.horses);
        cat.enter();
        EXPECT_EQ(cat.names(), c.rows);
        // Shows that the walk has really ended, and that the list is not short merely because a
        // read is still pending.
        EXPECT_FALSE(cat.screen().walking());
    }
}

// Entry n names horse 100 + n, so an entry number mistaken for a horse number would find no
// record. Entries 33 down to 4 make exactly thirty rows, and three good entries remain that must
// stay unread.
TEST(CatalogueWalk, ThirtyRowsFillAndTheLowerEntriesAreNotRead) {
    Catalogue cat;
    std::map<int, Entry> entries;
    std::map<int, json> horses;
    for (int n = 1; n <= 33; ++n) {
        entries[n] = {100 + n};
        horses[100 + n] = horse(100 + n, "Ló " + std::to_string(n));
    }
    cat.seed(33, entries, horses);
    cat.enter();
    const auto names = cat.names();
    ASSERT_EQ(names.size(), 30u);
    EXPECT_EQ(names.front(), "Ló 33");
    EXPECT_EQ(names.back(), "Ló 4");
    // The number stays at the last entry read: 33 - 30 + 1 = 4.
    EXPECT_EQ(cat.screen().elado_lo_lista_load_num(), 4) << "entries 3 to 1 are never read";
    EXPECT_FALSE(cat.screen().elado_lo_lista_load_process());
}

TEST(CatalogueWalk, AReopeningEmptiesTheRowsAndShowsTheStoreAsItIsNow) {
    Catalogue cat;
    cat.seed(2, {{2, {1}}, {1, {2}}}, {{1, horse(1, "Egy")}, {2, horse(2, "Kettő")}});
    cat.enter();
    ASSERT_EQ(cat.names(), (std::vector<std::string>{"Egy", "Kettő"}));
    // Entry 2 filled row 1 before. With it off sale, "Kettő" moves up from row 2 to row 1, and
    // nothing is left to overwrite row 2.
    cat.h.seed("elado_katalogus/2", {{"lo_elado", false}, {"lo_idn", 1}});
    cat.reopen();
    EXPECT_EQ(cat.names(), std::vector<std::string>{"Kettő"});
    EXPECT_EQ(cat.row(2), "") << "a row emptied by the opening keeps nothing of the last one";
    // Besides its text, the row must give up its horse, or its buttons would still act on the old
    // one.
    EXPECT_FALSE(cat.screen().horseIn(2));
}

// The reads of a walk follow one another: the counter, an entry, its horse, then the picture
// record. The test stops an opening at each of these stages in turn, starts another, and lets the
// late answer arrive after it.
TEST(CatalogueWalk, AnswersOfAnEarlierOpeningAreDropped) {
    // Each read the earlier opening may still have on its way when the new one starts.
    for (const std::string waiting :
         {"read ids/elado_lo_katszam_id", "read elado_katalogus/2", "read lovak/adatlap/1", "read lovak/profilkep/1/1"}) {
        SCOPED_TRACE(waiting);
        Catalogue cat;
        cat.seed(2, {{2, {1}}, {1, {2}}}, {{1, horse(1, "Egy")}, {2, horse(2, "Kettő")}});
        // Gives horse 1 a picture record, whose address leads to no file; only the read of the
        // record matters here.
        cat.h.seed("lovak/profilkep/1/1", {{"kep_url", "file:///nowhere.jpg"}});
        cat.enter();
        auto& backend = cat.h.backend();
        // Holding starts only after the first opening is complete, so the queue contains nothing
        // but reads of the reopenings.
        backend.holdAnswers(true);
        cat.h.app().market().U_MENU_ELADO_LO_LISTA();
        // Each released answer makes the walk issue its next read, so stepping on brings the
        // wanted one to the front. Ten steps bound the loop in case it never comes.
        for (int step = 0; step < 10 && !backend.held().empty() && backend.held().front().what != waiting; ++step) {
            backend.release(0);
            cat.h.advance(0.1);
        }
        // One read waits at a time. This makes the late answer the first in the queue once the
        // next opening adds its own read.
        ASSERT_EQ(backend.held().size(), 1u);
        ASSERT_EQ(backend.held().front().what, waiting);
        cat.h.app().market().U_MENU_ELADO_LO_LISTA();
        // The earlier opening's answer alone: it fills nothing and reads nothing more.
        backend.release(0);
        cat.h.advance(0.1);
        EXPECT_TRUE(cat.names().empty());
        // Had the late answer carried the old walk on, a second read would be waiting here beside
        // the new counter read.
        ASSERT_EQ(backend.held().size(), 1u);
        EXPECT_EQ(backend.held().front().what, "read ids/elado_lo_katszam_id") << "only the new opening's read waits";
        // A single release is not enough, because each answer leads to another read that is held
        // in turn. The rounds go on until nothing is waiting.
        for (int turn = 0; turn < 20 && !backend.held().empty(); ++turn) {
            backend.releaseAll();
            cat.h.advance(0.1);
        }
        backend.holdAnswers(false);
        cat.h.advance(2);
        EXPECT_EQ(cat.names(), (std::vector<std::string>{"Egy", "Kettő"})) << "each horse once, in order";
    }
}

// Entry 3 fills row 1 with "Egy", then the read of horse 2 fails. The walk ends there: horse 3
// could be read, but it is not shown, and the row already filled stays.
TEST(CatalogueWalk, AReadThatCannotBeIssuedRaisesTheBannerAndKeepsTheRowsFilled) {
    Catalogue cat;
    cat.seed(3, {{3, {1}}, {2, {2}}, {1, {3}}}, {{1, horse(1, "Egy")}, {2, horse(2, "Kettő")}, {3, horse(3, "Három")}});
    cat.h.backend().failNextRead(backend::Path::parse("lovak/adatlap/2"));
    cat.enter();
    EXPECT_EQ(cat.names(), std::vector<std::string>{"Egy"});
    EXPECT_TRUE(cat.h.node("ERROR_MC").inView());
    EXPECT_FALSE(cat.screen().walking());
}

TEST(CatalogueRows, TextsInEachLanguage) {
    struct Case {
        const char* lang;
        std::string info, bid, description, shortText, vat;
    };
    // The description runs year, colour, size, height, sex and breed. Colour and sex come from the
    // fields of the chosen language, the breed is the same in all three, and the German row also
    // uses the label "Size:".
    const Case cases[] = {
        {"hu", "INFÓ", "AJÁNLATOT TESZEK", "2016 pej Méret: M  168 cm kanca KWPN", "rövid", "+ÁFA "},
        {"en", "INFO", "MAKE A BID", "2016 bay Size: M  168 cm mare KWPN", "short", "+VAT "},
        {"de", "INFO", "BIETEN", "2016 Braun Size: M  168 cm Stute KWPN", "kurz", "+MwSt. "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        Catalogue cat;
        cat.seed(1, {{1, {8}}}, {{8, horse(8, "Nyolc")}});
        // Started here so that the language can be chosen before enter() fills the row.
        cat.h.start();
        testkit::useLanguage(cat.h, c.lang);
        cat.enter();
        EXPECT_EQ(cat.row(1, "BT_MORE.TX"), c.info);
        EXPECT_EQ(cat.row(1, "BT_AJANLAT.TX"), c.bid);
        EXPECT_EQ(cat.row(1, "TX_ev_szin_nem"), c.description);
        EXPECT_EQ(cat.row(1, "U_E_L_WTEXT.TX_szarmazas"), "Apa x Anyaapa x Nagyapa");
        EXPECT_EQ(cat.row(1, "U_E_L_WTEXT.TX_rovid_leiras"), c.shortText);
        EXPECT_EQ(cat.row(1, "U_E_L_WTEXT.TX_ar"), "25.000 EUR") << "the price as typed";
        EXPECT_EQ(cat.row(1, "U_E_L_WTEXT.TX_afa"), c.vat);
    }
}

// Calls the text function directly, without a catalogue, as only the wording is in question. With
// no size set, the blank before the letter goes too: "Méret: M  168" becomes "Méret:  168", with
// two blanks and not three.
TEST(CatalogueRows, SizeToken) {
    struct Case {
        const char* name;
        std::vector<const char*> flags;
        const char* description;
    };
    const Case cases[] = {
        {"none set: two blanks after the label", {}, "2016 pej Méret:  168 cm kanca KWPN"},
        {"S and L: the later wins", {"size_s", "size_l"}, "2016 pej Méret: L  168 cm kanca KWPN"},
        {"S and XL", {"size_s", "size_xl"}, "2016 pej Méret: XL  168 cm kanca KWPN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json stored = horse(1, "Egy");
        // horse() sets size_m, which has to be cleared so that only the flags of the case count.
        stored["size_m"] = false;
        for (const char* f : c.flags) stored[f] = true;
        const auto texts = app::market::catalogueRowTexts(app::horse_register::HorseRecord::fromJson(stored), "hu");
        EXPECT_EQ(texts.description, c.description);
    }
}

// Row texts are written when the row is filled and do not follow the language afterwards. Only the
// next opening, which fills the rows again, brings the new wording.
TEST(CatalogueRows, ALanguageSwitchLeavesFilledRowsAsTheyAre) {
    Catalogue cat;
    cat.seed(2, {{2, {1}}, {1, {2}}}, {{1, horse(1, "Egy")}, {2, horse(2, "Kettő")}});
    cat.enter();
    testkit::useLanguage(cat.h, "en");
    EXPECT_EQ(cat.row(1, "U_E_L_WTEXT.TX_afa"), "+ÁFA ");
    cat.reopen();
    EXPECT_EQ(cat.row(1, "U_E_L_WTEXT.TX_afa"), "+VAT ");
}

TEST(CatalogueRows, TheButtonsHandOnTheRowsHorse) {
    Catalogue cat;
    json second = horse(2, "Kettő");
    // Differs from the 27 that horse() gives, so the 5 expected below can only have come from the
    // horse of row 2.
    second["elado_afa"] = 5;
    cat.seed(2, {{2, {1}}, {1, {2}}}, {{1, horse(1, "Egy")}, {2, second}});
    cat.enter();
    cat.h.app().market().catalogue().BT_AJANLAT(2);
    EXPECT_EQ(cat.h.app().market().u_elado_lo_selected_ID(), 2);
    EXPECT_EQ(cat.h.app().market().u_load_elado_lo_lap_elado_afa(), 5);

    cat.h.app().market().catalogue().BT_LOAD_ELADO_L(3);  // a hidden row holds no horse
    // Pressing the button of an empty row leaves the earlier selection as it was.
    EXPECT_EQ(cat.h.app().market().u_elado_lo_selected_ID(), 2);

    // Scrolls the list up by 400 to bring the button of row 1 within reach. Unlike the direct
    // calls above, the tap also tests that the button is wired to its own row.
    cat.h.drag(100, 600, 100, 200);
    cat.h.advance(1);
    cat.h.tap("U_LO_ELADO_LISTA.LISTA_ITEM_1.BT_MORE.BT");
    cat.h.advance(1);
    EXPECT_EQ(cat.h.app().market().u_elado_lo_selected_ID(), 1);
    EXPECT_TRUE(cat.h.node("U_LO_ELADO_ADATLAP").inView());
    EXPECT_EQ(cat.h.node("U_LO_ELADO_ADATLAP.PROFIL_IMG.nevTX").text(), "Egy");
}

// Stored values that are not what the records should hold: each ends in the
// value shown as text, or a row passed over with a line in the log; never a
// crash, a broken path or a stalled walk.
TEST(CatalogueRows, HostileStoredValues) {
    const std::string longText(10000, 'x');
    // part and shown have defaults, so a case names them only when a text other than the name is
    // to be checked.
    struct Case {
        const char* name;
        Entry entry;
        json record;  // the horse at number 5
        std::vector<std::string> rows;
        const char* part = "TX_nev";
        std::string shown = "";
    };
    json emoji = horse(5, "🐴 Csillag 🌟");
    json pathy = horse(5, "/ . # $ [ ]");
    json huge = horse(5, longText);
    json numberPrice = horse(5, "Ár");
    numberPrice["elado_ar"] = 1500;
    // Only a real boolean counts as on sale; the text "true" does not.
    json textFlag = horse(5, "Szöveg");
    textFlag["elado"] = "true";
    json listName = horse(5, "x");
    listName["nev"] = json::array({1, 2});
    json notObject = json("just a text");
    // The damaged data is always at entry 2 and a good horse, "Alsó", at entry 1. Its name in each
    // expected list proves that the walk went on: in row 2 when the odd value is shown, in row 1
    // when the entry is passed over. Horse 5 is stored each time, so an entry naming 2.5 or "abc"
    // is rejected for its own value.
    const Case cases[] = {
        {"an emoji name", {5}, emoji, {"🐴 Csillag 🌟", "Alsó"}},
        {"a name of path characters", {5}, pathy, {"/ . # $ [ ]", "Alsó"}},
        {"a 10 000-character name", {5}, huge, {longText, "Alsó"}},
        {"a price stored as a number", {5}, numberPrice, {"Ár", "Alsó"}, "U_E_L_WTEXT.TX_ar", "1500 EUR"},
        {"a for-sale flag stored as a text is not on sale", {5}, textFlag, {"Alsó"}},
        {"a name stored as a list is shown as it stands", {5}, listName, {R"({"0":1,"1":2})", "Alsó"}},
        {"a horse record that is no object is not on sale", {5}, notObject, {"Alsó"}},
        {"an entry naming a text", {"abc"}, horse(5, "x"), {"Alsó"}},
        {"an entry naming a negative number", {-3}, horse(5, "x"), {"Alsó"}},
        {"an entry naming a fraction", {2.5}, horse(5, "x"), {"Alsó"}},
        {"an entry naming a number beyond the counters", {1e20}, horse(5, "x"), {"Alsó"}},
        {"an entry whose flag is a text", {5, "true"}, horse(5, "x"), {"Alsó"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Catalogue cat;
        cat.seed(2, {{2, c.entry}, {1, {6}}}, {{5, c.record}, {6, horse(6, "Alsó")}});
        cat.enter();
        EXPECT_EQ(cat.names(), c.rows);
        // An empty text means that the case has nothing more to check than the names.
        if (!c.shown.empty()) {
            EXPECT_EQ(cat.row(1, c.part), c.shown);
        }
        EXPECT_FALSE(cat.screen().walking());
    }
    // Entry 1 and its horse are good in each case, so an empty list can only be due to the
    // counter. A text, a negative number, a fraction and a number too large for a 32-bit int are
    // refused; none is rounded or converted to a usable start.
    for (const json& counter : {json("7"), json(-1), json(2.5), json(1e12)}) {
        SCOPED_TRACE(counter.dump());
        Catalogue cat;
        cat.seed(counter, {{1, {6}}}, {{6, horse(6, "Alsó")}});
        cat.enter();
        EXPECT_TRUE(cat.names().empty()) << "a damaged counter gives no walk";
    }
}

}  // namespace
