// The direct fills against Qt's own drawing of the same shape: over a picture
// that varies in every channel, at the formats, opacities, clips and scales
// the renderer paints with; and where a fill does not apply, it draws nothing
// and says so.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QGuiApplication>
#include <QRasterWindow>
#include <QRegion>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "platform/qt/paint/qt_fill.hpp"
#include "tests/testkit/gui_session.hpp"

using namespace hb::qt;

namespace {

// Both sides exceed 256, so every `% 256` pattern in `ground` wraps at least once inside the
// picture.
constexpr int W = 300, H = 400;

// `setPixel` stores the value as given in the premultiplied format, so it is premultiplied first.
// At (100, 50) the straight colour is (100, 50, 136) with alpha 150, which goes in as (59, 29,
// 80). For RGB32 the alpha is 255 and premultiplying changes nothing.
QImage ground(QImage::Format format) {
    QImage image(W, H, format);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            image.setPixel(x, y, qPremultiply(qRgba(x % 256, y % 256, (x * y) % 256, format == QImage::Format_RGB32 ? 255 : (x + y) % 256)));
    return image;
}

// The largest difference of any channel, over the pixels `counts` takes.
int mostDifference(const QImage& a, const QImage& b, const std::function<bool(int, int)>& counts = {}) {
    int most = 0;
    for (int y = 0; y < a.height(); ++y) {
        // Each pixel is read as four bytes, so both pictures must be in a 32-bit format and `b`
        // must be no smaller than `a`.
        const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            // An empty `counts` converts to false, and then every pixel is compared.
            if (counts && !counts(x, y)) continue;
            for (int shift : {0, 8, 16, 24})
                most = std::max(most, std::abs(int((pa[x] >> shift) & 0xff) - int((pb[x] >> shift) & 0xff)));
        }
    }
    return most;
}

// Whether a pixel lies within a pixel and a half of the ellipse's edge (device pixels).
std::function<bool(int, int)> nearTheEdge(const QRectF& e) {
    // The ellipse is captured by value, because callers pass temporaries and keep the predicate
    // after they are gone.
    return [e](int x, int y) {
        // The pixel's centre is scaled so that the ellipse becomes the unit circle; the square
        // root below is then 1 exactly on the edge.
        const double dx = (x + 0.5 - e.center().x()) / (e.width() / 2), dy = (y + 0.5 - e.center().y()) / (e.height() / 2);
        // Multiplying by the shorter radius turns the scaled distance back into pixels. That is
        // exact at the ends of the short axis and slightly generous at the long one: with radii
        // 210 and 195 the band there is 1.5 * 210 / 195, about 1.6 pixels.
        return std::abs(std::sqrt(dx * dx + dy * dy) - 1) * std::min(e.width(), e.height()) / 2 < 1.5;
    };
}

struct Setting {
    std::string name;
    QImage::Format format;
    double opacity;
    QColor colour;
    // Set before the clip and in force for both ways of drawing; the settings only scale and move,
    // so a mapped ellipse keeps its axes upright.
    QTransform transform;
    std::function<void(QPainter&)> clip;  // none when empty
};

std::vector<Setting> settings() {
    const auto rect = [](QRectF r) { return [r](QPainter& p) { p.setClipRect(r); }; };
    // The clip in scaled units still ends on whole device pixels: (16, 24, 160, 240) times 1.125
    // is (18, 27, 180, 270). The last setting is the one whose clip does not.
    return {
        {"opaque on RGB32", QImage::Format_RGB32, 1, QColor(200, 30, 90), {}, {}},
        {"faint glow on RGB32", QImage::Format_RGB32, 1, QColor(0x8a, 0x63, 0x30, 12), {}, {}},
        {"translucent on premultiplied", QImage::Format_ARGB32_Premultiplied, 1, QColor(20, 200, 90, 140), {}, {}},
        {"at half opacity", QImage::Format_ARGB32_Premultiplied, 0.5, QColor(250, 250, 10), {}, {}},
        {"scaled and moved", QImage::Format_RGB32, 1, QColor(10, 10, 240, 90), QTransform(1.6875, 0, 0, 1.6875, 7.5, -3.25), {}},
        {"clipped on whole pixels", QImage::Format_RGB32, 1, QColor(90, 250, 200, 200), {}, rect({20, 30, 200, 250})},
        {"clipped in scaled units", QImage::Format_RGB32, 0.8, QColor(255, 255, 255, 60), QTransform::fromScale(1.125, 1.125),
         rect({16, 24, 160, 240})},
        {"clipped off whole pixels", QImage::Format_RGB32, 1, QColor(90, 20, 200, 220), {}, rect({20.5, 30.25, 200.5, 250.6})},
    };
}

