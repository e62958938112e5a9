// The Qt painter of the display list, offscreen: where things land, what cuts,
// fades, hides and tints them, how text and pictures show, and snapshots.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

#include "platform/device/runtime.hpp"
#include "platform/loop/loop.hpp"
#include "platform/qt/codec/qt_codec.hpp"
#include "platform/qt/paint/qt_renderer.hpp"
#include "platform/qt/window/qt_front_end.hpp"
#include "platform/ui/scene.hpp"
#include "tests/testkit/gui_session.hpp"

// Readable failures (found by the test framework through argument lookup).
void PrintTo(const QRect& r, std::ostream* os) {
    *os << "QRect(" << r.x() << ", " << r.y() << ", " << r.width() << ", " << r.height() << ")";
}
// Gives the size alone, so a failed comparison of two images does not tell where they differ.
void PrintTo(const QImage& img, std::ostream* os) { *os << "QImage " << img.width() << "x" << img.height(); }

using namespace hb;
namespace fs = std::filesystem;
using ui::Color;
using ui::Rect;

namespace {

// Every frame starts out filled with this, and ink() treats it as unpainted. An opaque black shape
// would therefore go unnoticed.
constexpr QRgb kBackground = 0xff000000;  // opaque black

// Holds one scene and paints it into an image of the scene's size, with no window involved. A test
// builds nodes under scene().root(), calls frame(), and then looks at pixels, at the inked
// rectangle, or at the counts in stats.
class Render : public ::testing::Test {
protected:
    // Qt needs its GUI application object before fonts can be used, so this comes before any text
    // is painted.
    void SetUp() override { testkit::ensureGuiSession(); }

    QImage frame(const qt::QtRenderer& with) {
        QImage img(static_cast<int>(scene().width()), static_cast<int>(scene().height()), QImage::Format_ARGB32);
        img.fill(kBackground);
        QPainter p(&img);
        // Overwritten by every frame, so a test that compares two frames has to copy the first
        // one's counts before painting the second.
        stats = with.paintFrame(p, scene());
        return img;
    }
    QImage frame() { return frame(renderer); }

    // The parent takes ownership of the node. The returned reference is good for as long as the
    // scene lives, so it must not be used after fresh() has replaced that scene.
    ui::ShapeNode& shape(ui::Node& parent, const std::string& name, Rect box, Color fill) {
        return parent.add(std::make_unique<ui::ShapeNode>(name, box, fill));
    }
    ui::TextNode& text(ui::Node& parent, const std::string& name, Rect box, ui::TextStyle style, std::string t) {
        return parent.add(std::make_unique<ui::TextNode>(name, box, style, std::move(t)));
    }

    ui::Scene& scene() { return *scene_; }
    // A new, empty drawing area.
    void fresh(double w, double h) { scene_ = std::make_unique<ui::Scene>(w, h); }

    std::unique_ptr<ui::Scene> scene_ = std::make_unique<ui::Scene>(100, 100);
    qt::QtRenderer renderer;
    qt::FrameStats stats;
};

// The smallest rectangle holding every pixel that differs from the background.
QRect ink(const QImage& img, QRgb background = kBackground) {
    // Starts as a null rectangle, which united() ignores, so an image without ink gives an empty
    // result. In a QRect, right() is the last pixel inside: x 10 with width 20 ends at 29, which
    // matters for the bounds tested below.
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != background) r = r.united(QRect(x, y, 1, 1));
    return r;
}

::testing::AssertionResult near(QRgb got, QRgb want, int tolerance = 2) {
    // The channel that is furthest off decides, and alpha is not compared. Wanting (128, 0, 128),
    // a pixel of (127, 0, 130) differs by 2 and still passes.
    const int d = std::max({std::abs(qRed(got) - qRed(want)), std::abs(qGreen(got) - qGreen(want)),
                            std::abs(qBlue(got) - qBlue(want))});
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << std::hex << got << ", want " << want;
}

const Color kRed = Color::rgb(0xff0000);
const Color kWhite = Color::rgb(0xffffff);

}  // namespace

