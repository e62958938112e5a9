// Which horses each of the 19 list modes lets through, what their rows show,
// and the counts a walk leaves on the filter buttons.
#include <gtest/gtest.h>

#include <vector>

#include "app/common/values.hpp"
#include "app/horselist/list_modes.hpp"
#include "tests/horselist_fixture.hpp"

using namespace hb::app::horselist;
using hb::app::lowerCase;
using hb::horselist_fixture::dozen;
using hb::horselist_fixture::horse;
using hb::horselist_fixture::Json;
using hb::horselist_fixture::kYear;

namespace {

// Asks lets() about each horse directly, without a screen or a walk. The year is passed in, so the
// result does not depend on the day the tests run.
std::vector<int> listed(ListMode mode, const std::string& term) {
    std::vector<int> ids;
    for (const Json& h : dozen())
        if (lets(mode, h, term, kYear)) ids.push_back(h["idn"].get<int>());
    return ids;
}

}  // namespace

TEST(ListModes, TheDozenThroughEveryMode) {
    // One mark for each mode, indexed by the enum's value, which must therefore stay below
    // kModeCount. The marks make the last loop fail for a mode that has no listing in the table,
    // so a new mode cannot go untested.
    std::vector<bool> seen(kModeCount, false);
    for (const auto& c : hb::horselist_fixture::dozenListings()) {
        EXPECT_EQ(listed(c.mode, c.term), c.ids) << modeRow(c.mode).flag << " \"" << c.term << "\"";
        seen[static_cast<std::size_t>(c.mode)] = true;
    }
    for (const ListModeRow& m : listModes()) EXPECT_TRUE(seen[static_cast<std::size_t>(m.mode)]) << m.flag;
}

TEST(ListModes, CaptionsLabelsAndButtonsOfTheModes) {
    struct Case {
        ListMode mode;
        const char* button;
        const char* caption;
        const char* modeCaption;
        const char* label;
    };
    // Samples from both groups. Button numbers start again at 1 for the searches, so a mode's
    // place among all modes is not its button number. ÁLLOMÁNY and NÉV show that the text on the
    // button can differ from the one in the result line.
    for (const Case& c : {Case{ListMode::Osszes, "LISTA_SZURO_1", "ÖSSZES", "ÖSSZES", "LISTÁZÁS:"},
                          Case{ListMode::Allomany, "LISTA_SZURO_2", "ÁLLOMÁNY", "ÁLLOMÁNYBAN", "LISTÁZÁS:"},
                          Case{ListMode::Elhullott, "LISTA_SZURO_12", "ELHULLOTT", "ELHULLOTT", "LISTÁZÁS:"},
                          Case{ListMode::Nev, "KERESO_SZURO_1", "NÉV", "NÉV ALAPJÁN", "KERESÉS:"},
                          Case{ListMode::Megjegyzes, "KERESO_SZURO_7", "MEGJEGYZÉSBEN", "MEGJEGYZÉSBEN", "KERESÉS:"}}) {
        EXPECT_EQ(modeButton(c.mode), c.button);
        EXPECT_EQ(modeRow(c.mode).caption, c.caption);
        EXPECT_EQ(modeRow(c.mode).modeCaption, c.modeCaption);
        EXPECT_EQ(modeLabel(c.mode), c.label);
    }
    // Every mode falls into one of two groups by its search flag, and the totals must match the
    // constants.
    int filters = 0, searches = 0;
    for (const ListModeRow& m : listModes()) (m.search ? searches : filters) += 1;
    EXPECT_EQ(filters, kFilterCount);
    EXPECT_EQ(searches, kSearchCount);
}

