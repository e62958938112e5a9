// The media slots' pictures: where a picture stands in its slot (the fit
// rules), how many pixels of a camera-sized photo are kept, and loads or
// pictures that belong to an earlier opening or another horse dropped, or
// that a newer load replaced while they were decoded off the loop.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/media/slot_picture.hpp"
#include "platform/fetch/url_picture_fetcher.hpp"
#include "tests/register_session.hpp"
#include "tests/testkit/verbs.hpp"

namespace {

using namespace hb;
using namespace hb::app::media;
using hb::testkit::Harness;

TEST(SlotPictures, FitRules) {
    struct Case {
        const char* name;
        SlotFit fit;
        int w, h;
        ui::Rect box;
    };
    // The number is the length of the side that is fitted, the height unless FitSide::Width is
    // given; the other side follows from the picture's proportions and is floored. A 3024 x 4032
    // photo in slot gives 450 * 3024 / 4032 = 337.5, so 337 wide and, centred, x = -168.5. In
    // zoom, 1200 x 1698 gives 900 * 1698 / 1200 = 1273.5, so 1273 high.
    const SlotFit slot{450}, page{850, Anchor::Centred, OnFailure::LogOnly}, cover{338}, card{900, Anchor::TopLeft},
        zoom{900, Anchor::TopLeft, OnFailure::LogOnly, FitSide::Width};
    const Case cases[] = {
        {"an uploaded picture in a picture slot", slot, 1500, 1125, {-300, -225, 600, 450}},
        {"a portrait photo, the width floored", slot, 3024, 4032, {-168.5, -225, 337, 450}},
        {"a report page", page, 1200, 1698, {-300, -425, 600, 850}},
        {"a video cover", cover, 1280, 720, {-300, -169, 600, 338}},
        {"the video card's picture at its corner", card, 1500, 1125, {0, 0, 1200, 900}},
        {"a page in the zoom viewer, the height floored", zoom, 1200, 1698, {0, 0, 900, 1273}},
        {"an X-ray in the zoom viewer", zoom, 1500, 1125, {0, 0, 900, 675}},
        {"a picture smaller than its slot is enlarged", slot, 40, 30, {-300, -225, 600, 450}},
        {"a sliver narrower than a unit", slot, 1, 100000, {0, -225, 0, 450}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto box = fitBox(c.fit, c.w, c.h);
        // The result is optional and is dereferenced below, so the case stops here if there is no
        // box.
        ASSERT_TRUE(box);
        EXPECT_EQ(box->x, c.box.x);
        EXPECT_EQ(box->y, c.box.y);
        EXPECT_EQ(box->w, c.box.w);
        EXPECT_EQ(box->h, c.box.h);
    }
    // One side of zero or less is enough to give no box at all, which also keeps a division by
    // zero out of the fit.
    for (auto [w, h] : {std::pair{0, 100}, {100, 0}, {-5, 10}})
        EXPECT_FALSE(fitBox(slot, w, h)) << w << "x" << h << " is no picture";
}

TEST(SlotPictures, PixelsKeptAreTheShownOnes) {
    struct Case {
        ui::Rect box;
        double pixelsPerUnit;
        int w, h;
    };
    // Box times pixels per unit, rounded up so that no shown pixel is lacking: at 720 / 640 =
    // 1.125, 450 units give 506.25 and so 507 pixels. A width of 0 is raised to 1.
    const Case cases[] = {
        {{-300, -225, 600, 450}, 720.0 / 640, 675, 507},
        {{-300, -225, 600, 450}, 1080.0 / 640, 1013, 760},
        {{0, 0, 1200, 900}, 1, 1200, 900},
        {{0, -225, 0, 450}, 1, 1, 450},  // never an empty picture
    };
    for (const Case& c : cases) {
        const image::Size kept = keptPixels(c.box, c.pixelsPerUnit);
        EXPECT_EQ(kept.width, c.w);
        EXPECT_EQ(kept.height, c.h);
    }
}

// A slot of its own on the drawing area, drawn at 1 unit per pixel.
struct LoneSlot {
    // Declared before the slot, which is built on its app and scene: members are destroyed in
    // reverse order, so the slot goes first.
    Harness h;
    std::unique_ptr<SlotPicture> slot;
    std::string photo;
    LoneSlot() {
        h.start();
        h.advance(1);
        // Made only after the start, since it needs the running app and its scene.
        slot = std::make_unique<SlotPicture>(h.app(), h.scene().root().addContainer("LONE"), "IMAGE", SlotFit{450});
        photo = "file://" + h.makePhoto("photo.jpg", 1500, 1125).string();
    }
    // Both must hold: a visible holder without pixels shows nothing, and pixels in a hidden holder
    // are not seen.
    bool showing() { return slot->holder().visible() && slot->picture().image() != nullptr; }
};

TEST(SlotPictures, LoadsAndPicturesOfAnEarlierOpeningOrAnotherHorseAreDropped) {
    // Each pair is the opening's number and the horse. second differs from first only in the
    // opening, and otherHorse from second only in the horse, so each case tests one half of the
    // match.
    const SlotOpening first{1, 3}, second{2, 3}, otherHorse{2, 4};
    {
        SCOPED_TRACE("a picture on its way when the slot opens again");
        LoneSlot s;
        s.slot->open(first);
        s.slot->load(s.photo, first);
        // No time passes between the load and this call, so the picture is still on its way when
        // the slot moves to its new opening.
        s.slot->open(second);
        s.h.advance(2);
        EXPECT_FALSE(s.showing());
    }
    {
        SCOPED_TRACE("a load asked by an earlier opening after the new one began");
        LoneSlot s;
        s.slot->open(second);
        s.slot->load(s.photo, first);
        s.h.advance(2);
        EXPECT_FALSE(s.showing());
        // The refused load must not leave the loader busy either.
        EXPECT_FALSE(s.slot->loader().loading());
    }
    {
        SCOPED_TRACE("a load for another horse in the same opening");
        LoneSlot s;
        s.slot->open(second);
        s.slot->load(s.photo, otherHorse);
        s.h.advance(2);
        EXPECT_FALSE(s.showing());
    }
    {
        SCOPED_TRACE("the opening's own load shows");
        LoneSlot s;
        s.slot->open(second);
        s.slot->load(s.photo, second);
        s.h.advance(2);
        // The counterpart to the cases above: with the same photo and the same wait, a matching
        // opening does show, so their empty slots are not due to a bad photo or too short a wait.
        EXPECT_TRUE(s.showing());
        EXPECT_DOUBLE_EQ(s.slot->holder().alpha(), 1);
    }
}

TEST(SlotPictures, TwoLoadsInARowEndWithTheLaterPictureOnly) {
    LoneSlot s;
    const std::string portrait = "file://" + s.h.makePhoto("portrait.jpg", 900, 1200).string();
    int shown = 0;
    // Counts the pictures that really appear. The replaced load must not report itself, or the
    // count would be 2.
    s.slot->onShown([&] { ++shown; });
    s.slot->load(s.photo);
    s.slot->load(portrait);
    s.h.advance(2);
    EXPECT_EQ(shown, 1);
    // 450 * 900 / 1200 = 337.5, floored to 337; the first photo would have been 600 wide.
    EXPECT_EQ(s.slot->picture().box().w, 337);
}

TEST(SlotPictures, ACameraPhotoIsKeptAtTheSizeItIsShownAt) {
    for (const double width : {720.0, 1080.0}) {
        SCOPED_TRACE(width);
        // The height follows the width at 16 to 9, so both screens have the same shape and differ
        // only in pixels per unit.
        Harness h({.width = width, .height = width * 16 / 9});
        testkit::reg::signInAsStaff(h);
        testkit::openSheetOn(h, 3);
        h.advance(1);
        const std::string photo = "file://" + h.makePhoto("camera.jpg", 4000, 3000).string();
        h.seed("lovak/profilkep/3/1", {{"kep_url", photo}, {"datum", "2021.4.1. 9:5:7"}});
        h.app().horseRegister().perHorseMenu().A_LO_MENU_KEPEK();
        h.advance(2);
        auto& slot = dynamic_cast<ui::BitmapNode&>(h.node("A_LO_KEPEK_MC.image_PROFIL.IMAGE_HOLDER_MC.IMAGE.PICTURE").raw());
        ASSERT_TRUE(slot.image());
        // The slot is 600 units wide on a stage of 640: 675 pixels at a width of 720, and 1012.5,
        // rounded up to 1013, at 1080.
        const double shownW = std::ceil(600 * width / 640);
        EXPECT_LE(slot.image()->width, shownW);
        // One pixel less is allowed, for rounding while the photo is scaled. The 4000 pixels of
        // the original are far outside the range.
        EXPECT_GE(slot.image()->width, shownW - 1);
        EXPECT_EQ(slot.box().w, 600) << "the fit is the design's, whatever the pixels";
        // The title card's picture is drawn one unit to a pixel in its export.
        auto& card = dynamic_cast<ui::BitmapNode&>(
            h.node("A_LO_KEPEK_MC.MAKE_VIDEO_FRAME_MC.VIDEO_FRAME_HOLDER.VIDEO_FRAME_IMAGE.PICTURE").raw());
        ASSERT_TRUE(card.image());
        // The same 1200 at both screen widths, unlike the slot above, whose pixels grow with the
        // screen.
        EXPECT_EQ(card.image()->width, 1200);
        EXPECT_EQ(card.image()->height, 900);
    }
}

TEST(SlotPictures, AParkedScreensPicturesAreLetGoWhenAnotherScreensArrive) {
    Harness h;
    testkit::reg::signInAsStaff(h);
    testkit::openSheetOn(h, 3);
    h.advance(1);
    const std::string photo = "file://" + h.makePhoto("photo.jpg", 1500, 1125).string();
    for (int n = 1; n <= 8; ++n)
        h.seed("lovak/profilkep/3/" + std::to_string(n), {{"kep_url", photo}, {"datum", "2021.4.1. 9:5:7"}});
    // The videos screen needs a picture of its own, since it is the arrival of another screen's
    // pictures that lets the parked ones go.
    h.seed("lovak/borito/3/1", {{"kep_url", photo}, {"datum", "2021.4.1. 9:5:7"}});
    auto& menu = h.app().horseRegister().perHorseMenu();
    // Looks the node up again on each call, so a check after a change of screen does not rest on
    // an old reference.
    const auto picture = [&](const std::string& holder) -> ui::BitmapNode& {
        return dynamic_cast<ui::BitmapNode&>(h.node(holder + ".PICTURE").raw());
    };
    const std::string first = "A_LO_KEPEK_MC.image_PROFIL.IMAGE_HOLDER_MC.IMAGE";
    const std::string last = "A_LO_KEPEK_MC.image_8.IMAGE_HOLDER_MC.IMAGE";
    menu.A_LO_MENU_KEPEK();
    h.advance(3);
    ASSERT_TRUE(picture(first).image());
    ASSERT_FALSE(h.node(last).inView()) << "slot 8 stands below the fold";
    EXPECT_TRUE(picture(last).image()) << "a slot of the screen in view keeps its picture, scrolled away or not";
    menu.A_LO_MENU_VIDEOK();
    h.advance(3);
    EXPECT_TRUE(picture("A_LO_VIDEOK_MC.BORITO_H_MC_1.BORITO_MC.IMG_MC").image());
    for (const std::string& slot : {first, last}) {
        SCOPED_TRACE(slot);
        // The pixels themselves must be gone, not merely hidden, as it is they that take the
        // memory.
        EXPECT_FALSE(picture(slot).image());
        EXPECT_FALSE(h.node(slot).visible());
    }
    // Back on the pictures: its opening loads them again.
    menu.A_LO_MENU_KEPEK();
    // The pictures were let go, so they can only come back by being loaded again from the stored
    // addresses.
    h.advance(3);
    EXPECT_TRUE(picture(first).image());
    EXPECT_TRUE(h.node(first).visible());
}

TEST(SlotPictures, AnOffLoopDecodeShowsOnlyWhileItsLoadIsTheLoadersLatest) {
    enum class Meanwhile { Nothing, Unloaded, LoadedAnother };
    struct Case {
        const char* name;
        Meanwhile meanwhile;
        int completions;
        // Also the expected box width, because a bare loader applies no fit: one pixel is one
        // unit.
        int shownWidth;  // 0: nothing shown
    };
    const Case cases[] = {
        {"left alone: it shows", Meanwhile::Nothing, 1, 1500},
        {"unloaded while decoding", Meanwhile::Unloaded, 0, 0},
        {"a newer load while decoding: the newer only", Meanwhile::LoadedAnother, 1, 900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        h.start();
        auto& p = h.app().platform();
        const std::string wide = "file://" + h.makePhoto("wide.jpg", 1500, 1125).string();
        const std::string tall = "file://" + h.makePhoto("tall.jpg", 900, 1200).string();
        // The loop is handed over as well, since a decode off the loop has to bring its result
        // back to it.
        ui::PictureLoader loader("PICTURE", p.pictures, p.codec, &p.loop);
        int completions = 0;
        loader.onComplete([&](ui::PictureLoader::Tag, int, int) { ++completions; });
        loader.load(wide, {}, ui::PictureLoader::Decode::OffLoop);
        // The file's turn: the bytes are read and handed to the decode.
        while (loader.loading() && p.loop.outstandingWork() == 0 && p.loop.runTurn() > 0) {
        }
        // Exactly one piece of work is outstanding, so the bytes are read but the picture is not
        // yet delivered. Any earlier or later, the steps below would not meet a running decode.
        ASSERT_EQ(p.loop.outstandingWork(), 1) << "the decode runs off the loop";
        if (c.meanwhile == Meanwhile::Unloaded) loader.unload();
        // The first decode still finishes, but its result no longer belongs to the latest load and
        // must be dropped without a completion.
        if (c.meanwhile == Meanwhile::LoadedAnother) loader.load(tall);
        h.advance(1);
        EXPECT_EQ(completions, c.completions);
        // After an unload the kept size is back to 0, and a late decode must not fill it again.
        EXPECT_EQ(loader.keptSize().width, c.shownWidth);
        EXPECT_EQ(loader.node().box().w, c.shownWidth);
        EXPECT_FALSE(loader.loading());
    }
}

TEST(SlotPictures, AStoredAddressOfNoPictureFileFailsWithoutHoldingTheLoop) {
    Harness h;
    const auto folder = h.dataFolder();
    // An endless device, a folder and a missing file: three names that can stand in a stored
    // address but give no picture file. Reading /dev/zero to its end would never return.
    const std::string cases[] = {"/dev/zero", folder.string(), (folder / "missing.jpg").string()};
    for (const std::string& file : cases) EXPECT_FALSE(fetch::readPictureFile(file)) << file;
    const auto photo = h.makePhoto("small.jpg", 40, 30);
    EXPECT_TRUE(fetch::readPictureFile(photo.string()));
    // The same file was read just above without this limit, so here only the size can be the
    // reason.
    EXPECT_FALSE(fetch::readPictureFile(photo.string(), 10)) << "beyond the largest size";
}

}  // namespace