using Direct = std::function<bool(QPainter&)>;
using ByQt = std::function<void(QPainter&)>;

// Paints the same shape both ways under `s`; false when the direct fill refused.
bool paintBoth(const Setting& s, const Direct& direct, const ByQt& byQt, QImage& mine, QImage& qts) {
    // Both pictures start from identical pixels, so any difference afterwards comes from the
    // drawing alone.
    mine = ground(s.format);
    qts = mine.copy();
    bool drew = false;
    for (QImage* image : {&mine, &qts}) {
        QPainter p(image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setTransform(s.transform);
        // The clip follows the transform, so its rectangle is read in the transformed units.
        if (s.clip) s.clip(p);
        p.setOpacity(s.opacity);
        // Without this `drawEllipse` would add an outline that the direct fill does not paint.
        p.setPen(Qt::NoPen);
        p.setBrush(s.colour);
        if (image == &mine)
            drew = direct(p);
        else
            byQt(p);
    }
    return drew;
}

TEST(DirectFill, RectangleMatchesQtsFill) {
    const QRect pixels(13, 17, 250, 333);
    for (const Setting& s : settings()) {
        SCOPED_TRACE(s.name);
        QImage mine, qts;
        // The rectangle is in device pixels: Qt is asked for it untransformed.
        const bool drew = paintBoth(
            s, [&](QPainter& p) { p.resetTransform(); return fill::rectangle(p, pixels, s.colour); },
            [&](QPainter& p) { p.resetTransform(); p.fillRect(pixels, s.colour); }, mine, qts);
        // Qt fills an opaque one as fast on this thread: it is left to Qt.
        const bool opaque = s.colour.alpha() == 255 && s.opacity >= 1;
        // Only the first setting is opaque by this test. The one at half opacity has a colour
        // alpha of 255 too, but its opacity of 0.5 makes it blend, so the direct fill must take
        // it.
        ASSERT_EQ(drew, !opaque);
        // After a refusal `mine` is still the bare ground while `qts` is painted, so there is
        // nothing to compare.
        if (drew) {
            EXPECT_LE(mostDifference(mine, qts), 1);
        }
    }
    // The colour is translucent here, so the refusal cannot be put down to the rule for opaque
    // fills.
    QImage image = ground(QImage::Format_RGB32);
    QPainter p(&image);
    EXPECT_FALSE(fill::rectangle(p, QRect(0, 0, W, 95), QColor(255, 0, 0, 128))) << "a short one is left to Qt";
}

const QRectF kEllipses[] = {
    QRectF(-60, -150, 420, 390),       // larger than the picture on three sides, as the background's glow
    QRectF(30.3, 20.7, 180.4, 130.2),  // inside it, off whole pixels
};

TEST(DirectFill, LargeEllipseMatchesQtsAwayFromTheEdgeAndNearItWithinQtsFlattening) {
    for (const QRectF& box : kEllipses) {
        for (const Setting& s : settings()) {
            SCOPED_TRACE(s.name + " box x=" + std::to_string(box.x()));
            QImage mine, qts;
            const bool drew = paintBoth(
                s, [&](QPainter& p) { return fill::ellipse(p, box, s.colour); },
                [&](QPainter& p) { p.drawEllipse(box); }, mine, qts);
            ASSERT_TRUE(drew);
            // The box is in the painter's units but the predicate works in device pixels. Under
            // the scaled setting the second box's left edge goes from 30.3 to 30.3 * 1.6875 + 7.5,
            // about 58.6. The limit of 26 near the edge is a tenth of a pixel's coverage, 25.5 of
            // 255, rounded up.
            const auto edge = nearTheEdge(s.transform.mapRect(box));
            EXPECT_LE(mostDifference(mine, qts, [&](int x, int y) { return !edge(x, y); }), 1);
            // Qt draws the ellipse as curves it flattens, up to a tenth of a pixel off.
            EXPECT_LE(mostDifference(mine, qts, edge), 26);
            // Had both ways drawn nothing, the two comparisons above would pass; this proves that
            // the shape reached the picture.
            EXPECT_GT(mostDifference(mine, ground(s.format)), 0);
        }
    }
}

TEST(DirectFill, EllipseEdgePixelsTakeTheShareOfTheirAreaInside) {
    for (const QRectF& box : kEllipses) {
        SCOPED_TRACE("box x=" + std::to_string(box.x()));
        // White on black makes the red channel the coverage itself, from 0 outside to 255 inside.
        QImage image(W, H, QImage::Format_RGB32);
        image.fill(Qt::black);
        {
            // The painter is closed at the end of this block, before the pixels are read.
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            ASSERT_TRUE(fill::ellipse(p, box, Qt::white));
        }
        // The area inside, counted on a 32 x 32 grid of each edge pixel.
        const auto edge = nearTheEdge(box);
        const double cx = box.center().x(), cy = box.center().y(), rx = box.width() / 2, ry = box.height() / 2;
        int most = 0, edgePixels = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                if (!edge(x, y)) continue;
                ++edgePixels;
                int inside = 0;
                for (int i = 0; i < 32; ++i)
                    for (int j = 0; j < 32; ++j) {
                        // Samples sit at the centres of the grid's cells, and dividing by the
                        // radii makes the inside test a plain comparison with 1.
                        const double dx = (x + (i + 0.5) / 32 - cx) / rx, dy = (y + (j + 0.5) / 32 - cy) / ry;
                        inside += dx * dx + dy * dy < 1;
                    }
                // 1024 samples stand for full coverage: 512 inside give 127.5, rounded to 128. The
                // limit of 8 below is the permitted 1/32 of 255, about 7.97, rounded up.
                most = std::max(most, std::abs(qRed(image.pixel(x, y)) - int(std::lround(inside * 255.0 / 1024))));
            }
        // Guards against an edge band so small that the check below would prove little.
        EXPECT_GT(edgePixels, 300);
        // Sixteen lines a row leave at most half a line's share (1/32) off.
        EXPECT_LE(most, 8);
    }
}

