// The title cards' save buttons: each card lands in the photo library as a
// 1920 x 1080 JPEG named after the sheet's name at the tap, made of safe
// characters; only an administrator's tap exports.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "app/media/title_cards.hpp"
#include "app/register/horse_record.hpp"
#include "tests/register_session.hpp"
#include "tests/testkit/verbs.hpp"

namespace {

using namespace hb;
using namespace hb::testkit::reg;
using hb::app::media::Card;
using hb::app::media::titleCardFileName;
using hb::testkit::Harness;
namespace fs = std::filesystem;

// Without a trailing dot, so each path built on it adds its own.
const std::string kScreen = "A_LO_KEPEK_MC";

// The key ends in 3 to match idn and the sheet number the tests open. Just the name varies, since
// the file names come from it.
void storeHorse(Harness& h, const std::string& name) {
    app::horse_register::HorseRecord r;
    r.idn = 3;
    r.nev = name;
    r.szuletesi_ev = "2015";
    r.fajta = "Holsteiner";
    r.magassag = "165";
    r.szine_en = "Bay";
    r.neme_en = "Mare";
    h.seed("lovak/adatlap/3", r.toJson());
}

// The folder may be missing until something is exported, and a directory_iterator on a missing
// folder throws. The check turns that case into an empty set. A set also makes comparisons
// independent of the order in which the folder lists its files.
std::set<std::string> libraryFiles(Harness& h) {
    std::set<std::string> names;
    if (fs::is_directory(h.photoLibraryFolder()))
        for (const auto& e : fs::directory_iterator(h.photoLibraryFolder())) names.insert(e.path().filename().string());
    return names;
}

// Binary mode keeps the bytes as stored. A file that cannot be opened gives empty bytes, so
// callers check the size before indexing.
image::Bytes readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return image::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Brings the app to the open cards screen of horse 3. The order matters: the record must exist
// before the sheet opens, and the menu opens the screen for the sheet that is showing.
struct Cards {
    Harness h;
    explicit Cards(const std::string& name, bool administrator = true) {
        storeHorse(h, name);
        signInAsStaff(h, administrator);
        testkit::openSheetOn(h, 3);
        h.advance(1);
        // The right is lent for the menu call and withdrawn again before any save. A
        // non-administrator thus stands on the screen, and the test shows that the save tap checks
        // the right itself instead of relying on the menu.
        if (!administrator) testkit::presetAdministratorRight(h, true);  // the menu is an administrator's
        h.app().horseRegister().perHorseMenu().A_LO_MENU_KEPEK();
        h.advance(1);
        if (!administrator) testkit::presetAdministratorRight(h, false);
    }
    void save(const char* button) { tapOnPageOf(kScreen + "." + button + ".L_BT"); }
    // The buttons can lie outside the visible part of the screen, so the page is scrolled before
    // the tap. The second that follows gives the export time to finish before the caller looks
    // into the folder.
    void tapOnPageOf(const std::string& path) {
        bringIntoView(h, path, kScreen);
        h.tap(path);
        h.advance(1);
    }
};

TEST(TitleCards, EachSaveButtonPutsItsCardIntoThePhotoLibraryAsAFullSizeJpeg) {
    Cards c("Bella");
    ASSERT_EQ(c.h.node(kScreen + ".BT_MENTES_FRAME.TX").text(), "MENTÉS");
    c.save("BT_MENTES_FRAME");
    c.save("BT_MENTES_FRAME_SZ");
    c.save("BT_MENTES_FRAME");  // a second tap adds one more picture
    // titleCardFileName puts a space before the ending ("Bella Videoframe.JPG"), while the library
    // holds it with an underscore. The repeated name gets "-1", so the first picture is not
    // overwritten.
    const std::set<std::string> expected{"Bella_Videoframe.JPG", "Bella_Pedigree.JPG", "Bella_Videoframe-1.JPG"};
    ASSERT_EQ(libraryFiles(c.h), expected);
    for (const std::string& name : expected) {
        SCOPED_TRACE(name);
        const image::Bytes bytes = readAll(c.h.photoLibraryFolder() / name);
        // Guards the two index reads below; FF D8 is the marker that opens a JPEG stream.
        ASSERT_GT(bytes.size(), 3u);
        EXPECT_EQ(bytes[0], 0xFF);
        EXPECT_EQ(bytes[1], 0xD8) << "a JPEG";
        const auto size = c.h.codec().pictureSize(bytes);
        ASSERT_TRUE(size);
        EXPECT_EQ(size->width, 1920);
        EXPECT_EQ(size->height, 1080);
    }
}

TEST(TitleCards, TheFileIsNamedAfterTheSheetsNameAtTheTap) {
    Cards c("Bella");
    // Edited on the sheet after the opening (the sheet itself is parked now).
    dynamic_cast<ui::TextNode&>(c.h.node("A_L_LO_ADATLAP_MC.LO_ADATLAP.TX_lo_nev.inputTX").raw())
        .setUserText("Nagyszentmiklósi Őszi Villám");
    c.save("BT_MENTES_FRAME_SZ");
    // Accented letters survive and each space becomes an underscore. The card was filled at the
    // opening, so its text and the file name differ here on purpose.
    EXPECT_EQ(libraryFiles(c.h), (std::set<std::string>{"Nagyszentmiklósi_Őszi_Villám_Pedigree.JPG"}));
    EXPECT_EQ(c.h.node(kScreen + ".MAKE_PEDIGRE_FRAME_MC.TX_nev").text(), "Bella") << "the card keeps its filling";
}

TEST(TitleCards, OnlyAnAdministratorsTapExports) {
    Cards c("Bella", false);
    // Both buttons are tried, because each has its own path to the export.
    c.save("BT_MENTES_FRAME");
    c.save("BT_MENTES_FRAME_SZ");
    EXPECT_TRUE(libraryFiles(c.h).empty());
}

TEST(TitleCards, FileNamesAreMadeOfSafeCharacters) {
    struct Case {
        std::string name;
        std::string file;
    };
    // Its accented letters take two bytes in UTF-8, so a cut counted in bytes may fall inside a
    // character.
    const std::string long60 = "Nagyszentmiklósi Őszi Villám Díjugrató Tenyészkanca Ünnepi Kiadás";
    // Leading dots are dropped, then each character outside the safe set becomes one underscore:
    // "../../etc/passwd" loses its first two dots and ends as "_.._etc_passwd". A four-byte emoji
    // counts as one character, but each invalid byte is replaced separately. A name with nothing
    // usable left, such as "///", falls back to "lo".
    const Case cases[] = {
        {"Bella", "Bella Videoframe.JPG"},
        {"Ábel-Őrs_2", "Ábel-Őrs_2 Videoframe.JPG"},
        {"", "lo Videoframe.JPG"},
        {"   ", "lo Videoframe.JPG"},
        {"..", "lo Videoframe.JPG"},
        {"../../etc/passwd", "_.._etc_passwd Videoframe.JPG"},
        {".hidden", "hidden Videoframe.JPG"},
        {"a/b\\c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j Videoframe.JPG"},
        {"Villám 🐎 #1 $[x]", "Villám _ _1 __x_ Videoframe.JPG"},
        {"///", "lo Videoframe.JPG"},
        {std::string("bad\xff\xfe") + "name", "bad__name Videoframe.JPG"},
        {std::string("tab\tnew\nline"), "tab_new_line Videoframe.JPG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(titleCardFileName(c.name, Card::Video), c.file);
    }
    EXPECT_EQ(titleCardFileName("Bella", Card::Pedigree), "Bella Pedigree.JPG");
    // A long name is cut at a whole character and keeps its ending.
    for (const std::string& name : {long60 + long60, std::string(10000, 'e'), std::string(5000, 'o') + "ő"}) {
        const std::string file = titleCardFileName(name, Card::Pedigree);
        // The byte limit covers the name part alone; the ending comes on top of it.
        EXPECT_LE(file.size(), app::media::kCardNameBytes + std::string(" Pedigree.JPG").size());
        EXPECT_EQ(file.substr(file.size() - 13), " Pedigree.JPG");
        EXPECT_EQ(file.find('/'), std::string::npos);
    }
}

// Sends such names the whole way through record, sheet and tap. A new Cards for each name keeps
// the library down to the one file under test.
TEST(TitleCards, AHostileNameStillLandsInThePhotoLibrary) {
    for (const std::string& name : {std::string("../../x"), std::string(10000, 'e') + "🐎", std::string(".")}) {
        SCOPED_TRACE(name.substr(0, 20));
        Cards c(name);
        c.save("BT_MENTES_FRAME");
        const auto files = libraryFiles(c.h);
        ASSERT_EQ(files.size(), 1u);
        const std::string file = *files.begin();
        // A leading dot would make the file hidden on Unix-like systems.
        EXPECT_NE(file[0], '.');
        EXPECT_EQ(file.substr(file.size() - 15), "_Videoframe.JPG");
    }
}

}  // namespace

namespace {

TEST(TitleCards, HostileStoredPedigreeAndPictureRecordsEndAsTextOrNothing) {
    Harness h;
    storeHorse(h, "Bella");
    const std::string huge = std::string(10000, 'a') + "🐎/.#$[]";
    // Each ancestor holds a different kind of value: a number, a nested object, an overlong text,
    // a boolean and a lower-case name with an emoji.
    h.seed("lovak/szarmazas/3", {{"apa", 12.5},
                                 {"anya_apa", {{"deep", {1, {{"x", true}}}}}},
                                 {"anya_anya_apa", huge},
                                 {"anya", false},
                                 {"apa_apa", "ábel 🐎"}});
    h.seed("lovak/profilkep/3/1", {{"kep_url", {1, 2}}, {"datum", 7}});
    signInAsStaff(h);
    testkit::openSheetOn(h, 3);
    h.advance(1);
    h.app().horseRegister().perHorseMenu().A_LO_MENU_KEPEK();
    h.advance(2);
    const std::string video = kScreen + ".MAKE_VIDEO_FRAME_MC.", pedigree = kScreen + ".MAKE_PEDIGRE_FRAME_MC.";
    // The video card joins apa and anya_apa with " - ". The number is written as 12.5, and the
    // nested object still appears as text, which is why its inner key "deep" can be found.
    EXPECT_EQ(h.node(video + "TX_szarmazas").text().substr(0, 7), "12.5 - ");
    EXPECT_NE(h.node(video + "TX_szarmazas").text().find("deep"), std::string::npos);
    // Values are turned into text and then upper-cased, so false reads FALSE. Upper-casing reaches
    // accented letters and leaves the emoji alone.
    EXPECT_EQ(h.node(pedigree + "TX_anya").text(), "FALSE");
    EXPECT_EQ(h.node(pedigree + "TX_apa_apa").text(), "ÁBEL 🐎");
    EXPECT_EQ(h.node(pedigree + "TX_apa_anya").text(), "") << "a missing key stays empty";
    EXPECT_NE(dynamic_cast<ui::TextNode&>(h.node(pedigree + "TX_anya_anya_apa").raw()).fit(), ui::Fit::None)
        << "a huge name is fitted into its box";
    EXPECT_FALSE(h.node(video + "VIDEO_FRAME_HOLDER.VIDEO_FRAME_IMAGE").visible()) << "no picture from a list";
    // The cards still export as they stand.
    bringIntoView(h, kScreen + ".BT_MENTES_FRAME_SZ.L_BT", kScreen);
    h.tap(kScreen + ".BT_MENTES_FRAME_SZ.L_BT");
    h.advance(1);
    EXPECT_EQ(libraryFiles(h), (std::set<std::string>{"Bella_Pedigree.JPG"}));
}

}  // namespace