TEST_F(Render, AShapeLandsWherePositionsAndScalesOfItsChainPutIt) {
    struct Case {
        const char* what;
        double outerX, outerY, outerScale, innerX, innerY, innerScale;
        Rect box;
        QRect expected;  // pixels in the drawing area
    };
    // A pixel position is outer position + outer scale x (inner position + inner scale x box
    // position). For "scale after move" that is 10 + 2 x (5 + 1.5 x 0) = 20, and the width is 10 x
    // 1.5 x 2 = 30.
    const Case cases[] = {
        {"unmoved", 0, 0, 1, 0, 0, 1, {10, 10, 20, 10}, {10, 10, 20, 10}},
        {"moved parent", 30, 40, 1, 0, 0, 1, {0, 0, 20, 10}, {30, 40, 20, 10}},
        {"scaled parent", 10, 20, 2, 0, 0, 1, {5, 5, 10, 10}, {20, 30, 20, 20}},
        {"scale after move", 10, 10, 2, 5, 5, 1.5, {0, 0, 10, 10}, {20, 20, 30, 30}},
        {"box left of the reference point", 50, 50, 1, 0, 0, 1, {-20, -10, 20, 10}, {30, 40, 20, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene for each case, or the boxes of earlier cases would widen the ink.
        fresh(100, 100);
        auto& outer = scene().root().addContainer("OUTER");
        outer.setPos(c.outerX, c.outerY);
        outer.setScale(c.outerScale, c.outerScale);
        auto& inner = outer.addContainer("INNER");
        inner.setPos(c.innerX, c.innerY);
        inner.setScale(c.innerScale, c.innerScale);
        shape(inner, "BOX", c.box, kRed);
        const QImage img = frame();
        // Compared exactly: every expected edge falls on a whole pixel, so even a faint fringe
        // outside the rectangle fails.
        EXPECT_EQ(ink(img), c.expected);
        EXPECT_TRUE(near(img.pixel(c.expected.center()), qRgb(255, 0, 0)));
    }
}

TEST_F(Render, AClipCutsTheChildrenInTheNodesOwnUnitsButNotItsOwnShape) {
    auto& holder = shape(scene().root(), "HOLDER", {0, 0, 4, 4}, kWhite);
    holder.setPos(10, 10);
    holder.setScale(2, 2);
    holder.setClip(Rect{0, 0, 10, 10});  // 20 x 20 in the drawing area
    // Unclipped it would cover pixels 14 to 73 each way: 10 + 2 x 2 up to 10 + 2 x 32. The clip
    // ends at pixel 29, which leaves (35, 35) as a point the child would have painted. The
    // holder's own 8 x 8 pixels show at (12, 12), where the child has not begun.
    shape(holder, "WIDE", {2, 2, 30, 30}, kRed);
    const QImage img = frame();
    EXPECT_EQ(ink(img), QRect(10, 10, 20, 20));
    EXPECT_TRUE(near(img.pixel(12, 12), qRgb(255, 255, 255)));  // the holder's own shape
    EXPECT_TRUE(near(img.pixel(25, 25), qRgb(255, 0, 0)));
    EXPECT_EQ(img.pixel(35, 35), kBackground);  // the child beyond the clip
}

TEST_F(Render, AlphaMultipliesDownTheTree) {
    struct Case {
        double outer, inner;
        int expected;  // grey level of white painted over black
    };
    // White at the product of both alphas over black gives that share of 255: 0.5 x 0.5 x 255 =
    // 63.75, hence 64. The last two cases reach the same grey by different splits between parent
    // and child.
    for (const Case& c : {Case{1, 1, 255}, Case{0.5, 1, 128}, Case{0.5, 0.5, 64}, Case{1, 0.25, 64}}) {
        SCOPED_TRACE(c.outer * c.inner);
        fresh(100, 100);
        auto& outer = scene().root().addContainer("OUTER");
        outer.setAlpha(c.outer);
        shape(outer, "BOX", {0, 0, 50, 50}, kWhite).setAlpha(c.inner);
        EXPECT_TRUE(near(frame().pixel(25, 25), qRgb(c.expected, c.expected, c.expected)));
    }
}

TEST_F(Render, HiddenOrTransparentNodesDrawNothingAndNeitherDoTheirChildren) {
    auto& hidden = scene().root().addContainer("HIDDEN");
    shape(hidden, "BOX", {0, 0, 50, 50}, kRed);
    auto& faded = scene().root().addContainer("FADED");
    shape(faded, "BOX", {50, 50, 50, 50}, kRed);
    // Proves that the boxes do paint at first; otherwise the empty frame at the end would show
    // nothing about hiding. The boxes themselves stay visible and opaque, and only their parents
    // change.
    EXPECT_FALSE(ink(frame()).isEmpty());
    hidden.setVisible(false);
    faded.setAlpha(0);
    EXPECT_TRUE(ink(frame()).isEmpty());
}

TEST_F(Render, ATintBlendsShapeAndTextColoursAndReachesIntoContainers) {
    auto& group = scene().root().addContainer("GROUP");
    auto& box = shape(group, "BOX", {0, 0, 40, 40}, kRed);
    ui::TextStyle style;
    style.size = 30;
    style.color = kRed;
    text(group, "TX", {50, 0, 50, 40}, style, "M");

    // Half of the way from red to blue: 255 x 0.5 = 127.5 in both channels, so about 128 each.
    box.setTint({Color::rgb(0x0000ff), 0.5});
    EXPECT_TRUE(near(frame().pixel(20, 20), qRgb(128, 0, 128)));

    // The box's own tint is taken off first, so that the blue below can come from the group alone.
    box.setTint({});
    group.setTint({Color::rgb(0x0000ff), 1});
    const QImage img = frame();
    EXPECT_TRUE(near(img.pixel(20, 20), qRgb(0, 0, 255)));
    // Every inked pixel of the text is blue, none red.
    bool sawBlue = false;
    // A full tint leaves nothing of the original colour. The soft edges of the letter fade from
    // blue to black, so red must be exactly 0 even there. The check for strong blue keeps the test
    // from passing when no text is painted at all.
    for (int y = 0; y < 40; ++y)
        for (int x = 50; x < 100; ++x) {
            const QRgb p = img.pixel(x, y);
            EXPECT_EQ(qRed(p), 0) << x << "," << y;
            sawBlue |= qBlue(p) > 200;
        }
    EXPECT_TRUE(sawBlue);
}

TEST_F(Render, ATintedBitmapIsColouredOnlyWhereItHasPixels) {
    // Left half opaque red, right half transparent.
    image::Image picture = image::Image::filled(2, 1, 255, 0, 0);
    // Four bytes per pixel, so index 7 is the alpha of the second pixel.
    picture.rgba[7] = 0;
    auto& bitmap = scene().root().add(std::make_unique<ui::BitmapNode>("PIC", Rect{0, 0, 40, 20}));
    bitmap.setImage(std::make_shared<const image::Image>(picture));
    bitmap.setTint({Color::rgb(0x00ff00), 1});
    const QImage img = frame();
    // Two pixels are stretched over 40, so the samples lie close to the outer ends, away from the
    // middle where scaling may blend the two.
    EXPECT_TRUE(near(img.pixel(3, 10), qRgb(0, 255, 0)));
    EXPECT_EQ(img.pixel(37, 10), kBackground);
}

TEST_F(Render, ABitmapIsScaledIntoItsBoxAndAnEmptyOneDrawsNothing) {
    image::Image picture = image::Image::filled(2, 2, 0, 0, 0);
    const QRgb quadrants[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)};
    // Index 0 is top left, 1 top right, 2 bottom left and 3 bottom right, because rows are stored
    // one after the other. The alpha bytes stay as they were filled.
    for (int i = 0; i < 4; ++i) {
        picture.rgba[i * 4] = static_cast<std::uint8_t>(qRed(quadrants[i]));
        picture.rgba[i * 4 + 1] = static_cast<std::uint8_t>(qGreen(quadrants[i]));
        picture.rgba[i * 4 + 2] = static_cast<std::uint8_t>(qBlue(quadrants[i]));
    }
    auto& bitmap = scene().root().add(std::make_unique<ui::BitmapNode>("PIC", Rect{10, 10, 60, 40}));
    // The node has a box but no picture yet.
    EXPECT_TRUE(ink(frame()).isEmpty());

    bitmap.setImage(std::make_shared<const image::Image>(picture));
    const QImage img = frame();
    EXPECT_EQ(ink(img), QRect(10, 10, 60, 40));
    // The samples sit a few pixels in from the corners of the box, where each colour is purest.
    // The wider tolerance allows for the blending that comes with enlarging 2 x 2 pixels to 60 x
    // 40.
    EXPECT_TRUE(near(img.pixel(15, 13), quadrants[0], 8));
    EXPECT_TRUE(near(img.pixel(65, 13), quadrants[1], 8));
    EXPECT_TRUE(near(img.pixel(15, 47), quadrants[2], 8));
    EXPECT_TRUE(near(img.pixel(65, 47), quadrants[3], 8));
}

TEST_F(Render, EllipsesRoundedCornersAndOutlinesStayInsideTheirBox) {
    auto& ellipse = scene().root().add(std::make_unique<ui::ShapeNode>("E", Rect{0, 0, 40, 40}, kRed, 0,
                                                                     ui::ShapeNode::Form::Ellipse));
    auto& rounded = scene().root().add(std::make_unique<ui::ShapeNode>("R", Rect{50, 0, 40, 40}, kRed, 12));
    // The fill has alpha 0, so whatever shows of this node is its stroke.
    auto& outline = scene().root().add(std::make_unique<ui::ShapeNode>("O", Rect{0, 50, 40, 40}, Color{0, 0, 0, 0}, 0));
    outline.setStroke(kWhite, 4);
    const QImage img = frame();
    EXPECT_TRUE(near(img.pixel(20, 20), qRgb(255, 0, 0)));
    // The centre of this pixel is 17.5 from the circle's centre in both directions, about 24.7
    // away, while the radius is 20.
    EXPECT_EQ(img.pixel(2, 2), kBackground);  // outside the circle, inside its box
    EXPECT_TRUE(near(img.pixel(70, 20), qRgb(255, 0, 0)));
    EXPECT_EQ(img.pixel(51, 1), kBackground);  // the rounded-off corner
    EXPECT_TRUE(near(img.pixel(52, 20), qRgb(255, 0, 0)));  // a straight edge keeps its pixels
    EXPECT_TRUE(near(img.pixel(1, 70), qRgb(255, 255, 255)));
    EXPECT_EQ(img.pixel(20, 70), kBackground);  // no fill inside the outline
    // The copy leaves out the other two shapes. A stroke of 4 centred on the box's edge would
    // reach 2 pixels beyond it and make this rectangle wider than 40, so the whole stroke has to
    // lie inside.
    EXPECT_EQ(ink(img.copy(0, 50, 50, 50)), QRect(0, 0, 40, 40));
    (void)ellipse;
    (void)rounded;
}

TEST_F(Render, TextAlignsInItsBoxFromTheTopAndWrapsOnlyWhenAsked) {
    ui::TextStyle style;
    style.size = 16;
    struct Case {
        ui::Align align;
        const char* name;
    };
    int left[3];
    int i = 0;
    for (const Case& c : {Case{ui::Align::Left, "left"}, Case{ui::Align::Center, "centre"},
                          Case{ui::Align::Right, "right"}}) {
        SCOPED_TRACE(c.name);
        fresh(100, 100);
        style.align = c.align;
        text(scene().root(), "TX", {0, 20, 100, 30}, style, "ab");
        const QRect r = ink(frame());
        ASSERT_FALSE(r.isEmpty());
        // The bounds here and below are loose because glyph sizes depend on the font that is
        // found; what must hold is the order of the three positions and the rough place of each.
        EXPECT_GE(r.top(), 20);
        EXPECT_LT(r.top(), 30);  // laid out from the top of the box
        left[i++] = r.left();
    }
    EXPECT_LT(left[0], 5);
    EXPECT_GT(left[1], left[0] + 20);
    EXPECT_GT(left[2], left[1] + 20);
    EXPECT_GT(left[2], 70);

    // A long line: one line (running past the box, never cut or elided) unless it wraps.
    const std::string longLine = "one two three four five six";
    // Wider than the field's box of 100, so that text running past the box has room to show.
    fresh(300, 200);
    style.align = ui::Align::Left;
    auto& field = text(scene().root(), "TX", {0, 0, 100, 200}, style, longLine);
    const QRect single = ink(frame());
    EXPECT_GT(single.right(), 150);
    EXPECT_LT(single.height(), 25);
    // The style is changed in place on the node already painted, so the next frame also has to lay
    // the text out anew.
    field.style().wrap = true;
    const QRect wrapped = ink(frame());
    EXPECT_LT(wrapped.right(), 100);
    EXPECT_GT(wrapped.height(), 2 * single.height());
}

TEST_F(Render, HungarianTextIsPainted) {
    fresh(400, 60);
    ui::TextStyle style;
    style.size = 20;
    auto& field = text(scene().root(), "TX", {0, 0, 400, 60}, style, "ŐŰ");
    const QRect accented = ink(frame());
    EXPECT_FALSE(accented.isEmpty());
    // Double acute accents stand above the capitals: more ink upwards than bare O and U.
    field.setText("OU");
    // Size and box are the same for both texts, so the tops can be compared directly.
    const QRect bare = ink(frame());
    EXPECT_LT(accented.top(), bare.top());
    field.setText("Árvíztűrő tükörfúrógép");
    // Wide enough that a text breaking off at an early accented letter would fall short.
    EXPECT_GT(ink(frame()).width(), 150);
}

TEST_F(Render, APasswordFieldMasksTheUsersEntryButNotTextSetByCode) {
    fresh(200, 40);
    ui::TextStyle style;
    style.size = 20;
    auto& field = text(scene().root(), "PW", {0, 0, 200, 40}, style, "");
    field.setInput(true);
    field.setPassword(true);
    // Applies one change to the field and returns the resulting picture. The four pictures are
    // compared whole, so the field is left unfocused: a caret would make them differ.
    auto paint = [&](auto setUp) {
        setUp();
        return frame();
    };
    const QImage plain = paint([&] {
        field.setPassword(false);
        field.setText("abc");
    });
    // Bullets set as ordinary text with masking off, as the reference for what a masked entry must
    // look like.
    const QImage bullets = paint([&] { field.setText("\u2022\u2022\u2022"); });
    const QImage byCode = paint([&] {
        field.setPassword(true);
        field.setText("abc");
    });
    // Emptied first so that the typed letters are the field's whole content. What separates this
    // from the picture before is the way the text came in: typeText() counts as the user's entry
    // and is masked, setText() does not.
    const QImage typed = paint([&] {
        field.setText("");
        field.typeText("abc");
    });
    EXPECT_EQ(field.displayText(), "\u2022\u2022\u2022");
    EXPECT_NE(plain, bullets);
    EXPECT_EQ(byCode, plain);
    EXPECT_EQ(typed, bullets);
}

TEST_F(Render, TheFocusedInputFieldShowsACaretAfterItsText) {
    fresh(200, 40);
    ui::TextStyle style;
    style.size = 20;
    auto& field = text(scene().root(), "IN", {10, 0, 190, 40}, style, "");
    field.setInput(true);
    // An empty field without focus paints nothing, so the ink that appears after setFocus() is the
    // caret by itself.
    EXPECT_TRUE(ink(frame()).isEmpty());
    scene().setFocus(&field);
    const QRect caretAlone = ink(frame());
    ASSERT_FALSE(caretAlone.isEmpty());
    EXPECT_LE(caretAlone.width(), 3);
    EXPECT_GE(caretAlone.left(), 10);
    EXPECT_LE(caretAlone.left(), 12);

    field.setUserText("mm");
    // Focus is taken away to measure the text alone and then given back. The left edge must stay
    // the same, which shows that the caret does not push the text aside.
    scene().setFocus(nullptr);
    const QRect textOnly = ink(frame());
    scene().setFocus(&field);
    const QRect withCaret = ink(frame());
    EXPECT_EQ(withCaret.left(), textOnly.left());
    EXPECT_GT(withCaret.right(), textOnly.right());
    EXPECT_LE(withCaret.right(), textOnly.right() + 5);

    // With other alignments the caret follows the text's end, inside the box.
    struct Case {
        ui::Align align;
        std::string text;
        int caretLeftFrom, caretLeftTo;
    };
    // The box runs from x 10 to 200. An empty centred text puts the caret at its middle, 10 + 190
    // / 2 = 105, and an empty right-aligned one at its right end. With "mm" centred, half the
    // text's width is added to 105.
    for (const Case& c : {Case{ui::Align::Right, "", 198, 200}, Case{ui::Align::Center, "", 103, 106},
                          Case{ui::Align::Center, "mm", 124, 128}}) {
        SCOPED_TRACE(c.text + (c.align == ui::Align::Right ? " right" : " centre"));
        field.style().align = c.align;
        field.setUserText(c.text);
        const QImage img = frame();
        QRect caret;  // the rightmost inked column is the caret's
        const QRect all = ink(img);
        ASSERT_FALSE(all.isEmpty());
        // Walks left from the last inked column until the next column is blank, which gives the
        // caret's left edge. This relies on at least one blank column between the last letter and
        // the caret.
        int x = all.right();
        while (x > 0 && !ink(img.copy(x - 1, 0, 1, img.height())).isEmpty()) --x;
        EXPECT_GE(x, c.caretLeftFrom);
        EXPECT_LE(x, c.caretLeftTo);
    }
}

TEST_F(Render, CullingSkipsWhatIsOutOfViewAndChangesNoPixel) {
    // A tall page, scaled like a phone page and scrolled into its middle, with
    // a clipped strip whose hidden part would otherwise be painted.
    fresh(180, 320);
    auto& page = scene().root().addContainer("PAGE");
    page.setScale(180 / 160.0, 180 / 160.0);
    for (int i = 0; i < 200; ++i) {
        auto& row = page.addContainer("ROW_" + std::to_string(i));
        row.setPos(0, i * 50);
        // Colours and tints differ from row to row, the tint going 0, 0.3, 0.6 and round again, so
        // that a row missing or painted in the wrong place changes the picture.
        shape(row, "BG", {0, 0, 160, 46}, Color::rgb(0x203040 + i)).setTint({kRed, (i % 3) * 0.3});
        ui::TextStyle style;
        style.size = 14;
        text(row, "TX", {8, 8, 140, 20}, style, "Row " + std::to_string(i));
    }
    auto& strip = page.addContainer("STRIP");
    strip.setPos(0, 5020);
    strip.setClip(Rect{0, 0, 160, 30});
    // Cells are 30 apart and the clip is 30 high, so the first cell fits inside it and the second
    // starts right where it ends.
    for (int i = 0; i < 20; ++i) shape(strip, "CELL_" + std::to_string(i), {0, i * 30.0, 160, 28}, kWhite);
    // Brings unit 5000 of the page to the top: -5000 x 1.125 = -5625 pixels. The 320 pixels of
    // height then show about 284 units, so the row at 5250 is still partly in view and the one at
    // 5300 is not.
    page.setY(-5000 * page.scaleY());

    const QImage culled = frame();
    // Copied now, because painting with the second renderer replaces stats.
    const qt::FrameStats culledStats = stats;
    qt::QtRenderer everything;
    everything.setCulling(false);
    const QImage full = frame(everything);
    EXPECT_EQ(culled, full);
    EXPECT_FALSE(ink(culled).isEmpty());
    EXPECT_GT(culledStats.nodesCulled, 0);
    // Rows 100 to 105 (shape and text each) and the one strip cell inside the clip.
    EXPECT_EQ(culledStats.nodesDrawn, 6 * 2 + 1);
    // The rows alone are 200 x 2 = 400 nodes and the strip adds 20 more, so passing 400 means that
    // painting went far beyond the view.
    EXPECT_GT(stats.nodesDrawn, 400);
}

TEST_F(Render, ASnapshotIsTheNodeAloneAtItsStageSizeTimesTheScale) {
    auto& parent = scene().root().addContainer("PARENT");
    // The position, visibility and alpha set on the parent must leave no trace in the snapshot,
    // while its scale of 1.5 does count towards the size.
    parent.setPos(500, 700);  // far out of view
    parent.setScale(1.5, 1.5);
    parent.setVisible(false);
    parent.setAlpha(0.2);
    auto& card = parent.addContainer("CARD");
    card.setPos(40, 40);
    shape(card, "A", {0, 0, 10, 10}, kRed);
    shape(card, "B", {20, 20, 10, 10}, Color::rgb(0x0000ff));
    card.setVisible(false);

    // The shapes span 30 units, so the side is 30 x 1.5 = 45 pixels, and 90 at scale 2. The card
    // is hidden itself and is painted all the same.
    const image::Image one = renderer.snapshot(card, 1);
    EXPECT_EQ(one.width, 45);
    EXPECT_EQ(one.height, 45);
    const image::Image two = renderer.snapshot(card, 2);
    ASSERT_EQ(two.width, 90);
    ASSERT_EQ(two.height, 90);
    const QImage img = qt::toQImage(two);
    // At scale 2 a unit is 3 pixels: the middle of A at unit 5 is pixel 15, the gap at 15 is pixel
    // 45, and the middle of B at 25 is pixel 75.
    EXPECT_TRUE(near(img.pixel(15, 15), qRgb(255, 0, 0)));
    EXPECT_TRUE(near(img.pixel(45, 45), qRgb(255, 255, 255)));  // white paper between
    EXPECT_TRUE(near(img.pixel(75, 75), qRgb(0, 0, 255)));
    EXPECT_EQ(qAlpha(img.pixel(45, 45)), 255);

    // Without any shape there is no extent to paint, and the result is an empty image, not a white
    // one.
    EXPECT_TRUE(renderer.snapshot(parent.addContainer("EMPTY"), 2).empty());

    // Paper over the whole card hides what lies under it, at a scale that
    // ends on whole pixels and at one that does not.
    auto& sheet = scene().root().addContainer("SHEET");
    sheet.setPos(20, 30);
    shape(sheet, "UNDER", {5, 5, 10, 10}, kRed);
    shape(sheet, "PAPER", {0, 0, 30, 20}, Color::rgb(0xf0f0f0));
    shape(sheet, "INK", {10, 5, 10, 10}, Color::rgb(0x0000ff));
    for (double scale : {2.0, 1.7}) {
        SCOPED_TRACE(scale);
        const QImage page = qt::toQImage(renderer.snapshot(sheet, scale));
        // The small subtraction keeps a product that floating point puts a hair above a whole
        // number from being rounded up by a pixel: 30 x 1.7 has to give 51, not 52.
        ASSERT_EQ(page.width(), int(std::ceil(30 * scale - 1e-9)));
        // Unit (7, 10) lies within UNDER but left of INK, so red here would mean that the covered
        // shape shows through.
        EXPECT_TRUE(near(page.pixel(int(7 * scale), int(10 * scale)), qRgb(0xf0, 0xf0, 0xf0))) << "the paper";
        EXPECT_TRUE(near(page.pixel(int(15 * scale), int(10 * scale)), qRgb(0, 0, 255))) << "the ink on it";
    }
}

TEST_F(Render, APlainRectangleLooksAsAnAntialiasedOneWhereverItLands) {
    // Rectangles on whole pixels are filled directly, the others through the
    // rasterizer: either way the pixels of an antialiased painter.
    struct Case {
        const char* what;
        Rect box;
        double scale;
        Color fill;
        double alpha;
    };
    // Scale 1.5 turns {10, 20, 40, 30} into {15, 30, 60, 45}, all whole pixels, while 1.125 puts
    // the left edge at 11.25. The translucent and fading cases also cover the blending with the
    // background.
    const Case cases[] = {
        {"on whole pixels", {10, 20, 40, 30}, 1, kRed, 1},
        {"on whole pixels once scaled", {10, 20, 40, 30}, 1.5, kRed, 1},
        {"between pixels", {10.5, 20.25, 40, 30}, 1, kRed, 1},
        {"between pixels once scaled", {10, 20, 41, 31}, 1.125, kRed, 1},
        {"translucent", {10, 20, 40, 30}, 1, Color::rgb(0x2080c0, 120), 1},
        {"fading", {10, 20, 40, 30}, 2, kWhite, 0.4},
        {"reaching past the drawing area", {-30, -10, 200, 50}, 1, kRed, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh(100, 100);
        auto& holder = scene().root().addContainer("HOLDER");
        holder.setScale(c.scale, c.scale);
        holder.setAlpha(c.alpha);
        shape(holder, "R", c.box, c.fill);
        const QImage got = frame();
        QImage want(got.size(), got.format());
        want.fill(kBackground);
        // The reference is drawn by Qt itself with the same scale and opacity, and the comparison
        // is exact, without the tolerance used in other tests.
        QPainter p(&want);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(c.scale, c.scale);
        p.setOpacity(c.alpha);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(c.fill.r, c.fill.g, c.fill.b, c.fill.a));
        p.drawRect(QRectF(c.box.x, c.box.y, c.box.w, c.box.h));
        // The painter has to finish before the image is read.
        p.end();
        EXPECT_EQ(got, want);
        // The container does not count, as it paints nothing itself.
        EXPECT_EQ(stats.nodesDrawn, 1);
    }
}

TEST_F(Render, ALargeOpaqueRectangleSquareOrRoundedLooksAsQtDrawsItWhereverItLands) {
    // The pixels it covers whole are filled straight, its edges and corners
    // through the rasterizer: together the pixels of Qt drawing all of it.
    struct Case {
        const char* what;
        Rect box;
        double scale, radius, stroke;
    };
    const Case cases[] = {
        {"square between pixels", {10.5, 20.25, 200.3, 150.6}, 1, 0, 0},
        {"square between pixels once scaled", {10, 20, 141, 101}, 1.6875, 0, 0},
        {"rounded between pixels", {10.25, 20.75, 220, 180.5}, 1, 14, 0},
        {"rounded and outlined once scaled", {6, 12, 160, 140}, 0.6667, 38, 2},
        {"rounded reaching past the drawing area", {-40.5, 100.3, 400, 300}, 1, 24, 0},
        {"corners wider than half its height", {20.5, 30.5, 240, 90.25}, 1, 60, 0},
        {"small, left to Qt", {10.5, 10.5, 40, 30}, 1, 8, 0},
    };
    qt::QtRenderer straight;
    straight.setCaching(false);  // drawn as it is, not through a sprite
    // The same two colours are written as hex numbers for the node below; a change to one has to
    // be made in both places.
    const QColor fill(0x1b, 0x1f, 0x27), outline(0xc9, 0xa3, 0x5b);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh(300, 300);
        auto& holder = scene().root().addContainer("HOLDER");
        holder.setScale(c.scale, c.scale);
        auto& node = holder.add(std::make_unique<ui::ShapeNode>("R", c.box, Color::rgb(0x1b1f27), c.radius));
        if (c.stroke > 0) node.setStroke(Color::rgb(0xc9a35b), c.stroke);
        const QImage got = frame(straight);
        QImage want(got.size(), got.format());
        want.fill(kBackground);
        QPainter p(&want);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(c.scale, c.scale);
        const QRectF box(c.box.x, c.box.y, c.box.w, c.box.h);
        // A radius cannot exceed half the shorter side. For the box 90.25 high, the 60 asked for
        // becomes 45.125.
        const double r = std::min({c.radius, c.box.w / 2, c.box.h / 2});
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        if (r > 0)
            p.drawRoundedRect(box, r, r);
        else
            p.drawRect(box);
        if (c.stroke > 0) {
            QPen pen(outline, c.stroke);
            pen.setJoinStyle(Qt::MiterJoin);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            // The outline lies wholly inside the box, so its middle line is moved in by half the
            // stroke and its radius shrinks by as much. With a stroke of 2 and a radius of 38, the
            // line is inset by 1 and has a radius of 37.
            const double h = c.stroke / 2;
            p.drawRoundedRect(box.adjusted(h, h, -h, -h), std::max(0.0, r - h), std::max(0.0, r - h));
        }
        p.end();
        EXPECT_EQ(got, want);
    }
}