TEST(DirectFill, AnOpaquePictureFadesOverWhatIsThereAsQtLaysIt) {
    // Mirroring makes red fall from 179 to 0 across the picture while the ground's rises, so the
    // two stay distinct.
    QImage picture = ground(QImage::Format_RGB32).copy(0, 0, 180, 220).mirrored(true, false);
    struct Case {
        std::string name;
        QImage::Format format;
        double opacity;
        QPoint at;
        QRect clip;  // none when empty
    };
    // In the case of rows not of whole fours, the picture starts at x = -41 and the clip keeps 123
    // pixels a row, thirty fours and three over, read from source column 41. The unseen case must
    // still report success, though it leaves the ground as it was.
    const std::vector<Case> cases = {
        {"whole", QImage::Format_RGB32, 1, {10, 20}, {}},
        {"fading in", QImage::Format_RGB32, 0.3, {10, 20}, {}},
        {"fading out over premultiplied", QImage::Format_ARGB32_Premultiplied, 0.75, {10, 20}, {}},
        {"half outside, clipped", QImage::Format_RGB32, 0.5, {-40, 250}, QRect(0, 260, 120, 100)},
        {"rows not of whole fours", QImage::Format_RGB32, 0.3, {-41, 20}, QRect(0, 0, 123, 200)},
        {"unseen", QImage::Format_RGB32, 0, {10, 20}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage mine = ground(c.format), qts = mine.copy();
        bool drew = false;
        for (QImage* image : {&mine, &qts}) {
            QPainter p(image);
            if (!c.clip.isEmpty()) p.setClipRect(c.clip);
            p.setOpacity(c.opacity);
            if (image == &mine)
                drew = fill::opaquePicture(p, c.at, picture);
            else
                p.drawImage(c.at, picture);
        }
        ASSERT_TRUE(drew);
        EXPECT_LE(mostDifference(mine, qts), 1);
    }
    // A picture with its own alpha, or one drawn through a transform, is left to Qt.
    QImage target = ground(QImage::Format_RGB32);
    QPainter p(&target);
    // The converted picture's pixels are all still opaque: the format alone is enough for a
    // refusal.
    EXPECT_FALSE(fill::opaquePicture(p, {0, 0}, picture.convertToFormat(QImage::Format_ARGB32_Premultiplied)));
    // Half a pixel off, the picture's pixels no longer line up with the target's.
    p.translate(0.5, 0);
    EXPECT_FALSE(fill::opaquePicture(p, {0, 0}, picture));
}

TEST(DirectFill, AnOpaqueRgbaPictureLandsExactlyAsQtConvertsIt) {
    // Straight RGBA bytes as a decoded photo holds them, every pixel opaque.
    QImage picture(181, 223, QImage::Format_RGBA8888);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb((x * 7) % 256, (y * 3) % 256, (x ^ y) % 256));
    // `qRgb` gives alpha 255 throughout, so the check must pass here before the same picture is
    // used below.
    ASSERT_TRUE(fill::everyPixelOpaque(picture));
    struct Case {
        std::string name;
        QImage::Format format;
        QPoint at;
        QRect clip;  // none when empty
    };
    // In the last case only 50 columns and 60 rows of the picture fall inside the target.
    const std::vector<Case> cases = {
        {"whole", QImage::Format_RGB32, {10, 20}, {}},
        {"over premultiplied", QImage::Format_ARGB32_Premultiplied, {10, 20}, {}},
        {"half outside, clipped", QImage::Format_RGB32, {-40, 250}, QRect(0, 260, 120, 100)},
        {"rows not of whole fours", QImage::Format_RGB32, {-41, 20}, QRect(0, 0, 123, 200)},
        {"past the right and bottom edges", QImage::Format_RGB32, {W - 50, H - 60}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage mine = ground(c.format), qts = mine.copy();
        bool drew = false;
        for (QImage* image : {&mine, &qts}) {
            QPainter p(image);
            if (!c.clip.isEmpty()) p.setClipRect(c.clip);
            if (image == &mine)
                drew = fill::opaqueRgbaPicture(p, c.at, picture);
            else
                p.drawImage(c.at, picture);
        }
        ASSERT_TRUE(drew);
        // No blending takes place at full opacity, only a change of channel order, so not even a
        // rounding step of 1 is allowed.
        EXPECT_EQ(mostDifference(mine, qts), 0);
    }
    // One pixel short of opaque is seen; a fading picture, or one through a transform, is left to Qt.
    QImage translucent = picture.copy();
    // This is the very last pixel of the 181 x 223 picture, so a scan that stops early or skips
    // the end of a row would miss it.
    translucent.setPixel(180, 222, qRgba(1, 2, 3, 254));
    EXPECT_FALSE(fill::everyPixelOpaque(translucent));
    QImage target = ground(QImage::Format_RGB32), untouched = target.copy();
    {
        QPainter p(&target);
        p.setOpacity(0.5);
        EXPECT_FALSE(fill::opaqueRgbaPicture(p, {0, 0}, picture));
        // Each condition is undone before the next is tried, so every refusal has a single cause.
        p.setOpacity(1);
        p.translate(0.5, 0);
        EXPECT_FALSE(fill::opaqueRgbaPicture(p, {0, 0}, picture));
        p.resetTransform();
        EXPECT_FALSE(fill::opaqueRgbaPicture(p, {0, 0}, picture.convertToFormat(QImage::Format_RGB32)));
    }
    EXPECT_EQ(mostDifference(target, untouched), 0);
}

TEST(DirectFill, RefusesWhereItDoesNotApplyAndDrawsNothing) {
    struct Case {
        std::string name;
        QImage::Format format;
        std::function<void(QPainter&)> set;
        QRectF ellipse;
    };
    // Tall enough to be accepted under plain settings, which leaves each case's own condition as
    // the reason for refusal.
    const QRectF tall(10, 10, 200, 300);
    const std::vector<Case> cases = {
        {"rotated", QImage::Format_RGB32, [](QPainter& p) { p.rotate(10); }, tall},
        {"composition other than source over", QImage::Format_RGB32,
         [](QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_Multiply); }, tall},
        {"clip of two rectangles", QImage::Format_RGB32,
         [](QPainter& p) { p.setClipRegion(QRegion(0, 0, 50, 50) + QRegion(100, 100, 50, 50)); }, tall},
        {"straight alpha picture", QImage::Format_ARGB32, [](QPainter&) {}, tall},
        {"three bytes a pixel", QImage::Format_RGB888, [](QPainter&) {}, tall},
        {"ellipse under a hundred rows", QImage::Format_RGB32, [](QPainter&) {}, QRectF(10, 10, 200, 60)},
        {"without antialiasing", QImage::Format_RGB32,
         [](QPainter& p) { p.setRenderHint(QPainter::Antialiasing, false); }, tall},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image = ground(c.format);
        const QImage before = image.copy();
        // Both start false, so a case that skips the rectangle below still meets the expectation
        // for it.
        bool drewEllipse = false, drewRectangle = false;
        {
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            // Runs after antialiasing is switched on, so that a case can switch it off again.
            c.set(p);
            drewEllipse = fill::ellipse(p, c.ellipse, Qt::red);
            // These two conditions are tested for the ellipse only. The cases are picked out by
            // name, so renaming one means changing this line too.
            if (c.name != "ellipse under a hundred rows" && c.name != "without antialiasing")
                drewRectangle = fill::rectangle(p, QRect(5, 5, 100, 100), QColor(255, 0, 0, 128));
        }
        EXPECT_FALSE(drewEllipse);
        EXPECT_FALSE(drewRectangle);
        // `QImage`'s own comparison is used because one case has three bytes a pixel, which
        // `mostDifference` cannot read.
        EXPECT_EQ(image, before);
    }
}

