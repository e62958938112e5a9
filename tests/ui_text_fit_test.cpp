// The fitting rules, painted: short, realistic long and extreme texts (with
// accents and emoji) in the boxes of a field, a list row and a two-line note,
// on a phone 720 and 405 wide and in a panel drawn at another scale. What is
// painted stays in its box, and is never smaller than the minimum size.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/paint/qt_renderer.hpp"
#include "platform/qt/text/qt_text.hpp"
#include "platform/ui/scene.hpp"
#include "tests/testkit/gui_session.hpp"

using namespace hb;
using ui::Rect;

namespace {

// Opaque black, compared exactly in inkOf. The text is drawn white on it, so even the faintest
// antialiased edge pixel differs and counts as ink.
constexpr QRgb kGround = 0xff000000;

// Appends whole copies of the piece until at least the wanted number of code points is there, so
// the result can overshoot by part of a piece. toUcs4 counts an emoji outside the basic plane
// once, where QString::size() would count two. The piece used below has 20 code points, so 10000
// is reached after exactly 500 copies. An empty piece would never end the loop.
std::string repeatedTo(const std::string& piece, std::size_t codePoints) {
    std::string out;
    std::size_t n = 0;
    while (n < codePoints) {
        out += piece;
        n += QString::fromStdString(piece).toUcs4().size();
    }
    return out;
}

struct Sample {
    const char* what;
    std::string text;
    // Turns on the strictest checks in the first test: nothing cut, and the size still the asked
    // 24 unless the minimum is larger.
    bool fitsEverywhere;  // short enough for every box at its style's size
};

const std::vector<Sample>& samples() {
    static const std::vector<Sample> s = {
        {"short", "Kiss Anna", true},
        {"a 60-character name", "Szentgy\u00f6rgyv\u00f6lgyi-Kov\u00e1csn\u00e9 Dr. \u00c1rv\u00e1"
                                "ndi Erzs\u00e9bet \u00c9va Ildik\u00f3 (Gy\u0151r)", false},
        {"a 60-character e-mail", "erzsebet.szentgyorgyvolgyi-kovacsne@lovastanya-hajdusag.hu", false},
        {"emoji and accents", "\u00dcdv, Ferk\u00f3! \U0001F44B\U0001F3FD \U0001F434\U0001F1ED\U0001F1FA "
                              "\u2764\uFE0F sz\u00e9p napot \u2600\uFE0F \U0001F468\u200D\U0001F469\u200D\U0001F467",
         false},
        {"10 000 characters", repeatedTo("L\u00f3 \u00e9s lovas \U0001F434 \u0150r\u00fcl\u0151 ", 10000), false},
    };
    return s;
}

struct Layout {
    const char* what;
    double width, height;  // the drawing area
    // A size or length inside the container times this gives pixels: at 720.0 / 640 = 1.125, text
    // of size 24 is drawn 27 pixels high.
    double scale;          // of the container the text is drawn in
};

struct Box {
    const char* what;
    Rect box;
};

// Bounds of the ink that is not the ground, and the count of inked pixels outside `inside`.
struct Ink {
    int inside = 0, outside = 0;
};

Ink inkOf(const QImage& img, const QRect& inside) {
    Ink ink;
    // Visits the whole image, since ink that strays from the box may land anywhere. Both arms of
    // the conditional are int lvalues, so the increment reaches the chosen counter itself.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != kGround) ++(inside.contains(x, y) ? ink.inside : ink.outside);
    return ink;
}

// Wrapping may drop or move the spaces at line ends, so uncut text is compared without them. The
// loop goes by UTF-16 unit, and the two halves of an emoji are no spaces and keep their order.
QString withoutSpaces(const QString& s) {
    QString out;
    for (QChar c : s)
        if (!c.isSpace()) out.append(c);
    return out;
}

// Takes off one closing U+2026 at most. No sample ends with that character, so what goes is the
// mark of a cut and the rest can be compared with the start of the text.
QString withoutEllipsis(QString s) {
    if (s.endsWith(QChar(0x2026))) s.chop(1);
    return s;
}

TEST(TextFit, EveryTextStaysInItsBoxAtTheMinimumSizeOrAbove) {
    testkit::ensureGuiSession();
    const std::vector<Layout> layouts = {
        {"phone 720 wide", 720, 1280, 720.0 / 640},
        {"phone 405 wide", 405, 720, 405.0 / 640},
        {"panel drawn at twice its size", 720, 1280, 0.5},
    };
    const std::vector<Box> boxes = {
        {"field", {20, 40, 560, 34}},
        {"list row", {20, 140, 250, 30}},
        {"two-line note", {20, 240, 600, 60}},
    };
    const char* pngFolder = std::getenv("HB_FIT_PNG_DIR");  // set it to look at the paintings
    qt::QtRenderer renderer;
    for (const Layout& l : layouts) {
        // Three layouts, two rules, three boxes and five samples make 90 paintings, each in a new
        // scene, so no fit or size carries over from one case to the next.
        for (const ui::Fit rule : {ui::Fit::ShrinkThenEllipsis, ui::Fit::WrapShrinkThenEllipsis}) {
            for (const Box& b : boxes) {
                for (const Sample& s : samples()) {
                    const bool wrap = rule == ui::Fit::WrapShrinkThenEllipsis;
                    SCOPED_TRACE(std::string(l.what) + ", " + b.what + ", " + s.what + (wrap ? ", wrapped" : ", one line"));
                    ui::Scene scene(l.width, l.height);
                    auto& page = scene.root().addContainer("PAGE");
                    page.setScale(l.scale, l.scale);
                    ui::TextStyle style;
                    style.size = 24;
                    style.color = ui::Color::rgb(0xffffff);
                    // The container takes ownership of the node; the reference stays good because
                    // the scene lives to the end of this loop body.
                    auto& text = page.add(std::make_unique<ui::TextNode>("TX", b.box, style, s.text));
                    text.setFit(rule);

                    QImage img(static_cast<int>(l.width), static_cast<int>(l.height), QImage::Format_ARGB32);
                    img.fill(kGround);
                    {
                        // The painter has a block of its own so that it has finished with the
                        // image before the pixels are read or the picture is saved.
                        QPainter p(&img);
                        renderer.paintFrame(p, scene);
                    }
                    const Rect onStage = text.stageBounds();
                    // Pixels the box's edges run through may take antialiased ink.
                    const QRect inside = QRectF(onStage.x, onStage.y, onStage.w, onStage.h).toAlignedRect();
                    const Ink ink = inkOf(img, inside);
                    EXPECT_EQ(ink.outside, 0) << "pixels painted outside the box";
                    EXPECT_GT(ink.inside, 0) << "nothing painted";
                    if (pngFolder)
                        img.save(QString::fromUtf8(pngFolder) + QStringLiteral("/fit-%1-%2-%3-%4.png")
                                                                    .arg(static_cast<int>(l.width))
                                                                    .arg(l.scale)
                                                                    .arg(b.what)
                                                                    .arg(QString::fromUtf8(s.what) + (wrap ? "-wrap" : "")));

                    const qt::TextFit fit = qt::fitText(text);
                    const double minimumPixels = ui::minimumTextPixels(l.width);
                    // fit.size is in the container's units, so it is scaled before it meets the
                    // minimum in pixels. The next check states the same limit in the container's
                    // units; 1e-9 absorbs rounding in both.
                    EXPECT_GE(fit.size * l.scale, minimumPixels - 1e-9) << "drawn at " << fit.size * l.scale << " px";
                    EXPECT_GE(fit.size, text.minimumTextSize() - 1e-9);
                    // An assertion that ends the test, because front() and back() below must not
                    // be called on an empty list.
                    ASSERT_FALSE(fit.lines.isEmpty());
                    if (!wrap) {
                        EXPECT_EQ(fit.lines.size(), 1);
                    }
                    const QString flat = QString::fromStdString(s.text);
                    EXPECT_TRUE(flat.startsWith(withoutEllipsis(fit.lines.front()))) << fit.lines.front().toStdString();
                    if (fit.cut) {
                        EXPECT_TRUE(fit.lines.back().endsWith(QChar(0x2026))) << fit.lines.back().toStdString();
                        // Cutting is the last resort, so a cut text must stand at the smallest
                        // whole size allowed: a minimum of 13.2 gives 14. Taking off 1e-6 first
                        // keeps a minimum of 14 with a rounding error from becoming 15.
                        EXPECT_EQ(fit.size, std::ceil(text.minimumTextSize() - 1e-6)) << "cut before it shrank all it could";
                    } else {
                        EXPECT_EQ(withoutSpaces(fit.lines.join(QString())), withoutSpaces(flat)) << "text lost uncut";
                    }
                    if (s.fitsEverywhere) {
                        // Where the minimum is above the asked 24, the text grows to it: a minimum
                        // of 26.3 would give 27.
                        EXPECT_EQ(fit.size, std::max(24.0, std::ceil(text.minimumTextSize() - 1e-6)));
                        EXPECT_FALSE(fit.cut);
                    }
                    // This size is in bytes; only the 10 000 character sample passes it.
                    if (s.text.size() > 1000) {
                        EXPECT_TRUE(fit.cut);
                    }
                }
            }
        }
    }
}

// A long name in a two-line box: wrapping keeps more of it, and larger, than one line does.
TEST(TextFit, WrappingShowsMoreOfALongTextThanOneLine) {
    testkit::ensureGuiSession();
    ui::Scene scene(720, 1280);
    ui::TextStyle style;
    style.size = 24;
    const std::string name = "Szentgy\u00f6rgyv\u00f6lgyi-Kov\u00e1csn\u00e9 Dr. \u00c1rv\u00e1ndi Erzs\u00e9bet \u00c9va";
    auto& text = scene.root().add(std::make_unique<ui::TextNode>("TX", Rect{0, 0, 300, 60}, style, name));
    text.setFit(ui::Fit::ShrinkThenEllipsis);
    const qt::TextFit one = qt::fitText(text);
    // The same node is fitted again under the other rule, so the box, style and text are equal and
    // only the rule can explain the difference.
    text.setFit(ui::Fit::WrapShrinkThenEllipsis);
    const qt::TextFit wrapped = qt::fitText(text);
    EXPECT_LT(one.size, 24);
    EXPECT_GT(wrapped.size, one.size);
    EXPECT_EQ(wrapped.lines.size(), 2);
    EXPECT_FALSE(wrapped.cut);
}

}  // namespace
