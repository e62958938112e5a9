#include <cmath>

#include "platform/qt/qt_paint.hpp"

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

// Draws a subtree (drawnAsPicture) from its picture, painting the picture
// first when the subtree's drawing or its size in device pixels changed. The
// picture is drawn snapped to whole device pixels; a layer's alpha and tint,
// and those of its ancestors, apply to it as one.
bool drawLayer(PaintState& st, const ui::Node& node, const Affine& toStage, double opacity) {
    const std::optional<Placement> at = placement(node, toStage, st.base, st.dpr);
    if (!at) return false;
    const auto [ink, sx, sy, left, top] = *at;
    NodeCache& cache = cacheOf(node, st.owner);
    const LayerPicture::Key key{node.drawingVersion(), sx, sy};
    std::optional<LayerPicture>& cached = cache.layer;
    if (!cached || !(cached->key == key)) {
        // Painted as it is, it looks the same where nothing fades or tints it as one.
        if (st.picturesLater && opacity >= 1 && node.tint().amount <= 0 && activeTints(st.tints).empty()) return false;
        const int x0 = int(std::floor(left)), y0 = int(std::floor(top));
        const QSize size(std::max(1, int(std::ceil(left + ink.w * sx - 1e-9)) - x0),
                         std::max(1, int(std::ceil(top + ink.h * sy - 1e-9)) - y0));
        QImage picture = clearedPicture(cached ? std::move(cached->picture) : QImage(), size);
        if (picture.isNull()) {
            cached.reset();
            return false;
        }
        QPainter lp(&picture);
        prepare(lp);
        const QTransform base = st.base * QTransform::fromScale(st.dpr, st.dpr) * QTransform::fromTranslate(-x0, -y0);
        PaintState inside{lp, base, {}, st.focus, st.culling, st.caching, 1, &node, st.groups, nullptr, st.owner, {}};
        paintTree(inside, node, toStage, 1, toStage.map(ink));
        lp.end();
        // An opaque picture (a background) blends faster without its alpha.
        if (paintsOpaquely(node)) picture.reinterpretAsFormat(QImage::Format_RGB32);
        picture.setDevicePixelRatio(st.dpr);
        cached = LayerPicture{key, QPointF(left - x0, top - y0), std::move(picture), {}, {}};
        st.stats.nodesDrawn += inside.stats.nodesDrawn;
        st.stats.bitmapsScaled += inside.stats.bitmapsScaled;
        ++(node.cachedLayer() ? st.stats.layersPainted : st.stats.groupsPainted);
    } else {
        ++(node.cachedLayer() ? st.stats.layersReused : st.stats.groupsReused);
    }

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
