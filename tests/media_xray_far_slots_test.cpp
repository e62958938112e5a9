// The X-ray images of a long folder as a finger drags its page: slots far
// above or below the drawing area let their pictures go and get them back
// before they come into view, each slot's own picture; a picture on its way
// back when the slot goes away again, or when another folder opens, never
// shows; a photo uploaded into a slot that was far away comes back as the
// new one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/media_xray_session.hpp"

namespace {

using namespace hb;
using namespace hb::testkit::xray;
using Json = nlohmann::json;

constexpr int kSlots = 24;
constexpr double kNear = app::media::SlotPicture::kNearViews, kFar = app::media::SlotPicture::kFarViews;

std::uint32_t colourOf(int slot) { return 0x203040u + static_cast<std::uint32_t>(slot - 1) * 0x0a0b0cu; }

struct FarSlots : XraySession {
    // 24 stored photos of their own colours in folder 1, the folder opened.
    FarSlots() {
        openFolder(1, false);
        pick(1, photos(kSlots, 400, 300));
        openFolder(1);
        h.advance(6.0);
    }
    // The slot's picture holder, centred in its frame.
    ui::Node& holder(int slot) { return h.node(imageSlot(slot) + ".IMAGE_HOLDER_MC.IMAGE").raw(); }
    const ui::BitmapNode& bitmap(int slot) {
        return dynamic_cast<const ui::BitmapNode&>(h.node(imageSlot(slot) + ".IMAGE_HOLDER_MC.IMAGE.PICTURE").raw());
    }
    bool inView(int slot) {
        const double y = holder(slot).toStage({0, 0}).y, half = 225 * unit();
        return y + half > 0 && y - half < h.scene().height();
    }
    // The stage's distance of the slot's holder from the drawing area, in its heights.
    double viewsAway(int slot) {
        const double area = h.scene().height(), y = holder(slot).toStage({0, 0}).y;
        return std::max({0.0, -(y + 225 * unit()), y - 225 * unit() - area}) / area;
    }
    double unit() { return h.scene().width() / 640; }
    // The middle pixel of the picture kept in the slot, within a JPEG's error of `rgb`.
    bool keepsColour(int slot, std::uint32_t rgb) {
        const auto& img = bitmap(slot).image();
        if (!img) return false;
        const std::size_t at = (static_cast<std::size_t>(img->height / 2) * img->width + img->width / 2) * 4;
        for (int c = 0; c < 3; ++c)
            if (std::abs(int(img->rgba[at + c]) - int((rgb >> (16 - 8 * c)) & 0xff)) > 4) return false;
        return true;
    }
    long keptBytes() {
        long bytes = 0;
        for (int n = 1; n <= kSlots; ++n)
            if (bitmap(n).image()) bytes += static_cast<long>(bitmap(n).image()->rgba.size());
        return bytes;
    }
    long largestPicture() {
        long bytes = 0;
        for (int n = 1; n <= kSlots; ++n)
            if (bitmap(n).image()) bytes = std::max(bytes, static_cast<long>(bitmap(n).image()->rgba.size()));
        return bytes;
    }
    // What every frame must hold: a slot in view shows its own picture whole;
    // a slot far away keeps none; the page keeps a few screens' pictures.
    void expectFollowing(const char* when) {
        SCOPED_TRACE(when);
        long shown = 0;
        for (int n = 1; n <= kSlots; ++n) {
            if (inView(n)) {
                EXPECT_TRUE(holder(n).visible()) << n;
                EXPECT_DOUBLE_EQ(holder(n).alpha(), 1) << n;
                EXPECT_TRUE(keepsColour(n, colourOf(n))) << n;
                ++shown;
            }
            if (viewsAway(n) > kFar + 0.05) {
                EXPECT_FALSE(bitmap(n).image()) << n << " is far away";
            }
        }
        EXPECT_GT(shown, 0);
        // The slots within the far bound above or below the area, and the two it cuts.
        const long screens = static_cast<long>(std::ceil((1 + 2 * kFar) * h.scene().height() / (530 * unit()))) + 2;
        EXPECT_LE(keptBytes(), screens * largestPicture());
    }
    // One swipe of the finger by `dy` over 10 frames, checked at each frame and
    // through the glide after it.
    void swipe(double dy) {
        const double x = h.scene().width() / 2, from = dy < 0 ? h.scene().height() * 0.75 : h.scene().height() * 0.25;
        h.press(x, from);
        for (int step = 1; step <= 10; ++step) {
            h.move(x, from + dy * step / 10);
            h.advance(1.0 / 60);
            expectFollowing("dragging");
        }
        h.release(x, from + dy);
        for (int frame = 0; frame < 40; ++frame) {
            h.advance(1.0 / 60);
            expectFollowing("gliding");
        }
    }
    double pageY() { return h.node("A_LO_RONTGEN_KEPEK_MC").raw().y(); }
    // The page dragged by `dy` in strokes of the finger, each left to glide to its rest.
    void dragBy(double dy) {
        const double x = h.scene().width() / 2, H = h.scene().height();
        while (std::abs(dy) > 0.5) {
            const double d = std::clamp(dy, -0.5 * H, 0.5 * H), from = d < 0 ? 0.75 * H : 0.25 * H;
            h.press(x, from);
            h.move(x, from + d);
            h.advance(1.0 / 60);
            h.release(x, from + d);
            h.advance(0.6);
            dy -= d;
        }
    }
};

TEST(XrayFarSlots, ADraggedPageShowsEachSlotsPictureInViewAndKeepsFewScreensOfThem) {
    FarSlots s;
    s.expectFollowing("opened");
    EXPECT_FALSE(s.bitmap(kSlots).image()) << "the foot of the page was never near";
    const double swipe = s.h.scene().height() * 0.5;
    for (int k = 0; k < 30 && s.holder(kSlots).toStage({0, 225}).y > s.h.scene().height(); ++k) s.swipe(-swipe);
    ASSERT_TRUE(s.inView(kSlots)) << "the drag reached the page's foot";
    EXPECT_FALSE(s.bitmap(1).image()) << "the head of the page let go";
    for (int k = 0; k < 30 && s.pageY() < 0; ++k) s.swipe(swipe);
    ASSERT_TRUE(s.inView(1));
    EXPECT_FALSE(s.bitmap(kSlots).image());
}

TEST(XrayFarSlots, APictureOnItsWayBackNeverShowsInASlotThatWentOn) {
    enum class Then { DraggedAwayAgain, AnotherFolderOpened };
    for (const Then then : {Then::DraggedAwayAgain, Then::AnotherFolderOpened}) {
        SCOPED_TRACE(then == Then::DraggedAwayAgain ? "dragged away again" : "another folder opened");
        FarSlots s;
        // The first slot beyond the far bound below the area; its picture held on its way back.
        int slot = 0;
        for (int n = 1; n <= kSlots && !slot; ++n)
            if (s.viewsAway(n) > kFar) slot = n;
        ASSERT_GT(slot, 1);
        ASSERT_FALSE(s.bitmap(slot).image());
        const double H = s.h.scene().height(), near = (s.viewsAway(slot) - kNear / 2) * H;
        s.h.backend().holdAnswers(true);
        s.dragBy(-near);
        ASSERT_LE(s.viewsAway(slot), kNear);
        ASSERT_FALSE(s.h.backend().held().empty()) << "the slot asked for its picture again";
        ASSERT_FALSE(s.bitmap(slot).image());
        if (then == Then::DraggedAwayAgain) {
            s.dragBy(near);
            ASSERT_GT(s.viewsAway(slot), kFar);
        } else {
            s.folders();
            s.list().A_LOAD_MAPPA_NUM_NEW(2);
        }
        s.h.backend().holdAnswers(false);
        s.h.backend().releaseAll();
        s.h.advance(1.0);
        EXPECT_FALSE(s.bitmap(slot).image());
        EXPECT_FALSE(s.holder(slot).visible());
        if (then == Then::AnotherFolderOpened) {
            EXPECT_EQ(s.keptBytes(), 0) << "a new folder shows nothing";
            continue;
        }
        // Near once more, it shows its own picture.
        s.dragBy(-near);
        ASSERT_LE(s.viewsAway(slot), kNear);
        EXPECT_TRUE(s.keepsColour(slot, colourOf(slot)));
        s.expectFollowing("near again");
    }
}

TEST(XrayFarSlots, APhotoUploadedIntoAFarSlotIsThePictureThatComesBack) {
    FarSlots s;
    constexpr int slot = 20;
    ASSERT_FALSE(s.bitmap(slot).image());
    s.pick(slot, {s.h.makePhoto("fresh.jpg", 400, 300, 0xc08040)});
    EXPECT_FALSE(s.bitmap(slot).image()) << "stored, and kept away while the slot is far";
    for (int k = 0; k < 30 && !s.inView(slot); ++k) s.dragBy(-0.5 * s.h.scene().height());
    ASSERT_TRUE(s.inView(slot));
    EXPECT_TRUE(s.keepsColour(slot, 0xc08040));
    EXPECT_TRUE(s.holder(slot).visible());
    EXPECT_EQ(s.text(imageSlot(slot) + ".ID_MC.idTX"), std::to_string(slot));
}

}  // namespace
