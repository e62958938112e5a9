// The videos screen of a horse with a long name and six slots filled with
// long real-looking titles and links, painted at 720 x 1280 and 1080 x 2340:
// covers uploaded into slots 1 (a video still) and 2 (a 4:3 photo), a link
// refused on slot 3 with its line, a 10 000-character title in slot 4. No
// text or picture paints beside the slots' cards, each cover stands inside
// its frame, and each text inside its card. HB_RENDER_DIR=<folder> keeps the
// frames as PNG files.
#include <gtest/gtest.h>

#include <string>

#include "tests/media_videos_session.hpp"
#include "tests/register_sheet_frames.hpp"
#include "tests/testkit/gui_session.hpp"

namespace {

using namespace hb;
using namespace hb::testkit::videos;
using hb::testkit::reg::PhoneSize;

// 60 characters, as the register's longest names run.
const std::string kName = "Nagyszentmiklósi Őszi Villám Díjugrató Tenyészkanca Ünnepe";

struct RenderedVideos : ::testing::TestWithParam<PhoneSize> {
    VideosSession s{GetParam().options(), kName};
    qt::QtRenderer renderer;
    void SetUp() override {
        testkit::ensureGuiSession();
        const std::string titles[] = {
            "Díjugratás 140 cm – Kiskunhalas, Nemzetközi Tavaszi Kupa 2021",
            "Szabadugratás a fedeles lovardában, négyéves korában, oldalról",
            "Díjlovaglás M kategória, Szilvásvárad, Nemzeti Bajnokság döntő",
            std::string(10000, 'W'),
            "Csikókori felvételek: legelő, futószár és az első nyereg alatt",
            "Vizsgálat előtti mozgatás kemény talajon, egyenes vonalon ügetve",
        };
        for (int n = 1; n <= 6; ++n)
            s.h.seed(recordOf(3, n), {{"idn", 3},
                                       {"kep_url", "null"},
                                       {"datum", ""},
                                       {"lo_nev", kName},
                                       {"video_cim", titles[n - 1]},
                                       {"video_url", "https://www.youtube.com/watch?v=Xq3Ttm8kL0g&list=PLnagyonhosszulejatszasilista" +
                                                         std::to_string(n) + "&index=" + std::to_string(n)}});
        s.openVideos(3);
        s.upload(1, s.h.makePhoto("still.jpg", 3840, 2160, 0x7a5230));
        s.upload(2, s.h.makePhoto("photo.jpg", 4000, 3000, 0x4d6b3a));
        dynamic_cast<ui::TextNode&>(s.h.node(linkOf(3)).raw()).setText("www.youtube.com/watch?v=hiányzik-a-https-eleje");
        s.screen().BT_OPEN_VIDEO_LINK(3);
    }
};

TEST_P(RenderedVideos, CoversTitlesLinksAndLinesStayInsideTheirCards) {
    ASSERT_NE(s.text(lineOf(3)), "");
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        const ui::Rect card = s.h.node(slotPath(n) + ".CARD").stageBounds();
        for (const std::string& text : {titleOf(n), linkOf(n), dateOf(n), lineOf(n)}) {
            const ui::Rect box = s.h.node(text).stageBounds();
            EXPECT_GE(box.x, card.x - 0.5) << text;
            EXPECT_LE(box.x + box.w, card.x + card.w + 0.5) << text;
            EXPECT_GE(box.y, card.y - 0.5) << text;
            EXPECT_LE(box.y + box.h, card.y + card.h + 0.5) << text;
        }
        if (n > 2) continue;
        ASSERT_TRUE(s.h.node(coverOf(n)).visible());
        const ui::Rect picture = s.h.node(coverOf(n) + ".PICTURE").stageBounds();
        const ui::Rect frame = s.h.node(slotPath(n) + ".PICTURE_FRAME").stageBounds();
        EXPECT_GE(picture.x, frame.x - 0.5);
        EXPECT_LE(picture.x + picture.w, frame.x + frame.w + 0.5);
        EXPECT_NEAR(picture.h, frame.h, 0.5);
    }
    // A frame from just above each slot's card.
    for (int n = 1; n <= 6; ++n) {
        const double designY = 20 + 790.0 * (n - 1);
        const QImage frame = testkit::reg::frameAt(s.h, renderer, kScreen, designY,
                                                   kScreen + "_slot_" + std::to_string(n) + GetParam().suffix());
        EXPECT_EQ(testkit::reg::brightBesideCards(frame), 0) << "slot " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, RenderedVideos, ::testing::Values(PhoneSize{720, 1280}, PhoneSize{1080, 2340}));

}  // namespace
