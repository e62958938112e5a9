// X-ray photos from one pick into consecutive slots of a folder: the files,
// the image records and the folder record each photo leaves, the slots the
// pick may fill, a step that fails, the folder's public flag as stored, and a
// pick that keeps to the horse, folder and slots of its tap whatever is
// tapped meanwhile.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/accounts/accounts.hpp"
#include "app/media/image_records.hpp"
#include "platform/qt/device/qt_photo_reader.hpp"
#include "tests/media_xray_session.hpp"

namespace {

namespace fs = std::filesystem;
using namespace hb::testkit::xray;
using Json = nlohmann::json;

// Follows one photo from the tap to the screen and checks the stored file, both records and the
// slot's picture against each other. Folder 2 and slot 7 are used rather than 1 and 1, so a number
// mixed up between folder, slot and position in the pick would show in the paths.
TEST(XrayUpload, OnePhotoLeavesItsFileItsRecordTheFolderRecordAndItsPicture) {
    XraySession s;
    s.openFolder(1, false);
    s.openFolder(1, false);  // nothing was stored: folder 1 is offered again
    // With a record for folder 1 in the store, the list offers 2 as the next new folder;
    // openFolder() enters the list anew and so meets this record.
    s.h.seed(folderRecord(15, 1), Json{{"idn", 1}, {"datum", "2021.3.1. - 8:0:0"}, {"publikus", false}});
    s.openFolder(2, false);
    const fs::path photo = s.h.makePhoto("camera.jpg", 4000, 3000, 0x5a7d3c);
    // Read before the pick because pick() runs the clock on by a second or more after the upload;
    // a stamp taken afterwards would be later than the one in the records.
    const std::string datum = s.stampNow();
    s.pick(7, {photo});

    ASSERT_EQ(s.h.photoPicks().asks().size(), 1u);
    EXPECT_EQ(s.h.photoPicks().asks()[0].minCount, 1);
    // The picker is asked for up to 24 photos although only 18 slots remain from slot 7 on; a
    // surplus is dropped after the pick, as the slot 20 case of the next test shows.
    EXPECT_EQ(s.h.photoPicks().asks()[0].maxCount, 24);
    // The file: the photo read at 1500 x 1125 and encoded at quality 90.
    const auto stored = bytesOf(s.storedFile("rontgen/15/2/7.JPG"));
    const auto read = hb::qt::readPhotoFitting(s.h.codec(), bytesOf(photo), 1500, 1125);
    ASSERT_TRUE(read);
    // The expected bytes come from the same codec, so this compares size, picture and quality at
    // once. A 4000 x 3000 photo has the box's own 4:3 shape and fills 1500 x 1125 exactly.
    EXPECT_EQ(stored, s.h.codec().encodeJpeg(*read, 90));
    // The image record and the folder record.
    const auto record = s.h.db(imageRecord(15, 2, 7));
    ASSERT_TRUE(record);
    const std::string url = record->at("kep_url");
    // The url is copied from the record itself, so its value is not judged here, just that it
    // exists as a string. Comparing whole objects also fails on an extra key or on a number stored
    // as text.
    EXPECT_EQ(*record, (Json{{"idn", 15},
                             {"kep_url", url},
                             {"kep_id", 7},
                             {"storage_url", "rontgen/15/2/7.JPG"},
                             {"datum", datum},
                             {"nev", "Őszi Villám"}}));
    EXPECT_NE(datum.find(". - "), std::string::npos);
    EXPECT_EQ(s.h.db(folderRecord(15, 2)), (Json{{"idn", 2}, {"datum", datum}, {"publikus", false}}));
    // The upload must leave no trace of a following folder; otherwise the list would skip a
    // number.
    EXPECT_FALSE(s.h.db(folderRecord(15, 3)));
    // The slot: its number and the picture, 450 units high.
    EXPECT_EQ(s.text(imageSlot(7) + ".ID_MC.idTX"), "7");
    EXPECT_TRUE(s.pictureShownInView(7));
    const auto& picture =
        dynamic_cast<hb::ui::BitmapNode&>(s.h.node(imageSlot(7) + ".IMAGE_HOLDER_MC.IMAGE.PICTURE").raw());
    // The height is fixed and the width follows the stored picture's shape: 450 * 1500 / 1125 =
    // 600.
    EXPECT_EQ(picture.box().h, 450);
    EXPECT_EQ(picture.box().w, 600);
    EXPECT_EQ(s.images().image_url_rontgen(7), url);
    EXPECT_EQ(s.images().storage_url_rontgen(), "rontgen/15/2/7.JPG");
    EXPECT_FALSE(s.bannerShown());
}

// Runs picks of several lengths from several slots and walks the whole folder after each, so a
// photo that lands outside the expected range is caught as well as one that is lacking.
TEST(XrayUpload, APickFillsTheSlotsFromTheTappedOneInThePickersOrderUpToSlot24) {
    // lastFilled is slot + picked - 1, cut at 24: three photos at slot 5 end at 7, while ten at
    // slot 20 would end at 29 and stop at 24, leaving five out.
    struct Case {
        const char* name;
        int slot, picked;
        int lastFilled;
    };
    const Case cases[] = {
        {"three at slot 5", 5, 3, 7},
        {"ten at slot 20: five are not uploaded", 20, 10, 24},
        {"twenty-four at slot 1", 1, 24, 24},
        {"one at slot 24", 24, 1, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XraySession s;
        s.openFolder(1, false);
        // photos() gives every file its own colour, which is what lets the byte comparison below
        // tell one photo of the pick from another.
        const auto photos = s.photos(c.picked, 400, 300);
        s.pick(c.slot, photos);
        for (int slot = 1; slot <= 24; ++slot) {
            const bool filled = slot >= c.slot && slot <= c.lastFilled;
            SCOPED_TRACE(slot);
            const auto record = s.h.db(imageRecord(15, 1, slot));
            EXPECT_EQ(record.has_value(), filled);
            EXPECT_EQ(fs::exists(s.storedFile("rontgen/15/1/" + std::to_string(slot) + ".JPG")), filled);
            // The page is dragged to the slot first, because a slot far from the view holds no
            // picture even when its record is stored.
            EXPECT_EQ(s.pictureShownInView(slot), filled);
            if (!filled) continue;
            EXPECT_EQ(record->at("kep_id"), slot);
            // The k-th photo of the pick went to the k-th slot.
            const auto read = hb::qt::readPhotoFitting(s.h.codec(), bytesOf(photos[slot - c.slot]), 1500, 1125);
            EXPECT_EQ(bytesOf(s.storedFile("rontgen/15/1/" + std::to_string(slot) + ".JPG")),
                      s.h.codec().encodeJpeg(*read, 90));
        }
        // Slot 25 is the first that a pick running past the end would write.
        EXPECT_FALSE(fs::exists(s.storedFile("rontgen/15/1/25.JPG")));
        // The folder's date is the last stored photo's.
        EXPECT_EQ(s.h.db(folderRecord(15, 1))->at("datum"), s.h.db(imageRecord(15, 1, c.lastFilled))->at("datum"));
        // Both counters are back at zero once the pick has ended, also when part of it was
        // dropped.
        EXPECT_EQ(s.images().len_RONTGEN(), 0u);
        EXPECT_EQ(s.images().progress_i_RK(), 0u);
        EXPECT_FALSE(s.bannerShown());
    }
}

// The pick is not undone by a bad photo: what went before stays stored, the bad one and those
// after it leave nothing, and the refusal line names the place where it stopped.
TEST(XrayUpload, APhotoThatIsNoPictureEndsThePickThereAndKeepsWhatWasStored) {
    XraySession s;
    s.openFolder(1, false);
    auto photos = s.photos(5, 400, 300);
    // The third photo keeps its name but loses its content. From slot 5 it belongs to slot 7, so
    // slots 5 and 6 are filled and 7 to 9 stay empty.
    std::ofstream(photos[2], std::ios::trunc) << "not a photo";
    s.pick(5, photos);
    for (int slot = 5; slot <= 9; ++slot) EXPECT_EQ(s.h.db(imageRecord(15, 1, slot)).has_value(), slot <= 6) << slot;
    EXPECT_FALSE(fs::exists(s.storedFile("rontgen/15/1/7.JPG")));
    // The folder's date stays that of slot 6, the last photo stored, so the failed photo must not
    // have touched the folder record.
    EXPECT_EQ(s.h.db(folderRecord(15, 1))->at("datum"), s.h.db(imageRecord(15, 1, 6))->at("datum"));
    // The line stands on the slot the failed photo was for.
    EXPECT_EQ(s.text(imageSlot(7) + ".UPLOAD_LINE_MC.UPLOAD_LINE_TX"),
              "A kiválasztott fájl nem olvasható képként. Válassz másik képet!");
    EXPECT_TRUE(s.h.node(imageSlot(7) + ".UPLOAD_LINE_MC").visible());
    EXPECT_FALSE(s.h.node(imageSlot(5) + ".UPLOAD_LINE_MC").visible());
    EXPECT_FALSE(s.images().upload().running());
    EXPECT_EQ(s.images().len_RONTGEN(), 0u);
}

// Two kinds of failure with opposite outcomes: a file that cannot be stored ends the pick with a
// line on its slot, while a record write that throws raises the banner and costs that one record.
TEST(XrayUpload, AStoreThatFailsMidPickEndsItAndAWriteThatThrowsRaisesTheBannerAndGoesOn) {
    {
        XraySession s;
        s.openFolder(1, false);
        const auto photos = s.photos(4, 400, 300);
        // The steps of pick() are written out here because pick() ends in finish(), which would
        // let the whole upload through before the disk could be filled.
        s.h.photoPicks().answer(photos);
        s.images().BT_OPEN_GALLERY_RK(1);
        // Two photos through, then the disk is full.
        ASSERT_TRUE(s.stepUntil([&] { return s.h.db(imageRecord(15, 1, 2)).has_value(); }));
        s.h.backend().setStoreFull(true);
        s.finish();
        EXPECT_FALSE(s.h.db(imageRecord(15, 1, 4)));
        EXPECT_FALSE(fs::exists(s.storedFile("rontgen/15/1/4.JPG")));
        // When the disk fills, the third photo may already be past its store. The slot that
        // carries the line is therefore the first one without a record, 3 or 4.
        const int failed = s.h.db(imageRecord(15, 1, 3)) ? 4 : 3;
        EXPECT_EQ(s.text(imageSlot(failed) + ".UPLOAD_LINE_MC.UPLOAD_LINE_TX"),
                  "A kép tárolása nem sikerült (nincs elég hely vagy nincs kapcsolat). A hely képe nem változott.");
    }
    {
        XraySession s;
        s.openFolder(1, false);
        // Just the record of slot 2 throws, so the photos on both sides of it show whether the
        // pick carries on.
        s.h.backend().throwOnSet(hb::backend::Path::parse(imageRecord(15, 1, 2)));
        s.pick(1, s.photos(3, 400, 300));
        EXPECT_TRUE(s.bannerShown());
        EXPECT_FALSE(s.h.db(imageRecord(15, 1, 2)));
        EXPECT_TRUE(s.h.db(imageRecord(15, 1, 3))) << "the pick goes on after a write that throws";
        EXPECT_EQ(s.h.db(folderRecord(15, 1))->at("datum"), s.h.db(imageRecord(15, 1, 3))->at("datum"));
    }
}

// Each photo rewrites the whole folder record, so the flag has to be carried over from the store.
// A flag that is not a boolean counts as not public and is written back as false.
TEST(XrayUpload, TheFolderRecordKeepsTheStoredFoldersPublicFlag) {
    struct Case {
        const char* name;
        Json stored;  // folder 1's record before the upload; null: none
        bool failTheOpeningsRead;
        bool publicAfter;
    };
    const Case cases[] = {
        {"a new folder is not public", nullptr, false, false},
        {"a public folder stays public", Json{{"idn", 1}, {"datum", "2021.3.1. - 8:0:0"}, {"publikus", true}}, false, true},
        {"a public folder stays public though its opening read was not issued",
         Json{{"idn", 1}, {"datum", "2021.3.1. - 8:0:0"}, {"publikus", true}}, true, true},
        {"a text flag is not public", Json{{"idn", 1}, {"datum", "x"}, {"publikus", "true"}}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XraySession s;
        if (!c.stored.is_null()) s.h.seed(folderRecord(15, 1), c.stored);
        s.folders();
        // Armed after the list has been walked and before the folder is opened, so that the
        // opening's read is the one that fails. The upload must then still find the flag in the
        // store, not fall back to false.
        if (c.failTheOpeningsRead) s.h.backend().failNextRead(hb::backend::Path::parse(folderRecord(15, 1)));
        if (c.stored.is_null())
            s.list().A_LOAD_MAPPA_NUM_NEW(1);
        else
            s.list().A_LOAD_MAPPA_NUM_OPEN(1);
        s.h.advance(0.6);
        EXPECT_EQ(s.bannerShown(), c.failTheOpeningsRead);
        // Two photos make the folder record be written twice, so the second write also has to keep
        // what the first one left.
        s.pick(3, s.photos(2, 400, 300));
        EXPECT_EQ(s.h.db(folderRecord(15, 1))->at("publikus"), c.publicAfter);
    }
}

// A pick that remembered the flag from its tap would write false over the tick with its next
// photo; the flag must be taken afresh for the photos that follow.
TEST(XrayUpload, TheBoxTickedDuringAPickIsKeptByThePhotosThatFollow) {
    XraySession s;
    s.h.seed(folderRecord(15, 1), Json{{"idn", 1}, {"datum", "2021.3.1. - 8:0:0"}, {"publikus", false}});
    s.openFolder(1);
    s.h.photoPicks().answer(s.photos(6, 400, 300));
    s.images().BT_OPEN_GALLERY_RK(1);
    ASSERT_TRUE(s.stepUntil([&] { return s.h.db(imageRecord(15, 1, 2)).has_value(); }));
    s.h.backend().holdAnswers(false);  // the pick's answer stays held; the list's walk gets its own
    // Back to the list: the box of folder 1 ticked while the pick goes on.
    s.folders();
    s.list().A_LOAD_MAPPA_NUM_PUBLIKUS(1);
    ASSERT_EQ(s.h.db(folderRecord(15, 1))->at("publikus"), true);
    // Confirms that the pick is still under way at the tick. Had it finished, the checks below
    // would pass without a folder write after the tick.
    ASSERT_FALSE(s.h.db(imageRecord(15, 1, 4)));
    s.finish();
    ASSERT_TRUE(s.h.db(imageRecord(15, 1, 6)));
    EXPECT_EQ(s.h.db(folderRecord(15, 1))->at("publikus"), true);
    EXPECT_EQ(s.h.db(folderRecord(15, 1))->at("datum"), s.h.db(imageRecord(15, 1, 6))->at("datum"));
}

// The pick is halted after its first photo, the screens are moved elsewhere, and the rest is let
// through. Horse, folder and slots must come from the moment of the tap, not from what the screens
// show now.
TEST(XrayUpload, APickKeepsToTheHorseFolderAndSlotsOfItsTapWhateverIsTappedMeanwhile) {
    struct Case {
        const char* name;
        std::function<void(XraySession&)> meanwhile;
    };
    const Case cases[] = {
        {"another folder opened", [](XraySession& s) { s.openFolder(2, false); }},
        {"the list entered again", [](XraySession& s) { s.folders(); }},
        {"another horse's folder opened",
         [](XraySession& s) {
             // The other horse's folder has the same number, 1, so a pick that looked up the
             // current horse would write to a valid but wrong place under 16.
             s.sheet(16);
             s.openFolder(1, false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XraySession s;
        s.h.seed(folderRecord(15, 1), Json{{"idn", 1}, {"datum", "2021.3.1. - 8:0:0"}, {"publikus", false}});
        s.openFolder(1);
        s.h.photoPicks().answer(s.photos(5, 400, 300));
        s.images().BT_OPEN_GALLERY_RK(3);
        ASSERT_TRUE(s.stepUntil([&] { return s.h.db(imageRecord(15, 1, 3)).has_value(); }));
        s.h.backend().holdAnswers(false);
        c.meanwhile(s);
        s.finish();
        // Five photos from slot 3 fill 3 to 7. Slot 3 was stored before the change of screen, the
        // later ones after it.
        for (int slot = 3; slot <= 7; ++slot) {
            const auto record = s.h.db(imageRecord(15, 1, slot));
            ASSERT_TRUE(record) << slot;
            EXPECT_EQ(record->at("idn"), 15);
            EXPECT_EQ(record->at("nev"), "Őszi Villám");
        }
        EXPECT_FALSE(s.h.db("lovak/rontgen_kep/15/2"));
        EXPECT_FALSE(s.h.db("lovak/rontgen_kep/16"));
        EXPECT_FALSE(s.h.db(folderRecord(15, 2)));
        EXPECT_FALSE(s.h.db(folderRecord(16, 1)));
        // The screen now in another opening shows none of the pick's pictures.
        for (int slot = 1; slot <= 24; ++slot) EXPECT_FALSE(s.pictureShown(slot)) << slot;
    }
}

// Checks that a second tap is refused outright and not queued: slot 10 is still empty when the
// first pick has ended, and a new tap then works and clears the line.
TEST(XrayUpload, ATapWhileAPickRunsIsRefusedWithALineAndTakenOnceItEnded) {
    XraySession s;
    s.openFolder(1, false);
    s.h.photoPicks().answer(s.photos(3, 400, 300));
    // Photos are ready for a second picker too, so the single ask counted below comes from the
    // refusal, not from a lack of photos.
    s.h.photoPicks().answer(s.photos(1, 300, 400));
    s.images().BT_OPEN_GALLERY_RK(1);
    ASSERT_TRUE(s.stepUntil([&] { return s.h.db(imageRecord(15, 1, 1)).has_value(); }));
    ASSERT_TRUE(s.images().upload().running());
    s.images().BT_OPEN_GALLERY_RK(10);
    EXPECT_EQ(s.h.photoPicks().asks().size(), 1u);
    EXPECT_EQ(s.text(imageSlot(10) + ".UPLOAD_LINE_MC.UPLOAD_LINE_TX"),
              "Egy kép feltöltése még folyamatban van. Várd meg, amíg elkészül!");
    EXPECT_TRUE(s.h.node(imageSlot(10) + ".UPLOAD_LINE_MC").visible());
    s.finish();
    EXPECT_FALSE(s.h.db(imageRecord(15, 1, 10)));
    EXPECT_TRUE(s.h.db(imageRecord(15, 1, 3)));
    s.pick(10, s.photos(1, 300, 400));
    EXPECT_TRUE(s.h.db(imageRecord(15, 1, 10)));
    EXPECT_FALSE(s.h.node(imageSlot(10) + ".UPLOAD_LINE_MC").visible());
}

TEST(XrayUpload, WithoutTheAdministratorRightNothingIsPickedOrWritten) {
    {
        // Mid-pick the right is gone: the photos that follow write no record.
        XraySession s;
        s.openFolder(1, false);
        s.h.photoPicks().answer(s.photos(4, 400, 300));
        s.images().BT_OPEN_GALLERY_RK(1);
        ASSERT_TRUE(s.stepUntil([&] { return s.h.db(imageRecord(15, 1, 1)).has_value(); }));
        hb::testkit::presetAdministratorRight(s.h, false);
        // The folder record as it stands when the right goes, possibly none yet; comparing against
        // this copy holds in either case and shows that the remaining photos did not write it.
        const auto folder = s.h.db(folderRecord(15, 1));
        s.finish();
        EXPECT_FALSE(s.h.db(imageRecord(15, 1, 3)));
        EXPECT_FALSE(s.h.db(imageRecord(15, 1, 4)));
        EXPECT_EQ(s.h.db(folderRecord(15, 1)), folder);
        // A tap of the box writes nothing either.
        s.h.seed(folderRecord(15, 2), Json{{"idn", 2}, {"datum", "d"}, {"publikus", false}});
        s.folders();
        s.list().A_LOAD_MAPPA_NUM_PUBLIKUS(2);
        EXPECT_EQ(s.h.db(folderRecord(15, 2))->at("publikus"), false);
        // Nor an upload button.
        s.list().A_LOAD_MAPPA_NUM_OPEN(2);
        s.h.advance(0.6);
        s.h.photoPicks().answer(s.photos(1));
        s.images().BT_OPEN_GALLERY_RK(1);
        s.finish();
        // The one ask is that of the first pick, made while the right was still there; the tap
        // just above added none.
        EXPECT_EQ(s.h.photoPicks().asks().size(), 1u);
        EXPECT_FALSE(s.h.db(imageRecord(15, 2, 1)));
    }
    {
        // The upload buttons start hidden, all 24, and an administrator's entry shows them.
        hb::testkit::Harness h;
        // This harness is started without signing in, so it shows the buttons' initial state; the
        // XraySession below signs in as staff and enters through the menu.
        h.start();
        for (int slot = 1; slot <= 24; ++slot) EXPECT_FALSE(h.node(imageSlot(slot) + ".BT_UPLOAD").visible()) << slot;
        XraySession s;
        s.folders();
        for (int slot = 1; slot <= 24; ++slot) EXPECT_TRUE(s.h.node(imageSlot(slot) + ".BT_UPLOAD").visible()) << slot;
    }
}

TEST(XrayUpload, TheUploadButtonsTapAreaPicksForItsSlot) {
    XraySession s;
    s.openFolder(1, false);
    s.h.photoPicks().answer(s.photos(1));
    // The other tests call the button's handler directly; this one taps the stage, so it also
    // covers the link from the tap area to the slot number.
    s.h.tap(imageSlot(1) + ".BT_UPLOAD.BT");
    s.finish();
    EXPECT_TRUE(s.h.db(imageRecord(15, 1, 1)));
    EXPECT_EQ(s.h.app().media().pipelinesAsked().back(), hb::app::media::Pipeline::RONTGEN);
}

}  // namespace

namespace {

// The name is plain data and must survive unchanged, whatever its characters or length; numbers
// outside 1 to 24 must be ignored by each of the five entry points called below.
TEST(XrayUpload, HostileNamesAndNumbersEndStoredAsTypedOrDoNothing) {
    const std::string longName(10000, 'V');
    // The first name holds a slash, which would split a path if the name were used in one; the
    // second tests length alone.
    for (const std::string& name : {std::string("🐎 Őszi/Villám.#$[] \"Ünnep\""), longName}) {
        SCOPED_TRACE(name.substr(0, 20));
        XraySession s;
        s.h.seed("lovak/adatlap/15", horseRecord(15, name));
        // The session opened the sheet with the ordinary name when it was built, so the sheet is
        // opened again to take up the new one.
        s.sheet(15);
        s.openFolder(1, false);
        s.pick(1, s.photos(1));
        EXPECT_EQ(s.h.db(imageRecord(15, 1, 1))->at("nev"), name);
    }
    // Numbers outside the rows and slots: nothing opens, picks or is written.
    XraySession s;
    s.openFolder(1, false);
    // 0 and 25 lie just outside the range on either side.
    for (int n : {0, -1, 25, 1000000}) {
        SCOPED_TRACE(n);
        s.h.photoPicks().answer(s.photos(1));
        // The image calls come first, while folder 1 is open and photos are ready, so the number
        // alone is the reason that nothing is picked.
        s.images().BT_OPEN_GALLERY_RK(n);
        s.images().BT_NAGYIT_RK(n);
        s.list().A_LOAD_MAPPA_NUM_PUBLIKUS(n);
        s.list().A_LOAD_MAPPA_NUM_OPEN(n);
        s.list().A_LOAD_MAPPA_NUM_NEW(n);
        s.finish();
        EXPECT_TRUE(s.h.photoPicks().asks().empty());
        // Looks at the horse's whole branch, so it also shows that opening new folder 1 wrote no
        // record by itself.
        EXPECT_FALSE(s.h.db("lovak/rontgen_kep/15"));
        EXPECT_FALSE(s.h.db("lovak/rontgen_mappa/15"));
        EXPECT_FALSE(s.bannerShown());
    }
}

}  // namespace
