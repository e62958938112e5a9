// The register print page as staff use it: categories and pages through its
// buttons, a restart dropping the walk before it, and the saved JPEG pages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/horselist/clip_snapshot_export.hpp"
#include "app/horselist/print_page.hpp"
#include "tests/horselist_session.hpp"
#include "tests/testkit/verbs.hpp"

namespace fs = std::filesystem;
using namespace hb;
using horselist_fixture::dozen;
using horselist_fixture::horse;
using horselist_fixture::Json;
using testkit::Harness;

namespace {

constexpr const char* kSheet = "A_PRINT_MC.A_PRINT_NULL.A4_1.";

struct PrintSession {
    Harness h;

    explicit PrintSession(const std::vector<Json>& horses) {
        horselist_fixture::seedHorses(h, horses);
        testkit::enterAsBuyer(h);
        testkit::openPrintPage(h);
        h.advance(1.0);
    }

    app::horselist::PrintPage& page() { return h.app().horseList().print(); }
    std::string text(const std::string& name) { return h.node(kSheet + name).text(); }
    void tap(const std::string& button) {
        h.tap("A_PRINT_MC." + button);
        h.advance(1.0);
    }
    // The numbers printed on the page, row by row, up to the first empty row.
    std::vector<std::string> printed() {
        std::vector<std::string> ids;
        for (int k = 1; k <= app::horselist::kPrintRows; ++k) {
            const std::string id = text("LO_MC_" + std::to_string(k) + ".TX_id");
            if (id.empty()) break;
            ids.push_back(id);
        }
        return ids;
    }
};

std::vector<std::string> numbers(int from, int to) {
    std::vector<std::string> out;
    for (int n = from; n <= to; ++n) out.push_back(std::to_string(n));
    return out;
}

std::vector<Json> inStock(int count) {
    std::vector<Json> out;
    for (int n = 1; n <= count; ++n) out.push_back(horse(n, "Ló " + std::to_string(n), {{"allomanyban", true}}));
    return out;
}

std::size_t filesIn(const fs::path& folder) {
    std::error_code ec;
    std::size_t n = 0;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        n += it->is_regular_file() ? 1 : 0;
    return n;
}

}  // namespace

TEST(PrintPage, OpensOnTheStockAndStepsThroughItsPages) {
    PrintSession s(inStock(40));
    EXPECT_TRUE(s.h.node("A_PRINT_MC").inView());
    EXPECT_EQ(s.text("TX_kategoria"), "ÁLLOMÁNY");
    EXPECT_EQ(s.text("TX_oldal"), "OLDAL");
    EXPECT_EQ(s.text("TX_oldalnum"), "1");
    EXPECT_EQ(s.text("TX_datum"), "2021.4.1. 9:5:11");
    EXPECT_EQ(s.text("TEXT_HEADER.TX_szarmazas"), "SZÁRMAZÁS");
    EXPECT_EQ(s.printed(), numbers(1, 28));
    EXPECT_FALSE(s.page().walking()) << "a complete page ends its walk";
    s.tap("BT_PLUSZ.BT");
    EXPECT_EQ(s.text("TX_oldalnum"), "2");
    EXPECT_EQ(s.printed(), numbers(29, 40));
    s.tap("BT_PLUSZ.BT");
    EXPECT_EQ(s.text("TX_oldalnum"), "3");
    EXPECT_EQ(s.printed(), std::vector<std::string>{});
    s.tap("BT_MINUSZ.BT");
    EXPECT_EQ(s.text("TX_oldalnum"), "1");
    EXPECT_EQ(s.printed(), numbers(1, 28));
}

