// The horse list with 200 rows and a print page as they are painted, at a
// small and a large phone: the rows' cards and the paper land where the
// drawing puts them; the exported pages carry whole names and lineages. Set
// HB_RENDER_DIR to keep the PNGs for a look.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <QTextLayout>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/horselist/horse_list_screen.hpp"
#include "app/horselist/print_page.hpp"
#include "platform/qt/paint/qt_renderer.hpp"
#include "platform/qt/text/qt_text.hpp"
#include "tests/horselist_session.hpp"
#include "tests/testkit/render_checks.hpp"
#include "tests/testkit/verbs.hpp"

using namespace hb;
using namespace hb::testkit::render;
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
        // The search dropdown with a field chosen: under the result line.
        h.tap("LOVAK_LISTA_MC.LO_LISTA_NULL.SEARCH_BT_MC.BT");
        h.advance(0.6);
        h.tap("LOVAK_LISTA_MC.LO_LISTA_NULL.KERESO_SZURO_6.BT");
        h.advance(0.6);
        keep(frame(h), "horselist_search_" + tag + ".png");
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
        // Rows of two lines (the lineages wrap): horses 1 to 17 fill the page.
        for (int k = 1; k <= 17; ++k)
            EXPECT_EQ(h.node("A_PRINT_MC.A_PRINT_NULL.A4_1.LO_MC_" + std::to_string(k) + ".TX_id").text(),
                      std::to_string(k));
        EXPECT_EQ(h.node("A_PRINT_MC.A_PRINT_NULL.A4_1.LO_MC_18.TX_id").text(), "");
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

namespace {

// Exactly `count` characters (all in the Basic Multilingual Plane) of the
// words in turn from the `first`, never ending in a space.
std::string wordsTo(const QStringList& words, int first, int count) {
    QString out;
    for (int i = first; out.size() < count; ++i) out += words[i % words.size()] + ' ';
    out.truncate(count);
    if (out.endsWith(' ')) out[count - 1] = 'a';
    return out.toStdString();
}

// 60-character names (one a single word, broken inside it) and lineages.
Json sixtyHorse(int n) {
    static const QStringList names{"Villámszemű", "Hajnalcsillag", "Cornet's", "Obolensky", "Quaterback",
                                   "Ördögszekér", "Tűzmadár", "Kalandos", "Kisasszony", "Éjféli", "Álmodozó",
                                   "Quintero", "la", "Silla", "de", "Hermanos", "Őrülő", "Szélvész"};
    static const QStringList sires{"Conthargos", "Lord", "Z", "Cassini", "Ügyes", "Diamant", "de", "Semilly",
                                   "Kannan", "Ölbő", "Quidam", "Királyi", "Élmény", "Nimmerdor"};
    const std::string name = n == 3 ? wordsTo({"Szentgyörgyvölgyihajnalcsillagördögszekértűzmadárquinterolasilla"}, 0, 60)
                                    : wordsTo(names, n, 60);
    // "apa x anya x anya_apa", 60 characters in all.
    return horse(n, name,
                 {{"allomanyban", true}, {"neme_hu", n % 2 ? "tenyészkanca" : "herélt"}, {"szuletesi_ev", "2015"},
                  {"szuletesi_honap", "12"}, {"szuletesi_nap", "31"}, {"apa", wordsTo(sires, n, 20)},
                  {"anya", wordsTo(names, n + 5, 25)}, {"anya_apa", wordsTo(sires, n + 3, 9)}});
}

constexpr int kSixties = 40;
const std::string kPaper = "A_PRINT_MC.A_PRINT_NULL.A4_1.";

// The lines hold the whole text in order: each starts where the one before
// ended, past the spaces a line break swallowed, and nothing is left over.
testing::AssertionResult holdsAll(const QStringList& lines, const QString& text) {
    qsizetype at = 0;
    for (const QString& l : lines) {
        while (at < text.size() && text[at].isSpace()) ++at;
        if (l.isEmpty() || text.mid(at, l.size()) != l)
            return testing::AssertionFailure() << "\"" << l.toStdString() << "\" is not the text from " << at;
        at += l.size();
    }
    while (at < text.size() && text[at].isSpace()) ++at;
    if (at != text.size()) return testing::AssertionFailure() << "left out: " << text.mid(at).toStdString();
    return testing::AssertionSuccess();
}

// Where dark ink lies in a part of the picture: its outermost columns and rows.
struct Ink {
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
    bool found() const { return right >= 0; }
};
Ink inkIn(const image::Image& page, QRectF area) {
    Ink ink;
    const int x0 = std::max(0, int(area.left())), x1 = std::min(page.width, int(std::ceil(area.right())));
    const int y0 = std::max(0, int(area.top())), y1 = std::min(page.height, int(std::ceil(area.bottom())));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* p = &page.rgba[(std::size_t(y) * page.width + x) * 4];
            if (p[0] + p[1] + p[2] >= 3 * 140) continue;
            ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
        }
    return ink;
}

}  // namespace

