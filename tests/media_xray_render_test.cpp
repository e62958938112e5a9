// The X-ray folder list with 24 folders of long dates, some public, and the
// X-ray images of a folder with landscape and upright pictures, long stored
// numbers and an upload's refusal line, painted at 720 x 1280 and
// 1080 x 2340: nothing paints beside the cards, and the slots' parts stand
// apart. HB_RENDER_DIR=<folder> keeps the frames as PNG files, to look at.
#include <gtest/gtest.h>

#include <string>

#include "tests/media_xray_session.hpp"
#include "tests/register_sheet_frames.hpp"
#include "tests/testkit/gui_session.hpp"
#include "tests/testkit/render_checks.hpp"

namespace {

using namespace hb;
using namespace hb::testkit::render;
using namespace hb::testkit::xray;
using hb::testkit::reg::PhoneSize;

struct RenderedXrays : ::testing::TestWithParam<PhoneSize> {
    std::unique_ptr<XraySession> s;
    qt::QtRenderer renderer;
    std::string suffix() const { return GetParam().suffix(); }
    void SetUp() override {
        testkit::ensureGuiSession();
        s = std::make_unique<XraySession>(GetParam().options());
    }
};

TEST_P(RenderedXrays, TheFolderListOfTwentyFourFoldersStaysInsideItsCards) {
    for (int n = 1; n <= 24; ++n)
        s->h.seed(folderRecord(15, n), {{"idn", n},
                                        {"datum", "2021.12.28. - 23:59:59 (" + std::to_string(n) + ". vizsgálat, Dr. Kovács-Szentgyörgyi)"},
                                        {"publikus", n % 3 == 0}});
    s->folders();
    for (double y : {0.0, 4400.0}) {
        const QImage frame = testkit::reg::frameAt(s->h, renderer, "A_LO_RONTGEN_MAPPAK_MC", y,
                                                   "media_xray_folders_" + std::to_string(static_cast<int>(y)) + suffix());
        EXPECT_EQ(testkit::reg::brightBesideCards(frame), 0);
    }
    const std::string row = folderRow(3);
    EXPECT_TRUE(apart(s->h.node(row + ".BT_OPEN").stageBounds(), s->h.node(row + ".CB_publikus.BT").stageBounds()));
    EXPECT_TRUE(apart(s->h.node(row + ".TX_feltoltes_datum").stageBounds(), s->h.node(row + ".BT_OPEN").stageBounds()));
}

TEST_P(RenderedXrays, TheImagesWithTheirNumbersButtonsAndALineStayInsideTheirCards) {
    s->h.seed(folderRecord(15, 1), {{"idn", 1}, {"datum", "2021.4.1. - 9:5:7"}, {"publikus", true}});
    const auto wide = "file://" + s->h.makePhoto("wide.jpg", 4000, 3000, 0x707a80).string();
    const auto tall = "file://" + s->h.makePhoto("tall.jpg", 3000, 4000, 0x9aa0a4).string();
    for (int n = 1; n <= 3; ++n)
        s->h.seed(imageRecord(15, 1, n),
                  {{"idn", 15}, {"kep_url", n == 2 ? tall : wide}, {"kep_id", n == 3 ? "12345678901234567890" : std::to_string(n)}});
    s->openFolder(1);
    s->h.advance(2.0);
    // A refused tap leaves its line over slot 2's picture.
    s->h.backend().holdAnswers(true);
    s->h.photoPicks().answer(s->photos(1));
    s->images().BT_OPEN_GALLERY_RK(1);
    s->h.advance(0.2);
    s->images().BT_OPEN_GALLERY_RK(2);
    ASSERT_TRUE(s->h.node(imageSlot(2) + ".UPLOAD_LINE_MC").visible());
    const QImage frame = testkit::reg::frameAt(s->h, renderer, "A_LO_RONTGEN_KEPEK_MC", 560, "media_xray_images" + suffix());
    EXPECT_EQ(testkit::reg::brightBesideCards(frame), 0);
    const std::string slot = imageSlot(2);
    for (const char* part : {".ID_MC.idTX", ".BT_UPLOAD", ".BT_PIXNAGYITO"})
        EXPECT_TRUE(apart(s->h.node(slot + ".UPLOAD_LINE_MC.UPLOAD_LINE_TX").stageBounds(), s->h.node(slot + part).stageBounds()))
            << part;
    EXPECT_TRUE(apart(s->h.node(slot + ".ID_MC.idTX").stageBounds(), s->h.node(slot + ".BT_UPLOAD").stageBounds()));
    // Every slot's card ends before the next one starts, and the last one on the page.
    for (int n = 1; n < 24; ++n)
        EXPECT_TRUE(apart(s->h.node(imageSlot(n) + ".CARD").stageBounds(), s->h.node(imageSlot(n + 1) + ".CARD").stageBounds()));
    const ui::Rect last = s->h.node(imageSlot(24) + ".CARD").stageBounds();
    const ui::Rect page = s->h.node("A_LO_RONTGEN_KEPEK_MC").stageBounds();
    EXPECT_LE(last.y + last.h, page.y + page.h);
    s->finish();
}

INSTANTIATE_TEST_SUITE_P(Sizes, RenderedXrays, ::testing::Values(PhoneSize{720, 1280}, PhoneSize{1080, 2340}));

}  // namespace
