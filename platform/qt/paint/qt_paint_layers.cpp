#include <cmath>

#include "platform/qt/paint/qt_paint.hpp"

namespace hb::qt::paint {
namespace {

// A shape that paints every pixel of its box opaquely: a plain rectangle.
bool opaqueRectangle(const ui::Node& node) {
    if (node.kind() != ui::NodeKind::Shape) return false;
    const auto& shape = static_cast<const ui::ShapeNode&>(node);
    return shape.form() == ui::ShapeNode::Form::RoundedRect && shape.radius() <= 0 && shape.fill().a == 255;
}

// Where a subtree's picture goes: its extent, device pixels per unit, and the
// device pixel where the extent starts. None for a transform that mirrors.
struct Placement {
    ui::Rect ink;
    double sx, sy, left, top;
};

std::optional<Placement> placement(const ui::Node& node, const Affine& toStage, const QTransform& base, double dpr) {
    const QTransform device = toStage.qt() * base;
    if (device.type() > QTransform::TxScale || device.m11() <= 0 || device.m22() <= 0) return std::nullopt;
    const ui::Rect ink = node.inkBounds();
    return Placement{ink, device.m11() * dpr, device.m22() * dpr, (device.dx() + ink.x * device.m11()) * dpr,
                     (device.dy() + ink.y * device.m22()) * dpr};
}

// Whether the marked layer is drawn from an opaque picture that holds `view`
// (drawing-area units, the painter's device in drawing-area units).
bool layerCovers(const ui::Node& layer, const Affine& toStage, double dpr, const ui::Rect& view, const void* owner) {
    const auto* cache = dynamic_cast<const NodeCache*>(layer.paintCache().get());
    const std::optional<Placement> at = placement(layer, toStage, QTransform(), dpr);
    if (!cache || cache->owner != owner || !cache->layer || !at) return false;
    const LayerPicture& picture = *cache->layer;
    if (!(picture.key == LayerPicture::Key{layer.drawingVersion(), at->sx, at->sy}) ||
        picture.picture.format() != QImage::Format_RGB32)
        return false;
    const double x = std::round(at->left - picture.phase.x()), y = std::round(at->top - picture.phase.y());
    return holds({x / dpr, y / dpr, picture.picture.width() / dpr, picture.picture.height() / dpr}, view);
}

}  // namespace

// The last node in paint order that paints every pixel of `view` opaquely,
// so that nothing painted before it shows: a plain opaque rectangle at full
// opacity, or a marked layer drawn from an opaque picture at full opacity;
// never one inside a picture. `clip` is what the ancestors' clips leave of the
// drawing area; `st` tells how the frame is painted.
const ui::Node* findCover(const PaintState& st, const ui::Node& node, const Affine& toStage, double opacity,
                          const ui::Rect& view, const ui::Rect& clip) {
    if (opacity < 1 || !meets(toStage.map(node.inkBounds()), view)) return nullptr;
    // A layer's picture is placed in device pixels: known here for a painter that maps units to them alone.
    if (node.cachedLayer())
        return node.parent() && st.base.isIdentity() && layerCovers(node, toStage, st.dpr, view, st.owner) ? &node
                                                                                                            : nullptr;
    // Inside a picture nothing is drawn on its own.
    if (drawnAsPicture(node, toStage, st.base, st.dpr, st.groups, opacity)) return nullptr;
    const ui::Rect inside = node.clip() ? clip.intersected(toStage.map(*node.clip())) : clip;
    const auto& kids = node.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        const ui::Node& child = **it;
        if (!child.visible()) continue;
        if (const ui::Node* c = findCover(st, child, toStage.child(child), opacity * child.alpha(), view, inside))
            return c;
    }
    if (!opaqueRectangle(node)) return nullptr;
    const auto& shape = static_cast<const ui::ShapeNode&>(node);
    return holds(toStage.map(shape.box()).intersected(clip), view) ? &node : nullptr;
}

