// The fonts that the bootstrap installs and the painter falls back to: emoji
// come in colour, and the letters of other scripts are drawn, not boxed.
#include <gtest/gtest.h>

#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/qt/text/qt_text.hpp"
#include "platform/ui/scene.hpp"
#include "tests/testkit/gui_session.hpp"

using namespace hb;

namespace {

// Pixels whose channels differ clearly: colour, where white text on black has none.
int colouredPixels(const std::string& text) {
    ui::Scene scene(200, 60);
    ui::TextStyle style;
    style.size = 40;
    auto& node = scene.root().add(std::make_unique<ui::TextNode>("TX", ui::Rect{0, 0, 200, 60}, style, text));
    QImage img(200, 60, QImage::Format_ARGB32);
    img.fill(Qt::black);
    {
        QPainter p(&img);
        qt::paintText(p, node, Qt::white, false);
    }
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            const int hi = std::max({qRed(c), qGreen(c), qBlue(c)}), lo = std::min({qRed(c), qGreen(c), qBlue(c)});
            n += hi - lo > 60;
        }
    return n;
}

TEST(Fonts, EmojiAreDrawnInColourEvenWhereTheTextFontHasAPlainOne) {
    testkit::ensureGuiSession();
    EXPECT_EQ(colouredPixels("Ab\u00c1"), 0);
    // DejaVu has its own black-and-white smiley and heart.
    for (const char* emoji : {"\U0001F600", "\u2764\uFE0F", "\U0001F434", "\U0001F44D\U0001F3FD", "\U0001F1ED\U0001F1FA",
                              "\u2600\uFE0F"})
        EXPECT_GT(colouredPixels(emoji), 100) << emoji;
    // A selector asking for the plain form keeps the text font.
    EXPECT_EQ(colouredPixels("\u2764\uFE0E"), 0);
}

TEST(Fonts, LettersOfOtherScriptsHaveGlyphs) {
    testkit::ensureGuiSession();
    ui::TextStyle style;
    for (const char* sample : {"\u0150\u0151\u0170\u0171 \u00df\u00c4\u00d6\u00dc", "\u0395\u03bb\u03bb\u03ac\u03b4\u03b1",
                               "\u041f\u0440\u0438\u0432\u0435\u0442", "\u05e9\u05dc\u05d5\u05dd",
                               "\u0645\u0631\u062d\u0628\u0627", "\u0928\u092e\u0938\u094d\u0924\u0947",
                               "\u0e44\u0e17\u0e22", "\u6f22\u5b57", "\ud55c\uad6d\uc5b4", "\u304b\u306a",
                               "\u10e5\u10d0\u10e0\u10d7\u10e3\u10da\u10d8", "\u0540\u0561\u0575\u0565\u0580\u0565\u0576"}) {
        QTextLayout layout(QString::fromUtf8(sample), qt::fontOf(style, 24));
        layout.beginLayout();
        layout.createLine().setLineWidth(1000);
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        ASSERT_FALSE(runs.isEmpty()) << sample;
        for (const QGlyphRun& run : runs) {
            const QList<quint32> glyphs = run.glyphIndexes();
            EXPECT_TRUE(std::none_of(glyphs.begin(), glyphs.end(), [](quint32 g) { return g == 0; }))
                << sample << " has a missing glyph in " << run.rawFont().familyName().toStdString();
        }
    }
}

}  // namespace
