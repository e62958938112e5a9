// Sixty stored horses of mixed status, tried as a new staff member would:
// every filter and search through the screen, then the five print
// categories saved as JPEG pages that a viewer opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/horselist/list_modes.hpp"
#include "app/horselist/print_paging.hpp"
#include "tests/horselist_session.hpp"
#include "tests/testkit/verbs.hpp"

namespace fs = std::filesystem;
using namespace hb;
using app::horselist::ListMode;
using app::horselist::modeButton;
using app::horselist::modeRow;
using horselist_fixture::Json;

namespace {

constexpr int kHorses = 60;
// The trailing dot lets a control's name be appended directly. Where a plain literal follows, the
// constant is first wrapped in std::string, since two char pointers cannot be added.
constexpr const char* kControls = "LOVAK_LISTA_MC.LO_LISTA_NULL.";

// Horse n is the dozen's horse (n - 1) % 12 + 1 under the number n.
std::vector<Json> sixty() {
    const std::vector<Json> dozen = horselist_fixture::dozen();
    std::vector<Json> out;
    for (int n = 1; n <= kHorses; ++n) {
        Json r = dozen[static_cast<std::size_t>((n - 1) % 12)];
        // The copied record still carries its number from the dozen, so it is overwritten. Number
        // 13 is (13 - 1) % 12 + 1 = 1, the first horse's data under 13, and number 60 repeats the
        // twelfth.
        r["idn"] = n;
        out.push_back(r);
    }
    return out;
}

// Translates a listing of the dozen into the numbers it must give among the sixty, as the texts
// the rows show. {3, 7} becomes 3, 7, 15, 19 and so on up to 51, 55, ten in all. The default limit
// lies above sixty and so cuts nothing; the print pages pass a smaller one.
std::vector<std::string> expected(const std::vector<int>& ofTheDozen, std::size_t most = 200) {
    std::vector<std::string> ids;
    for (int n = 1; n <= kHorses && ids.size() < most; ++n)
        if (std::find(ofTheDozen.begin(), ofTheDozen.end(), (n - 1) % 12 + 1) != ofTheDozen.end())
            ids.push_back(std::to_string(n));
    return ids;
}

std::vector<std::string> column(testkit::Harness& h, const std::string& rowPrefix, const std::string& text, int rows) {
    std::vector<std::string> ids;
    for (int k = 1; k <= rows; ++k) {
        auto row = h.node(rowPrefix + std::to_string(k));
        const std::string id = h.node(rowPrefix + std::to_string(k) + text).text();
        // The first hidden or unnumbered row ends the column, so a gap in the rows shortens the
        // result and fails the comparison with expected().
        if (!row.visible() || id.empty()) break;
        ids.push_back(id);
    }
    return ids;
}

}  // namespace

