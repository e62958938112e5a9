// The zoom viewer with a report page, and the pictures screen's title cards
// of a horse with long names, its profile picture and the save buttons,
// painted at 720 x 1280 and 1080 x 2340: nothing paints outside the page.
// HB_RENDER_DIR=<folder> keeps the frames as PNG files, to look at.
#include <gtest/gtest.h>

#include <string>

#include "app/media/image_zoom_viewer.hpp"
#include "app/media/media.hpp"
#include "app/register/horse_record.hpp"
#include "tests/register_session.hpp"
#include "tests/register_sheet_frames.hpp"
#include "tests/testkit/gui_session.hpp"
#include "tests/testkit/render_checks.hpp"
#include "tests/testkit/verbs.hpp"

namespace {

using namespace hb;
using namespace hb::testkit::reg;

// Each test runs once per phone size on a fresh harness. SetUp stores horse 3 and its pedigree,
// signs in as staff and opens the horse's sheet, so a test starts from an open sheet and moves on
// to the page it paints. A page is then judged twice: by the bright pixels in the margins of its
// rendered frame, and by the stage bounds of neighbouring nodes. The records must be stored before
// the screen that shows them is opened.
const std::string kLongName = "Nagyszentmiklósi Őszi Villám Díjugrató Tenyészkanca Ünnepi Kiadás";

using Size = PhoneSize;

struct RenderedMedia : ::testing::TestWithParam<Size> {
    testkit::Harness h{GetParam().options()};
    qt::QtRenderer renderer;
    std::string suffix() const { return GetParam().suffix(); }
    void SetUp() override {
        testkit::ensureGuiSession();
        app::horse_register::HorseRecord r;
        r.idn = 3;
        r.nev = kLongName;
        r.szuletesi_ev = "2016";
        r.fajta = "Magyar sportló (MSL), Holsteini vérvonal, díjugrató";
        r.magassag = "168";
        r.szine_en = "Dark bay with a white blaze";
        r.neme_en = "Breeding mare";
        h.seed("lovak/adatlap/3", r.toJson());
        nlohmann::json pedigree{{"idn", 3}};
        // The key is part of each text, so every ancestor's name is long and no two are alike.
        for (const char* key : app::media::kCardAncestors)
            pedigree[key] = std::string("Őrségi ") + key + " von Hohenzollern-Sigmaringen";
        h.seed("lovak/szarmazas/3", pedigree);
        signInAsStaff(h);
        testkit::openSheetOn(h, 3);
        h.advance(1.0);
    }
};

TEST_P(RenderedMedia, TheTitleCardsWithTheirPictureAndSaveButtonsStayInsideThePage) {
    const auto photo = "file://" + h.makePhoto("camera.jpg", 4032, 3024, 0x7a5230).string();
    // The sheet is already open here; the picture only has to be stored before the menu leads to
    // the pictures screen.
    h.seed("lovak/profilkep/3/1", {{"kep_url", photo}, {"datum", "2021.4.1. 9:5:7"}});
    h.tap("HEADER_MC.A_LO_MENU.BT");
    h.advance(0.6);
    h.tap("A_LO_MENU_MC.A_LO_BT_3.BT");
    h.advance(2.0);
    // Without this stop, a page whose picture never loaded would pass the margin check with
    // nothing painted.
    ASSERT_TRUE(h.node("A_LO_KEPEK_MC.MAKE_VIDEO_FRAME_MC.VIDEO_FRAME_HOLDER.VIDEO_FRAME_IMAGE").visible());
    const QImage frame = frameAt(h, renderer, "A_LO_KEPEK_MC", 0, "media_title_cards" + suffix());
    EXPECT_EQ(brightInMargins(frame), 0);
    // The save buttons stand below their cards, over no card and no slot.
    const ui::Rect video = h.node("A_LO_KEPEK_MC.MAKE_VIDEO_FRAME_MC").stageBounds();
    const ui::Rect pedigree = h.node("A_LO_KEPEK_MC.MAKE_PEDIGRE_FRAME_MC").stageBounds();
    const ui::Rect save = h.node("A_LO_KEPEK_MC.BT_MENTES_FRAME").stageBounds();
    const ui::Rect saveSz = h.node("A_LO_KEPEK_MC.BT_MENTES_FRAME_SZ").stageBounds();
    const ui::Rect slot1 = h.node("A_LO_KEPEK_MC.image_PROFIL").stageBounds();
    // y grows downwards, so the four checks fix one order: video card, its save button, pedigree
    // card, its save button, first slot. Edges may touch but not overlap.
    EXPECT_GE(save.y, video.y + video.h);
    EXPECT_LE(save.y + save.h, pedigree.y);
    EXPECT_GE(saveSz.y, pedigree.y + pedigree.h);
    EXPECT_LE(saveSz.y + saveSz.h, slot1.y);
}

TEST_P(RenderedMedia, TheZoomViewerShowsAPageBelowTheHeaderInsideThePage) {
    const auto page = "file://" + h.makePhoto("page.jpg", 2480, 3508, 0x8a8a86).string();
    h.app().media().zoomViewer().show(page);
    h.advance(1.0);
    // The viewer rests at y 0; the drag at the end is measured against this.
    ASSERT_EQ(h.node("A_KEP_NAGYITAS_MC").y(), 0);
    const QImage frame = frameAt(h, renderer, "A_KEP_NAGYITAS_MC", 0, "media_zoom_viewer" + suffix());
    EXPECT_EQ(brightInMargins(frame), 0);
    const ui::Rect picture = h.node("A_KEP_NAGYITAS_MC.NAGY_IMAGE_MC.NAGYITVA_IMAGE").stageBounds();
    const ui::Rect header = h.node("HEADER_MC").stageBounds();
    // One unit of overlap with the header is allowed, here and for the close button.
    EXPECT_GE(picture.y, header.y + header.h - 1) << "the picture starts below the header";
    const ui::Rect close = h.node("A_KEP_NAGYITAS_MC.BT_X").stageBounds();
    EXPECT_GE(close.y, header.y + header.h - 1);
    EXPECT_LE(close.x + close.w, h.scene().width());
    // Dragged up, as a user reads the page's lower half.
    h.drag(h.scene().width() / 2, h.scene().height() * 0.7, h.scene().width() / 2, h.scene().height() * 0.2, 5, 0.02);
    h.advance(1.0);
    testkit::render::frame(h, "media_zoom_viewer_dragged" + suffix());
    // The finger went from 70 % to 20 % of the height, half a screen up, so the page must have
    // left 0 for a negative y.
    EXPECT_LT(h.node("A_KEP_NAGYITAS_MC").y(), 0);
}

// The two sizes differ in shape as well as in pixels: 1280 / 720 is about 1.78, 2340 / 1080 about
// 2.17.
INSTANTIATE_TEST_SUITE_P(Sizes, RenderedMedia, ::testing::Values(Size{720, 1280}, Size{1080, 2340}));

}  // namespace
