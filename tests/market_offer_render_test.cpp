// The offer window and the registration prompt painted at 720 x 1280 and
// 1080 x 2340 in Hungarian, English and German, with a long horse name, a long
// buyer name and the largest amount: every text paints inside its box, no two
// boxes overlap, and nothing stands outside the screen. HB_RENDER_DIR=<folder>
// keeps the frames as PNG files, to look at.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/qt/paint/qt_renderer.hpp"
#include "tests/market_offer_scene.hpp"
#include "tests/testkit/gui_session.hpp"
#include "tests/testkit/render_checks.hpp"

namespace {

using namespace hb;
using namespace hb::testkit::render;
using namespace hb::testkit::offers;
using testkit::Harness;

const std::string kHorse = "Nagyszentmiklósi Őszi Villám Díjugrató Tenyészkanca";
const std::string kBuyer = "Dr. Szentgyörgyvölgyi-Hohenzollern Anna Mária Erzsébet";

struct OfferRender : ::testing::TestWithParam<Look> {};

TEST_P(OfferRender, TheFilledWindowKeepsEveryTextInsideItsBox) {
    testkit::ensureGuiSession();
    const Look look = GetParam();
    Harness h({.width = look.width, .height = look.height});
    signedInBuyer(h, {.language = look.lang, .name = kBuyer});
    openOfferWindow(h, 7, 27, kHorse);
    enterAmount(h, "999999999.99");
    tickTerms(h);
    h.advance(1.0);
    ASSERT_EQ(shown(h, "TX_osszesen"), "1269999999.99 EUR");
    frame(h, "offer_window_" + look.name());
    expectTextsInPlace(h, "U_E_AJANLAT",
                       {"TX1", "TX2", "TX_ar.inputTX", "TX_afa_nev", "TX_afa", "TX_afaosszeg_nev", "TX_afaosszeg",
                        "TX_osszesen_nev", "TX_osszesen", "CB_feltetelek.cb_nameTX", "CB_feltetelek.linkTX",
                        "BT_SEND_AJANLAT.TX"});
    // The longest refusal line in the greeting's place.
    enterAmount(h, "1,5");
    tapSend(h);
    ASSERT_TRUE(windowOpen(h));
    frame(h, "offer_window_refused_" + look.name());
    expectTextsInPlace(h, "U_E_AJANLAT", {"TX2"});
}

TEST_P(OfferRender, BothCasesOfThePromptKeepEveryTextInsideItsBox) {
    testkit::ensureGuiSession();
    const Look look = GetParam();
    for (const bool verified : {false, true}) {
        SCOPED_TRACE(verified ? "continue" : "resend");
        Harness h({.width = look.width, .height = look.height});
        signedInBuyer(h, {.registrationFull = false, .verified = verified, .language = look.lang, .name = kBuyer});
        openOfferWindow(h);
        ASSERT_TRUE(promptOpen(h));
        frame(h, std::string("prompt_") + (verified ? "continue_" : "resend_") + look.name());
        expectTextsInPlace(h, "U_REG_FNISH",
                           {"TX_cim", "TX_leiras", "BT_VERIFYEMAILSEND.TX", "BT_FINISH.TX"});
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, OfferRender,
                         ::testing::ValuesIn(everyLook()),
                         [](const auto& info) { return info.param.name(); });

}  // namespace
