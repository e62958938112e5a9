// The public sheet's picture zoom: it comes in only with its picture, steps
// right (wrapping after the last slot that has a picture) and left (never
// below 1), falls back to slot 1 once per tap, hides the picture shown at
// every tap, and drops a read or picture that a later tap or a new opening
// of the sheet has overtaken.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/market/market.hpp"
#include "platform/backend/embedded/embedded_backend.hpp"
#include "tests/testkit/verbs.hpp"

namespace {

using namespace hb;
using hb::testkit::Harness;
using nlohmann::json;

// Drives the zoom for a seeded horse and tells which slot it shows by measuring the picture, since
// each seeded picture is as many times wider than high as its slot number. A test seeds the
// records first, opens the public sheet and lets it settle, then opens the zoom or presses its
// buttons and advances the harness clock before it looks at the nodes. Where late answers matter,
// the backend's answers are held before the action and released afterwards in the order wanted.
const std::string kZoom = "U_E_L_NAGYKEP_MC";
// The holder whose visibility and alpha the tests check; the loaded bitmap hangs below it as
// PICTURE.
const std::string kPicture = kZoom + ".PICTURE_AREA.IMAGE_MC";

struct Zoom {
    Harness h;
    std::vector<std::string> urls;  // by slot, from 1
    Zoom() {
        h.start();
        testkit::enterAsBuyer(h);
    }
    app::market::PictureZoomScreen& zoom() { return h.app().market().pictureZoom(); }
    // Horse `horse` with pictures in `slots`, slot n 100 x n pixels wide per 100 high.
    void seed(int horse, const std::vector<int>& slots) {
        h.seed("lovak/adatlap/" + std::to_string(horse), {{"idn", horse}, {"nev", "Csillag"}, {"elado", true}});
        // Index 0 stays unused so that a slot number indexes the list directly; a slot above 8
        // would write past its end. A second call wipes the addresses of the horse seeded before,
        // while that horse's records stay in the backend.
        urls.assign(9, "");
        for (int n : slots) {
            // Horse and slot are both in the file name, so two horses' pictures do not overwrite
            // each other. Slot 3 becomes 300 x 100 pixels.
            urls[n] = "file://" + h.makePhoto("z" + std::to_string(horse) + "_" + std::to_string(n) + ".jpg",
                                              100 * n, 100)
                                      .string();
            h.seed("lovak/profilkep/" + std::to_string(horse) + "/" + std::to_string(n), {{"kep_url", urls[n]}});
        }
    }
    void openSheet(int horse) {
        h.app().market().openPublicSheet(*app::HorseNumber::fromStored(static_cast<double>(horse)));
        // Lets the sheet's own opening run its course before a test touches the zoom.
        h.advance(6);
    }
    // The slot whose picture the zoom shows, told by its width; 0 for none.
    int shownSlot() {
        // Asked first, so the PICTURE child is looked up only while its holder is visible.
        if (!h.node(kPicture).visible()) return 0;
        const auto& box = static_cast<ui::BitmapNode&>(h.node(kPicture + ".PICTURE").raw()).box();
        // The picture keeps its proportions at a height of 570, so slot 3's 300 x 100 picture is
        // 1710 wide and 1710 / 570 gives 3. Rounding absorbs small layout fractions.
        return static_cast<int>(std::lround(box.w / 570));
    }
};

TEST(SheetPictureZoom, StepsRightAndLeftThroughTheSlotsThatHavePictures) {
    enum Step { Right, Left };
    struct Case {
        const char* name;
        std::vector<int> slots;
        int from;
        std::vector<Step> steps;
        int shows;
    };
    // Right twice from 7 goes 7, 8, 1. With slots 1, 2, 3 and 5, right from 3 tries 4, which has
    // no picture, and lands on 1 rather than skipping on to 5.
    const Case cases[] = {
        {"five pictures, right from 5 shows 1", {1, 2, 3, 4, 5}, 5, {Right}, 1},
        {"five pictures, left from 1 shows 1 again", {1, 2, 3, 4, 5}, 1, {Left}, 1},
        {"five pictures, left from 3 shows 2", {1, 2, 3, 4, 5}, 3, {Left}, 2},
        {"eight pictures, right from 8 shows 1", {1, 2, 3, 4, 5, 6, 7, 8}, 8, {Right}, 1},
        {"eight pictures, right twice from 7", {1, 2, 3, 4, 5, 6, 7, 8}, 7, {Right, Right}, 1},
        {"a gap falls back to slot 1", {1, 2, 3, 5}, 3, {Right}, 1},
        {"left over a gap falls back to slot 1", {1, 2, 4}, 4, {Left}, 1},
        {"right, then left", {1, 2, 3}, 1, {Right, Right, Left}, 2},
    };
    // A fresh fixture for each case keeps the slot number and records of the case before out of
    // the next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Zoom z;
        z.seed(4, c.slots);
        z.openSheet(4);
        z.zoom().openOn(*app::HorseNumber::fromStored(4.0), c.from);
        z.h.advance(1);
        // The steps mean nothing unless the zoom starts on the right slot, so a miss here ends the
        // whole test.
        ASSERT_EQ(z.shownSlot(), c.from);
        EXPECT_TRUE(z.h.node(kZoom).inView());
        for (Step step : c.steps) {
            z.h.tap(kZoom + (step == Right ? ".U_E_NYIL_R.BT_VISSZA.BT" : ".U_E_NYIL_L.BT_VISSZA.BT"));
            // Checked before the clock moves: the tap itself must hide the picture, without
            // waiting for the next one's answer.
            EXPECT_FALSE(z.h.node(kPicture).visible()) << "the picture shown goes first";
            z.h.advance(1);
        }
        EXPECT_EQ(z.shownSlot(), c.shows);
        // The number and the address must follow the picture that ended up on show, not the slot
        // asked for: after the fallback from 4 both belong to slot 1.
        EXPECT_EQ(z.zoom().elado_lo_image_nagyitas_num(), c.shows);
        EXPECT_EQ(z.zoom().load_image_url_kepek_N(), z.urls[c.shows]);
        EXPECT_DOUBLE_EQ(z.h.node(kPicture).alpha(), 1);
    }
}

