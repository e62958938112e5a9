// The buyer's X-ray screen painted at 720 x 1280 and 1080 x 2340 in the
// three languages: five images of a public folder (landscape and upright)
// with their zoom buttons, and the no-X-ray message of a horse without any.
// Nothing paints beside the cards, the message fits its box whole, and a
// slot's parts stand apart. HB_RENDER_DIR=<folder> keeps the frames as PNG
// files, to look at.
#include <gtest/gtest.h>

#include <string>

#include "tests/market_public_documents_render.hpp"
#include "tests/testkit/render_checks.hpp"

namespace {

using namespace hb;
using namespace hb::testkit::render;
using namespace hb::testkit::documents;

struct RenderedPublicXray : RenderedDocuments {
    void open() {
        s->sheet(15);
        s->h.app().market().U_E_A_RONTGEN();
        s->h.advance(4.0);
    }
};

TEST_P(RenderedPublicXray, FiveImagesWithTheirZoomButtonsStayInsideTheirCards) {
    s->folder(15, 1, false);
    s->folder(15, 2, true);
    const std::string wide = s->photo(4000, 3000, 0x707a80), tall = s->photo(3000, 4000, 0x9aa0a4);
    for (int n = 1; n <= 5; ++n)
        s->h.seed(imageAt(15, 2, n), {{"idn", 15}, {"kep_id", n}, {"kep_url", n % 2 == 0 ? tall : wide}});
    open();
    for (double y : {0.0, 1100.0}) {
        const QImage frame = testkit::reg::frameAt(s->h, renderer, "U_LO_ELADO_RONTGEN", y,
                                                   "market_public_xray_" + std::to_string(static_cast<int>(y)) + suffix());
        EXPECT_EQ(testkit::reg::brightBesideCards(frame), 0);
    }
    for (int n = 1; n <= 5; ++n) {
        const std::string slot = xraySlot(n);
        ASSERT_TRUE(s->slotShown(n)) << n;
        const ui::Rect card = s->h.node(slot + ".CARD").stageBounds();
        EXPECT_TRUE(inside(s->h.node(slot + ".BT_PIXNAGYITO").stageBounds(), card)) << n;
        EXPECT_EQ(s->h.node(slot + ".BT_PIXNAGYITO.TX").displayText(), s->h.node(slot + ".BT_PIXNAGYITO.TX").text());
        EXPECT_TRUE(apart(card, s->h.node(xraySlot(n + 1) + ".CARD").stageBounds())) << n;
    }
    const ui::Rect last = s->h.node(xraySlot(24) + ".CARD").stageBounds();
    const ui::Rect page = s->h.node("U_LO_ELADO_RONTGEN").stageBounds();
    EXPECT_LE(last.y + last.h, page.y + page.h);
}

TEST_P(RenderedPublicXray, TheNoXrayMessageFitsItsBoxWhole) {
    open();
    const QImage frame = testkit::reg::frameAt(s->h, renderer, "U_LO_ELADO_RONTGEN", 0, "market_public_xray_none" + suffix());
    EXPECT_EQ(testkit::reg::brightBesideCards(frame), 0);
    auto message = s->h.node("U_LO_ELADO_RONTGEN.noTX");
    ASSERT_FALSE(message.text().empty());
    EXPECT_EQ(message.displayText(), message.text()) << "the message was cut";
}

INSTANTIATE_TEST_SUITE_P(SizesAndLanguages, RenderedPublicXray, phoneSizesAndLanguages());

}  // namespace
