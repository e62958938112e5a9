// The print categories, the rows they print and the paging of a walk: up to
// 28 horses a page, fewer where rows grow with their lines.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "app/horselist/print_paging.hpp"
#include "tests/horselist_fixture.hpp"

using namespace hb::app::horselist;
using hb::horselist_fixture::dozen;
using hb::horselist_fixture::horse;
using hb::horselist_fixture::Json;

TEST(PrintCategories, WhatEachTakesAndHowItsRowsRead) {
    using enum PrintCategory;
    struct Case {
        PrintCategory category;
        std::vector<int> ids;
    };
    // Auction and for-sale pages take horses out of stock; the breeding-mare page archived mares.
    for (const Case& c : {Case{Allomany, {1, 2, 4, 6, 8, 9, 11, 12}}, Case{Archivum, {3, 7}},
                          Case{Aukcio, {2, 6, 9}}, Case{Elado, {1, 5, 9}}, Case{Tenyesz, {4, 7}}}) {
        std::vector<int> ids;
        for (const Json& h : dozen())
            if (takes(c.category, h)) ids.push_back(h["idn"].get<int>());
        EXPECT_EQ(ids, c.ids) << categoryRow(c.category).flag;
    }
    struct RowCase {
        PrintCategory category;
        int horse;
        std::vector<std::string> texts;  // TX_id TX_nev TX_neme TX_szdatum TX_szarmazas
    };
    const std::vector<Json> h = dozen();
    for (const RowCase& c : {
             RowCase{Allomany, 1, {"1", "Csillag", "kanca", "2015.4.12.", "Cornet Obolensky x Szépség x Quidam"}},
             RowCase{Tenyesz, 4, {"4", "Hajnal", "VEMHES", "2022.3.7.", "Casall x Hajnal x Quidam"}},
             RowCase{Tenyesz, 7, {"7", "Bogár", "NEM VEMHES", "...", " x  x "}},
             RowCase{Allomany, 12, {"12", "", "", "...", " x  x "}},
         }) {
        const PrintRow r = printRowOf(c.category, h[static_cast<std::size_t>(c.horse - 1)]);
        EXPECT_EQ((std::vector<std::string>{r.TX_id, r.TX_nev, r.TX_neme, r.TX_szdatum, r.TX_szarmazas}), c.texts)
            << "horse " << c.horse;
    }
    struct Words {
        PrintCategory category;
        const char *caption, *pageCaption, *fileWord;
    };
    for (const Words& w : {Words{Allomany, "ÁLLOMÁNY", "ÁLLOMÁNY", "ALLOMANY"},
                           Words{Archivum, "ARCHÍVUM", "ARCHÍVUM", "ARCHIVUM"},
                           Words{Aukcio, "AUKCIÓS", "AUKCIÓS", "AUKCIÓS"}, Words{Elado, "ELADÓ", "ELADÓ", "ELADÓ"},
                           Words{Tenyesz, "TENYÉSZ", "TENYÉSZKANCA", "TENYÉSZKANCA"}}) {
        EXPECT_EQ(categoryRow(w.category).caption, w.caption);
        EXPECT_EQ(categoryRow(w.category).pageCaption, w.pageCaption);
        EXPECT_EQ(categoryRow(w.category).fileWord, w.fileWord);
    }
}