TEST(SheetPictureZoom, AFrameButtonOpensTheZoomOnlyOnceItsPictureHasArrivedAndTheCloseButtonParksIt) {
    Zoom z;
    z.seed(4, {1, 2, 3});
    z.openSheet(4);
    const std::string button = "U_LO_ELADO_ADATLAP.E_L_KEPEK_MC.E_L_KEPEK_LIST.E_L_KEP_FRAME_2.BT_PIXNAGYITO.BT";
    ASSERT_TRUE(z.h.node(button).shown());
    // Held before the button is pressed, so the zoom's read stays unanswered for a full second.
    z.h.backend().holdAnswers(true);
    z.h.app().market().publicSheet().pictures().BT_NAGYIT_U_E_L_K(2);
    z.h.advance(1);
    EXPECT_FALSE(z.h.node(kZoom).inView()) << "no picture yet";
    z.h.backend().holdAnswers(false);
    z.h.backend().releaseAll();
    z.h.advance(1);
    EXPECT_TRUE(z.h.node(kZoom).inView());
    EXPECT_EQ(z.shownSlot(), 2);
    z.h.tap(kZoom + ".BT_X.BT");
    // The close button hides the picture at once, while the zoom itself is given a second to leave
    // the view.
    EXPECT_FALSE(z.h.node(kPicture).visible());
    z.h.advance(1);
    EXPECT_FALSE(z.h.node(kZoom).inView());
    EXPECT_TRUE(z.h.node("U_LO_ELADO_ADATLAP").inView());
}