namespace {

// Whether a plain opaque rectangle among the layer's own children covers all
// that the layer draws (a background's base): its picture is then opaque.
bool paintsOpaquely(const ui::Node& layer) {
    const ui::Rect all = layer.inkBounds();
    for (const auto& child : layer.children())
        if (child->visible() && child->alpha() >= 1 && opaqueRectangle(*child) && holds(child->boundsInParent(), all))
            return true;
    return false;
}

}  // namespace

bool drawnAsPicture(const ui::Node& node, const Affine& toStage, const QTransform& base, double dpr, double groups,
                    double opacity) {
    constexpr double kLargestLayer = 4096.0 * 4096.0;
    if (!node.parent()) return false;
    const bool group = !node.cachedLayer() && groups > 0 && opacity >= 1 && node.children().size() > 1;
    if (!node.cachedLayer() && !group) return false;
    const std::optional<Placement> at = placement(node, toStage, base, dpr);
    return at && at->ink.w * at->sx * at->ink.h * at->sy <= (group ? groups : kLargestLayer);
}

namespace {

// Paints the subtree into `picture` through `toPicture` (drawing-area units to
// the picture's pixels): all of it into a cleared picture, or only `part` of
// the picture's pixels, cleared first.
FrameStats paintInto(const PaintState& st, const ui::Node& node, const Affine& toStage, QImage& picture,
                     const QTransform& toPicture, const QRegion* part) {
    QPainter lp(&picture);
    prepare(lp);
    PaintState inside{lp, toPicture, {}, st.focus, st.culling, st.caching, 1, &node, st.groups, nullptr, st.owner, {}};
    inside.ledger = st.ledger;
    inside.frame = st.frame;
    const ui::Rect ink = toStage.map(node.inkBounds());
    if (!part) {
        paintTree(inside, node, toStage, 1, ink);
        return inside.stats;
    }
    const QTransform back = toPicture.inverted();
    forEachPart(lp, *part, [&](const QRect& bounds) {
        lp.save();
        lp.setRenderHint(QPainter::Antialiasing, false);  // whole pixels: written straight
        lp.setCompositionMode(QPainter::CompositionMode_Source);
        lp.fillRect(bounds, Qt::transparent);
        lp.restore();
        const QRectF r = back.mapRect(QRectF(bounds));
        paintTree(inside, node, toStage, 1, ink.intersected({r.x(), r.y(), r.width(), r.height()}));
    });
    return inside.stats;
}

void countInside(PaintState& st, const FrameStats& inside) {
    st.stats.nodesDrawn += inside.nodesDrawn;
    st.stats.bitmapsScaled += inside.bitmapsScaled;
}

bool sameRect(const ui::Rect& a, const ui::Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

void finish(const PaintState& st, const ui::Node& node, QImage& picture) {
    // An opaque picture (a background) blends faster without its alpha.
    if (paintsOpaquely(node)) picture.reinterpretAsFormat(QImage::Format_RGB32);
    picture.setDevicePixelRatio(st.dpr);
}

bool paintAfresh(PaintState& st, const ui::Node& node, const Affine& toStage, const Placement& at,
                 const LayerPicture::Key& key, std::optional<LayerPicture>& cached) {
    const int x0 = int(std::floor(at.left)), y0 = int(std::floor(at.top));
    const QSize size(std::max(1, int(std::ceil(at.left + at.ink.w * at.sx - 1e-9)) - x0),
                     std::max(1, int(std::ceil(at.top + at.ink.h * at.sy - 1e-9)) - y0));
    QImage picture = clearedPicture(cached ? std::move(cached->picture) : QImage(), size);
    if (picture.isNull()) {
        cached.reset();
        return false;
    }
    const QTransform toPicture = st.base * QTransform::fromScale(st.dpr, st.dpr) * QTransform::fromTranslate(-x0, -y0);
    countInside(st, paintInto(st, node, toStage, picture, toPicture, nullptr));
    finish(st, node, picture);
    cached = LayerPicture{key, QPointF(at.left - x0, at.top - y0), std::move(picture), {}, {}, at.ink, 0};
    return true;
}

// Brings the picture up to date where the subtree's drawing may have changed
// since it last was (what the frames since then repainted), at the phase it
// was painted at. False where only painting it afresh serves: its scale or
// extent changed, part of it is out of sight (a change there is repainted by
// no frame), a frame since then painted everything, or all of it is to paint.
bool repaintInPlace(PaintState& st, const ui::Node& node, const Affine& toStage, const Placement& at,
                    LayerPicture& cached) {
    if (!st.repainted || cached.key.sx != at.sx || cached.key.sy != at.sy || !sameRect(cached.ink, at.ink) ||
        !holds(st.shown, toStage.map(at.ink)))
        return false;
    const std::optional<QRegion> since = st.repainted->since(cached.current);
    if (!since) return false;
    QImage& picture = cached.picture;
    const QRect all(QPoint(0, 0), picture.size());
    // Where the picture lands now, in device pixels: what the window shows of it there.
    const QPoint origin(int(std::round(at.left - cached.phase.x())), int(std::round(at.top - cached.phase.y())));
    const QTransform toDevice = st.base * QTransform::fromScale(st.dpr, st.dpr);
    QRegion part;
    for (const QRect& r : *since) part += toDevice.mapRect(QRectF(r)).toAlignedRect().translated(-origin) & all;
    if ((QRegion(all) - part).isEmpty()) return false;
    if (!picture.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied)) return false;
    picture.setDevicePixelRatio(1);
    const QTransform toPicture =
        toDevice * QTransform::fromTranslate(cached.phase.x() - at.left, cached.phase.y() - at.top);
    if (!part.isEmpty()) countInside(st, paintInto(st, node, toStage, picture, toPicture, &part));
    finish(st, node, picture);
    cached.tinted = QImage();
    cached.tints.clear();
    return true;
}

}  // namespace

