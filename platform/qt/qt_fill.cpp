/*
 * Fills rectangles and tall ellipses by writing straight into the image a painter draws on. Both
 * functions ask targetOf whether the painter's state is simple enough to imitate and get back the
 * image, one clip rectangle and the final premultiplied colour. They then blend row by row through
 * blendRun. A false result means nothing was drawn and the caller still has to paint the shape;
 * true means it is done, even if the clip left no pixel.
 */
#include "platform/qt/qt_fill.hpp"

#include <QImage>
#include <QPaintEngine>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

namespace hb::qt::fill {
namespace {

// The pixels a painter draws on, where its clip lets it draw, and the colour
// at its opacity, premultiplied.
struct Target {
    QImage& image;
    QRect clip;
    std::uint32_t colour;
};

// x * a / 255 on each of the four channels, rounded as Qt's blend rounds.
std::uint32_t byteMul(std::uint32_t x, std::uint32_t a) {
    // Two channels are multiplied at once, each in its own 16 bits. The largest sum, 65025 + 254 +
    // 128 = 65407, still fits, so nothing carries into the neighbour. With 255 and 128: 32640 +
    // 127 + 128 = 32895, and >> 8 gives 128.
    std::uint32_t t = (x & 0xff00ffu) * a;
    t = ((t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
    x = ((x >> 8) & 0xff00ffu) * a;
    x = (x + ((x >> 8) & 0xff00ffu) + 0x800080u) & 0xff00ff00u;
    return x | t;
}

// Gives nullopt for whatever the direct blend can't reproduce: another device or engine, other
// pixel formats, scaled device pixels, other composition modes, rotation or shear, and clips of
// several rectangles.
std::optional<Target> targetOf(QPainter& p, const QColor& colour) {
    QPaintDevice* device = p.device();
    if (!device || device->devType() != QInternal::Image || !p.paintEngine() ||
        p.paintEngine()->type() != QPaintEngine::Raster)
        return std::nullopt;
    auto& image = *static_cast<QImage*>(device);
    // Both formats hold 32-bit pixels that the same blend suits. In RGB32 the alpha byte stays
    // 255: a source alpha of 100 adds to 255 * 155 / 255 = 155.
    const bool windowFormat =
        image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32_Premultiplied;
    if (!windowFormat || image.devicePixelRatio() != 1) return std::nullopt;
    if (p.compositionMode() != QPainter::CompositionMode_SourceOver || p.transform().type() > QTransform::TxScale)
        return std::nullopt;
    QRect clip = image.rect();
    if (p.hasClipping()) {
        if (p.clipRegion().rectCount() > 1) return std::nullopt;
        const QRectF c = p.transform().mapRect(p.clipBoundingRect());
        // QRect's corners are inclusive, hence the - 1: a clip from 10 to 20 covers pixels 10 to
        // 19.
        clip &= QRect(QPoint(int(std::lround(c.left())), int(std::lround(c.top()))),
                      QPoint(int(std::lround(c.right())) - 1, int(std::lround(c.bottom())) - 1));
    }
    const auto opacity = std::uint32_t(std::lround(std::clamp(p.opacity(), 0.0, 1.0) * 255));
    return Target{image, clip, byteMul(qPremultiply(colour.rgba()), opacity)};
}

// Four pixels' channels, eight and sixteen bits wide: the compiler's vectors,
// so that the blend runs four pixels a step on any processor.
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));
using Words16 = std::uint16_t __attribute__((vector_size(32)));

// Source over of one premultiplied colour along a run of pixels.
void blendRun(std::uint32_t* pixels, int count, std::uint32_t colour) {
    // The share of the old pixel that remains, out of 255.
    const std::uint32_t rest = 255 - (colour >> 24);
    if (rest == 0) {
        std::fill_n(pixels, count, colour);
        return;
    }
    // With nothing to add and the old pixel kept whole, the run would not change.
    if (colour == 0) return;
    int i = 0;
    if (count >= 4) {
        const std::uint32_t four[4] = {colour, colour, colour, colour};
        Bytes16 source;
        std::memcpy(&source, four, sizeof source);
        const auto keep = std::uint16_t(rest);
        for (; i + 4 <= count; i += 4) {
            Bytes16 d;
            // memcpy, because a run may start at an address that is not a multiple of 16.
            std::memcpy(&d, pixels + i, sizeof d);
            Words16 t = __builtin_convertvector(d, Words16) * keep;
            // The same rounding as byteMul, so the pixels of the tail loop match those done four
            // at a time.
            t = (t + (t >> 8) + 0x80) >> 8;
            // The bytes can't wrap: a premultiplied channel is at most its alpha, and the scaled
            // old value is at most 255 minus that alpha.
            const Bytes16 out = __builtin_convertvector(t, Bytes16) + source;
            std::memcpy(pixels + i, &out, sizeof out);
        }
    }
    for (; i < count; ++i) pixels[i] = colour + byteMul(pixels[i], rest);
}

std::uint32_t* row(QImage& image, int y) { return reinterpret_cast<std::uint32_t*>(image.scanLine(y)); }

}  // namespace

// `pixels` is already in image pixels and is not mapped through the painter's transform, unlike
// the box of ellipse().
bool rectangle(QPainter& p, const QRect& pixels, const QColor& colour) {
    const std::optional<Target> t = targetOf(p, colour);
    if (!t) return false;
    const QRect area = pixels & t->clip;
    for (int y = area.top(); y <= area.bottom(); ++y) blendRun(row(t->image, y) + area.left(), area.width(), t->colour);
    return true;
}

// Antialiases by cutting each pixel row into kLines horizontal lines and measuring exactly how
// much of a pixel's width each line covers.
bool ellipse(QPainter& p, const QRectF& box, const QColor& colour) {
    constexpr double kTallEnough = 96;  // rows; Qt fills shorter ones on this thread
    constexpr int kLines = 16;
    const QRectF e = p.transform().mapRect(box);
    if (e.height() < kTallEnough || !p.testRenderHint(QPainter::Antialiasing)) return false;
    const std::optional<Target> t = targetOf(p, colour);
    if (!t) return false;
    const double cx = e.center().x(), cy = e.center().y(), rx = e.width() / 2, ry = e.height() / 2;
    const QRect& clip = t->clip;
    // Rows the ellipse touches, within the clip: from 10.5 to 110.5 these are rows 10 to 110.
    const int top = std::max(clip.top(), int(std::floor(e.top())));
    const int bottom = std::min(clip.bottom(), int(std::ceil(e.bottom())) - 1);
    double left[kLines], right[kLines];
    for (int y = top; y <= bottom; ++y) {
        // Where each of the row's lines crosses the ellipse; an empty line has left == right.
        double outerL = cx, outerR = cx, innerL = -HUGE_VAL, innerR = HUGE_VAL;
        for (int k = 0; k < kLines; ++k) {
            // Lines are sampled at their middles, from 1/32 to 31/32 of the row, as a distance
            // from the centre in units of the vertical radius.
            const double dy = (y + (k + 0.5) / kLines - cy) / ry;
            const double half = dy * dy < 1 ? rx * std::sqrt(1 - dy * dy) : 0;
            left[k] = cx - half;
            right[k] = cx + half;
            outerL = std::min(outerL, left[k]);
            outerR = std::max(outerR, right[k]);
            innerL = std::max(innerL, left[k]);
            innerR = std::min(innerR, right[k]);
        }
        if (outerR <= outerL) continue;
        // Pixels every line covers whole take the colour as it is.
        const int fullL = std::max(clip.left(), int(std::ceil(innerL)));
        // The end is exclusive: inner edges at 10.3 and 50.8 leave pixels 11 to 49 whole. If any
        // line misses the ellipse, both inner edges are cx and no whole run remains.
        const int fullR = std::min(clip.right() + 1, int(std::floor(innerR)));
        const int from = std::max(clip.left(), int(std::floor(outerL)));
        const int to = std::min(clip.right() + 1, int(std::ceil(outerR)));
        std::uint32_t* pixels = row(t->image, y);
        for (int x = from; x < to; ++x) {
            // `from` never lies beyond fullL, so the loop meets a non-empty run at its first
            // pixel; x then stops one short for the loop's own increment.
            if (x == fullL && fullL < fullR) {
                blendRun(pixels + x, fullR - x, t->colour);
                x = fullR - 1;
                continue;
            }
            double covered = 0;
            // Overlap of the pixel with each line's span; the clamp turns a miss, which is
            // negative, into 0. If all 16 lines end a quarter into the pixel, cover is 63.75,
            // rounded to 64.
            for (int k = 0; k < kLines; ++k) covered += std::clamp(std::min(x + 1.0, right[k]) - std::max(double(x), left[k]), 0.0, 1.0);
            const auto cover = std::uint32_t(std::lround(covered / kLines * 255));
            if (cover > 0) blendRun(pixels + x, 1, byteMul(t->colour, cover));
        }
    }
    return true;
}

}  // namespace hb::qt::fill
