// The buyer's report screen painted at 720 x 1280 and 1080 x 2340 in the
// three languages: three pages of a horse with a 60-character name, the
// first with the line of a failed download over its foot. Nothing paints
// beside the cards, the buttons and the line stand apart inside their frame
// and show their texts whole. HB_RENDER_DIR=<folder> keeps the frames as PNG
// files, to look at.
#include <gtest/gtest.h>

#include <string>

#include "tests/market_public_documents_render.hpp"
#include "tests/testkit/render_checks.hpp"

namespace {

using namespace hb;
using namespace hb::testkit::render;
using namespace hb::testkit::documents;

struct RenderedPublicReport : RenderedDocuments {};

TEST_P(RenderedPublicReport, ThreePagesAndAFailedDownloadsLineStayInsideTheirFrames) {
    const std::string scan = s->photo(1700, 2400, 0xe8e4da), wide = s->photo(2400, 1700, 0xd0ccc2);
    for (int p = 1; p <= 9; ++p) s->h.seed(pageAt(15, p), {{"idn", 15}, {"kep_id", p}, {"kep_url", p % 3 == 2 ? wide : scan}});
    s->sheet(15);
    s->h.app().market().U_E_A_RIPORT();
    s->h.advance(4.0);
    // No stored file behind the page: the download fails and says so.
    s->h.tap(reportFrame(1) + ".BT_DOWNLOAD");
    s->h.advance(1.0);
    for (double y : {0.0, 1000.0, 1900.0}) {
        const QImage frame = testkit::reg::frameAt(s->h, renderer, "U_LO_ELADO_RIPORT", y,
                                                   "market_public_report_" + std::to_string(static_cast<int>(y)) + suffix());
        EXPECT_EQ(testkit::reg::brightBesideCards(frame), 0);
    }
    for (int f = 1; f <= 3; ++f) {
        const std::string at = reportFrame(f);
        ASSERT_TRUE(s->frameShown(f)) << f;
        const ui::Rect card = s->h.node(at + ".CARD").stageBounds();
        for (const char* button : {".BT_PIXNAGYITO", ".BT_DOWNLOAD"}) {
            EXPECT_TRUE(inside(s->h.node(at + button).stageBounds(), card)) << f << button;
            const auto caption = s->h.node(at + button + ".TX");
            EXPECT_EQ(caption.displayText(), caption.text()) << f << button;
        }
        EXPECT_TRUE(apart(s->h.node(at + ".BT_PIXNAGYITO").stageBounds(), s->h.node(at + ".BT_DOWNLOAD").stageBounds()));
        if (f < 3) {
            EXPECT_TRUE(apart(card, s->h.node(reportFrame(f + 1) + ".CARD").stageBounds())) << f;
        }
    }
    const auto line = s->h.node(reportFrame(1) + ".DOWNLOAD_LINE_MC.DOWNLOAD_LINE_TX");
    ASSERT_FALSE(line.text().empty());
    EXPECT_EQ(line.displayText(), line.text());
    const ui::Rect last = s->h.node(reportFrame(3) + ".CARD").stageBounds();
    const ui::Rect page = s->h.node("U_LO_ELADO_RIPORT").stageBounds();
    EXPECT_LE(last.y + last.h, page.y + page.h);
}

INSTANTIATE_TEST_SUITE_P(SizesAndLanguages, RenderedPublicReport, phoneSizesAndLanguages());

}  // namespace
