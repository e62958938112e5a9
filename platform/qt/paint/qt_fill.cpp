#include "platform/qt/paint/qt_fill.hpp"

#include <QImage>
#include <QPaintEngine>
#include <QSysInfo>
#include <QRegion>
#include <algorithm>
#include <climits>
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
    std::uint32_t opacity;  // 0..255
};

// (x * a + y * b) / 255 on each of the four channels (a + b at most 255),
// rounded as Qt's blend rounds.
std::uint32_t interpolate(std::uint32_t x, std::uint32_t a, std::uint32_t y, std::uint32_t b) {
    std::uint32_t lo = (x & 0xff00ffu) * a + (y & 0xff00ffu) * b;
    lo = ((lo + ((lo >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
    std::uint32_t hi = ((x >> 8) & 0xff00ffu) * a + ((y >> 8) & 0xff00ffu) * b;
    hi = (hi + ((hi >> 8) & 0xff00ffu) + 0x800080u) & 0xff00ff00u;
    return hi | lo;
}

// x * a / 255 on each of the four channels.
std::uint32_t byteMul(std::uint32_t x, std::uint32_t a) { return interpolate(x, a, 0, 0); }

std::optional<Target> targetOf(QPainter& p, const QColor& colour) {
    // A window's painter paints into its backing store's picture.
    QPaintEngine* engine = p.paintEngine();
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image || engine->type() != QPaintEngine::Raster ||
        p.deviceTransform() != p.transform())
        return std::nullopt;
    auto& image = *static_cast<QImage*>(device);
    const bool windowFormat =
        image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32_Premultiplied;
    if (!windowFormat || image.devicePixelRatio() != 1) return std::nullopt;
    if (p.compositionMode() != QPainter::CompositionMode_SourceOver || p.transform().type() > QTransform::TxScale)
        return std::nullopt;
    QRect clip = image.rect();
    if (p.hasClipping()) {
        if (p.clipRegion().rectCount() > 1) return std::nullopt;
        const QRectF c = p.transform().mapRect(p.clipBoundingRect());
        clip &= QRect(QPoint(int(std::lround(c.left())), int(std::lround(c.top()))),
                      QPoint(int(std::lround(c.right())) - 1, int(std::lround(c.bottom())) - 1));
    }
    // As Qt scales it: to 256ths, then to 255ths.
    const auto opacity = std::uint32_t(std::lround(std::clamp(p.opacity(), 0.0, 1.0) * 256)) * 255 >> 8;
    return Target{image, clip, byteMul(qPremultiply(colour.rgba()), opacity), opacity};
}

// Four pixels' channels, eight and sixteen bits wide: the compiler's vectors,
// so that the blend runs four pixels a step on any processor.
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));
using Words16 = std::uint16_t __attribute__((vector_size(32)));
using Words8 = std::uint32_t __attribute__((vector_size(32)));
using Bytes32 = std::uint8_t __attribute__((vector_size(32)));
using Words32 = std::uint16_t __attribute__((vector_size(64)));

// Source over of one premultiplied colour along a run of pixels.
void blendRun(std::uint32_t* pixels, int count, std::uint32_t colour) {
    const std::uint32_t rest = 255 - (colour >> 24);
    if (colour == 0) return;
    int i = 0;
    const std::uint32_t four[4] = {colour, colour, colour, colour};
    Bytes16 source;
    std::memcpy(&source, four, sizeof source);
    if (rest == 0) {
        for (; i + 4 <= count; i += 4) std::memcpy(pixels + i, &source, sizeof source);
        std::fill_n(pixels + i, count - i, colour);
        return;
    }
    if (count >= 4) {
        const auto keep = std::uint16_t(rest);
        for (; i + 4 <= count; i += 4) {
            Bytes16 d;
            std::memcpy(&d, pixels + i, sizeof d);
            Words16 t = __builtin_convertvector(d, Words16) * keep;
            t = (t + (t >> 8) + 0x80) >> 8;
            const Bytes16 out = __builtin_convertvector(t, Bytes16) + source;
            std::memcpy(pixels + i, &out, sizeof out);
        }
    }
    for (; i < count; ++i) pixels[i] = colour + byteMul(pixels[i], rest);
}

// An opaque run of pixels laid over another at `amount` (0..255), each
// channel blended as Qt blends an opaque picture at an opacity, eight
// pixels a step. A fading background is all this: on a processor with
// wider vectors the same steps take half the instructions.
__attribute__((target_clones("avx2", "default"))) void fadeRun(std::uint32_t* to, const std::uint32_t* from, int count, std::uint32_t amount) {
    const auto keep = std::uint16_t(255 - amount), take = std::uint16_t(amount);
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        Bytes32 d, s;
        std::memcpy(&d, to + i, sizeof d);
        std::memcpy(&s, from + i, sizeof s);
        Words32 t = __builtin_convertvector(s, Words32) * take + __builtin_convertvector(d, Words32) * keep;
        t = (t + (t >> 8) + 0x80) >> 8;
        const Bytes32 out = __builtin_convertvector(t, Bytes32);
        std::memcpy(to + i, &out, sizeof out);
    }
    for (; i + 4 <= count; i += 4) {
        Bytes16 d, s;
        std::memcpy(&d, to + i, sizeof d);
        std::memcpy(&s, from + i, sizeof s);
        Words16 t = __builtin_convertvector(s, Words16) * take + __builtin_convertvector(d, Words16) * keep;
        t = (t + (t >> 8) + 0x80) >> 8;
        const Bytes16 out = __builtin_convertvector(t, Bytes16);
        std::memcpy(to + i, &out, sizeof out);
    }
    for (; i < count; ++i) to[i] = interpolate(from[i] | 0xff000000u, amount, to[i], 255 - amount);
}

