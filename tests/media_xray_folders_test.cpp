// The X-ray folder list: the folder record's fixed form, the walk that stops
// at the first missing folder and offers it as new, the public box that
// writes the row's record whole, the opening's public flag (false until its
// own record answers), and hostile stored folder records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/media/xray_folder_record.hpp"
#include "tests/media_xray_session.hpp"

namespace {

using namespace hb::testkit::xray;
using hb::app::media::XrayFolderRecord;
using Json = nlohmann::json;

// Builds the stored form of a folder record, which the tests seed for horse 15 and later compare
// with what the app wrote back. A test seeds its records first, then has the session show the
// folder list, and reads the result from the row nodes and from the database. Buttons are tapped
// on the stage or called directly on the list, and the harness clock is advanced by hand where a
// page change or an answer needs time. Showing the list again reads the stored records afresh,
// which is how a test tells a stored change from one merely shown.
Json folder(int n, const std::string& datum, bool publikus) {
    return {{"idn", n}, {"datum", datum}, {"publikus", publikus}};
}

TEST(XrayFolderRecord, IsWrittenInItsFixedFormAndReadKeyByKey) {
    const XrayFolderRecord r{.idn = 6, .datum = "2021.4.1. - 9:5:7", .publikus = true};
    const auto out = r.toJson();
    std::vector<std::string> keys;
    for (const auto& [k, v] : out.items()) keys.push_back(k);
    // The order counts: a plain nlohmann::json object would list its keys sorted, with datum
    // before idn, so the record must come out in a type that keeps insertion order.
    EXPECT_EQ(keys, (std::vector<std::string>{"idn", "datum", "publikus"}));
    EXPECT_TRUE(out["idn"].is_number_integer());
    EXPECT_TRUE(out["publikus"].is_boolean());
    // The horse's number is stored as the floating value 15.0 but must appear in the path as 15,
    // without a decimal part.
    EXPECT_EQ(hb::app::media::xrayFolderPlace(*hb::app::HorseNumber::fromStored(15.0),
                                              *hb::app::media::XrayFolderNumber::of(6))
                  .str(),
              "lovak/rontgen_mappa/15/6");
    // Folder numbers run from 1 to 24; just outside either end no number is made at all.
    EXPECT_FALSE(hb::app::media::XrayFolderNumber::of(0));
    EXPECT_FALSE(hb::app::media::XrayFolderNumber::of(25));
}

TEST(XrayFolders, TheWalkShowsTheFoldersFromOneAndOffersTheFirstMissingOneAsNew) {
    struct Case {
        const char* name;
        std::vector<int> stored;
        int folders;                 // rows shown as folders, from row 1
        std::optional<int> newRow;   // the new-folder row
        double counterAfter;         // load_rontgen_mappa_num
    };
    // The walk ends at the first gap. With 1, 2 and 4 stored it finds two folders, misses 3,
    // offers row 3 as new and leaves the counter at 3. With all 24 stored there is no gap, so no
    // row is new and the counter is back at 1.
    const Case cases[] = {
        {"no folders", {}, 0, 1, 1},
        {"folders 1 to 5", {1, 2, 3, 4, 5}, 5, 6, 6},
        {"a gap after folder 2 hides folder 4", {1, 2, 4}, 2, 3, 3},
        {"all 24", [] { std::vector<int> v; for (int n = 1; n <= 24; ++n) v.push_back(n); return v; }(), 24,
         std::nullopt, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XraySession s;
        // Odd folders are public and even ones are not, so a tick taken from a neighbouring row
        // would show up as wrong.
        for (int n : c.stored) s.h.seed(folderRecord(15, n), folder(n, "2021.4." + std::to_string(n) + ". - 9:5:7", n % 2 == 1));
        s.folders();
        for (int n = 1; n <= 24; ++n) {
            SCOPED_TRACE(n);
            const std::string row = folderRow(n);
            // An empty newRow equals no number, so in the case of 24 folders isNew is false for
            // every row.
            const bool isFolder = n <= c.folders, isNew = c.newRow == n;
            EXPECT_EQ(s.h.node(row).visible(), isFolder || isNew);
            EXPECT_EQ(s.text(row + ".TX_mappa_ID"), std::to_string(n));
            EXPECT_EQ(s.text(row + ".TX_mappa"), isFolder ? "MAPPA" : isNew ? "ÚJ MAPPA LÉTREHOZÁSA" : "");
            EXPECT_EQ(s.text(row + ".TX_feltoltes_name"), isFolder ? "FELTÖLTVE:" : "");
            EXPECT_EQ(s.text(row + ".TX_feltoltes_datum"), isFolder ? "2021.4." + std::to_string(n) + ". - 9:5:7" : "");
            EXPECT_EQ(s.h.node(row + ".BT_OPEN").visible(), isFolder);
            EXPECT_EQ(s.h.node(row + ".BT_ADD").visible(), isNew);
            // The box itself is compared in shown rows only; its tick is checked in all 24.
            if (isFolder || isNew) {
                EXPECT_EQ(s.h.node(row + ".CB_publikus").visible(), isFolder);
            }
            EXPECT_EQ(s.h.node(row + ".CB_publikus.CB_COLOR").visible(), isFolder && n % 2 == 1);
        }
        EXPECT_EQ(s.h.app().media().load_rontgen_mappa_num(), c.counterAfter);
    }
}

TEST(XrayFolders, ANewFolderLeftWithoutAnImageWritesNothingAndIsOfferedAgain) {
    XraySession s;
    s.h.seed(folderRecord(15, 1), folder(1, "d", false));
    s.openFolder(2, false);
    EXPECT_TRUE(s.h.node("A_LO_RONTGEN_KEPEK_MC").inView());
    EXPECT_FALSE(s.h.node("A_LO_RONTGEN_MAPPAK_MC").inView());
    EXPECT_EQ(s.h.app().media().select_rontgen_mappa_ID(), 2);
    // Opening a new folder must not store a record, or the next walk would count folder 2 as
    // existing and offer row 3 instead.
    EXPECT_FALSE(s.h.db(folderRecord(15, 2)));
    s.folders();
    EXPECT_TRUE(s.h.node(folderRow(2) + ".BT_ADD").visible());
    // The rows' buttons are only theirs: a hidden row's taps open nothing.
    s.list().A_LOAD_MAPPA_NUM_OPEN(2);
    // Row 2 is the new-folder row, so opening it as a folder is refused; row 3 lies beyond it, so
    // it cannot be started as new. The wait gives a wrongly started page change time to show.
    s.list().A_LOAD_MAPPA_NUM_NEW(3);
    s.h.advance(0.6);
    EXPECT_TRUE(s.h.node("A_LO_RONTGEN_MAPPAK_MC").inView());
}

TEST(XrayFolders, ThePublicBoxFlipsTheShownTickAndWritesTheRowsRecordWhole) {
    XraySession s;
    s.h.seed(folderRecord(15, 1), folder(1, "2021.4.1. - 9:5:7", false));
    s.h.seed(folderRecord(15, 3), Json{{"idn", 3}, {"datum", "2021.4.3. - 10:0:0"}});  // no flag: not public
    s.h.seed(folderRecord(15, 2), folder(2, "2021.4.2. - 9:5:7", true));
    s.folders();
    EXPECT_FALSE(s.h.node(folderRow(3) + ".CB_publikus.CB_COLOR").visible());
    s.h.tap(folderRow(3) + ".CB_publikus.BT");
    EXPECT_TRUE(s.h.node(folderRow(3) + ".CB_publikus.CB_COLOR").visible());
    // The stored record had no flag. After the tap it holds all three keys, with the number and
    // date unchanged.
    EXPECT_EQ(s.h.db(folderRecord(15, 3)), folder(3, "2021.4.3. - 10:0:0", true));
    // Flipping the box also makes its row the selected one, in date and in number.
    EXPECT_EQ(s.list().select_mappa_upload_date(), "2021.4.3. - 10:0:0");
    EXPECT_EQ(s.h.app().media().select_rontgen_mappa_ID(), 3);
    // A finger on the square itself, where the tick shows, flips it too.
    const auto tapSquare = [&](int n) {
        // The bounds are read at each tap, and the press and release share one point, so the
        // gesture is a tap and not a drag.
        const hb::ui::Rect square = s.h.node(folderRow(n) + ".CB_publikus.BOX").stageBounds();
        s.h.press(square.x + square.w / 2, square.y + square.h / 2);
        s.h.release(square.x + square.w / 2, square.y + square.h / 2);
    };
    tapSquare(3);
    EXPECT_FALSE(s.h.node(folderRow(3) + ".CB_publikus.CB_COLOR").visible());
    EXPECT_EQ(s.h.db(folderRecord(15, 3)), folder(3, "2021.4.3. - 10:0:0", false));
    // Two folders public at once; the list read again shows what was stored.
    tapSquare(1);
    s.folders();
    // Folder 1 became public through the tap, folder 2 was seeded so; the second flip must not
    // have cleared the first.
    EXPECT_TRUE(s.h.node(folderRow(1) + ".CB_publikus.CB_COLOR").visible());
    EXPECT_TRUE(s.h.node(folderRow(2) + ".CB_publikus.CB_COLOR").visible());
    // A write that throws raises the banner; the tick stays as flipped.
    s.h.backend().throwOnSet(hb::backend::Path::parse(folderRecord(15, 2)));
    s.list().A_LOAD_MAPPA_NUM_PUBLIKUS(2);
    s.h.advance(0.6);
    EXPECT_TRUE(s.bannerShown());
    // Folder 2 was public, so the flip hides its tick while the database still says true: after a
    // failed write the row and the record differ.
    EXPECT_FALSE(s.h.node(folderRow(2) + ".CB_publikus.CB_COLOR").visible());
    EXPECT_EQ(s.h.db(folderRecord(15, 2))->at("publikus"), true);
}

TEST(XrayFolders, TheOpeningsPublicFlagIsFalseUntilItsOwnRecordAnswers) {
    XraySession s;
    s.h.seed(folderRecord(15, 1), folder(1, "a", true));
    s.h.seed(folderRecord(15, 2), folder(2, "b", false));
    s.openFolder(1);
    EXPECT_TRUE(s.images().select_rontgen_publikus());
    // Folder 2's read not issued: it does not take folder 1's flag.
    s.folders();
    // The failure is set for this one path and must be in place before the opening that issues the
    // read.
    s.h.backend().failNextRead(hb::backend::Path::parse(folderRecord(15, 2)));
    s.list().A_LOAD_MAPPA_NUM_OPEN(2);
    // Checked at once, before any time passes, as the flag must be reset by the opening itself;
    // checked again below, once the failure has been handled.
    EXPECT_FALSE(s.images().select_rontgen_publikus());
    s.h.advance(0.6);
    EXPECT_FALSE(s.images().select_rontgen_publikus());
    EXPECT_TRUE(s.bannerShown());
    // A late answer of folder 1's opening is dropped by folder 2's.
    s.folders();
    s.h.backend().holdAnswers(true);
    s.list().A_LOAD_MAPPA_NUM_OPEN(1);
    // Only folder 1's opening is held. Folder 3 has no record, so a true flag after the release
    // could come from nowhere but folder 1's late answer.
    s.h.backend().holdAnswers(false);
    s.list().A_LOAD_MAPPA_NUM_NEW(3);
    s.h.advance(0.6);
    s.h.backend().releaseAll();
    s.h.advance(0.6);
    EXPECT_FALSE(s.images().select_rontgen_publikus());
}

TEST(XrayFolders, HostileStoredFolderRecordsShowTheirValueAsStoredOrNothing) {
    const std::string longText(10000, 'x');
    struct Case {
        const char* name;
        Json stored;
        std::string date;
        bool tick;
    };
    // The date is shown as text whatever its type, while the flag counts only as a real boolean:
    // "true" and 1 both leave the row unticked. A value that is no object gives an empty date and
    // no tick.
    const Case cases[] = {
        {"a date that is a number", Json{{"datum", 20210401}, {"publikus", true}}, "20210401", true},
        {"a flag that is a text", Json{{"datum", "d"}, {"publikus", "true"}}, "d", false},
        {"a flag that is a number", Json{{"datum", "d"}, {"publikus", 1}}, "d", false},
        {"emoji and signs", Json{{"datum", "🐎 /.#$[] 2021"}}, "🐎 /.#$[] 2021", false},
        {"10 000 characters", Json{{"datum", longText}}, longText, false},
        {"only a mistyped number", Json{{"idn", "egy"}}, "", false},
        {"not an object", Json("MAPPA"), "", false},
        {"a list", Json::array({1, 2}), "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XraySession s;
        s.h.seed(folderRecord(15, 1), c.stored);
        s.folders();
        // Whatever is stored, even a bare text or a list, counts as an existing folder, so the
        // walk goes on and offers row 2 as new.
        EXPECT_TRUE(s.h.node(folderRow(1) + ".BT_OPEN").visible());
        EXPECT_EQ(s.text(folderRow(1) + ".TX_feltoltes_datum"), c.date);
        EXPECT_EQ(s.h.node(folderRow(1) + ".CB_publikus.CB_COLOR").visible(), c.tick);
        EXPECT_TRUE(s.h.node(folderRow(2) + ".BT_ADD").visible());
        // The box writes the record back in its fixed form.
        s.list().A_LOAD_MAPPA_NUM_PUBLIKUS(1);
        // The write mends the types: the numeric date 20210401 with a true flag comes back as the
        // text "20210401" with false, and the idn "egy" becomes 1.
        EXPECT_EQ(s.h.db(folderRecord(15, 1)), folder(1, c.date, !c.tick));
    }
}

}  // namespace