namespace {

// A store of horses by number; a number without a horse ends a page's walk.
using Store = std::map<int, Json>;

// Every row one line tall.
double oneLine(const PrintRow&) { return kPrintRowRoom / kPrintRows; }

// Runs the page's walk to its end (a full page or a free number); returns the
// printed numbers. Each row stands right under the one before.
std::vector<std::string> walkPage(PrintPaging& paging, const Store& store,
                                  const PrintPaging::RowHeight& heightOf = oneLine) {
    std::vector<std::string> printed;
    double bottom = 0;
    while (!paging.complete()) {
        const double n = paging.nextNumber();
        const auto it = store.find(static_cast<int>(n));
        if (it == store.end()) {
            paging.missing(n);
            break;
        }
        if (auto f = paging.take(n, it->second, heightOf)) {
            EXPECT_EQ(f->row, static_cast<int>(printed.size()) + 1);
            EXPECT_DOUBLE_EQ(f->top, bottom) << "horse " << n;
            bottom = f->top + f->height;
            EXPECT_LE(bottom, kPrintRowRoom);
            printed.push_back(f->content.TX_id);
        }
    }
    EXPECT_DOUBLE_EQ(paging.roomUsed(), bottom);
    return printed;
}

std::vector<std::string> numbers(int from, int to) {
    std::vector<std::string> out;
    for (int n = from; n <= to; ++n) out.push_back(std::to_string(n));
    return out;
}

Store inStock(int from, int to, std::vector<int> gaps = {}) {
    Store s;
    for (int n = from; n <= to; ++n) s[n] = horse(n, "L" + std::to_string(n), {{"allomanyban", true}});
    for (int g : gaps) s.erase(g);
    return s;
}

}  // namespace

TEST(PrintPaging, PagesOf28FromTheHorseAfterTheLastOneHandled) {
    struct Step {
        std::function<void(PrintPaging&)> tap;  // what the user does before the page's walk
        int page;
        std::vector<std::string> printed;
        const char* fileName;
    };
    struct Case {
        const char* name;
        Store store;
        std::vector<Step> steps;
    };
    auto choose = [](PrintCategory c) { return [c](PrintPaging& p) { p.choose(c); }; };
    auto next = [](PrintPaging& p) { p.nextPage(); };
    auto first = [](PrintPaging& p) { p.firstPage(); };
    const std::vector<Case> cases{
        {"forty in stock",
         inStock(1, 40),
         {{choose(PrintCategory::Allomany), 1, numbers(1, 28), "NYILVANTARTAS_ALLOMANY_1.JPG"},
          {next, 2, numbers(29, 40), "NYILVANTARTAS_ALLOMANY_2.JPG"},
          {next, 3, {}, "NYILVANTARTAS_ALLOMANY_3.JPG"},
          {first, 1, numbers(1, 28), "NYILVANTARTAS_ALLOMANY_1.JPG"}}},
        {"a gap at 15 ends page 1; page 2 goes on after it",
         inStock(1, 40, {15}),
         {{choose(PrintCategory::Allomany), 1, numbers(1, 14), "NYILVANTARTAS_ALLOMANY_1.JPG"},
          {next, 2, numbers(16, 40), "NYILVANTARTAS_ALLOMANY_2.JPG"}}},
        {"the for-sale pages of the dozen",
         [] {
             Store s;
             for (const Json& h : dozen()) s[h["idn"].get<int>()] = h;
             return s;
         }(),
         {{choose(PrintCategory::Elado), 1, {"1", "5", "9"}, "NYILVANTARTAS_ELADÓ_1.JPG"},
          {next, 2, {}, "NYILVANTARTAS_ELADÓ_2.JPG"},
          {choose(PrintCategory::Tenyesz), 1, {"4", "7"}, "NYILVANTARTAS_TENYÉSZKANCA_1.JPG"}}},
    };
    for (const Case& c : cases) {
        PrintPaging paging;
        for (const Step& s : c.steps) {
            s.tap(paging);
            EXPECT_EQ(paging.rowsFilled(), 0) << c.name;
            EXPECT_EQ(walkPage(paging, c.store), s.printed) << c.name << ", page " << s.page;
            EXPECT_EQ(paging.page(), s.page) << c.name;
            EXPECT_EQ(paging.fileName(), s.fileName) << c.name;
        }
    }
}

