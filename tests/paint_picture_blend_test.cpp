// A cached picture with translucent pixels (a card's rounded, antialiased
// corners) lands on the window exactly as Qt lays it, wherever it lands and
// whatever lies under it: a frame from pictures shows what one from Qt does.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <string>
#include <vector>

#include "platform/qt/paint/qt_paint.hpp"
#include "tests/testkit/gui_session.hpp"

using namespace hb;

namespace {

// Opaque runs, clear runs and translucent edges, in rows of no whole eights.
QImage card() {
    QImage picture(93, 61, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xc9, 0xa3, 0x5b), 2));
    p.setBrush(QColor(0xf4, 0xef, 0xe6));
    p.drawRoundedRect(QRectF(3.5, 2.25, 80, 50), 12, 12);
    p.setBrush(QColor(20, 120, 200, 130));
    p.drawEllipse(QRectF(50.3, 20.6, 40, 38));
    return picture;
}

// What lies under it: a gradient, part of it translucent on a premultiplied window.
QImage ground(QImage::Format format) {
    QImage img(160, 120, format);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, qPremultiply(qRgba(x, 2 * y, (x * y) % 256, format == QImage::Format_RGB32 || x < 80 ? 255 : 140)));
    return img;
}

int differingPixels(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

}  // namespace

TEST(PictureBlend, ATranslucentPictureLandsAsQtDrawsIt) {
    testkit::ensureGuiSession();
    const QImage picture = card();
    struct Case {
        std::string name;
        QImage::Format window;
        QPoint at;
        QRect clip;  // none when empty
    };
    const std::vector<Case> cases = {
        {"on a premultiplied window", QImage::Format_ARGB32_Premultiplied, {11, 7}, {}},
        {"on an opaque window", QImage::Format_RGB32, {11, 7}, {}},
        {"half outside the window", QImage::Format_ARGB32_Premultiplied, {-40, 90}, {}},
        {"clipped", QImage::Format_RGB32, {60, 30}, QRect(70, 35, 41, 33)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage mine = ground(c.window), qts = mine.copy();
        for (QImage* image : {&mine, &qts}) {
            QPainter p(image);
            qt::paint::prepare(p);
            if (!c.clip.isEmpty()) p.setClipRect(c.clip);
            if (image == &mine)
                qt::paint::drawAtPixels(p, c.at, picture);
            else
                p.drawImage(c.at, picture);
        }
        EXPECT_EQ(differingPixels(mine, qts), 0);
        EXPECT_NE(differingPixels(mine, ground(c.window)), 0);
    }
}