TEST(PrintPage, CategoriesPrintTheirHorsesAndRows) {
    PrintSession s(dozen());
    struct Case {
        const char* button;
        const char* caption;
        std::vector<std::string> ids;
    };
    for (const Case& c : {Case{"BT_TENYESZ", "TENYÉSZKANCA", {"4", "7"}}, Case{"BT_AUKCIO", "AUKCIÓS", {"2", "6", "9"}},
                          Case{"BT_ELADO", "ELADÓ", {"1", "5", "9"}}, Case{"BT_ARCHIVUM", "ARCHÍVUM", {"3", "7"}},
                          Case{"BT_ALLOMANY", "ÁLLOMÁNY", {"1", "2", "4", "6", "8", "9", "11", "12"}}}) {
        s.tap(std::string(c.button) + ".L_BT");
        EXPECT_EQ(s.text("TX_kategoria"), c.caption);
        EXPECT_EQ(s.printed(), c.ids) << c.caption;
    }
    s.tap("BT_TENYESZ.L_BT");
    const std::vector<std::string> mare{s.text("LO_MC_1.TX_neme"), s.text("LO_MC_1.TX_szdatum"),
                                        s.text("LO_MC_1.TX_szarmazas")};
    EXPECT_EQ(mare, (std::vector<std::string>{"VEMHES", "2022.3.7.", "Casall x Hajnal x Quidam"}));
    EXPECT_EQ(s.text("LO_MC_2.TX_neme"), "NEM VEMHES");
}

TEST(PrintPage, EveryRestartDropsTheWalkBeforeIt) {
    PrintSession s(inStock(60));
    // A category tapped while a walk runs: no row of the earlier walk is filled afterwards.
    s.h.backend().holdAnswers(true);
    s.tap("BT_ARCHIVUM.L_BT");
    s.tap("BT_ALLOMANY.L_BT");
    s.h.backend().holdAnswers(false);
    s.h.backend().releaseAll();
    s.h.advance(1.0);
    EXPECT_EQ(s.printed(), numbers(1, 28));
    EXPECT_EQ(s.text("LO_MC_28.TX_nev"), "Ló 28");

    // PLUSZ while the walk is half way: the next page starts at the horse not yet handled.
    s.tap("BT_MINUSZ.BT");
    s.h.backend().holdAnswers(true);
    s.tap("BT_MINUSZ.BT");
    for (int n = 1; n <= 10; ++n) {
        s.h.backend().release(0);
        s.h.settle();
    }
    ASSERT_EQ(s.printed(), numbers(1, 10));
    s.tap("BT_PLUSZ.BT");
    s.h.backend().holdAnswers(false);
    s.h.backend().releaseAll();
    s.h.advance(1.0);
    EXPECT_EQ(s.text("TX_oldalnum"), "2");
    EXPECT_EQ(s.printed(), numbers(11, 38)) << "no horse skipped between the pages";
}

// A name of line after line cannot fit any page: it ends the page before
// it, stands alone on the next, cut to the paper, and the page after goes on.
TEST(PrintPage, ARowTallerThanThePaperStandsAloneOnItsPage) {
    std::vector<Json> horses = inStock(30);
    std::string huge;
    while (huge.size() < 10000) huge += "Ló\n";
    horses[4]["nev"] = huge;
    PrintSession s(horses);
    EXPECT_EQ(s.printed(), numbers(1, 4));
    s.tap("BT_PLUSZ.BT");
    EXPECT_EQ(s.printed(), numbers(5, 5));
    const auto row = s.h.node(std::string(kSheet) + "LO_MC_1");
    const auto& name = dynamic_cast<const ui::TextNode&>(s.h.node(std::string(kSheet) + "LO_MC_1.TX_nev").raw());
    EXPECT_TRUE(huge.starts_with(name.text()) && name.text().size() > 100) << name.text().size();
    EXPECT_LE(row.y() + name.box().y + name.box().h, app::horselist::kPageHeightPx) << "on the paper";
    EXPECT_FALSE(s.h.node(std::string(kSheet) + "LO_MC_2").visible()) << "no row below it";
    s.tap("BT_PLUSZ.BT");
    EXPECT_EQ(s.printed(), numbers(6, 30));
}

