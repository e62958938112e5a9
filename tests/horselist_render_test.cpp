// The horse list with 200 rows and a print page as they are painted, at a
// small and a large phone: the rows' cards and the paper land where the
// drawing puts them. Set HB_RENDER_DIR to keep the PNGs for a look.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/horselist/horse_list_screen.hpp"
#include "app/horselist/print_page.hpp"
#include "platform/qt/paint/qt_renderer.hpp"
#include "tests/horselist_session.hpp"
#include "tests/testkit/verbs.hpp"

using namespace hb;
using horselist_fixture::horse;
using horselist_fixture::Json;

namespace {

// Real-world lengths: long names, breeds and sire lines.
Json longHorse(int n) {
    static const char* names[] = {"Cornet's Obolensky Quaterback Z", "Villámszemű Hajnalcsillag", "Ördögszekér",
                                  "Quintero la Silla de Hermanos", "Tűzmadár II."};
    static const char* breeds[] = {"holsteini melegvérű", "magyar sportló", "KWPN", "oldenburgi", "selle français"};
    const int i = n % 5;
    Json changes = {{"allomanyban", true}, {"licenc_van", n % 3 != 0}, {"licenc_ev", n % 2 ? "2021" : "2019"},
                    {"elado", n % 4 == 0}, {"aukcio", n % 6 == 0}, {"mikrochip", "348098100" + std::to_string(100000 + n)},
                    {"fajta", breeds[i]}, {"neme_hu", n % 2 ? "tenyészkanca" : "herélt"},
                    {"apa", "Conthargos"}, {"anya", "Kalandos Kisasszony"}, {"anya_apa", "Lord Z"}};
    return horse(n, names[i], changes);
}

QImage frame(testkit::Harness& h) {
    QImage img(static_cast<int>(h.scene().width()), static_cast<int>(h.scene().height()), QImage::Format_ARGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    qt::QtRenderer().paintFrame(p, h.scene());
    return img;
}

void keep(const QImage& img, const std::string& name) {
    if (const char* dir = std::getenv("HB_RENDER_DIR")) img.save(QString::fromStdString((std::filesystem::path(dir) / name).string()));
}

struct Sized {
    double w, h;
};

testkit::Harness& started(testkit::Harness& h) {
    for (int n = 1; n <= 200; ++n) h.seed("lovak/adatlap/" + std::to_string(n), longHorse(n));
    h.seed("ids/uj_lo_id", {{"idn", 200}});
    testkit::enterAsBuyer(h);
    return h;
}

}  // namespace

TEST(HorseListRender, TwoHundredRowsOnTwoPhones) {
    for (const Sized size : {Sized{720, 1280}, Sized{1080, 2340}}) {
        testkit::Harness h({.width = size.w, .height = size.h});
        testkit::openHorseList(started(h));
        h.advance(2.0);
        EXPECT_TRUE(h.node("LOVAK_LISTA_MC.LO_LISTA.LO_200").visible());
        const std::string tag = std::to_string(int(size.w)) + "x" + std::to_string(int(size.h));
        QImage top = frame(h);
        keep(top, "horselist_" + tag + ".png");
        // The first card: ivory inside its left edge, below the toolbar.
        const ui::Rect card = h.node("LOVAK_LISTA_MC.LO_LISTA.LO_1.BT").stageBounds();
        EXPECT_GT(card.y, h.node("LOVAK_LISTA_MC.LO_LISTA_NULL.TOOLBAR_BG").stageBounds().y);
        const QColor ivory = top.pixelColor(int(card.x + 4), int(card.y + card.h / 2));
        EXPECT_GT(ivory.lightness(), 200) << tag;
        // Pulled down to the last rows.
        ui::Node& rows = h.node("LOVAK_LISTA_MC.LO_LISTA").raw();
        rows.setY(-24600);
        const QImage deep = frame(h);
        keep(deep, "horselist_deep_" + tag + ".png");
        EXPECT_TRUE(h.node("LOVAK_LISTA_MC.LO_LISTA.LO_200").inView());
        // Rows pulled under the header show nowhere above the toolbar's
        // buttons, not even in the pixel row where the header's floored
        // height ends.
        const int buttons = int(h.node("LOVAK_LISTA_MC.LO_LISTA_NULL.SZURO_BT_MC").stageBounds().y);
        int shownAbove = 0;
        for (int y = 0; y < buttons; ++y)
            for (int x = 0; x < deep.width(); ++x) shownAbove += deep.pixel(x, y) != top.pixel(x, y);
        EXPECT_EQ(shownAbove, 0) << tag;
        rows.setY(0);
        // The filter dropdown over the rows.
        h.tap("LOVAK_LISTA_MC.LO_LISTA_NULL.SZURO_BT_MC.BT");
        h.advance(0.6);
        keep(frame(h), "horselist_filters_" + tag + ".png");
    }
}

TEST(PrintPageRender, APageOfTheStock) {
    for (const Sized size : {Sized{720, 1280}, Sized{1080, 2340}}) {
        testkit::Harness h({.width = size.w, .height = size.h});
        testkit::openPrintPage(started(h));
        h.advance(2.0);
        const std::string tag = std::to_string(int(size.w)) + "x" + std::to_string(int(size.h));
        const QImage shown = frame(h);
        keep(shown, "print_" + tag + ".png");
        const ui::Rect paper = h.node("A_PRINT_MC.A_PRINT_NULL.A4_1.PAPER").stageBounds();
        EXPECT_NEAR(paper.w, size.w * 600 / 640, 1e-6);
        EXPECT_GT(shown.pixelColor(int(paper.x + 3), int(paper.y + 3)).lightness(), 250) << tag;
        EXPECT_EQ(h.node("A_PRINT_MC.A_PRINT_NULL.A4_1.LO_MC_28.TX_id").text(), "28");
    }
    // The exported picture of that page.
    testkit::Harness h;
    testkit::openPrintPage(started(h));
    h.advance(2.0);
    const image::Image page = app::horselist::drawAtOwnScale(h.app().platform().renderer,
                                                            h.node("A_PRINT_MC.A_PRINT_NULL.A4_1").raw(), 1190, 1684);
    keep(QImage(page.rgba.data(), page.width, page.height, QImage::Format_RGBA8888).copy(), "print_export.png");
    ASSERT_EQ(page.width, 1190);
    // Between two columns, down the titles and every row, a gutter of paper
    // shows: no title or text runs into the next column.
    const ui::Rect sheet = h.node("A_PRINT_MC.A_PRINT_NULL.A4_1").stageBounds();
    const double toPixels = 1190 / sheet.w;
    const auto column = [&](const char* name) {
        const ui::Rect r = h.node(std::string("A_PRINT_MC.A_PRINT_NULL.A4_1.TEXT_HEADER.") + name).stageBounds();
        return std::pair{int((r.x - sheet.x) * toPixels), int((r.x + r.w - sheet.x) * toPixels)};
    };
    const char* columns[] = {"TX_id", "TX_nev", "TX_neme", "TX_szdatum", "TX_szarmazas"};
    const auto topOf = [&](const char* path) {
        return int((h.node(std::string("A_PRINT_MC.A_PRINT_NULL.A4_1.") + path).stageBounds().y - sheet.y) * toPixels);
    };
    // The titles, then the rows below the rule.
    const int titles = topOf("TEXT_HEADER.TX_id"), rule = topOf("TEXT_HEADER.RULE"), rows = topOf("LO_MC_1.TX_id");
    for (std::size_t i = 0; i + 1 < std::size(columns); ++i) {
        const int from = column(columns[i]).second, to = column(columns[i + 1]).first;
        ASSERT_GE(to - from, 10) << "a gutter after " << columns[i];
        int inked = 0;
        for (int y = titles; y < page.height; y = y + 1 == rule ? rows : y + 1)
            for (int x = from; x < to; ++x)
                inked += page.rgba[(std::size_t(y) * page.width + x) * 4] < 200;
        EXPECT_EQ(inked, 0) << "ink between " << columns[i] << " and " << columns[i + 1];
    }
}

// The first-page button goes back to page 1, not one page back: its icon is
// the chevron against a stop (a bar standing alone at its left), which the
// next-page chevron lacks.
TEST(PrintPageRender, TheFirstPageButtonShowsAStopBeforeItsChevron) {
    testkit::Harness h;
    testkit::openPrintPage(started(h));
    // Columns of the icon's ink, left to right, and the longest vertical run in each.
    auto columns = [&](const std::string& button) {
        const image::Image icon = h.snapshot("A_PRINT_MC." + button + ".ICON", 4.0);
        // Ink: far from the picture's corner, where no stroke reaches.
        auto inked = [&](int x, int y) {
            int d = 0;
            for (int c = 0; c < 3; ++c)
                d += std::abs(icon.rgba[(std::size_t(y) * icon.width + x) * 4 + c] - icon.rgba[c]);
            return d > 150;
        };
        std::vector<int> runs;
        for (int x = 0; x < icon.width; ++x) {
            int run = 0, longest = 0;
            for (int y = 0; y < icon.height; ++y) {
                run = inked(x, y) ? run + 1 : 0;
                longest = std::max(longest, run);
            }
            runs.push_back(longest);
        }
        while (!runs.empty() && runs.front() == 0) runs.erase(runs.begin());
        while (!runs.empty() && runs.back() == 0) runs.pop_back();
        return std::pair{runs, icon.height};
    };
    // The first stroke from the left: how tall it stands, and whether a gap parts it from the rest.
    struct Stroke {
        double height;
        bool apart;
    };
    auto firstStroke = [&](const std::string& button) {
        const auto [runs, side] = columns(button);
        Stroke s{0, false};
        std::size_t x = 0;
        for (; x < runs.size() && runs[x] > 0; ++x) s.height = std::max(s.height, double(runs[x]) / side);
        s.apart = x < runs.size();
        return s;
    };
    const Stroke first = firstStroke("BT_MINUSZ"), next = firstStroke("BT_PLUSZ");
    EXPECT_TRUE(first.apart) << "a stop stands apart from the chevron";
    EXPECT_GT(first.height, 0.8) << "the stop stands as tall as the icon";
    EXPECT_FALSE(next.apart) << "the next page's icon is one chevron";
}