TEST_F(Render, AJpegWrittenStraightFromTheDrawingShowsTheSnapshot) {
    // The renderer's own JPEG against the snapshot encoded by the codec.
    auto& page = scene().root().addContainer("PAGE");
    page.setPos(30, 40);
    shape(page, "PAPER", {0, 0, 200, 150}, kWhite);
    shape(page, "BAND", {0, 30, 200, 40}, Color::rgb(0x2a6e3f));
    ui::TextStyle style;
    style.size = 18;
    style.color = Color::rgb(0x102030);
    text(page, "TITLE", {10, 90, 180, 30}, style, "Csillag, 2019");
    // The process id keeps test runs that overlap in time out of each other's files.
    const fs::path folder = fs::temp_directory_path() / ("hb-render-jpeg-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path straight = folder / "straight.jpg", through = folder / "through.jpg";
    // Opening a stream for writing creates the file or cuts it to zero bytes. After this, any
    // content in a file comes from the call that follows.
    const auto empty = [&] {
        for (const fs::path& file : {straight, through}) std::ofstream{file};
    };
    empty();
    qt::QtCodec codec;
    ASSERT_TRUE(renderer.writeSnapshotJpeg(page, 2, 400, 300, 95, codec, straight));
    // Naming the base class calls its implementation directly, past the override that the line
    // above uses. Both get the same page: 200 x 150 units at scale 2 is 400 x 300.
    ASSERT_TRUE(renderer.ui::Renderer::writeSnapshotJpeg(page, 2, 400, 300, 95, codec, through));
    const auto read = [&](const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return codec.decode(image::Bytes(std::istreambuf_iterator<char>(in), {}));
    };
    const auto a = read(straight), b = read(through);
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->width, 400);
    ASSERT_EQ(a->height, 300);
    ASSERT_EQ(b->width, 400);
    int most = 0;
    // The largest difference in any channel, so one bad pixel is enough to fail and cannot be
    // averaged away.
    for (std::size_t i = 0; i < a->rgba.size(); ++i) most = std::max(most, std::abs(a->rgba[i] - b->rgba[i]));
    EXPECT_LE(most, 8) << "the same picture, to JPEG's rounding";

    // The next page of the size, without paper of its own, is drawn on white:
    // nothing of the one before shows through.
    auto& bare = scene().root().addContainer("BARE");
    // Fully transparent, so it paints nothing, but its box gives the page the 200 x 150 units that
    // the size check asks for.
    shape(bare, "CORNER", {0, 0, 200, 150}, Color::rgb(0x000000, 0));
    shape(bare, "DOT", {90, 65, 20, 20}, Color::rgb(0x2a6e3f));
    empty();
    ASSERT_TRUE(renderer.writeSnapshotJpeg(bare, 2, 400, 300, 95, codec, straight));
    const auto c = read(straight);
    ASSERT_TRUE(c);
    const auto at = [&](int x, int y) { return &c->rgba[(static_cast<std::size_t>(y) * c->width + x) * 4]; };
    // The point (20, 80) lies where the green band of the page before was, at rows 60 to 139. Left
    // over, it would sum to about 215, far below the 735 that near-white needs.
    for (const auto& [x, y] : {std::pair{20, 80}, std::pair{200, 250}, std::pair{390, 10}})
        EXPECT_GT(at(x, y)[0] + at(x, y)[1] + at(x, y)[2], 3 * 245) << x << "," << y << " is white paper";
    // The dot's middle is at unit (100, 75), so pixel (200, 150), and its red is 0x2a, or 42.
    EXPECT_LT(at(200, 150)[0], 100) << "the dot";

    // Any other size is refused and nothing is written for it.
    empty();
    // A single pixel too many in height is already refused. In the next call the size is the usual
    // one, but scale 1 makes the page 200 x 150.
    EXPECT_FALSE(renderer.writeSnapshotJpeg(page, 2, 400, 301, 95, codec, straight));
    EXPECT_FALSE(renderer.ui::Renderer::writeSnapshotJpeg(page, 1, 400, 300, 95, codec, through));
    EXPECT_EQ(fs::file_size(straight), 0u);
    EXPECT_EQ(fs::file_size(through), 0u);
    fs::remove_all(folder);
}

