// A cover picture's road from the photo library into a video slot: stored at
// the slot's size and path, shown fitted to the cover's height, and recorded
// with the slot's texts as they stand; one upload at a time on the screen, a
// job that keeps to the horse and slot of its tap, and the ways it fails.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/common/date_stamp.hpp"
#include "app/media/upload_texts.hpp"
#include "app/media/video_texts.hpp"
#include "tests/media_videos_session.hpp"

namespace {

namespace fs = std::filesystem;
using namespace hb::testkit::videos;
using Json = nlohmann::json;

// Horse 3's six slots were saved before, with no cover and nothing typed.
struct Session : VideosSession {
    Session() {
        for (int n = 1; n <= 6; ++n)
            h.seed(recordOf(3, n), {{"idn", 3}, {"kep_url", "null"}, {"datum", ""}, {"lo_nev", "Őszi Villám"},
                                    {"video_cim", ""}, {"video_url", ""}});
        openVideos(3);
    }
    // The date stamp of the harness's calendar now (it starts at 2021-04-01 9:05:07, UTC+1).
    std::string stampNow() {
        return hb::app::dateStamp(hb::loop::civilTime(1617264307 + static_cast<std::int64_t>(h.now()), -60));
    }
    fs::path storedFile(const std::string& path) { return h.dataFolder() / "backend" / "files" / path; }
    std::vector<std::uint8_t> bytesOf(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST(VideoCoverUpload, APickedPhotoIsStoredAtTheCoverSizeShownAndRecordedWithTheTypedTexts) {
    struct Case {
        const char* name;
        int slot;
        int width, height;    // the camera's
        int storedW, storedH;  // as stored
        double shownW;         // in the slot, 338 high
    };
    const Case cases[] = {
        {"a 16:9 video still", 2, 3840, 2160, 1280, 720, 600},
        {"a 4:3 photo", 5, 4000, 3000, 960, 720, 450},
        {"a portrait", 4, 3000, 4000, 540, 720, 253},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        // Typed, not saved, before the upload: the record carries them.
        s.typeInto(titleOf(c.slot), "Díjugratás Kiskunhalason");
        s.typeInto(linkOf(c.slot), "https://www.youtube.com/watch?v=abc");
        s.h.photoPicks().answer({s.h.makePhoto("camera.jpg", c.width, c.height, 0x5a7d3c)});
        const std::string button = slotPath(c.slot) + ".BT_OPEN_GALLERY.BT";
        s.bringIntoView(button);
        // Every step answers on the next turns, so the upload completes at the tap's second.
        const std::string datum = s.stampNow();
        s.h.tap(button);
        s.h.advance(2.0);

        ASSERT_EQ(s.picks(), 1u);
        EXPECT_EQ(s.h.photoPicks().asks()[0].minCount, 1);
        EXPECT_EQ(s.h.photoPicks().asks()[0].maxCount, 1);
        const std::string file = "borito/3/" + std::to_string(c.slot) + ".JPG";
        const auto size = s.h.codec().pictureSize(s.bytesOf(s.storedFile(file)));
        ASSERT_TRUE(size);
        EXPECT_EQ(size->width, c.storedW);
        EXPECT_EQ(size->height, c.storedH);

        const auto record = s.h.db(recordOf(3, c.slot));
        ASSERT_TRUE(record);
        const std::string url = record->at("kep_url");
        EXPECT_NE(url.find(file), std::string::npos);
        EXPECT_EQ(*record, (Json{{"idn", 3},
                                 {"kep_url", url},
                                 {"datum", datum},
                                 {"lo_nev", "Őszi Villám"},
                                 {"video_cim", "Díjugratás Kiskunhalason"},
                                 {"video_url", "https://www.youtube.com/watch?v=abc"}}));
        EXPECT_EQ(s.text(dateOf(c.slot)), datum);
        EXPECT_EQ(s.screen().image_url_vborito(c.slot), url);
        ASSERT_TRUE(s.h.node(coverOf(c.slot)).visible());
        const auto& picture = dynamic_cast<hb::ui::BitmapNode&>(s.h.node(coverOf(c.slot) + ".PICTURE").raw());
        EXPECT_EQ(picture.box().h, 338);
        EXPECT_EQ(picture.box().w, std::floor(c.shownW));
        EXPECT_EQ(picture.box().x, -picture.box().w / 2);
        EXPECT_EQ(picture.box().y, -169);
        EXPECT_EQ(s.text(lineOf(c.slot)), "");
        EXPECT_FALSE(s.bannerShown());
    }
}

TEST(VideoCoverUpload, ALaterSaveKeepsTheUploadedCoverAndTheNextOpeningShowsIt) {
    Session s;
    s.upload(1, s.h.makePhoto("cover.jpg", 1280, 720));
    const Json uploaded = *s.h.db(recordOf(3, 1));
    s.typeInto(titleOf(1), "Tavaszi verseny");
    s.save(1);
    const auto saved = s.h.db(recordOf(3, 1));
    EXPECT_EQ(saved->at("kep_url"), uploaded.at("kep_url")) << "no \"null\" over a stored cover";
    EXPECT_EQ(saved->at("datum"), uploaded.at("datum"));
    EXPECT_EQ(saved->at("video_cim"), "Tavaszi verseny");

    s.openVideos(4);
    EXPECT_FALSE(s.h.node(coverOf(1)).visible());
    s.openVideos(3);
    EXPECT_TRUE(s.h.node(coverOf(1)).visible());
    EXPECT_EQ(s.text(dateOf(1)), uploaded.at("datum"));
    EXPECT_EQ(s.text(titleOf(1)), "Tavaszi verseny");
    // A new upload into the slot replaces the file and its address.
    s.upload(1, s.h.makePhoto("second.jpg", 1280, 720, 0xddeeff));
    EXPECT_NE(s.h.db(recordOf(3, 1))->at("kep_url"), uploaded.at("kep_url"));
    EXPECT_EQ(s.h.db(recordOf(3, 1))->at("video_cim"), "Tavaszi verseny");
}

TEST(VideoCoverUpload, ASecondTapWhileAnUploadRunsIsRefusedAndTheFirstKeepsToItsSlot) {
    Session s;
    s.h.backend().holdAnswers(true);  // the store's answers wait
    s.h.photoPicks().answer({s.h.makePhoto("first.jpg", 1280, 720)});
    s.h.photoPicks().answer({s.h.makePhoto("second.jpg", 1280, 720)});
    s.screen().BT_OPEN_VIDEO_GAL(2);
    s.h.advance(1.0);
    ASSERT_EQ(s.picks(), 1u);
    s.screen().BT_OPEN_VIDEO_GAL(1);
    s.h.advance(1.0);
    EXPECT_EQ(s.picks(), 1u) << "no second picker";
    EXPECT_EQ(s.text(lineOf(1)), hb::app::media::texts::uploadBusy);
    // A save of another slot meanwhile goes through and does not take the upload over.
    s.typeInto(titleOf(1), "egyes");
    s.screen().BT_MENTES_VIDEO(1);
    s.h.backend().holdAnswers(false);
    s.h.backend().releaseAll();
    s.h.advance(2.0);
    EXPECT_NE(s.h.db(recordOf(3, 2))->at("kep_url"), "null");
    EXPECT_EQ(s.h.db(recordOf(3, 1))->at("kep_url"), "null");
    EXPECT_EQ(s.h.db(recordOf(3, 1))->at("video_cim"), "egyes");
    EXPECT_FALSE(fs::exists(s.storedFile("borito/3/1.JPG")));
    EXPECT_TRUE(s.h.node(coverOf(2)).visible());
    EXPECT_FALSE(s.h.node(coverOf(1)).visible());
}

TEST(VideoCoverUpload, AnUploadThatEndsAfterAnotherOpeningIsRecordedForItsOwnHorseAndSlotAndNotShown) {
    Session s;
    s.typeInto(titleOf(3), "Hármas");
    s.h.backend().holdAnswers(true);
    s.h.photoPicks().answer({s.h.makePhoto("first.jpg", 1280, 720)});
    s.screen().BT_OPEN_VIDEO_GAL(3);
    s.h.advance(1.0);
    ASSERT_EQ(s.h.backend().held().size(), 1u);
    // Meanwhile the staff step to horse 4 and open its videos.
    s.h.backend().holdAnswers(false);
    s.openVideos(4);
    s.typeInto(titleOf(3), "Csillag hármas");
    s.h.backend().releaseAll();
    s.h.advance(2.0);
    const auto record = s.h.db(recordOf(3, 3));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->at("idn"), 3);
    EXPECT_EQ(record->at("lo_nev"), "Őszi Villám");
    EXPECT_EQ(record->at("video_cim"), "Hármas") << "the slot as it stood at the tap";
    EXPECT_TRUE(fs::exists(s.storedFile("borito/3/3.JPG")));
    EXPECT_FALSE(s.h.db(recordOf(4, 3)));
    EXPECT_FALSE(s.h.node(coverOf(3)).visible());
    EXPECT_EQ(s.text(dateOf(3)), "");
    EXPECT_EQ(s.screen().image_url_vborito(3), "null");
}

TEST(VideoCoverUpload, FailuresAreToldOnTheSlotAndWriteNoRecord) {
    namespace texts = hb::app::media::texts;
    struct Case {
        const char* name;
        bool full;                  // the store's disk
        void (*arrange)(Session&);  // before the store's answer is let go
        const char* line;
    };
    const Case cases[] = {
        {"the store is full", true, [](Session&) {}, texts::uploadNotStored},
        {"the URL cannot be had", false, [](Session& s) { s.h.backend().setOnline(false); }, texts::coverUrlFailed},
        {"the right was withdrawn", false, [](Session& s) { hb::testkit::presetAdministratorRight(s.h, false); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        s.h.backend().setStoreFull(c.full);
        s.h.backend().holdAnswers(true);
        s.h.photoPicks().answer({s.h.makePhoto("camera.jpg", 1280, 720)});
        s.screen().BT_OPEN_VIDEO_GAL(4);
        s.h.advance(1.0);
        ASSERT_EQ(s.h.backend().held().size(), 1u);  // the store's answer
        c.arrange(s);
        s.h.backend().holdAnswers(false);
        s.h.backend().releaseAll();
        s.h.advance(2.0);
        EXPECT_EQ(s.h.db(recordOf(3, 4))->at("kep_url"), "null");
        EXPECT_EQ(s.text(lineOf(4)), c.line);
        EXPECT_FALSE(s.h.node(coverOf(4)).visible());
        EXPECT_FALSE(s.bannerShown());
    }
    // A pick that is no picture.
    Session s;
    const fs::path notAPicture = s.h.dataFolder() / "camera" / "notes.jpg";
    fs::create_directories(notAPicture.parent_path());
    std::ofstream(notAPicture) << "not a picture";
    s.upload(2, notAPicture);
    EXPECT_EQ(s.text(lineOf(2)), texts::uploadNotAPicture);
    EXPECT_EQ(s.h.db(recordOf(3, 2))->at("kep_url"), "null");
    // The next upload clears the line.
    s.upload(2, s.h.makePhoto("camera.jpg", 1280, 720));
    EXPECT_EQ(s.text(lineOf(2)), "");
    EXPECT_NE(s.h.db(recordOf(3, 2))->at("kep_url"), "null");
}

TEST(VideoCoverUpload, TheFirstTapAsksForPhotoAccessAndTheNextOpensThePicker) {
    Session s;
    s.h.photoLibrary().setPermission(hb::device::Permission::NotDetermined);
    s.h.photoPicks().answer({s.h.makePhoto("camera.jpg", 1280, 720)});
    s.screen().BT_OPEN_VIDEO_GAL(1);
    s.h.advance(1.0);
    EXPECT_EQ(s.picks(), 0u);
    s.screen().BT_OPEN_VIDEO_GAL(1);
    s.h.advance(2.0);
    EXPECT_EQ(s.picks(), 1u);
    EXPECT_NE(s.h.db(recordOf(3, 1))->at("kep_url"), "null");
}

}  // namespace
