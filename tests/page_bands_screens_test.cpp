// Real pages dragged as the window paints them, each frame repainted through
// its damage: while the finger moves, while the glide settles and after it,
// every frame shows what the whole window painted again shows, pixel for
// pixel. A page on an opaque face is drawn from its bands alone; one whose
// rows lie over the background has those rows painted as nodes.
#include <gtest/gtest.h>

#include <QImage>

#include <cstring>
#include <functional>
#include <string>
#include <utility>

#include "app/market/market.hpp"
#include "platform/qt/paint/qt_paint.hpp"
#include "platform/qt/paint/qt_renderer.hpp"
#include "tests/horselist_session.hpp"
#include "tests/testkit/gui_session.hpp"
#include "tests/testkit/verbs.hpp"

using namespace hb;

namespace {

constexpr double kFrame = 1.0 / 60;

int differingRows(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        n += std::memcmp(a.constScanLine(y), b.constScanLine(y), std::size_t(a.bytesPerLine())) != 0;
    return n;
}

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

// A session with a screen open, and the window that paints it.
struct Session {
    Session(double w, double h, void (*open)(testkit::Harness&), const char* page)
        : harness({.width = w, .height = h}), page(page) {
        harness.scene().setTextMeasure([this](const ui::TextNode& t) { return renderer.textInk(t); });
        open(harness);
        window.fill(Qt::black);
        frame();
    }
    ~Session() { harness.scene().setTextMeasure(nullptr); }

    qt::FrameStats frame() {
        return renderer.repaint(window, harness.scene(),
                                qt::frameRegion(harness.scene().takeDamage(), QRect(QPoint(0, 0), window.size())));
    }
    // Whether the last frame drew the page from its bands alone.
    bool fromBands() {
        const auto* cache = dynamic_cast<const qt::paint::NodeCache*>(harness.node(page).raw().paintCache().get());
        return cache && cache->banded && cache->banded->shown;
    }

    testkit::Harness harness;
    const char* page;
    qt::QtRenderer renderer;
    QImage window{int(harness.scene().width()), int(harness.scene().height()), QImage::Format_ARGB32_Premultiplied};
};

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
        Session s(720, 1280, screen.open, screen.page);
        const double x = 360, H = 1280;
        int frames = 0, fromBands = 0, differing = 0;
        // A move of the finger, a frame of the clock, and the window's frame; then the whole window painted again.
        const auto step = [&](const std::function<void(testkit::Harness&)>& finger) {
            if (finger) finger(s.harness);
            s.harness.advance(kFrame);
            s.frame();
            ++frames;
            fromBands += s.fromBands();
            const QImage damaged = s.window.copy();
            s.harness.scene().markDirty();
            s.frame();
            if (differingRows(damaged, s.window) != 0 && differing++ == 0)
                ADD_FAILURE() << "frame " << frames << " differs first, the page at " << s.harness.node(screen.page).y();
        };
        for (const auto& [from, to] : {std::pair{0.85, 0.25}, std::pair{0.85, 0.3}, std::pair{0.3, 0.8}}) {
            step([&](testkit::Harness& h) { h.press(x, from * H); });
            for (int i = 1; i <= 12; ++i)
                step([&](testkit::Harness& h) { h.move(x, (from + (to - from) * i / 12) * H); });
            step([&](testkit::Harness& h) { h.release(x, to * H); });
            for (int i = 0; i < 36; ++i) step({});
        }
        EXPECT_EQ(differing, 0) << "frames that differ, of " << frames;
        EXPECT_EQ(fromBands > 0, screen.opaque) << fromBands << " frames drawn from the bands alone";
    }
}