// Every character of every stored name and lineage is on the exported page,
// where the text layout put it: each row's texts are laid out whole at their
// size, in lines that stand inside the row and the paper, and the JPEG shows
// each line's ink where that line's glyphs reach. Page after page, every
// horse is printed once.
TEST(PrintPageRender, WholeNamesAndLineagesOnTheExportedPages) {
    for (const Sized size : {Sized{720, 1280}, Sized{1080, 2340}}) {
        testkit::Harness h({.width = size.w, .height = size.h});
        for (int n = 1; n <= kSixties; ++n) h.seed("lovak/adatlap/" + std::to_string(n), sixtyHorse(n));
        h.seed("ids/uj_lo_id", {{"idn", kSixties}});
        testkit::enterAsBuyer(h);
        testkit::openPrintPage(h);
        h.advance(2.0);
        const std::string tag = std::to_string(int(size.w)) + "x" + std::to_string(int(size.h));
        keep(frame(h), "print_sixty_" + tag + ".png");

        std::vector<int> printed;
        for (int page = 1; page <= 8 && printed.size() < std::size_t(kSixties); ++page) {
            SCOPED_TRACE(tag + ", page " + std::to_string(page));
            if (page > 1) {
                h.tap("A_PRINT_MC.BT_PLUSZ.BT");
                h.advance(2.0);
            }
            h.tap("A_PRINT_MC.BT_MENTES.L_BT");
            h.advance(1.0);
            const std::filesystem::path file =
                h.photoLibraryFolder() / ("NYILVANTARTAS_ALLOMANY_" + std::to_string(page) + ".JPG");
            std::ifstream in(file, std::ios::binary);
            const auto picture = h.codec().decode(image::Bytes(std::istreambuf_iterator<char>(in), {}));
            ASSERT_TRUE(picture) << file;
            ASSERT_EQ(picture->width, app::horselist::kPageWidth);
            ASSERT_EQ(picture->height, app::horselist::kPageHeightPx);
            if (page == 1 && size.w == 720)
                keep(QImage(picture->rgba.data(), picture->width, picture->height, QImage::Format_RGBA8888).copy(),
                     "print_sixty_export.png");

            double rowsBottom = 0;
            int rows = 0;
            for (int k = 1; k <= app::horselist::kPrintRows; ++k) {
                const std::string row = kPaper + "LO_MC_" + std::to_string(k) + ".";
                const std::string id = h.node(row + "TX_id").text();
                if (id.empty()) break;
                ++rows;
                const int n = std::stoi(id);
                printed.push_back(n);
                const Json stored = sixtyHorse(n);
                const double rowTop = h.node(kPaper + "LO_MC_" + std::to_string(k)).y();
                EXPECT_GE(rowTop, rowsBottom) << "row " << k << " runs into the one before";
                const std::string lineage = stored["apa"].get<std::string>() + " x " +
                                            stored["anya"].get<std::string>() + " x " +
                                            stored["anya_apa"].get<std::string>();
                ASSERT_EQ(QString::fromStdString(stored["nev"].get<std::string>()).size(), 60);
                ASSERT_EQ(QString::fromStdString(lineage).size(), 60);
                const std::pair<const char*, std::string> cells[] = {
                    {"TX_id", id}, {"TX_nev", stored["nev"]}, {"TX_neme", stored["neme_hu"]},
                    {"TX_szdatum", "2015.12.31."}, {"TX_szarmazas", lineage}};
                for (const auto& [name, text] : cells) {
                    SCOPED_TRACE(std::string("horse ") + id + " " + name);
                    const auto& cell = dynamic_cast<const ui::TextNode&>(h.node(row + name).raw());
                    ASSERT_EQ(cell.text(), text);
                    const qt::TextFit fit = qt::fitText(cell);
                    EXPECT_FALSE(fit.cut);
                    EXPECT_EQ(fit.size, 25) << "not shrunk";
                    EXPECT_TRUE(holdsAll(fit.lines, QString::fromStdString(text)));
                    const QFont font = qt::fontOf(cell.style(), fit.size);
                    const QFontMetricsF metrics(font);
                    const ui::Rect box = cell.box();
                    const double top = rowTop + box.y;
                    EXPECT_LE(top + box.h, app::horselist::kPageHeightPx) << "on the paper";
                    rowsBottom = std::max(rowsBottom, top + box.h);
                    double lineTop = top;
                    for (qsizetype j = 0; j < fit.lines.size(); ++j) {
                        const std::string shown = "line " + std::to_string(j) + ": " + fit.lines[j].toStdString();
                        // Line j laid out alone, one under the other, as the painter places them.
                        QTextLayout layout(fit.lines[j], font);
                        layout.beginLayout();
                        const QTextLine laid = layout.createLine();
                        layout.endLayout();
                        EXPECT_LE(lineTop + laid.height(), top + box.h + 1e-9) << shown << " inside the box";
                        // Its band, short of the accents of the line below that reach up into it.
                        const QRectF band(box.x - 6, lineTop, box.w + 12, laid.height() - 4);
                        // The glyphs' ink, from the line's baseline.
                        const QRectF glyphs =
                            metrics.tightBoundingRect(fit.lines[j]).translated(box.x, lineTop + laid.ascent());
                        const Ink ink = inkIn(*picture, band);
                        ASSERT_TRUE(ink.found()) << shown;
                        EXPECT_NEAR(ink.left, glyphs.left(), 3) << shown;
                        EXPECT_NEAR(ink.right, glyphs.right(), 3) << shown;
                        EXPECT_LE(glyphs.right(), box.x + box.w) << shown << " inside its column";
                        lineTop += laid.height();
                    }
                }
            }
            EXPECT_GT(rows, 0) << "every page moves on";
            EXPECT_LE(rowsBottom, app::horselist::kPageHeightPx - 20);
        }
        std::vector<int> all;
        for (int n = 1; n <= kSixties; ++n) all.push_back(n);
        EXPECT_EQ(printed, all) << tag << ": each horse once, in order";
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
