/*
 * Paints the harness scene into images and checks that texts stay within their boxes. What a text
 * paints is found by drawing the frame with and without it and comparing pixels. Both expect
 * functions build on that comparison and report through GoogleTest, so a test sees failures rather
 * than return values. Frames can also be saved for viewing by setting HB_RENDER_DIR.
 */
#include "tests/testkit/render_checks.hpp"

#include <gtest/gtest.h>

#include <QPainter>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "platform/qt/paint/qt_renderer.hpp"
#include "platform/qt/text/qt_text.hpp"

namespace hb::testkit::render {

namespace {

struct Changed {
    int inside = 0, outside = 0;
};

// The pixels that differ between the two frames, inside and outside `box`.
Changed changedPixels(const QImage& with, const QImage& without, const QRect& box) {
    // Both frames must have the same size and 32-bit pixels, since rows are read as QRgb and the
    // second image is indexed with the first one's coordinates. frame() provides both as long as
    // the scene is not resized in between.
    Changed c;
    for (int y = 0; y < with.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(with.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(without.constScanLine(y));
        for (int x = 0; x < with.width(); ++x)
            if (p[x] != q[x]) ++(box.contains(x, y) ? c.inside : c.outside);
    }
    return c;
}

// What `t` paints of the frame `with`: the frame again without it, compared.
Changed paintedBy(Harness& h, ui::TextNode& t, const QImage& with, const QRect& box) {
    // Hiding the node removes just its own painting. Visibility is set back to true afterwards, so
    // callers pass texts that are visible to begin with. Ink of exactly the background's colour
    // does not count as a change.
    t.setVisible(false);
    const QImage without = frame(h);
    t.setVisible(true);
    return changedPixels(with, without, box);
}

// Rounds outward to whole pixels, so edges at 10.4 and 20.6 become 10 and 21 and antialiased
// border pixels still count as inside.
QRect boxOnStage(const ui::TextNode& t) {
    const ui::Rect& b = t.box();
    const ui::Point a = t.toStage({b.x, b.y}), z = t.toStage({b.x + b.w, b.y + b.h});
    return QRectF(QPointF(a.x, a.y), QPointF(z.x, z.y)).toAlignedRect();
}

}  // namespace

QImage frame(Harness& h) {
    static const qt::QtRenderer renderer;
    QImage img(static_cast<int>(h.scene().width()), static_cast<int>(h.scene().height()), QImage::Format_ARGB32);
    // Gives areas the scene leaves unpainted a fixed colour, so two frames differ only where the
    // painting differs.
    img.fill(Qt::black);
    QPainter p(&img);
    renderer.paintFrame(p, h.scene());
    p.end();
    return img;
}

QImage frame(Harness& h, const std::string& keepAs) {
    QImage img = frame(h);
    if (!keepAs.empty()) keep(img, keepAs + ".png");
    return img;
}

void keep(const QImage& img, const std::string& fileName) {
    // Without HB_RENDER_DIR nothing is written, so tests may call this unconditionally.
    if (const char* dir = std::getenv("HB_RENDER_DIR"))
        img.save(QString::fromStdString((std::filesystem::path(dir) / fileName).string()));
}

std::string Phone::size() const { return std::to_string(int(w)) + "x" + std::to_string(int(h)); }

std::vector<Phone> bothPhones() { return {Phone{720, 1280}, Phone{1080, 2340}}; }

std::string Look::name() const {
    return std::string(lang) + "_" + std::to_string(static_cast<int>(width)) + "x" +
           std::to_string(static_cast<int>(height));
}

std::vector<Look> everyLook() {
    return {Look{720, 1280, "hu"},  Look{720, 1280, "en"},  Look{720, 1280, "de"},
            Look{1080, 2340, "hu"}, Look{1080, 2340, "en"}, Look{1080, 2340, "de"}};
}

// Boxes that merely touch are apart: one ending at x = 10 and another starting at 10 pass.
bool apart(const ui::Rect& a, const ui::Rect& b) {
    return a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
}

// Shared edges count as inside, so a rectangle is inside itself.
bool inside(const ui::Rect& inner, const ui::Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

void expectTextsInTheirBoxes(Harness& h, const std::string& root, const std::vector<std::string>& texts,
                             std::set<std::string>& checked, InTheirBoxes how) {
    const ui::Rect header = h.node("HEADER_MC").stageBounds(), footer = h.node("FOOTER_MC").stageBounds();
    // One frame serves the whole loop, because paintedBy() makes each text visible again before
    // the next is compared.
    const QImage with = frame(h);
    for (const std::string& path : texts) {
        SCOPED_TRACE(path);
        auto view = h.node(root + "." + path);
        if (!(how.shownInTree ? view.shown() : view.visible()) || view.text().empty()) continue;
        auto& t = dynamic_cast<ui::TextNode&>(view.raw());
        const ui::Rect& b = t.box();
        const ui::Point a = t.toStage({b.x, b.y}), z = t.toStage({b.x + b.w, b.y + b.h});
        // Header and footer would hide part of the ink, so a text reaching under either is
        // skipped, as is one starting above how.top.
        if (a.y < std::max(header.y + header.h, how.top) || z.y > footer.y) continue;
        // Only texts really measured are added, and earlier entries stay, so one set can collect
        // results over several calls, for instance at different scroll positions.
        checked.insert(path);
        const QRect box = QRectF(QPointF(a.x, a.y), QPointF(z.x, z.y)).toAlignedRect();
        const Changed c = paintedBy(h, t, with, box);
        EXPECT_EQ(c.outside, 0) << "pixels painted outside the box";
        EXPECT_GT(c.inside, 0) << "nothing painted";
        // Measures how long one local unit is vertically on the stage. If y goes from 100 to 101.5
        // the scale is 1.5, and a fitted size of 20 is checked as 30 pixels. The tiny allowance
        // below absorbs rounding.
        const double scale = t.toStage({0, 1}).y - t.toStage({0, 0}).y;
        if (t.fit() != ui::Fit::None) {
            EXPECT_GE(qt::fitText(t).size * scale, ui::minimumTextPixels(h.scene().width()) - 1e-9);
        }
    }
}

void expectTextsInPlace(Harness& h, const std::string& screen, const std::vector<std::string>& texts, InPlace how) {
    const ui::Rect s = h.node(screen).stageBounds();
    const QRect area(0, 0, static_cast<int>(h.scene().width()), static_cast<int>(h.scene().height()));
    // One pixel of slack on each side keeps rounding from failing a text that sits right on the
    // screen's edge.
    QRect screenBox = QRectF(s.x, s.y, s.w, s.h).toAlignedRect().adjusted(-1, -1, 1, 1);
    if (how.insideDrawingArea) screenBox = screenBox.intersected(area);
    const char* leaves = how.insideDrawingArea ? "the box leaves the screen or the drawing area" : "the box leaves the screen";
    // In view: between the header and the footer, which cover the rest.
    QRect view = area;
    if (how.onlyInView) {
        // The visible band starts at the lowest of the header's bottom, the screen's top and the
        // optional band's bottom. With 100, 90 and 180 it starts at 180.
        double top = std::max(h.node("HEADER_MC").stageBounds().bottom(), s.y);
        if (!how.band.empty()) top = std::max(top, h.node(screen + "." + how.band).stageBounds().bottom());
        const double bottom = h.node("FOOTER_MC").stageBounds().y;
        view = QRectF(0, top, h.scene().width(), bottom - top).toAlignedRect();
    }
    std::vector<std::pair<std::string, QRect>> boxes;
    int checked = 0;
    for (const std::string& name : texts) {
        SCOPED_TRACE(name);
        // The cast is unchecked, so each name in `texts` must belong to a text node.
        auto& t = static_cast<ui::TextNode&>(h.node(screen + "." + name).raw());
        if (how.everyTextShown) {
            // A failed ASSERT returns from the function, so the remaining texts are not examined.
            ASSERT_TRUE(t.shownInTree());
            ASSERT_FALSE(t.text().empty());
        } else if (!t.shownInTree() || t.text().empty()) {
            continue;
        }
        const QRect box = boxOnStage(t);
        if (how.onlyInView && !view.contains(box)) continue;
        ++checked;
        EXPECT_TRUE(screenBox.contains(box)) << leaves;
        const Changed c = paintedBy(h, t, frame(h), box);
        EXPECT_GT(c.inside, 0) << "nothing painted";
        EXPECT_EQ(c.outside, 0) << "painted outside its box";
        // Compares with the boxes accepted so far, so each pair is tested once. Boxes are whole
        // pixels here: one ending at 10.4 and one starting at 10.6 both cover pixel 10 and count
        // as overlapping.
        for (const auto& [other, otherBox] : boxes) EXPECT_FALSE(box.intersects(otherBox)) << "overlaps " << other;
        boxes.emplace_back(name, box);
    }
    if (how.onlyInView) {
        // Without this, a screen with all its texts scrolled out of view would pass with nothing
        // checked.
        EXPECT_GT(checked, 0) << "no text of " << screen << " in view";
    }
}

}  // namespace hb::testkit::render