// A window's painter paints into the backing store: the fill lands where Qt's
// own drawing of the same ellipse lands.
class EllipseWindow : public QRasterWindow {
public:
    QRectF box{-40, 30, 300, 260};
    bool direct = false;
    // Counted separately so that the test can tell a direct fill from the fallback, however many
    // times the window is asked to paint.
    int painted = 0, filledDirectly = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The ellipse is translucent, so each paint lays the background afresh; otherwise repeated
        // paints could build up its colour.
        p.fillRect(QRect(0, 0, width(), height()), QColor(30, 60, 90));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(240, 200, 40, 150));
        // When `direct` is off the fill is not called at all. When it is on but refused, Qt draws
        // the ellipse and the counter stays behind `painted`, which fails the test.
        if (!(direct && fill::ellipse(p, box, QColor(240, 200, 40, 150))))
            p.drawEllipse(box);
        else
            ++filledDirectly;
        ++painted;
    }
};

TEST(DirectFill, OnAWindowItFillsTheBackingStoreWhereQtDraws) {
    // Qt needs its GUI application before any window is made, so this comes first.
    hb::testkit::ensureGuiSession();
    QImage frames[2];
    // The flag doubles as the index: `frames[0]` holds Qt's drawing and `frames[1]` the direct
    // fill.
    for (bool direct : {false, true}) {
        EllipseWindow window;
        window.direct = direct;
        window.resize(W, H);
        window.show();
        ASSERT_TRUE(hb::testkit::spinUntil([&] { return window.painted > 0; }));
        // Converted to RGB32 because `mostDifference` needs four bytes a pixel.
        frames[direct] = window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(window.filledDirectly, direct ? window.painted : 0);
    }
    // The edge below is given in window units, which match the grabbed pixels only at a scale of
    // one; at two the grab would be 600 x 800 and the test would stop here.
    ASSERT_EQ(frames[0].size(), QSize(W, H));
    const auto edge = nearTheEdge(QRectF(-40, 30, 300, 260));
    EXPECT_LE(mostDifference(frames[1], frames[0], [&](int x, int y) { return !edge(x, y); }), 1);
    EXPECT_LE(mostDifference(frames[1], frames[0], edge), 26);
}

}  // namespace
