#pragma once
// A screen open in the test harness with the window that paints it, for
// checking that every frame a page is dragged through its damage shows what
// the whole window painted again shows, pixel for pixel.
#include <QImage>

#include <cstring>
#include <functional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "platform/qt/paint/qt_paint.hpp"
#include "platform/qt/paint/qt_renderer.hpp"
#include "tests/testkit/harness.hpp"

namespace hb::testkit {

inline int differingRows(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        n += std::memcmp(a.constScanLine(y), b.constScanLine(y), std::size_t(a.bytesPerLine())) != 0;
    return n;
}

struct PageBandsSession {
    PageBandsSession(double w, double h, const std::function<void(Harness&)>& open, std::string page)
        : harness({.width = w, .height = h}), page(std::move(page)) {
        harness.scene().setTextMeasure([this](const ui::TextNode& t) { return renderer.textInk(t); });
        open(harness);
        window.fill(Qt::black);
        frame();
    }
    ~PageBandsSession() { harness.scene().setTextMeasure(nullptr); }

    qt::FrameStats frame() {
        return renderer.repaint(window, harness.scene(),
                                qt::frameRegion(harness.scene().takeDamage(), QRect(QPoint(0, 0), window.size())));
    }
    // Whether the last frame drew the page from its bands alone.
    bool fromBands() {
        const auto* cache = dynamic_cast<const qt::paint::NodeCache*>(harness.node(page).raw().paintCache().get());
        return cache && cache->banded && cache->banded->shown;
    }
    // A move of the finger (if any), a frame of the clock and the window's
    // frame; then the whole window painted again and the two compared.
    void checkedFrame(double frameTime, const std::function<void(Harness&)>& finger) {
        if (finger) finger(harness);
        harness.advance(frameTime);
        frame();
        ++frames;
        framesFromBands += fromBands();
        const QImage damaged = window.copy();
        harness.scene().markDirty();
        frame();
        if (differingRows(damaged, window) != 0 && differing++ == 0)
            ADD_FAILURE() << "frame " << frames << " differs first, the page at " << harness.node(page).y();
    }

    Harness harness;
    std::string page;
    qt::QtRenderer renderer;
    QImage window{int(harness.scene().width()), int(harness.scene().height()), QImage::Format_ARGB32_Premultiplied};
    int frames = 0, framesFromBands = 0, differing = 0;
};

}  // namespace hb::testkit
