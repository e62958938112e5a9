// Real pages dragged as the window paints them, each frame repainted through
// its damage: while the finger moves, while the glide settles and after it,
// every frame shows what the whole window painted again shows, pixel for
// pixel. A page on an opaque face is drawn from its bands alone; one whose
// rows lie over the background has those rows painted as nodes.
#include <gtest/gtest.h>

#include <QImage>

#include <functional>
#include <string>
#include <utility>

#include "app/market/market.hpp"
#include "platform/qt/paint/qt_paint.hpp"
#include "platform/qt/paint/qt_renderer.hpp"
#include "tests/horselist_session.hpp"
#include "tests/page_bands_session.hpp"
#include "tests/testkit/gui_session.hpp"
#include "tests/testkit/verbs.hpp"

using namespace hb;

namespace {

constexpr double kFrame = 1.0 / 60;

// The staff's horse list, its rows over the background.
void openHorseList(testkit::Harness& h) {
    for (int n = 1; n <= 60; ++n)
        h.seed("lovak/adatlap/" + std::to_string(n),
               horselist_fixture::horse(n, "Villámszemű Hajnalcsillag " + std::to_string(n),
                                        {{"allomanyban", true}, {"elado", n % 3 == 0}}));
    h.seed("ids/uj_lo_id", {{"idn", 60}});
    testkit::enterAsBuyer(h);
    testkit::openHorseList(h);
    h.advance(2.0);
}

// The buyer's catalogue of horses for sale, each row with its photo.
void openCatalogue(testkit::Harness& h) {
    constexpr int kHorses = 20;
    const std::string photo = "file://" + h.makePhoto("profil.jpg", 600, 450, 0x7a5230).string();
    h.seed("ids/elado_lo_katszam_id", {{"idn", kHorses}});
    for (int n = 1; n <= kHorses; ++n) {
        const std::string k = std::to_string(n);
        h.seed("elado_katalogus/" + k, {{"lo_elado", true}, {"lo_idn", n}});
        h.seed("lovak/adatlap/" + k, horselist_fixture::horse(n, "Őszi Villám " + k, {{"elado", true}, {"elado_ar", "125.000"}}));
        h.seed("lovak/profilkep/" + k + "/1", {{"kep_url", photo}, {"datum", "2021.4.1. 9:5:7"}});
    }
    testkit::enterAsBuyer(h);
    // Rows far below the view get their photos only as a drag brings them near.
    const auto shown = [&] { return h.node("U_LO_ELADO_LISTA.LISTA_ITEM_1.PICTURE_AREA.IMAGE_MC").visible(); };
    for (int i = 0; i < 600 && (h.app().market().catalogue().walking() || !shown()); ++i) h.advance(kFrame);
    h.advance(1.0);
}

}  // namespace

TEST(PageBandsOnScreens, EachFrameOfADraggedPageShowsWhatTheWholeWindowPaintedAgainShows) {
    testkit::ensureGuiSession();
    struct Screen {
        const char* what;
        void (*open)(testkit::Harness&);
        const char* page;
        bool opaque;  // drawn from its bands alone once they serve; else its translucent rows as nodes
    };
    const Screen screens[] = {
        {"the horse list", &openHorseList, "LOVAK_LISTA_MC.LO_LISTA", false},
        {"the catalogue", &openCatalogue, "U_LO_ELADO_LISTA", true},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.what);
        testkit::PageBandsSession s(720, 1280, screen.open, screen.page);
        const double x = 360, H = 1280;
        const auto step = [&](const std::function<void(testkit::Harness&)>& finger) { s.checkedFrame(kFrame, finger); };
        for (const auto& [from, to] : {std::pair{0.85, 0.25}, std::pair{0.85, 0.3}, std::pair{0.3, 0.8}}) {
            step([&](testkit::Harness& h) { h.press(x, from * H); });
            for (int i = 1; i <= 12; ++i)
                step([&](testkit::Harness& h) { h.move(x, (from + (to - from) * i / 12) * H); });
            step([&](testkit::Harness& h) { h.release(x, to * H); });
            for (int i = 0; i < 36; ++i) step({});
        }
        EXPECT_EQ(s.differing, 0) << "frames that differ, of " << s.frames;
        EXPECT_EQ(s.framesFromBands > 0, screen.opaque) << s.framesFromBands << " frames drawn from the bands alone";
    }
}