// Draws a subtree (drawnAsPicture) from its picture, painting the picture
// first when the subtree's drawing or its size in device pixels changed. The
// picture is drawn snapped to whole device pixels; a layer's alpha and tint,
// and those of its ancestors, apply to it as one.
bool drawLayer(PaintState& st, const ui::Node& node, const Affine& toStage, double opacity) {
    const std::optional<Placement> at = placement(node, toStage, st.base, st.dpr);
    if (!at) return false;
    NodeCache& cache = cacheOf(node, st);
    const LayerPicture::Key key{node.drawingVersion(), at->sx, at->sy};
    std::optional<LayerPicture>& cached = cache.layer;
    if (!cached || !(cached->key == key)) {
        // Painted as it is, it looks the same where nothing fades or tints it as one.
        if (st.picturesLater && opacity >= 1 && node.tint().amount <= 0 && activeTints(st.tints).empty()) return false;
        if (cached && repaintInPlace(st, node, toStage, *at, *cached))
            cached->key = key;
        else if (!paintAfresh(st, node, toStage, *at, key, cached))
            return false;
        ++(node.cachedLayer() ? st.stats.layersPainted : st.stats.groupsPainted);
    } else {
        ++(node.cachedLayer() ? st.stats.layersReused : st.stats.groupsReused);
    }
    if (st.repainted) cached->current = st.repainted->frame();
    const double left = at->left, top = at->top;

    std::vector<ui::Tint> tints = activeTints(st.tints);
    if (node.tint().amount > 0) tints.push_back(node.tint());
    const QImage* shown = &cached->picture;
    if (!tints.empty()) {
        if (cached->tinted.isNull() || !sameTints(cached->tints, tints)) {
            cached->tinted = cached->picture.copy();
            applyTints(cached->tinted, tints);
            cached->tints = tints;
        }
        shown = &cached->tinted;
    }
    QPainter& p = st.painter;
    p.save();
    p.setOpacity(opacity);
    const double x = std::round(left - cached->phase.x()), y = std::round(top - cached->phase.y());
    drawAtPixels(p, QPointF(x / st.dpr, y / st.dpr), *shown);
    p.restore();
    return true;
}

}  // namespace hb::qt::paint