TEST(SheetPictureZoom, NothingToShowLeavesTheZoomWhereItIs) {
    struct Case {
        const char* name;
        json slot1, slot3;  // null: no record
        bool banner;
    };
    // The banner column is false throughout: missing or malformed data is passed over silently.
    // The first row also shows that the fallback ends when slot 1 is empty too.
    const Case cases[] = {
        {"slot 3 and slot 1 missing", nullptr, nullptr, false},
        {"slot 3's picture does not load", nullptr, {{"kep_url", "file:///no/such.jpg"}}, false},
        {"slot 3's address is a number", nullptr, {{"kep_url", 3}}, false},
        {"slot 3's address is a list", nullptr, {{"kep_url", json::array({"file:///x.jpg"})}}, false},
        {"slot 3 is no record", nullptr, "file:///x.jpg", false},
        {"slot 3 empty, slot 1 a list", json::array({1}), nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Zoom z;
        z.seed(4, {});
        // A null is not written at all, so the slot is absent.
        if (!c.slot1.is_null()) z.h.seed("lovak/profilkep/4/1", c.slot1);
        if (!c.slot3.is_null()) z.h.seed("lovak/profilkep/4/3", c.slot3);
        z.openSheet(4);
        z.zoom().openOn(*app::HorseNumber::fromStored(4.0), 3);
        z.h.advance(2);
        EXPECT_FALSE(z.h.node(kZoom).inView());
        EXPECT_EQ(z.shownSlot(), 0);
        EXPECT_EQ(z.h.node("ERROR_MC").inView(), c.banner);
    }
    {
        SCOPED_TRACE("a read that cannot be issued raises the banner");
        Zoom z;
        z.seed(4, {1, 2});
        z.openSheet(4);
        // Armed after the sheet has settled, so the failure meets the zoom's own read of slot 2
        // and not one made during the opening.
        z.h.backend().failNextRead(backend::Path::parse("lovak/profilkep/4/2"));
        z.zoom().openOn(*app::HorseNumber::fromStored(4.0), 2);
        z.h.advance(2);
        // Slot 1 has a picture here, yet a read that fails outright does not fall back to it.
        EXPECT_FALSE(z.h.node(kZoom).inView());
        EXPECT_TRUE(z.h.node("ERROR_MC").inView());
    }
}

TEST(SheetPictureZoom, AnOvertakenReadOrPictureNeverReplacesTheLaterOne) {
    {
        SCOPED_TRACE("a frame button, then the right arrow before its answer");
        Zoom z;
        z.seed(4, {1, 2, 3});
        z.openSheet(4);
        z.zoom().openOn(*app::HorseNumber::fromStored(4.0), 1);
        z.h.advance(1);
        auto& backend = z.h.backend();
        backend.holdAnswers(true);
        z.zoom().openOn(*app::HorseNumber::fromStored(4.0), 2);
        // The arrow counts from the slot just asked for, not from the one on show: 2 is still
        // unanswered, and the step goes to 3. Counting from the picture shown would give 2.
        z.zoom().BT_NAGYIT_U_E_L_JOBB();
        backend.holdAnswers(false);
        // The later read answers first, the overtaken one after it.
        backend.release(1);
        // A short moment lets slot 3's answer be handled before slot 2's late one is let loose.
        z.h.advance(0.05);
        backend.releaseAll();
        z.h.advance(2);
        EXPECT_EQ(z.shownSlot(), 3);
        EXPECT_EQ(z.zoom().load_image_url_kepek_N(), z.urls[3]);
    }
    {
        SCOPED_TRACE("the sheet of another horse opened while the zoom's read is on its way");
        Zoom z;
        z.seed(4, {1, 2});
        z.seed(5, {});
        z.openSheet(4);
        auto& backend = z.h.backend();
        backend.holdAnswers(true);
        z.zoom().openOn(*app::HorseNumber::fromStored(4.0), 2);
        // Called directly and without advancing the clock, so horse 4's read is still held when
        // horse 5's sheet opens. Were its answer accepted, the zoom would cover the wrong horse's
        // sheet.
        z.h.app().market().openPublicSheet(*app::HorseNumber::fromStored(5.0));
        backend.holdAnswers(false);
        backend.releaseAll();
        z.h.advance(3);
        EXPECT_FALSE(z.h.node(kZoom).inView());
        EXPECT_EQ(z.shownSlot(), 0);
    }
    {
        SCOPED_TRACE("closed before its picture came");
        Zoom z;
        z.seed(4, {1, 2});
        z.openSheet(4);
        z.zoom().openOn(*app::HorseNumber::fromStored(4.0), 2);
        // No clock step lies between opening and closing, so the picture has yet to arrive when
        // the zoom is closed.
        z.zoom().BT_NAGYIT_KEPEK_X();
        z.h.advance(3);
        EXPECT_FALSE(z.h.node(kZoom).inView());
    }
}

TEST(SheetPictureZoom, TheSheetsBackButtonsParkTheZoomAndKeepItsPicture) {
    for (const bool toCatalogue : {false, true}) {
        SCOPED_TRACE(toCatalogue ? "back to the catalogue" : "back to the sheet");
        Zoom z;
        z.seed(4, {1, 2});
        z.openSheet(4);
        z.zoom().openOn(*app::HorseNumber::fromStored(4.0), 2);
        z.h.advance(1);
        ASSERT_TRUE(z.h.node(kZoom).inView());
        if (toCatalogue)
            z.h.app().market().U_E_A_ELADO_LISTA_ADATLAPROL();
        else
            z.h.app().market().U_E_A_INFO();
        z.h.advance(1);
        EXPECT_FALSE(z.h.node(kZoom).inView());
        // Unlike the close button, these two ways back leave the picture visible inside the parked
        // zoom.
        EXPECT_TRUE(z.h.node(kPicture).visible());
    }
}

}  // namespace