// Rows: Qt hands a fill of this many or more to its thread pool.
constexpr int kTallEnough = 96;

std::uint32_t* row(QImage& image, int y) { return reinterpret_cast<std::uint32_t*>(image.scanLine(y)); }

}  // namespace

bool rectangle(QPainter& p, const QRect& pixels, const QColor& colour) {
    // Qt fills a shorter one, and an opaque one, on this thread, with the
    // widest vectors the processor has.
    if (pixels.height() < kTallEnough) return false;
    const std::optional<Target> t = targetOf(p, colour);
    if (!t || t->colour >> 24 == 255) return false;
    const QRect area = pixels & t->clip;
    for (int y = area.top(); y <= area.bottom(); ++y) blendRun(row(t->image, y) + area.left(), area.width(), t->colour);
    return true;
}

bool ellipse(QPainter& p, const QRectF& box, const QColor& colour) {
    constexpr int kLines = 16;
    constexpr int kUnit = 256;  // edges are placed to 1/256 of a pixel
    const QRectF e = p.transform().mapRect(box);
    if (e.height() < kTallEnough || !p.testRenderHint(QPainter::Antialiasing)) return false;
    const std::optional<Target> t = targetOf(p, colour);
    if (!t) return false;
    const double cx = e.center().x(), cy = e.center().y(), rx = e.width() / 2, ry = e.height() / 2;
    const QRect& clip = t->clip;
    const int top = std::max(clip.top(), int(std::floor(e.top())));
    const int bottom = std::min(clip.bottom(), int(std::ceil(e.bottom())) - 1);
    // Kept just outside the clip, so that the fixed-point edges of any ellipse fit.
    const double lowest = clip.left() - 2.0, highest = clip.right() + 3.0;
    // Half the width of the ellipse along one of a row's lines.
    const auto halfAt = [&](int y, int line) {
        const double dy = (y + (line + 0.5) / kLines - cy) / ry;
        return dy * dy < 1 ? rx * std::sqrt(1 - dy * dy) : 0.0;
    };
    // To 1/256 of a pixel; the edges never lie below -2, so truncating rounds.
    const auto fixed = [&](double edge) {
        return std::int32_t(std::clamp(edge, lowest, highest) * kUnit + 2 * kUnit + 0.5) - 2 * kUnit;
    };
    std::int32_t left[kLines], right[kLines];
    for (int y = top; y <= bottom; ++y) {
        std::uint32_t* pixels = row(t->image, y);
        // The row's narrowest line is its first or its last: when that one
        // spans the clip, so do all, and the row is filled whole.
        const double narrowest = std::min(halfAt(y, 0), halfAt(y, kLines - 1));
        if (cx - narrowest <= clip.left() && cx + narrowest >= clip.right() + 1) {
            blendRun(pixels + clip.left(), clip.width(), t->colour);
            continue;
        }
        // Where each of the row's lines crosses the ellipse; an empty line has left == right.
        std::int32_t outerL = INT32_MAX, outerR = INT32_MIN, innerL = INT32_MIN, innerR = INT32_MAX;
        for (int k = 0; k < kLines; ++k) {
            const double half = halfAt(y, k);
            left[k] = fixed(cx - half);
            right[k] = std::max(left[k], fixed(cx + half));
            outerL = std::min(outerL, left[k]);
            outerR = std::max(outerR, right[k]);
            innerL = std::max(innerL, left[k]);
            innerR = std::min(innerR, right[k]);
        }
        if (outerR <= outerL) continue;
        // Pixels every line covers whole take the colour as it is.
        const auto pixelAt = [](std::int32_t edge) { return edge >= 0 ? edge / kUnit : -((-edge + kUnit - 1) / kUnit); };
        const int fullL = std::max(clip.left(), pixelAt(innerL + kUnit - 1));
        const int fullR = std::min(clip.right() + 1, pixelAt(innerR));
        const int from = std::max(clip.left(), pixelAt(outerL));
        const int to = std::min(clip.right() + 1, pixelAt(outerR + kUnit - 1));
        for (int x = from; x < to; ++x) {
            if (x == fullL && fullL < fullR) {
                blendRun(pixels + x, fullR - x, t->colour);
                x = fullR - 1;
                continue;
            }
            const std::int32_t x0 = x * kUnit, x1 = x0 + kUnit;
            std::int32_t covered = 0;
            for (int k = 0; k < kLines; ++k) covered += std::max(0, std::min(x1, right[k]) - std::max(x0, left[k]));
            const auto cover = std::uint32_t((covered * 255 + kLines * kUnit / 2) / (kLines * kUnit));
            if (cover == 0) continue;
            const std::uint32_t c = byteMul(t->colour, cover);
            pixels[x] = c + byteMul(pixels[x], 255 - (c >> 24));
        }
    }
    return true;
}