TEST(ListRows, EachLayoutBadgeAndIconRule) {
    using enum ListMode;
    const std::vector<Json> h = dozen();
    struct Case {
        ListMode mode;
        int horse;
        std::vector<std::string> texts;  // idTX nevTX evTX nemeTX fajtaTX mikrochipTX chipnumTX
        // The expected badge and icons depend on the mode as well as on the horse.
        bool badge, current, forSale, auction;
    };
    // The pairs show one horse under different modes. Horse 6 has its auction icon among the
    // lapsed licences but not under Eladasalatt. Horse 1 shows its chip, its licence number or its
    // identifier in the same two columns, depending on the mode. Pregnant mares carry the expected
    // date there instead of sex and breed, joined with dots as in 2022.3.7.
    const std::vector<Case> cases{
        {Osszes, 1, {"1", "Csillag", "2015", "kanca", "magyar sport", "M.CHIP", "ABC123"}, true, true, true, false},
        {Allomany, 2, {"2", "Villám", "2009", "fedezőmén", "magyar sport", "M.CHIP", ""}, true, false, false, true},
        {Archivum, 3, {"3", "Szellő", "2015", "kanca", "magyar sport", "M.CHIP", ""}, false, false, false, false},
        {Licencvan, 1, {"1", "Csillag", "2015", "kanca", "magyar sport", "LICENC SZ.", "L-77"}, true, true, true,
         false},
        {Licenclejart, 6, {"6", "Ördög", "2015", "kanca", "magyar sport", "LICENC SZ.", ""}, true, false, false,
         true},
        {Eladasalatt, 6, {"6", "Ördög", "2015", "kanca", "magyar sport", "M.CHIP", ""}, true, false, false, false},
        {Vemhes, 4, {"4", "Hajnal", "2015", "VÁR. ELLÉS:", "2022.3.7.", "M.CHIP", ""}, false, false, false, false},
        {Tenyeszkanca, 4, {"4", "Hajnal", "2015", "VEMHES:", "IGEN", "M.CHIP", ""}, false, false, false, false},
        {Tenyeszkanca, 7, {"7", "Bogár", "2015", "VEMHES:", "NEM", "M.CHIP", ""}, false, false, false, false},
        {Elhullott, 5, {"5", "Tűz", "2015", "kanca", "magyar sport", "M.CHIP", ""}, false, false, false, false},
        {UELN, 11, {"11", "ÉBREDÉS", "2018", "kanca", "magyar sport", "UELN", "HUN-011"}, false, false, false, false},
        {Azonositoszam, 1, {"1", "Csillag", "2015", "kanca", "magyar sport", "A.SZÁM", "AZ-01"}, true, true, true,
         false},
        {Apa, 11, {"11", "ÉBREDÉS", "2018", "kanca", "magyar sport", "APA:", "ÁBRÁND"}, false, false, false, false},
        {Nev, 9, {"9", "Zeusz", "2015", "kanca", "magyar sport", "M.CHIP", ""}, true, true, true, true},
        {Osszes, 8, {"8", "Fecske", "2015", "kanca", "magyar sport", "M.CHIP", ""}, false, false, false, false},
        // Missing keys: empty texts, the pregnant mare's date only its dots, a hostile name as its number.
        {Vemhes, 12, {"12", "", "", "VÁR. ELLÉS:", "...", "M.CHIP", ""}, false, false, false, false},
        {Osszes, 10, {"10", "42", "2015", "kanca", "magyar sport", "M.CHIP", ""}, false, false, false, false},
    };
    for (const Case& c : cases) {
        // Horse numbers start at 1 and the vector at 0. The row is built whether or not the mode
        // would list the horse, which is how horse 12 can appear under Vemhes.
        const HorseRow r = rowOf(c.mode, h[static_cast<std::size_t>(c.horse - 1)], kYear);
        const std::vector<std::string> texts{r.idTX,    r.nevTX,       r.evTX,     r.nemeTX,
                                             r.fajtaTX, r.mikrochipTX, r.chipnumTX};
        SCOPED_TRACE(std::string(modeRow(c.mode).flag) + " horse " + std::to_string(c.horse));
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(r.badge, c.badge);
        // Whether the licence is current matters only on a row with a badge, so the two are
        // combined. A row without a badge may hold either value.
        EXPECT_EQ(r.badge && r.licenceCurrent, c.current);
        EXPECT_EQ(r.forSale, c.forSale);
        EXPECT_EQ(r.auction, c.auction);
    }
}

TEST(LicenceYear, CurrentOnlyWhenItIsThisYearsDecimalText) {
    struct Case {
        Json year;
        bool current;
    };
    // The number 2021 counts like the text, since it is compared by its decimal form. The match is
    // exact: a leading space is not trimmed, and an array holding the right year is not text.
    for (const Case& c : {Case{"2021", true}, Case{2021, true}, Case{"2020", false}, Case{"", false},
                          Case{nullptr, false}, Case{" 2021", false}, Case{Json::array({"2021"}), false}}) {
        Json r = horse(1, "x", {{"licenc_van", true}});
        // Null in this table means that the key is missing, so it is erased instead of being
        // stored as a JSON null.
        if (c.year.is_null()) {
            r.erase("licenc_ev");
        } else {
            r["licenc_ev"] = c.year;
        }
        EXPECT_EQ(licenceCurrent(r, kYear), c.current) << c.year.dump();
    }
}