TEST(HorseRegisterJourney, SixtyHorsesThroughEveryModeAndFivePrintedPages) {
    testkit::Harness h;
    horselist_fixture::seedHorses(h, sixty());
    // The horse counter is stored apart from the records. The check for "60" after the loop reads
    // this number, so it must agree with sixty().
    h.seed("ids/uj_lo_id", {{"idn", kHorses}});
    testkit::enterWithStaffButtons(h, false);
    h.tap("HEADER_MC.LO_LISTA_BT.BT");
    h.advance(1.0);

    // All listings run in one session without a reset, so each starts from the rows, counts and
    // search text that the one before it left behind.
    for (const auto& c : horselist_fixture::dozenListings()) {
        const auto& m = modeRow(c.mode);
        SCOPED_TRACE(std::string(m.flag) + " \"" + c.term + "\"");
        h.tap(std::string(kControls) + (m.search ? "SEARCH_BT_MC.BT" : "SZURO_BT_MC.BT"));
        h.advance(0.6);
        h.tap(kControls + modeButton(c.mode) + ".BT");
        h.advance(0.6);
        // A filter button starts its walk at once, but a search button only chooses the mode. The
        // walk waits for the term and the input's own button.
        if (m.search) {
            h.type(std::string(kControls) + "KERESO_INPUT_MC.inputTX", c.term);
            h.tap(std::string(kControls) + "KERESO_INPUT_MC.SEARCH_BT_MC.BT");
            h.advance(1.0);
        }
        const auto ids = expected(c.ids);
        EXPECT_EQ(column(h, "LOVAK_LISTA_MC.LO_LISTA.LO_", ".ADATOK.idTX", 200), ids);
        if (m.counted && !ids.empty()) {
            EXPECT_EQ(h.node(kControls + modeButton(c.mode) + ".numTX").text(), std::to_string(ids.size()));
        }
    }
    EXPECT_EQ(h.node(std::string(kControls) + "LISTA_SZURO_1.numTX").text(), "60");

    // A row opens its horse's sheet.
    h.tap("LOVAK_LISTA_MC.LO_LISTA.LO_2.BT");
    h.advance(0.6);
    // Nothing is reset after the loop, so the tapped row 2 belongs to the table's last listing.
    // The expected 2 holds as long as that listing has horse 2 in its second row.
    EXPECT_DOUBLE_EQ(hb::testkit::currentStaffHorse(h), 2);
    EXPECT_TRUE(h.node("A_L_LO_ADATLAP_MC").inView());

    // The print page: one saved page per category.
    // The print page through the side menu.
    h.tap("HEADER_MC.SIDE_MENU_ADMIN_BT.BT");
    h.advance(1.0);
    h.tap("SIDE_MENU_MC.ADMIN_MENU_LIST.ADMIN_MENU_4.BT");
    h.advance(1.0);
    struct Page {
        const char* button;
        std::vector<int> ofTheDozen;
        const char* file;
        // The limit is handed to expected(). Eight of each dozen are in stock, so numbers 1 to 36
        // give 24 rows and number 37 is the 25th and last on the page, which is Csillag's fourth
        // time after 1, 13 and 25.
        std::size_t rows = app::horselist::kPrintRows;  // the most the page holds
    };
    // Csillag's lineage takes two lines; the stock's first page holds her
    // four times, and 25 rows fill its paper.
    for (const Page& p : {Page{"BT_ALLOMANY", {1, 2, 4, 6, 8, 9, 11, 12}, "NYILVANTARTAS_ALLOMANY_1.JPG", 25},
                          Page{"BT_ARCHIVUM", {3, 7}, "NYILVANTARTAS_ARCHIVUM_1.JPG"},
                          Page{"BT_AUKCIO", {2, 6, 9}, "NYILVANTARTAS_AUKCIÓS_1.JPG"},
                          Page{"BT_ELADO", {1, 5, 9}, "NYILVANTARTAS_ELADÓ_1.JPG"},
                          Page{"BT_TENYESZ", {4, 7}, "NYILVANTARTAS_TENYÉSZKANCA_1.JPG"}}) {
        SCOPED_TRACE(p.file);
        h.tap(std::string("A_PRINT_MC.") + p.button + ".L_BT");
        h.advance(1.0);
        EXPECT_EQ(column(h, "A_PRINT_MC.A_PRINT_NULL.A4_1.LO_MC_", ".TX_id", app::horselist::kPrintRows),
                  expected(p.ofTheDozen, p.rows));
        h.tap("A_PRINT_MC.BT_MENTES.L_BT");
        h.advance(0.1);
        std::ifstream in(h.photoLibraryFolder() / p.file, std::ios::binary);
        // Stream buffer iterators copy the bytes unchanged, where formatted reading would skip
        // whitespace. A file that was not saved gives an empty buffer, which the decode check
        // below has to catch.
        const image::Bytes bytes((std::istreambuf_iterator<char>(in)), {});
        const auto picture = h.codec().decode(bytes);
        // A fatal check, because the picture is dereferenced in the next lines.
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->width, 1190);
        EXPECT_EQ(picture->height, 1684);
    }
}