// The window: Qt's event loop drives the application's loop, input reaches
// the scene, and frames follow the scene.
class Window : public ::testing::Test {
protected:
    // The nodes are in the scene before the window shows, so the first frame already has them.
    // Waiting for both the start callback and a painted frame means that each test begins with a
    // window in working order.
    void SetUp() override {
        testkit::ensureGuiSession();
        box = &scene.root().add(std::make_unique<ui::ShapeNode>("BOX", Rect{20, 20, 40, 40}, kRed));
        ui::TextStyle style;
        style.size = 20;
        field = &scene.root().add(std::make_unique<ui::TextNode>("IN", Rect{0, 100, 160, 30}, style, ""));
        field->setInput(true);
        front = std::make_unique<qt::FrontEnd>(loop, scene, renderer, runtime, [this] { ++starts; });
        front->keepFrames(true);
        front->show(160, 200, QStringLiteral("test"));
        ASSERT_TRUE(spinUntil([&] { return starts > 0 && front->framesPainted() > 0; }));
    }

    // Runs Qt's event loop until `done` holds or `seconds` passed.
    template <class F>
    bool spinUntil(F done, double seconds = 2) {
        return testkit::spinUntil(done, seconds);
    }

    // The condition is never met, so the whole time passes. It is used before checking that
    // something did not happen.
    void spinFor(double seconds) { spinUntil([] { return false; }, seconds); }

