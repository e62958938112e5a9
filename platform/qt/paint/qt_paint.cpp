#include "platform/qt/paint/qt_paint.hpp"

#include "platform/qt/paint/qt_fill.hpp"

#include <algorithm>
#include <cmath>

namespace hb::qt::paint {
namespace {

std::uint8_t blend(std::uint8_t from, std::uint8_t to, double amount) {
    return static_cast<std::uint8_t>(std::lround(from + (to - from) * amount));
}

}  // namespace

QColor tinted(ui::Color c, const std::vector<ui::Tint>& tints) {
    for (auto it = tints.rbegin(); it != tints.rend(); ++it) {
        const double a = std::clamp(it->amount, 0.0, 1.0);
        c.r = blend(c.r, it->color.r, a);
        c.g = blend(c.g, it->color.g, a);
        c.b = blend(c.b, it->color.b, a);
    }
    return QColor(c.r, c.g, c.b, c.a);
}

bool sameTints(const std::vector<ui::Tint>& a, const std::vector<ui::Tint>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const ui::Tint& x, const ui::Tint& y) {
        return x.amount == y.amount && x.color == y.color;
    });
}

// A node keeps the caches of the last renderer that painted it, so that
// renderers of different settings never mix their pictures.
NodeCache& cacheOf(const ui::Node& node, const PaintState& st) {
    std::unique_ptr<ui::PaintCache>& slot = node.paintCache();
    auto* mine = dynamic_cast<NodeCache*>(slot.get());
    if (!mine || mine->owner != st.owner) {
        slot = std::make_unique<NodeCache>();
        mine = static_cast<NodeCache*>(slot.get());
        mine->owner = st.owner;
        mine->node = &node;
    }
    if (st.ledger) {
        if (!mine->ledger) {
            mine->ledger = st.ledger;
            mine->place = st.ledger->enter(*mine);
        }
        st.ledger->drawn(*mine, st.frame);
    }
    return *mine;
}

NodeCache::~NodeCache() {
    if (ledger) ledger->forget(*this);
}

std::size_t NodeCache::pictureBytes() const {
    std::size_t n = 0;
    if (layer) n += static_cast<std::size_t>(layer->picture.sizeInBytes() + layer->tinted.sizeInBytes());
    if (banded)
        for (const auto& [index, band] : banded->bands) n += static_cast<std::size_t>(band.picture.sizeInBytes());
    if (bitmap) n += static_cast<std::size_t>(bitmap->picture.sizeInBytes());
    if (sprite) n += static_cast<std::size_t>(sprite->picture.sizeInBytes());
    return n;
}

void NodeCache::letGo() {
    layer.reset();
    banded.reset();
    bitmap.reset();
    sprite.reset();
    bytes = 0;
    ledger.reset();
}

// Composites the tints, innermost first, over the picture's own pixels.
void applyTints(QImage& picture, const std::vector<ui::Tint>& tints) {
    QPainter lp(&picture);
    lp.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    for (auto it = tints.rbegin(); it != tints.rend(); ++it) {
        if (it->amount <= 0) continue;
        lp.setOpacity(std::clamp(it->amount, 0.0, 1.0));
        lp.fillRect(picture.rect(), QColor(it->color.r, it->color.g, it->color.b));
    }
}

void prepare(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

QImage clearedPicture(QImage&& old, const QSize& size) {
    QImage picture = std::move(old);
    if (picture.size() != size || !picture.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied))
        picture = QImage(size, QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull()) return picture;
    picture.setDevicePixelRatio(1);
    picture.fill(Qt::transparent);
    return picture;
}

// Qt paints through a clip of several rectangles span by span, and hands the
// spans of a large fill or copy to its thread pool; through one rectangle it
// fills and copies straight. Each pixel is still painted once, by the same
// steps. Past that many rectangles the walks of the tree would cost more.
void forEachPart(QPainter& painter, const QRegion& area, const std::function<void(const QRect&)>& paintPart) {
    constexpr int kMostRectanglesApart = 48;
    const auto paintClipped = [&](const QRegion& clip) {
        const QRect bounds = clip.boundingRect();
        painter.save();
        if (clip.rectCount() == 1)
            painter.setClipRect(bounds, Qt::IntersectClip);
        else
            painter.setClipRegion(clip, Qt::IntersectClip);
        paintPart(bounds);
        painter.restore();
    };
    if (area.rectCount() > kMostRectanglesApart) return paintClipped(area);
    for (const QRect& r : area) paintClipped(r);
}

void drawAtPixels(QPainter& p, const QPointF& at, const QImage& picture) {
    p.save();
    p.setTransform(QTransform());
    // A copy to whole pixels at full opacity comes out the same without
    // smoothing and antialiasing, and Qt then blends it in one pass instead
    // of span by span on its thread pool.
    if (p.opacity() >= 1) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    }
    const QPoint pixel(int(std::lround(at.x())), int(std::lround(at.y())));
    if (QPointF(pixel) != at || !fill::opaquePicture(p, pixel, picture)) p.drawImage(at, picture);
    p.restore();
}

std::vector<ui::Tint> activeTints(const std::vector<ui::Tint>& tints) {
    std::vector<ui::Tint> out;
    for (const ui::Tint& t : tints)
        if (t.amount > 0) out.push_back(t);
    return out;
}

}  // namespace hb::qt::paint