TEST(PrintPaging, NextPageWhileTheWalkRunsSkipsNoHorse) {
    const Store store = inStock(1, 60);
    PrintPaging paging;
    paging.choose(PrintCategory::Allomany);
    // Horses 1 to 10 handled; the read of 11 is still on its way when PLUSZ is tapped.
    for (int n = 1; n <= 10; ++n) paging.take(n, store.at(n), oneLine);
    EXPECT_DOUBLE_EQ(paging.nextNumber(), 11);
    paging.nextPage();
    EXPECT_EQ(paging.page(), 2);
    EXPECT_DOUBLE_EQ(paging.nextNumber(), 11) << "the page starts with the horse not yet handled";
    EXPECT_EQ(walkPage(paging, store), numbers(11, 38));
    // Tapped again before any answer of the new page: the page starts where the last one did.
    paging.nextPage();
    paging.nextPage();
    EXPECT_EQ(paging.page(), 4);
    EXPECT_EQ(walkPage(paging, store), numbers(39, 60));
}

// Rows as tall as their texts: a page holds as many as its room takes, and the
// taken horse whose row no longer fits starts the next page.
TEST(PrintPaging, GrownRowsEndThePageWhereTheRoomEndsAndNoHorseIsLost) {
    const double line = kPrintRowRoom / kPrintRows;
    // Horse n's row: as many lines as its number names in `lines`, else one.
    auto rowsOf = [line](std::map<int, double> lines) {
        return [line, lines](const PrintRow& r) {
            const auto it = lines.find(std::stoi(r.TX_id));
            return (it == lines.end() ? 1 : it->second) * line;
        };
    };
    struct Case {
        const char* name;
        Store store;
        PrintCategory category;
        std::map<int, double> lines;
        std::vector<std::vector<std::string>> pages;  // page by page, PLUSZ between
    };
    Store forSale = inStock(1, 60);
    for (auto& [n, h] : forSale) h["elado"] = n % 3 == 0;
    std::map<int, double> everyTwo, tallAt12, oneTooTall, tallSoldOnes;
    for (int n = 1; n <= 60; ++n) everyTwo[n] = 2;
    tallAt12[12] = 3;
    oneTooTall[2] = 100;
    for (int n = 3; n <= 60; n += 3) tallSoldOnes[n] = n == 30 ? 20 : 2;
    const std::vector<Case> cases{
        {"rows of two lines: 14 a page", inStock(1, 40), PrintCategory::Allomany, everyTwo,
         {numbers(1, 14), numbers(15, 28), numbers(29, 40)}},
        // 11 rows of one line, one of three, then 14 more lines: 26 rows.
        {"a tall row takes the room of three", inStock(1, 40), PrintCategory::Allomany, tallAt12,
         {numbers(1, 26), numbers(27, 40)}},
        {"a row taller than the paper stands alone, cut to the room", inStock(1, 40), PrintCategory::Allomany,
         oneTooTall, {{"1"}, {"2"}, numbers(3, 30)}},
        // 9 rows of two lines fill 18; the 20 lines of horse 30 do not fit in
        // the 10 left. Horses 28 and 29 (not for sale) are handled; 30 starts
        // page 2, which its row and four of two lines fill to the last line.
        {"horses not taken between do not move the next page past the one that did not fit", forSale,
         PrintCategory::Elado, tallSoldOnes,
         {{"3", "6", "9", "12", "15", "18", "21", "24", "27"},
          {"30", "33", "36", "39", "42"},
          {"45", "48", "51", "54", "57", "60"}}},
    };
    for (const Case& c : cases) {
        PrintPaging paging;
        paging.choose(c.category);
        for (std::size_t page = 0; page < c.pages.size(); ++page) {
            if (page > 0) paging.nextPage();
            EXPECT_EQ(walkPage(paging, c.store, rowsOf(c.lines)), c.pages[page]) << c.name << ", page " << page + 1;
        }
    }

    // A full page changes no more: a late answer neither fills a row nor moves the next page.
    PrintPaging paging;
    paging.choose(PrintCategory::Allomany);
    const Store store = inStock(1, 40);
    ASSERT_EQ(walkPage(paging, store, rowsOf(everyTwo)), numbers(1, 14));
    EXPECT_FALSE(paging.take(16, store.at(16), oneLine));
    EXPECT_EQ(paging.rowsFilled(), 14);
    paging.nextPage();
    EXPECT_DOUBLE_EQ(paging.nextNumber(), 15);
}
