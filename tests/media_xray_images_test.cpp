// The X-ray images of one folder: the reading chain from slot 1 that stops at
// the first missing slot, 0.2 s between reads; pictures fitted 450 units
// high; the zoom buttons that read their slot afresh; an earlier opening's
// late answers dropped; hostile stored image records.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/media/image_zoom_viewer.hpp"
#include "tests/media_xray_session.hpp"

namespace {

using namespace hb::testkit::xray;
using Json = nlohmann::json;

// A session for horse 15 whose folder 1 already has its record, with helpers to make photo files
// and store image records that point at them. A test stores the images, opens the folder and
// advances the clock, since the slots fill one after another in time; then it reads each slot's
// number text and picture. Answers can be held and released by hand, to let an old opening's
// answer arrive after a new one has begun. Images must be stored before the opening whose chain is
// to find them.
struct ImagesSession : XraySession {
    ImagesSession() { h.seed(folderRecord(15, 1), Json{{"idn", 1}, {"datum", "2021.4.1. - 9:5:7"}, {"publikus", false}}); }
    // The file name carries only the size, so two calls with the same size name the same file
    // whatever their colour.
    std::string photoUrl(int w, int h2, std::uint32_t rgb = 0x556677) {
        return "file://" + h.makePhoto("x" + std::to_string(w) + "_" + std::to_string(h2) + ".jpg", w, h2, rgb).string();
    }
    void storeImages(int folder, const std::vector<int>& slots, const std::string& url) {
        // Here idn is the horse's number and kep_id the slot's; all slots given in one call share
        // one picture.
        for (int slot : slots) h.seed(imageRecord(15, folder, slot), Json{{"idn", 15}, {"kep_url", url}, {"kep_id", slot}});
    }
};

TEST(XrayImages, TheChainReadsFromSlotOneAndStopsAtTheFirstMissingSlot) {
    struct Case {
        const char* name;
        std::vector<int> stored;
        int shownUpTo;
        double counterAfter;
    };
    std::vector<int> all;
    for (int n = 1; n <= 24; ++n) all.push_back(n);
    // The counter rests at the slot found missing: 6 after five images. The value 1 has two
    // causes, a full folder that wraps round and a first slot that is already empty; shownUpTo
    // tells them apart.
    const Case cases[] = {
        {"slots 1 to 5", {1, 2, 3, 4, 5}, 5, 6},
        {"all 24: the counter is back at 1", all, 24, 1},
        {"slot 1 empty: nothing shows", {2, 3}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImagesSession s;
        s.storeImages(1, c.stored, s.photoUrl(1500, 1125));
        s.openFolder(1);
        // A full chain has 23 pauses of 0.2 s, 4.6 s in all, so 6 s lets it finish.
        s.h.advance(6.0);
        for (int n = 1; n <= 24; ++n) {
            EXPECT_EQ(s.pictureShownInView(n), n <= c.shownUpTo) << n;
            EXPECT_EQ(s.text(imageSlot(n) + ".ID_MC.idTX"), n <= c.shownUpTo ? std::to_string(n) : "") << n;
        }
        EXPECT_EQ(s.images().load_rontgen_image_num(), c.counterAfter);
        EXPECT_FALSE(s.bannerShown());
    }
}

TEST(XrayImages, EachReadFollowsTheAnswerBefore02sLaterAndANewFolderReadsNothing) {
    ImagesSession s;
    s.storeImages(1, {1, 2, 3}, s.photoUrl(800, 600));
    s.storeImages(2, {1}, s.photoUrl(800, 600));
    s.h.seed(folderRecord(15, 2), Json{{"idn", 2}, {"datum", "d"}, {"publikus", false}});
    s.folders();
    s.list().A_LOAD_MAPPA_NUM_OPEN(1);
    // Slot 1 is read at once. Slot 2 follows at about 0.2 s, so it is empty at 0.1 s and filled at
    // 0.3 s, when slot 3, due at about 0.4 s, is still empty.
    s.h.advance(0.1);
    EXPECT_EQ(s.text(imageSlot(1) + ".ID_MC.idTX"), "1");
    EXPECT_EQ(s.text(imageSlot(2) + ".ID_MC.idTX"), "");
    s.h.advance(0.2);
    EXPECT_EQ(s.text(imageSlot(2) + ".ID_MC.idTX"), "2");
    EXPECT_EQ(s.text(imageSlot(3) + ".ID_MC.idTX"), "");
    // A new folder's opening shows the 24 empty slots; nothing is read.
    s.openFolder(3, false);
    s.h.advance(2.0);
    // Folder 1 had begun to fill these slots, so they must be cleared, and its chain must not run
    // on into the new folder.
    for (int n = 1; n <= 24; ++n) EXPECT_FALSE(s.pictureShown(n)) << n;
}

TEST(XrayImages, AnEarlierOpeningsLateAnswersFillNothingOfTheNewOne) {
    ImagesSession s;
    std::vector<int> all;
    for (int n = 1; n <= 24; ++n) all.push_back(n);
    s.storeImages(1, all, s.photoUrl(800, 600));
    s.h.seed(folderRecord(15, 2), Json{{"idn", 2}, {"datum", "d"}, {"publikus", false}});
    // Upright, where folder 1's pictures lie flat, so the fitted width tells whose picture a slot
    // shows.
    s.storeImages(2, {1}, s.photoUrl(600, 800, 0x223344));
    s.openFolder(1);
    s.h.advance(0.5);  // folder 1's chain at slot 3
    ASSERT_TRUE(s.pictureShown(1));
    s.h.backend().holdAnswers(true);
    // Longer than the 0.2 s pause, so the next read is surely issued and its answer caught.
    s.h.advance(0.3);  // its next read waits
    ASSERT_FALSE(s.h.backend().held().empty());
    // Holding ends before folder 2 opens, so its own reads are answered normally while folder 1's
    // answer stays held until releaseAll.
    s.h.backend().holdAnswers(false);
    s.openFolder(2);
    s.h.backend().releaseAll();
    s.h.advance(6.0);
    EXPECT_TRUE(s.pictureShown(1));
    // Folder 1 has all 24 images and folder 2 just one, so a picture past slot 1 would be a
    // leftover of folder 1.
    for (int n = 2; n <= 24; ++n) EXPECT_FALSE(s.pictureShown(n)) << n;
    EXPECT_EQ(s.images().load_rontgen_image_num(), 2) << "folder 2's chain ended at its slot 2";
    const auto& picture = dynamic_cast<hb::ui::BitmapNode&>(s.h.node(imageSlot(1) + ".IMAGE_HOLDER_MC.IMAGE.PICTURE").raw());
    // 450 * 600 / 800 is 337.5, rounded down to 337; folder 1's picture would be 600 wide.
    EXPECT_EQ(picture.box().w, std::floor(450.0 * 600 / 800)) << "slot 1 shows folder 2's upright picture";
}

TEST(XrayImages, APictureIsFittedToFourHundredFiftyUnitsHighAndCentred) {
    struct Case {
        int w, h;
        double shownW;
    };
    // The width follows the height of 450 and is rounded down: 450 * 1125 / 1500 = 337.5 gives
    // 337, and 450 * 1500 / 1125 gives exactly 600.
    for (const Case& c : {Case{1125, 1500, 337}, Case{1500, 1125, 600}}) {
        SCOPED_TRACE(c.w);
        ImagesSession s;
        s.storeImages(1, {1}, s.photoUrl(c.w, c.h));
        s.openFolder(1);
        s.h.advance(2.0);
        const auto& picture =
            dynamic_cast<hb::ui::BitmapNode&>(s.h.node(imageSlot(1) + ".IMAGE_HOLDER_MC.IMAGE.PICTURE").raw());
        EXPECT_EQ(picture.box().h, 450);
        EXPECT_EQ(picture.box().w, c.shownW);
        // The box is centred on its holder's origin; half of an odd width is kept as it is, so 337
        // starts at -168.5.
        EXPECT_EQ(picture.box().x, -c.shownW / 2);
        EXPECT_EQ(picture.box().y, -225);
    }
}

TEST(XrayImages, AZoomButtonReadsItsSlotOfTheOpenedFolderAfresh) {
    ImagesSession s;
    const std::string two = s.photoUrl(800, 600);
    s.storeImages(1, {2}, two);  // slot 1 empty: the chain shows nothing
    s.openFolder(1);
    s.h.advance(1.0);
    // The chain stopped at slot 1, so the button cannot lean on a URL the chain had read; it has
    // to read slot 2's record itself.
    ASSERT_FALSE(s.pictureShown(2));
    s.h.tap(imageSlot(2) + ".BT_PIXNAGYITO.BT");
    s.h.advance(1.0);
    EXPECT_EQ(s.images().image_url_rontgen_N(), two);
    EXPECT_TRUE(s.h.node("A_KEP_NAGYITAS_MC").inView());
    // Closed again, so that the later checks for a closed viewer mean something.
    s.h.app().media().zoomViewer().BT_NAGYIT_RK_X();
    s.h.advance(1.0);
    // A slot without a record: nothing happens, no banner.
    s.images().BT_NAGYIT_RK(5);
    s.h.advance(1.0);
    EXPECT_FALSE(s.h.node("A_KEP_NAGYITAS_MC").inView());
    EXPECT_FALSE(s.bannerShown());
    // A read that cannot be issued: the banner, the viewer stays closed.
    s.h.backend().failNextRead(hb::backend::Path::parse(imageRecord(15, 1, 2)));
    s.images().BT_NAGYIT_RK(2);
    s.h.advance(1.0);
    EXPECT_TRUE(s.bannerShown());
    EXPECT_FALSE(s.h.node("A_KEP_NAGYITAS_MC").inView());
}

TEST(XrayImages, AFolderOpeningWhoseReadIsNotIssuedRaisesTheBannerAndShowsNothing) {
    ImagesSession s;
    s.storeImages(1, {1, 2}, s.photoUrl(800, 600));
    s.folders();
    // Only slot 1's read fails. Slot 2 is stored but stays empty, because each read is started by
    // the answer before it.
    s.h.backend().failNextRead(hb::backend::Path::parse(imageRecord(15, 1, 1)));
    s.list().A_LOAD_MAPPA_NUM_OPEN(1);
    s.h.advance(2.0);
    EXPECT_TRUE(s.bannerShown());
    EXPECT_FALSE(s.pictureShown(1));
    EXPECT_FALSE(s.pictureShown(2));
}

TEST(XrayImages, HostileStoredImageRecordsShowTheNumberAsStoredAndTheLaterSlotsStillFill) {
    const std::string longText(10000, '7');
    struct Case {
        const char* name;
        Json record;
        std::string number;
        bool picture;
    };
    const std::string good = "good";  // replaced by a loadable URL
    // Number and picture are judged apart: a bad URL still leaves the number, and an odd number
    // still leaves the picture. Without a kep_id, or without an object at all, the slot's own
    // number is shown.
    const Case cases[] = {
        {"a number as text", Json{{"kep_id", "1"}, {"kep_url", good}}, "1", true},
        {"a fractional number", Json{{"kep_id", 1.5}, {"kep_url", good}}, "1.5", true},
        {"emoji and signs", Json{{"kep_id", "🐎/.#$[]"}, {"kep_url", good}}, "🐎/.#$[]", true},
        {"10 000 digits", Json{{"kep_id", longText}, {"kep_url", good}}, longText, true},
        {"no number: the slot's", Json{{"kep_url", good}}, "1", true},
        {"a URL that is a number", Json{{"kep_id", 1}, {"kep_url", 42}}, "1", false},
        {"an empty URL", Json{{"kep_id", 1}, {"kep_url", ""}}, "1", false},
        {"a URL of nothing there", Json{{"kep_id", 1}, {"kep_url", "file:///nowhere/none.jpg"}}, "1", false},
        {"not an object", Json("kép"), "1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImagesSession s;
        const std::string url = s.photoUrl(800, 600);
        Json record = c.record;
        // The photo belongs to the session made for this case, so its URL is known only now;
        // records with a URL of their own, such as 42 or an empty text, are left alone.
        if (record.is_object() && record.contains("kep_url") && record["kep_url"] == good) record["kep_url"] = url;
        s.h.seed(imageRecord(15, 1, 1), record);
        s.storeImages(1, {2}, url);
        s.openFolder(1);
        s.h.advance(2.0);
        EXPECT_EQ(s.text(imageSlot(1) + ".ID_MC.idTX"), c.number);
        EXPECT_EQ(s.pictureShown(1), c.picture);
        // Only a missing record ends the chain; one that is unusable must not keep slot 2 from
        // being read.
        EXPECT_TRUE(s.pictureShown(2));
        EXPECT_FALSE(s.bannerShown());
    }
}

}  // namespace