TEST(HorseListing, RowsCountsAndTheTermLiveAcrossWalks) {
    HorseListing listing;
    EXPECT_EQ(listing.mode(), ListMode::Osszes);
    // Before anything is entered the term is the word "null", not an empty text. The difference
    // matters, because an empty term lists every horse.
    EXPECT_EQ(listing.searchTerm(), "null");
    // Follows the order of a real walk: the mode is chosen, the rows are reset, then each horse is
    // offered. A horse the mode refuses yields no value from take(); an accepted one yields the
    // row it goes into.
    auto walk = [&](ListMode mode) {
        listing.choose(mode);
        listing.restart();
        std::vector<int> rows;
        for (const Json& h : dozen())
            if (auto l = listing.take(h, kYear)) rows.push_back(l->row);
        return rows;
    };
    EXPECT_EQ(walk(ListMode::Fedezomen), std::vector<int>{1});
    EXPECT_EQ(listing.filterCount(11), 1);
    EXPECT_EQ(walk(ListMode::Elhullott), std::vector<int>{1});
    EXPECT_EQ(listing.filterCount(12), 1);
    EXPECT_EQ(listing.filterCount(11), 1) << "another filter's walk leaves the count";
    // Rows are numbered without gaps whatever the horse numbers are. The stock consists of horses
    // 1, 2, 4, 6, 8, 9, 11 and 12, which fill rows 1 to 8.
    EXPECT_EQ(walk(ListMode::Allomany), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(listing.filterCount(2), 8);
    EXPECT_EQ(listing.filterCount(3), std::nullopt) << "a filter never walked has no count";
    listing.setSearchTerm("");
    EXPECT_EQ(walk(ListMode::Osszes).size(), 12u);
    // On the screen this button is filled from the stored horse counter, so a walk under ÖSSZES
    // must not overwrite it.
    EXPECT_EQ(listing.filterCount(1), std::nullopt) << "the walk never writes the count of all horses";
    // An empty term is contained in any name, and horse 12, whose name is missing, is let through
    // as well.
    EXPECT_EQ(walk(ListMode::Nev).size(), 12u) << "an empty search lists every horse";
    EXPECT_EQ(listing.filterCount(2), 8);
    EXPECT_EQ(walk(ListMode::Vemhes).size(), 1u);
    // Resets the rows for the next walk while the button counts belong to the listing as a whole
    // and must survive it.
    listing.restart();
    EXPECT_EQ(listing.rowsFilled(), 0);
    EXPECT_EQ(listing.filterCount(9), 1) << "a restart leaves the button counts";
}

TEST(ListRows, HostileValuesReadAsTextsThatStaySmall) {
    Json deep = "alja";
    // Wraps the text in 40 arrays, one inside the other, to check that a deeply nested value is
    // neither searched nor shown as text.
    for (int i = 0; i < 40; ++i) deep = Json::array({deep});
    std::string huge;
    for (int i = 0; i < 100000; ++i) huge += "É";
    const Json r = horse(1, "x",
                         {{"nev", huge}, {"fajta", "\xff\xfe rossz"}, {"apa", deep}, {"mikrochip", Json::object()},
                          {"licenc_van", true}, {"licenc_ev", Json::array()}, {"szuletesi_ev", 2015.5}});
    const HorseRow row = rowOf(ListMode::Osszes, r, kYear);
    // The limit counts bytes. The stored name has 100000 letters of two bytes each, so an even
    // length shows that the cut fell between letters.
    EXPECT_LE(row.nevTX.size(), 200u);
    EXPECT_EQ(row.nevTX.size() % 2, 0u) << "cut between two letters, never inside one";
    EXPECT_EQ(row.fajtaTX, "\uFFFD\uFFFD rossz") << "bytes that are no letter read as U+FFFD, as in every record field";
    EXPECT_EQ(row.chipnumTX, "");
    // A number is shown by its decimal text, and a fraction is kept, not rounded to a year.
    EXPECT_EQ(row.evTX, "2015.5");
    EXPECT_TRUE(row.badge);
    // The badge follows the licence flag alone, while an array as the year cannot be current. The
    // row therefore has a badge of the lapsed kind.
    EXPECT_FALSE(row.licenceCurrent);
    EXPECT_FALSE(lets(ListMode::Apa, r, "alja", kYear)) << "a nested value is no text";
    // The match lies at the very end of the text, behind 200000 bytes: its last "é" joined with
    // "ló". The length limit of the displayed name must therefore not apply to searching. The term
    // is in capitals, so its case is ignored too.
    EXPECT_TRUE(lets(ListMode::Nev, horse(2, "y", {{"kereso_nev", lowerCase(huge) + "ló"}}), "ÉLÓ", kYear))
        << "a huge value is searched whole";
}