    // Follows Qt's convention: a move has no button that caused it, while the buttons held are
    // given separately. A release is therefore sent with none held, since the button is up by
    // then.
    void mouse(QEvent::Type type, QPointF at, Qt::MouseButtons held) {
        QMouseEvent e(type, at, at, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                      Qt::NoModifier);
        QGuiApplication::sendEvent(&front->window(), &e);
    }
    // Key code and text are passed separately, as Qt does, so a test can send text whose key has
    // no code of its own.
    void key(Qt::Key k, const QString& text) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, text);
        QGuiApplication::sendEvent(&front->window(), &e);
    }

    loop::SystemClock clock;
    // Built on the clock, which therefore has to be declared before it.
    loop::Loop loop{clock};
    ui::Scene scene{160, 200};
    qt::QtRenderer renderer;
    device::Runtime runtime;
    // Both nodes belong to the scene; these pointers are for reaching them from the tests.
    ui::ShapeNode* box = nullptr;
    ui::TextNode* field = nullptr;
    int starts = 0;
    // Declared last and so destroyed first, while the loop, scene, renderer and runtime it was
    // given still exist.
    std::unique_ptr<qt::FrontEnd> front;
};

TEST_F(Window, TheFirstShowStartsTheApplicationOnceAndTheFrameShowsTheScene) {
    EXPECT_EQ(starts, 1);
    // Showing the window again exposes it a second time, which must not start the application
    // again.
    front->window().hide();
    front->window().show();
    spinFor(0.2);  // give a second expose every chance
    EXPECT_EQ(starts, 1);
    const QImage shot = front->lastFrame();
    EXPECT_TRUE(near(shot.pixel(40, 40), qRgb(255, 0, 0)));
    EXPECT_EQ(shot.pixel(100, 40), kBackground);
}