bool opaquePicture(QPainter& p, const QPoint& at, const QImage& picture) {
    if (picture.format() != QImage::Format_RGB32 || picture.devicePixelRatio() != 1 || !p.transform().isIdentity())
        return false;
    const std::optional<Target> t = targetOf(p, Qt::transparent);
    if (!t) return false;
    const QRect area = QRect(at, picture.size()) & t->clip;
    if (area.isEmpty() || t->opacity == 0) return true;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        std::uint32_t* to = row(t->image, y) + area.left();
        const auto* from = reinterpret_cast<const std::uint32_t*>(picture.constScanLine(y - at.y())) + (area.left() - at.x());
        if (t->opacity == 255)
            std::memcpy(to, from, std::size_t(area.width()) * sizeof *to);
        else
            fadeRun(to, from, area.width(), t->opacity);
    }
    return true;
}

bool opaqueRgbaPicture(QPainter& p, const QPoint& at, const QImage& picture) {
    if (QSysInfo::ByteOrder != QSysInfo::LittleEndian || picture.format() != QImage::Format_RGBA8888 ||
        picture.devicePixelRatio() != 1 || !p.transform().isIdentity())
        return false;
    const std::optional<Target> t = targetOf(p, Qt::transparent);
    if (!t || t->opacity != 255) return false;
    const QRect area = QRect(at, picture.size()) & t->clip;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        std::uint32_t* to = row(t->image, y) + area.left();
        const std::uint8_t* from = picture.constScanLine(y - at.y()) + std::size_t(area.left() - at.x()) * 4;
        const int count = area.width();
        int i = 0;
        // R G B A in memory is the word 0xAABBGGRR: red and blue trade
        // places, in shifts and masks any processor's vectors have.
        for (; i + 8 <= count; i += 8) {
            Words8 w;
            std::memcpy(&w, from + std::size_t(i) * 4, sizeof w);
            const Words8 out = (w & 0x0000ff00u) | ((w >> 16) & 0xffu) | ((w & 0xffu) << 16) | 0xff000000u;
            std::memcpy(to + i, &out, sizeof out);
        }
        for (; i < count; ++i) {
            const std::uint8_t* px = from + std::size_t(i) * 4;
            to[i] = 0xff000000u | std::uint32_t(px[0]) << 16 | std::uint32_t(px[1]) << 8 | px[2];
        }
    }
    return true;
}

bool premultipliedPicture(QPainter& p, const QPoint& at, const QImage& picture) {
    if (picture.format() != QImage::Format_ARGB32_Premultiplied || picture.devicePixelRatio() != 1 ||
        !p.transform().isIdentity())
        return false;
    const std::optional<Target> t = targetOf(p, Qt::transparent);
    if (!t || t->opacity != 255) return false;
    const QRect area = QRect(at, picture.size()) & t->clip;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        std::uint32_t* to = row(t->image, y) + area.left();
        const auto* from = reinterpret_cast<const std::uint32_t*>(picture.constScanLine(y - at.y())) + (area.left() - at.x());
        const int count = area.width();
        for (int i = 0; i < count;) {
            // Eight at a time where all are opaque, or all clear.
            int run = i;
            while (run + 8 <= count) {
                std::uint32_t all = from[run];
                for (int k = 1; k < 8; ++k) all &= from[run + k];
                if (all < 0xff000000u) break;
                run += 8;
            }
            while (run < count && from[run] >= 0xff000000u) ++run;
            if (run > i) {
                std::memcpy(to + i, from + i, std::size_t(run - i) * sizeof *to);
                i = run;
                continue;
            }
            while (run + 8 <= count) {
                std::uint32_t any = from[run];
                for (int k = 1; k < 8; ++k) any |= from[run + k];
                if (any != 0) break;
                run += 8;
            }
            if (run > i) {
                i = run;
                continue;
            }
            // As Qt blends source over: the source plus what its alpha leaves of the pixel under it.
            const std::uint32_t s = from[i];
            if (s != 0) to[i] = s + byteMul(to[i], 255 - (s >> 24));
            ++i;
        }
    }
    return true;
}

bool everyPixelOpaque(const QImage& picture) {
    if (picture.format() != QImage::Format_RGBA8888) return false;
    const std::size_t width = std::size_t(picture.width()) * 4;
    for (int y = 0; y < picture.height(); ++y) {
        const std::uint8_t* line = picture.constScanLine(y);
        std::uint8_t all = 255;
        for (std::size_t i = 3; i < width; i += 4) all &= line[i];
        if (all != 255) return false;
    }
    return true;
}

}  // namespace hb::qt::fill
