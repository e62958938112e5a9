#include <algorithm>
#include <cmath>

#include "platform/qt/paint/qt_fill.hpp"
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

// Whether a group drawn from bands covers `view` (drawing-area units, the
// painter's device in drawing-area units) with one of its own plain opaque
// rectangles at full opacity: the whole pixels the rectangle covers in the
// bands, at their phase, where the bands land, and the ancestors' `clip`.
bool bandsCover(const ui::Node& group, const Affine& toStage, const PaintState& st, const ui::Rect& view,
                const ui::Rect& clip) {
    const std::optional<Placement> at = placement(group, toStage, QTransform(), st.dpr);
    if (!at || !group.paintedInBands() || group.cachedLayer() || at->ink.w * at->sx * at->ink.h * at->sy <= st.groups)
        return false;
    QPointF phase(at->left - std::floor(at->left), at->top - std::floor(at->top));
    const auto* cache = dynamic_cast<const NodeCache*>(group.paintCache().get());
    if (cache && cache->owner == st.owner && cache->banded && cache->banded->sx == at->sx &&
        cache->banded->sy == at->sy && cache->banded->ink.x == at->ink.x && cache->banded->ink.y == at->ink.y &&
        cache->banded->ink.w == at->ink.w && cache->banded->ink.h == at->ink.h)
        phase = cache->banded->phase;
    const double x0 = std::round(at->left - phase.x()), y0 = std::round(at->top - phase.y());
    for (const auto& child : group.children()) {
        if (!child->visible() || child->alpha() < 1 || !opaqueRectangle(*child)) continue;
        const ui::Rect r = toStage.child(*child).map(static_cast<const ui::ShapeNode&>(*child).box());
        // Its pixels inside the bands, reckoned from where the bands start.
        const double l = std::ceil(r.x * st.dpr - at->left + phase.x()) + x0;
        const double t = std::ceil(r.y * st.dpr - at->top + phase.y()) + y0;
        const double rr = std::floor(r.right() * st.dpr - at->left + phase.x()) + x0;
        const double b = std::floor(r.bottom() * st.dpr - at->top + phase.y()) + y0;
        // Painted as nodes, as a page that changes while it moves is, it covers its own whole pixels.
        const ui::Rect whole{std::ceil(r.x * st.dpr) / st.dpr, std::ceil(r.y * st.dpr) / st.dpr,
                             (std::floor(r.right() * st.dpr) - std::ceil(r.x * st.dpr)) / st.dpr,
                             (std::floor(r.bottom() * st.dpr) - std::ceil(r.y * st.dpr)) / st.dpr};
        if (rr > l && b > t && holds(ui::Rect{l / st.dpr, t / st.dpr, (rr - l) / st.dpr, (b - t) / st.dpr}.intersected(clip), view) &&
            whole.w > 0 && whole.h > 0 && holds(whole.intersected(clip), view))
            return true;
    }
    return false;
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
    if (drawnAsPicture(node, toStage, st.base, st.dpr, st.groups, opacity))
        return st.base.isIdentity() && bandsCover(node, toStage, st, view, clip) ? &node : nullptr;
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

namespace {

// A background cross-fades its layers: a picture of them both would be
// repainted at every step.
bool holdsLayers(const ui::Node& node) {
    for (const auto& child : node.children())
        if (child->cachedLayer()) return true;
    return false;
}

// Whether a group is drawn from bands: larger than a group's picture may be,
// no wider than a picture may be.
bool inBands(const ui::Node& node, const Placement& at, double groups) {
    constexpr double kWidest = 4096.0;
    return node.paintedInBands() && !node.cachedLayer() && at.ink.w * at.sx * at.ink.h * at.sy > groups &&
           at.ink.w * at.sx <= kWidest && !holdsLayers(node);
}

}  // namespace

bool drawnAsPicture(const ui::Node& node, const Affine& toStage, const QTransform& base, double dpr, double groups,
                    double opacity) {
    constexpr double kLargestLayer = 4096.0 * 4096.0;
    if (!node.parent()) return false;
    const bool group = !node.cachedLayer() && groups > 0 && opacity >= 1 && node.children().size() > 1;
    if (!node.cachedLayer() && !group) return false;
    const std::optional<Placement> at = placement(node, toStage, base, dpr);
    if (!at || at->ink.empty()) return false;
    return at->ink.w * at->sx * at->ink.h * at->sy <= (group ? groups : kLargestLayer) || (group && inBands(node, *at, groups));
}

namespace {

// Paints the subtree into `picture` through `toPicture` (drawing-area units to
// the picture's pixels): all of it into a cleared picture, or only `part` of
// the picture's pixels, cleared first.
FrameStats paintInto(const PaintState& st, const ui::Node& node, const Affine& toStage, QImage& picture,
                     const QTransform& toPicture, const QRegion* part, bool band = false) {
    QPainter lp(&picture);
    prepare(lp);
    PaintState inside{lp, toPicture, {}, st.focus, st.culling, st.caching, 1, &node, st.groups, nullptr, st.owner, {}};
    inside.ledger = st.ledger;
    inside.frame = st.frame;
    inside.inBand = band;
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

namespace {

// The band's pixels, painted where `part` (the band's pixels) asks or all of
// it, at the phase of its group; RGB32 when every pixel came out opaque.
bool paintBand(PaintState& st, const ui::Node& node, const Affine& toStage, const Placement& at,
               const BandedPicture& banded, int index, BandedPicture::Band& band, const QRegion* part) {
    const int top = index * BandedPicture::kRows;
    const QSize size(banded.size.width(), std::min(BandedPicture::kRows, banded.size.height() - top));
    QImage& picture = band.picture;
    if (part) {
        if (!picture.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied)) return false;
        picture.setDevicePixelRatio(1);
    } else {
        picture = clearedPicture(std::move(picture), size);
        if (picture.isNull()) return false;
    }
    const QRegion all(QRect(QPoint(0, 0), size));
    const QTransform toBand = st.base * QTransform::fromScale(st.dpr, st.dpr) *
                              QTransform::fromTranslate(banded.phase.x() - at.left, banded.phase.y() - at.top - top);
    // Only the nodes that meet the band are walked: painted as a part of it.
    countInside(st, paintInto(st, node, toStage, picture, toBand, part ? part : &all, true));
    // Only pixels opaque or clear are drawn as their nodes would be: a translucent one could round otherwise.
    QRgb every = 0xffffffffu;
    bool translucent = false;
    const int width = picture.width(), height = picture.height();
    for (int y = 0; y < height && !translucent; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        unsigned between = 0;  // without branches, so that the loop runs a vector at a time
        for (int x = 0; x < width; ++x) {
            every &= row[x];
            between |= (row[x] >> 24) - 1u < 254u;
        }
        translucent = between != 0;
    }
    const bool opaque = qAlpha(every) == 255;
    band.translucent = translucent;
    if (band.translucent) {
        picture = QImage();
        return true;
    }
    if (opaque) picture.reinterpretAsFormat(QImage::Format_RGB32);
    picture.setDevicePixelRatio(st.dpr);
    return true;
}

// Draws a group from the bands that meet `view` (drawing-area units),
// painting those whose drawing changed: only where the frames since it was up
// to date repainted while the band lies wholly in sight, else afresh; the
// rows of translucent bands are painted as nodes. Bands out of sight are let
// go. False, and nothing drawn, while the drawing has not held for long
// enough to pay for bands: the group is painted as nodes.
bool drawBands(PaintState& st, const ui::Node& node, const Affine& toStage, const Placement& at, double opacity,
               const ui::Rect* view) {
    NodeCache& cache = cacheOf(node, st);
    std::optional<BandedPicture>& banded = cache.banded;
    if (!banded || banded->sx != at.sx || banded->sy != at.sy || !sameRect(banded->ink, at.ink)) {
        banded.emplace();
        banded->sx = at.sx;
        banded->sy = at.sy;
        banded->ink = at.ink;
    }
    BandedPicture& b = *banded;
    // Bands painted anew take the phase the page stands at, so that they show what its nodes painted there do.
    const auto holdsPicture = [](const auto& entry) { return !entry.second.translucent; };
    if (std::none_of(b.bands.begin(), b.bands.end(), holdsPicture)) {
        b.phase = QPointF(at.left - std::floor(at.left), at.top - std::floor(at.top));
        b.size = QSize(std::max(1, int(std::ceil(b.phase.x() + at.ink.w * at.sx - 1e-9))),
                       std::max(1, int(std::ceil(b.phase.y() + at.ink.h * at.sy - 1e-9))));
    }
    const std::uint64_t version = node.drawingVersion();
    const std::uint64_t frame = st.repainted ? st.repainted->frame() : st.frame;
    // A page sliding in sideways shows a part of its bands' width only: it moves as a change does.
    if (b.seenSince == 0 || b.seen != version || b.seenLeft != at.left) {
        b.seen = version;
        b.seenLeft = at.left;
        b.seenSince = frame;
    }
    // Only a page dragged up or down shows rows it did not: a still one
    // repaints what changed in it, as nodes do, rather than bands afresh.
    if (b.seenTop != at.top) {
        b.seenTop = at.top;
        b.movedAt = frame;
    }
    const bool dragged = b.movedAt == frame;
    // Bands pay once the drawing and the page's column hold for a frame or
    // two; a tint would have to reach into them.
    constexpr std::uint64_t kSettledFrames = 2;
    if (frame < b.seenSince + kSettledFrames || node.tint().amount > 0 || !activeTints(st.tints).empty()) {
        std::erase_if(b.bands, holdsPicture);
        b.shown = false;
        return false;
    }

    const QTransform toDevice = st.base * QTransform::fromScale(st.dpr, st.dpr);
    const QPoint origin(int(std::round(at.left - b.phase.x())), int(std::round(at.top - b.phase.y())));
    const int last = (b.size.height() - 1) / BandedPicture::kRows;
    // The bands that meet `rows` (drawing-area units), as first and last index.
    const auto bandsOf = [&](const ui::Rect& area) -> std::pair<int, int> {
        const QRectF rows = toDevice.mapRect(qrect(area));
        if (rows.isEmpty()) return {0, -1};
        return {std::max(0, int(std::floor(rows.top() - origin.y())) / BandedPicture::kRows),
                std::min(last, (int(std::ceil(rows.bottom() - origin.y())) - 1) / BandedPicture::kRows)};
    };
    // Only the bands in sight are kept, though a frame may repaint less.
    const auto [firstShown, lastShown] = bandsOf(st.shown);
    for (auto it = b.bands.begin(); it != b.bands.end();)
        it = it->first < firstShown || it->first > lastShown ? b.bands.erase(it) : std::next(it);
    const auto [first, end] = view ? bandsOf(view->intersected(st.shown)) : std::pair<int, int>{0, last};
    const QRect shown = toDevice.mapRect(qrect(st.shown)).toAlignedRect();
    // Which bands to paint, and how.
    struct Plan {
        int index;
        bool paint;
        std::optional<QRegion> part;
    };
    std::vector<Plan> plans;
    for (int index = first; index <= end; ++index) {
        const int top = index * BandedPicture::kRows;
        if (top >= b.size.height() || top < 0) continue;
        const auto found = b.bands.find(index);
        // A band that came out translucent is taken to stay so: its rows are painted as nodes.
        if (found != b.bands.end() && (found->second.version == version || found->second.translucent)) {
            plans.push_back({index, false, {}});
            continue;
        }
        std::optional<QRegion> part;
        if (found != b.bands.end() && !found->second.translucent && st.repainted) {
            const BandedPicture::Band& band = found->second;
            const QRect inDevice(origin + QPoint(0, top), band.picture.size());
            if (shown.contains(inDevice)) {
                if (const std::optional<QRegion> since = st.repainted->since(band.current)) {
                    QRegion in;
                    const QRect all(QPoint(0, 0), inDevice.size());
                    for (const QRect& r : *since) in += toDevice.mapRect(QRectF(r)).toAlignedRect().translated(-inDevice.topLeft()) & all;
                    if (!(QRegion(all) - in).isEmpty()) part = in;
                }
            }
        }
        plans.push_back({index, true, std::move(part)});
    }
    if (!dragged && std::any_of(plans.begin(), plans.end(), [](const Plan& plan) { return plan.paint; })) {
        b.shown = false;
        return false;
    }
    for (const Plan& plan : plans) {
        if (!plan.paint) {
            ++st.stats.groupsReused;
            continue;
        }
        BandedPicture::Band& band = b.bands[plan.index];
        if (!paintBand(st, node, toStage, at, b, plan.index, band, plan.part ? &*plan.part : nullptr)) {
            b.bands.clear();
            b.shown = false;
            return false;
        }
        band.version = version;
        ++st.stats.groupsPainted;
    }
    QRegion asNodes;  // device pixels
    QPainter& p = st.painter;
    p.save();
    p.setOpacity(opacity);
    p.setTransform(QTransform());
    for (const Plan& plan : plans) {
        BandedPicture::Band& band = b.bands[plan.index];
        if (st.repainted) band.current = st.repainted->frame();
        const QPoint to = origin + QPoint(0, plan.index * BandedPicture::kRows);
        if (band.translucent) {
            // The nodes' own pictures land on whole pixels, up to a pixel past
            // the page's edges: what they paint there shows as in a frame of nodes.
            const QRect rows(to, QSize(b.size.width(), std::min(BandedPicture::kRows, b.size.height() - plan.index * BandedPicture::kRows)));
            asNodes += rows.adjusted(-1, plan.index == 0 ? -1 : 0, 1, plan.index == last ? 1 : 0);
            continue;
        }
        // A band is drawn on whole pixels: straight onto the window's own where it may be.
        bool straight = false;
        if (st.dpr == 1 && p.opacity() >= 1)
            straight = band.picture.format() == QImage::Format_RGB32 ? fill::opaquePicture(p, to, band.picture)
                                                                      : fill::premultipliedPicture(p, to, band.picture);
        if (!straight) drawAtPixels(p, QPointF(to.x() / st.dpr, to.y() / st.dpr), band.picture);
    }
    b.shown = asNodes.isEmpty();
    if (std::none_of(b.bands.begin(), b.bands.end(), holdsPicture)) cache.bandsTranslucent = true;
    if (!asNodes.isEmpty()) {
        const ui::Rect open = view ? *view : st.shown;
        p.setClipRegion(asNodes, Qt::IntersectClip);
        const QRectF rows = toDevice.inverted().mapRect(QRectF(asNodes.boundingRect()));
        const ui::Node* outer = st.asNodes;
        st.asNodes = &node;
        paintTree(st, node, toStage, opacity, open.intersected({rows.x(), rows.y(), rows.width(), rows.height()}));
        st.asNodes = outer;
    }
    p.restore();
    return true;
}

}  // namespace

// Draws a subtree (drawnAsPicture) from its picture, painting the picture
// first when the subtree's drawing or its size in device pixels changed. The
// picture is drawn snapped to whole device pixels; a layer's alpha and tint,
// and those of its ancestors, apply to it as one.
bool drawLayer(PaintState& st, const ui::Node& node, const Affine& toStage, double opacity, const ui::Rect* view) {
    const std::optional<Placement> at = placement(node, toStage, st.base, st.dpr);
    if (!at) return false;
    if (!node.cachedLayer() && node.paintedInBands() && at->ink.w * at->sx * at->ink.h * at->sy > st.groups) {
        const auto* cache = dynamic_cast<const NodeCache*>(node.paintCache().get());
        const bool mine = cache && cache->owner == st.owner;
        if (mine && cache->bandsTranslucent) return false;
        if (st.picturesLater && (!mine || !cache->banded || cache->banded->bands.empty())) return false;
        return drawBands(st, node, toStage, *at, opacity, view);
    }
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