TEST_F(Window, DelayedCallsAndWorkerResultsRunOnQtsEventLoopAndGetPainted) {
    bool delayedRan = false, workerRan = false;
    loop.after(0.05, [&] {
        delayedRan = true;
        box->setFill(Color::rgb(0x0000ff));
    });
    // Joining the worker guarantees that the task has been posted, not that it has run. It runs
    // later, while this thread spins the event loop.
    std::thread worker([&] { loop.post([&] { workerRan = true; }); });
    worker.join();
    ASSERT_TRUE(spinUntil([&] { return delayedRan && workerRan; }));
    // A changed node needs no markDirty: every batch of tasks gets a frame.
    ASSERT_TRUE(spinUntil([&] { return near(front->lastFrame().pixel(40, 40), qRgb(0, 0, 255)); }));
}

TEST_F(Window, TheMouseTapsAndDragsOnlyWhileItsButtonIsHeld) {
    int taps = 0, moves = 0;
    box->onTap([&] { ++taps; });
    scene.onStage(ui::PointerKind::Move, [&](const ui::PointerEvent&) { ++moves; });
    mouse(QEvent::MouseMove, {30, 30}, Qt::NoButton);  // hovering is no drag
    mouse(QEvent::MouseButtonPress, {30, 30}, Qt::LeftButton);
    // A move this small between press and release still leaves a tap, and it is the one move
    // counted: the hover before it had no button held.
    mouse(QEvent::MouseMove, {32, 31}, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, {32, 31}, Qt::NoButton);
    ASSERT_TRUE(spinUntil([&] { return taps == 1; }));
    EXPECT_EQ(moves, 1);
    mouse(QEvent::MouseButtonPress, {30, 30}, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, {150, 190}, Qt::NoButton);  // dragged off: no tap
    // Time for a mistaken tap to arrive before its absence is checked.
    spinFor(0.2);
    EXPECT_EQ(taps, 1);
}

