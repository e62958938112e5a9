#pragma once
// Frames of the register's long screens as the user sees them: the screen
// moved so that a design row stands at the top, painted by the Qt renderer.
// HB_RENDER_DIR=<folder> keeps each frame there as a PNG file.
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/qt/paint/qt_renderer.hpp"
#include "tests/testkit/harness.hpp"

namespace hb::testkit::reg {

inline QImage frameAt(Harness& h, qt::QtRenderer& renderer, const std::string& screenPath, double designY,
                      const std::string& name) {
    const double W = h.scene().width(), H = h.scene().height();
    ui::Node& screen = h.node(screenPath).raw();
    h.tweener().killAll(screen);
    screen.setPos(0, -designY * W / 640);
    QImage img(static_cast<int>(W), static_cast<int>(H), QImage::Format_ARGB32);
    img.fill(Qt::black);
    QPainter painter(&img);
    renderer.paintFrame(painter, h.scene());
    painter.end();
    if (const char* dir = std::getenv("HB_RENDER_DIR"))
        img.save(QString::fromStdString((std::filesystem::path(dir) / (name + ".png")).string()));
    return img;
}

// Bright pixels between header and footer outside the band that stands
// `margin` design units in from each side: an entry that ran out of its box.
inline int brightOutside(const QImage& img, double margin) {
    const double unit = img.width() / 640.0;
    const int top = static_cast<int>(182 * unit) + 2;
    const int bottom = img.height() - static_cast<int>(std::ceil(170 * img.width() / 900.0)) - 2;
    const int left = static_cast<int>(margin * unit), right = static_cast<int>(std::ceil((640 - margin) * unit));
    int bright = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < img.width(); ++x) {
            if (x >= left && x < right) continue;
            const QRgb p = img.pixel(x, y);
            bright += qRed(p) > 180 && qGreen(p) > 180 && qBlue(p) > 180;
        }
    return bright;
}

// The page's side margins (24 design units).
inline int brightInMargins(const QImage& img) { return brightOutside(img, 22); }
// Beside the media slots' cards, which stand 20 design units from each side.
inline int brightBesideCards(const QImage& img) { return brightOutside(img, 19); }

// A phone's drawing area for the render suites: the harness it asks for and
// the "_<w>x<h>" ending of its PNG names.
struct PhoneSize {
    double width, height;
    HarnessOptions options() const {
        HarnessOptions o;
        o.width = width;
        o.height = height;
        return o;
    }
    std::string suffix() const {
        return "_" + std::to_string(static_cast<int>(width)) + "x" + std::to_string(static_cast<int>(height));
    }
};

}  // namespace hb::testkit::reg