TEST(PrintPage, SavedPagesAreJpegsInThePhotoLibraryAndAFailureIsTold) {
    PrintSession s(dozen());
    s.tap("BT_ELADO.L_BT");
    s.tap("BT_PLUSZ.BT");
    s.tap("BT_MENTES.L_BT");
    const fs::path file = s.h.photoLibraryFolder() / "NYILVANTARTAS_ELADÓ_2.JPG";
    ASSERT_TRUE(fs::exists(file));
    std::ifstream in(file, std::ios::binary);
    const image::Bytes bytes((std::istreambuf_iterator<char>(in)), {});
    const auto picture = s.h.codec().decode(bytes);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 1190);
    EXPECT_EQ(picture->height, 1684);
    const auto* corner = &picture->rgba[0];
    EXPECT_GT(corner[0] + corner[1] + corner[2], 3 * 245) << "white paper";
    // The page as drawn, but for the little a JPEG of quality 100 loses at the edges of the letters.
    const image::Image drawn =
        app::horselist::drawAtOwnScale(s.h.app().platform().renderer, s.page().sheet(), 1190, 1684);
    ASSERT_EQ(drawn.rgba.size(), picture->rgba.size());
    double differences = 0;
    std::size_t far = 0;
    for (std::size_t i = 0; i < drawn.rgba.size(); i += 4)
        for (std::size_t c = 0; c < 3; ++c) {
            const int d = std::abs(int(drawn.rgba[i + c]) - int(picture->rgba[i + c]));
            differences += d;
            far += d > 24 ? 1 : 0;
        }
    EXPECT_LT(differences / static_cast<double>(drawn.rgba.size() / 4 * 3), 0.1) << "on average";
    EXPECT_LE(far, drawn.rgba.size() / 4 / 10000) << "values far off at a few pixels only";
    EXPECT_EQ(s.h.node("A_PRINT_MC.TX_uzenet").text(), "");
    EXPECT_EQ(filesIn(s.h.dataFolder() / "device" / "tmp"), 0u) << "the temporary file is gone";

    // Five pages of the stock, one per category.
    s.tap("BT_MINUSZ.BT");
    for (const char* button : {"BT_ALLOMANY", "BT_ARCHIVUM", "BT_AUKCIO", "BT_TENYESZ"}) {
        s.tap(std::string(button) + ".L_BT");
        s.tap("BT_MENTES.L_BT");
    }
    for (const char* name : {"NYILVANTARTAS_ALLOMANY_1.JPG", "NYILVANTARTAS_ARCHIVUM_1.JPG",
                             "NYILVANTARTAS_AUKCIÓS_1.JPG", "NYILVANTARTAS_TENYÉSZKANCA_1.JPG"})
        EXPECT_TRUE(fs::exists(s.h.photoLibraryFolder() / name)) << name;

    // The library cannot take it: the page says so, and nothing is left behind.
    fs::remove_all(s.h.photoLibraryFolder());
    { std::ofstream(s.h.photoLibraryFolder()) << "not a folder"; }
    s.tap("BT_MENTES.L_BT");
    EXPECT_EQ(s.h.node("A_PRINT_MC.TX_uzenet").text(), "A MENTÉS NEM SIKERÜLT, PRÓBÁLD ÚJRA!");
    EXPECT_EQ(filesIn(s.h.dataFolder() / "device" / "tmp"), 0u);
    fs::remove(s.h.photoLibraryFolder());
    s.tap("BT_MENTES.L_BT");
    EXPECT_EQ(s.h.node("A_PRINT_MC.TX_uzenet").text(), "") << "the next save that works clears the line";
}

// A kill in the middle of an export leaves its page among the temporary
// files (in the killed run's folder, or straight in them as an older version
// kept them); the next start removes it, and that run's exports leave nothing.
TEST(PrintPage, WhatAnExportCutShortByAKillLeftIsGoneAfterTheNextStart) {
    PrintSession s(dozen());
    const fs::path tmp = s.h.dataFolder() / "device" / "tmp";
    for (const fs::path& left : {tmp / "run-7" / "exports" / "export-1" / "NYILVANTARTAS_ALLOMANY_1.JPG",
                                 tmp / "exports" / "export-3" / "NYILVANTARTAS_ELADÓ_2.JPG"}) {
        fs::create_directories(left.parent_path());
        std::ofstream(left, std::ios::binary) << "\xff\xd8 half a page";
    }
    ASSERT_EQ(filesIn(tmp), 2u);
    s.h.restart();
    EXPECT_EQ(filesIn(tmp), 0u);
    testkit::enterAsBuyer(s.h);
    testkit::openPrintPage(s.h);
    s.h.advance(1.0);
    s.tap("BT_MENTES.L_BT");
    EXPECT_TRUE(fs::exists(s.h.photoLibraryFolder() / "NYILVANTARTAS_ALLOMANY_1.JPG"));
    EXPECT_EQ(filesIn(tmp), 0u);
}
