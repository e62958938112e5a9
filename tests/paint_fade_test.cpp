// An opaque picture laid at an opacity (a background's layer fading) takes,
// in every channel of every pixel, the blend Qt rounds: (source * a + under *
// (255 - a)) / 255, the opacity a in 255ths as Qt scales it. Whatever the
// vectors the processor runs it in, and however a row ends.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <string>
#include <vector>

#include "platform/qt/paint/qt_fill.hpp"
#include "tests/testkit/gui_session.hpp"

using namespace hb;

namespace {

QImage noise(int w, int h, QImage::Format format, unsigned seed) {
    QImage img(w, h, format);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1103515245u + 12345u;
            img.setPixel(x, y, 0xff000000u | (seed >> 8 & 0xffffffu));
        }
    return img;
}

std::uint32_t expected(QRgb source, QRgb under, std::uint32_t a) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t s = shift == 24 ? 255 : (source >> shift) & 0xff, d = (under >> shift) & 0xff;
        const std::uint32_t t = s * a + d * (255 - a);
        out |= ((t + (t >> 8) + 0x80) >> 8) << shift;
    }
    return out;
}

}  // namespace

TEST(PictureFade, EveryChannelTakesQtsRoundedBlend) {
    testkit::ensureGuiSession();
    struct Case {
        std::string name;
        int width;
        double opacity;
        QImage::Format window;
    };
    const std::vector<Case> cases = {
        {"rows of whole eights", 64, 0.3, QImage::Format_RGB32},
        {"rows ending in a four and a few", 77, 0.75, QImage::Format_ARGB32_Premultiplied},
        {"rows shorter than eight", 6, 0.5, QImage::Format_RGB32},
        {"nearly gone", 41, 0.004, QImage::Format_RGB32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage picture = noise(c.width, 9, QImage::Format_RGB32, 7);
        const QImage before = noise(c.width + 10, 12, c.window, 99);
        QImage window = before.copy();
        {
            QPainter p(&window);
            p.setOpacity(c.opacity);
            ASSERT_TRUE(qt::fill::opaquePicture(p, {3, 2}, picture));
        }
        const auto a = std::uint32_t(std::lround(c.opacity * 256)) * 255 >> 8;
        int wrong = 0;
        for (int y = 0; y < window.height(); ++y)
            for (int x = 0; x < window.width(); ++x) {
                const bool inside = x >= 3 && x < 3 + c.width && y >= 2 && y < 2 + picture.height();
                const QRgb want = inside ? expected(picture.pixel(x - 3, y - 2), before.pixel(x, y), a) : before.pixel(x, y);
                wrong += window.pixel(x, y) != want;
            }
        EXPECT_EQ(wrong, 0);
    }
}