TEST_F(Window, KeysEditTheFieldThatATapFocused) {
    // Must leave no trace: the final text has no "a" in it.
    key(Qt::Key_A, QStringLiteral("a"));  // nothing focused yet
    mouse(QEvent::MouseButtonPress, {10, 110}, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, {10, 110}, Qt::NoButton);
    key(Qt::Key_Eacute, QString::fromUtf8("\u00e9"));
    key(Qt::Key_O, QStringLiteral("o"));
    // The field goes from "é" to "éo", stays so on Return, drops back to "é" on Backspace and ends
    // as "éő". Backspace thus has to remove the "o", which it would not if Return had added a
    // character.
    key(Qt::Key_Return, QStringLiteral("\r"));  // no control characters in the text
    key(Qt::Key_Backspace, QString());
    key(Qt::Key_unknown, QString::fromUtf8("\u0151"));
    ASSERT_TRUE(spinUntil([&] { return field->text() == "\u00e9\u0151"; })) << field->text();
    EXPECT_TRUE(field->holdsUserEntry());
    EXPECT_EQ(scene.focus(), field);
}

TEST_F(Window, AResizeGivesTheSceneTheWindowsSize) {
    // The new size reaches the scene through Qt's events, so the test waits for it and does not
    // read it at once.
    front->window().resize(300, 240);
    ASSERT_TRUE(spinUntil([&] { return scene.width() == 300 && scene.height() == 240; }));
}
