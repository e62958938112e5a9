#include "platform/qt/paint/qt_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "platform/qt/paint/qt_fill.hpp"
#include "platform/qt/paint/qt_paint.hpp"

namespace hb::qt {

using namespace paint;

namespace {

bool inside(const ui::Node* node, const ui::Node& ancestor) {
    for (; node; node = node->parent())
        if (node == &ancestor) return true;
    return false;
}

// Where a node's parent draws, all ancestors' positions and scales applied.
// The root is the drawing area itself: its own position and scale do not
// count, as for Node::toStage and hit testing.
Affine parentToStage(const ui::Node& node) {
    std::vector<const ui::Node*> chain;
    for (const ui::Node* p = node.parent(); p && p->parent(); p = p->parent()) chain.push_back(p);
    Affine a;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) a = a.child(**it);
    return a;
}

void paintOwn(PaintState& st, const ui::Node& node) {
    switch (node.kind()) {
    case ui::NodeKind::Shape: paintShape(st, static_cast<const ui::ShapeNode&>(node)); break;
    case ui::NodeKind::Text: paintTextNode(st, static_cast<const ui::TextNode&>(node)); break;
    case ui::NodeKind::Bitmap: paintBitmap(st, static_cast<const ui::BitmapNode&>(node)); break;
    case ui::NodeKind::Container: return;
    }
    ++st.stats.nodesDrawn;
}

}  // namespace

namespace paint {

// `toStage` maps the node's own units to drawing-area units; `view` is the
// part of the drawing area still open to it (in drawing-area units).
void paintTree(PaintState& st, const ui::Node& node, const Affine& toStage, double opacity, const ui::Rect& view) {
    if (opacity <= 0) return;
    if (st.culling) {
        const ui::Rect bounds = node.inkBounds();
        if (bounds.empty() || !meets(toStage.map(bounds), view)) {
            ++st.stats.nodesCulled;
            return;
        }
    }
    // What comes before the cover in paint order is hidden by it.
    bool holdsCover = false;
    if (st.cover) {
        if (&node == st.cover) {
            st.cover = nullptr;
        } else if (!inside(st.cover, node)) {
            ++st.stats.nodesCulled;
            return;
        } else {
            holdsCover = true;
        }
    }
    // A marked layer, or a group outside any picture but a page's band, is drawn as one picture.
    const bool groupHere = !st.layer || (st.inBand && !node.paintedInBands());
    if (st.caching && !holdsCover && &node != st.layer && &node != st.asNodes && (node.cachedLayer() || groupHere) &&
        drawnAsPicture(node, toStage, st.base, st.dpr, st.groups, opacity) && drawLayer(st, node, toStage, opacity, &view))
        return;
    QPainter& p = st.painter;
    // A layer's own tint is applied to its picture.
    const bool tinted = node.tint().amount > 0 && &node != st.layer;
    if (tinted) st.tints.push_back(node.tint());

    p.setTransform(toStage.qt() * st.base);
    p.setOpacity(opacity);
    if (!holdsCover) paintOwn(st, node);

    if (!node.children().empty()) {
        ui::Rect childView = view;
        const auto& clip = node.clip();
        const ui::Rect shown = st.shown;
        if (clip) {
            childView = view.intersected(toStage.map(*clip));
            st.shown = shown.intersected(toStage.map(*clip));
            p.save();
            p.setTransform(toStage.qt() * st.base);
            p.setClipRect(qrect(*clip), Qt::IntersectClip);
        }
        if (!clip || !childView.empty() || !st.culling) {
            for (const auto& child : node.children()) {
                if (!child->visible()) continue;
                paintTree(st, *child, toStage.child(*child), opacity * child->alpha(), childView);
            }
        }
        if (clip) p.restore();
        st.shown = shown;
    }
    if (tinted) st.tints.pop_back();
}

}  // namespace paint

FrameStats QtRenderer::paintFrame(QPainter& painter, const ui::Scene& scene) const {
    repainted_.begin(nullptr);
    FrameStats stats = paint(painter, scene, ui::Rect{0, 0, scene.width(), scene.height()}, nullptr);
    stats.pictureBytes = endFrame(scene, painter);
    return stats;
}

std::size_t QtRenderer::endFrame(const ui::Scene& scene, const QPainter& painter) const {
    constexpr double kKeptAreas = 3;
    if (!pictures_) return 0;
    const double dpr = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    const double budget = kKeptAreas * scene.width() * scene.height() * dpr * dpr * 4;
    const ui::Rect area{0, 0, scene.width(), scene.height()};
    // A node inside a page drawn from bands shows through them: its own
    // pictures serve only a band painted again, and may go like those out of sight.
    const auto inBands = [this](const ui::Node& node) {
        for (const ui::Node* p = node.parent(); p; p = p->parent()) {
            const auto* cache = dynamic_cast<const paint::NodeCache*>(p->paintCache().get());
            if (cache && cache->owner == this && cache->banded && cache->banded->shown) return true;
        }
        return false;
    };
    pictures_->endFrame(repainted_.frame(), static_cast<std::size_t>(std::max(0.0, budget)), [&](const ui::Node& node) {
        return node.scene() == &scene && node.shownInTree() && paint::meets(node.stageInk(), area) && !inBands(node);
    });
    return pictures_->bytes();
}

void RepaintedAreas::begin(const QRegion* area) {
    ++frame_;
    areas_.push_back(area ? std::optional<QRegion>(*area) : std::nullopt);
    if (areas_.size() > kKept) areas_.pop_front();
}

std::optional<QRegion> RepaintedAreas::since(std::uint64_t frame) const {
    const std::uint64_t first = frame_ + 1 - areas_.size();  // the oldest frame kept
    if (frame == 0 || frame + 1 < first || frame > frame_) return std::nullopt;
    QRegion all;
    for (auto it = areas_.begin() + static_cast<std::ptrdiff_t>(frame + 1 - first); it != areas_.end(); ++it) {
        if (!*it) return std::nullopt;
        all += **it;
    }
    return all;
}

FrameStats& FrameStats::operator+=(const FrameStats& o) {
    nodesDrawn += o.nodesDrawn;
    nodesCulled += o.nodesCulled;
    layersPainted += o.layersPainted;
    layersReused += o.layersReused;
    bitmapsScaled += o.bitmapsScaled;
    spritesPainted += o.spritesPainted;
    groupsPainted += o.groupsPainted;
    groupsReused += o.groupsReused;
    return *this;
}

FrameStats QtRenderer::paintFrame(QPainter& painter, const ui::Scene& scene, const QRegion& area) const {
    return paintArea(painter, scene, area, false);
}

FrameStats QtRenderer::paintArea(QPainter& painter, const ui::Scene& scene, const QRegion& area, bool ground,
                                 Pictures pictures) const {
    repainted_.begin(&area);
    FrameStats all;
    forEachPart(painter, area, [&](const QRect& bounds) {
        const ui::Rect view = ui::Rect{0, 0, scene.width(), scene.height()}.intersected(
            {double(bounds.x()), double(bounds.y()), double(bounds.width()), double(bounds.height())});
        if (!view.empty()) all += paint(painter, scene, view, ground ? &bounds : nullptr, pictures);
    });
    all.pictureBytes = endFrame(scene, painter);
    return all;
}

FrameStats QtRenderer::paint(QPainter& painter, const ui::Scene& scene, const ui::Rect& view, const QRect* ground,
                             Pictures pictures) const {
    const ui::Node& root = scene.root();
    const double dpr = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    // Groups are drawn from pictures up to half the drawing area, and only
    // where the extent of text is known.
    const double groups = caching_ && scene.measuresText() ? scene.width() * scene.height() * dpr * dpr / 2 : 0;
    PaintState st{painter, painter.transform(), {}, scene.focus(), culling_, caching_, dpr, nullptr, groups, nullptr, this,
                  {}, pictures == Pictures::Later, &repainted_, {0, 0, scene.width(), scene.height()}};
    if (caching_) {
        if (!pictures_) pictures_ = std::make_shared<paint::PictureLedger>();
        st.ledger = pictures_;
        st.frame = repainted_.frame();
    }
    // Whatever a cover hides need not be painted, the ground included.
    if (caching_ && culling_ && root.visible())
        st.cover = findCover(st, root, Affine{}, root.alpha(), view, {0, 0, scene.width(), scene.height()});
    if (ground && (!st.cover || *ground != QRectF(view.x, view.y, view.w, view.h).toAlignedRect()) &&
        !fill::rectangle(painter, *ground, Qt::black))
        painter.fillRect(*ground, Qt::black);
    if (!root.visible()) return st.stats;
    painter.save();
    prepare(painter);
    paintTree(st, root, Affine{}, root.alpha(), view);
    painter.restore();
    return st.stats;
}

QSize QtRenderer::snapshotSize(const ui::Node& node, double scale) {
    const ui::Rect bounds = node.stageBounds();
    if (bounds.empty() || !(scale > 0)) return {};
    // ceil of a product that should be whole must not gain a pixel from rounding noise.
    const int w = static_cast<int>(std::ceil(bounds.w * scale - 1e-9));
    const int h = static_cast<int>(std::ceil(bounds.h * scale - 1e-9));
    return w > 0 && h > 0 ? QSize(w, h) : QSize();
}

void QtRenderer::paintSnapshot(const ui::Node& node, double scale, QImage& canvas, bool paper, int firstRow) const {
    const ui::Rect all = node.stageBounds();
    // The rows the canvas holds, in drawing-area units.
    const ui::Rect bounds = all.intersected({all.x, all.y + firstRow / scale, all.w, canvas.height() / scale});
    if (bounds.empty()) return;
    QPainter painter(&canvas);
    PaintState st{painter,
                  QTransform::fromScale(scale, scale).translate(-all.x, -all.y) *
                      QTransform::fromTranslate(0, -firstRow),
                  {}, nullptr, culling_, false, 1, nullptr, 0, nullptr, nullptr, {}};
    const Affine toStage = node.parent() ? parentToStage(node).child(node) : Affine{};
    // What an opaque cover hides need not be painted, the paper included;
    // known when the picture ends on whole pixels, so that the cover's edge
    // covers its last ones fully.
    const auto whole = [](double pixels) { return std::abs(pixels - std::round(pixels)) < 1e-9; };
    if (culling_ && whole(bounds.w * scale) && whole(bounds.h * scale))
        st.cover = findCover(st, node, toStage, 1.0, bounds, bounds);
    if (paper && !st.cover) painter.fillRect(canvas.rect(), Qt::white);
    prepare(painter);
    painter.setTransform(st.base);
    paintTree(st, node, toStage, 1.0, bounds);
    painter.end();
}

image::Image QtRenderer::snapshot(const ui::Node& node, double scale) const {
    const QSize size = snapshotSize(node, scale);
    if (size.isEmpty()) return {};
    const int w = size.width(), h = size.height();
    // Painted straight into the picture's own bytes, white to start with, so
    // no conversion or copy follows. Drawing over opaque white keeps every
    // pixel opaque, where premultiplied RGBA is the plain RGBA of image::Image.
    image::Image out;
    out.width = w;
    out.height = h;
    out.rgba.assign(static_cast<std::size_t>(w) * h * 4, 0xff);
    QImage canvas(out.rgba.data(), w, h, w * 4, QImage::Format_RGBA8888_Premultiplied);
    if (canvas.isNull()) return {};
    paintSnapshot(node, scale, canvas, false);
    return out;
}

QRegion frameRegion(const ui::Scene::Damage& damage, const QRect& window) {
    if (damage.full) return window;
    QRegion region;
    for (const ui::Rect& r : damage.rects) {
        const int l = int(std::floor(r.x)) - 1, t = int(std::floor(r.y)) - 1;
        const int rr = int(std::ceil(r.right())) + 1, b = int(std::ceil(r.bottom())) + 1;
        region += QRect(QPoint(l, t), QPoint(rr - 1, b - 1));
    }
    return region & window;
}

namespace {

// The cached layers under `node` a frame may show, in paint order: faded out
// or not, as a cover over them hides them from the frame too.
void shownLayers(const ui::Node& node, const paint::Affine& toStage,
                 const std::function<void(const ui::Node&, const paint::Affine&)>& found) {
    for (const auto& child : node.children()) {
        if (!child->visible()) continue;
        const paint::Affine at = toStage.child(*child);
        if (child->cachedLayer())
            found(*child, at);
        else
            shownLayers(*child, at, found);
    }
}

}  // namespace

int QtRenderer::prepareUnshownLayers(const ui::Scene& scene, double dpr) const {
    if (!caching_ || !scene.root().visible()) return 0;
    if (!pictures_) pictures_ = std::make_shared<paint::PictureLedger>();
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    scratch.setDevicePixelRatio(dpr);
    QPainter p(&scratch);
    paint::PaintState st{p, p.transform(), {}, nullptr, culling_, caching_, dpr, nullptr, 0, nullptr, this,
                         {}, false, nullptr, {0, 0, scene.width(), scene.height()}};
    st.ledger = pictures_;
    st.frame = repainted_.frame();
    // Drawn at no opacity: a layer whose picture is up to date costs nothing, the others only get theirs.
    // A parked screen's layers wait for the frames that bring it in: they would only be let go again.
    const ui::Rect area{0, 0, scene.width(), scene.height()};
    shownLayers(scene.root(), paint::Affine{}, [&](const ui::Node& layer, const paint::Affine& at) {
        if (paint::meets(at.map(layer.inkBounds()), area) && paint::drawnAsPicture(layer, at, st.base, dpr, 0, 1))
            paint::drawLayer(st, layer, at, 0);
    });
    return st.stats.layersPainted;
}

FrameStats QtRenderer::repaint(QPaintDevice& device, const ui::Scene& scene, const QRegion& area,
                               Pictures pictures) const {
    if (area.isEmpty()) return {};
    QPainter p(&device);
    return paintArea(p, scene, area, true, pictures);
}

ui::Rect QtRenderer::textInk(const ui::TextNode& text) const {
    // Characters are at most 1.5 of the size wide, lines 1.3 of it apart. A
    // wrapped paragraph has at most 2 * ceil(width / box width) + 1 lines: two
    // lines next to each other are wider than the box together, else the
    // second would have joined the first.
    constexpr double kWidest = 1.5, kLine = 1.3;
    const ui::Rect& box = text.box();
    // A fitted text and the focused field's line are cut at the box.
    const ui::Scene* scene = text.scene();
    if (text.fit() != ui::Fit::None || (scene && scene->focus() == &text && text.input())) return box;
    const ui::TextStyle& style = text.style();
    const std::string shown = text.displayText();
    double widest = 0, lines = 0;
    std::size_t start = 0;
    while (start <= shown.size()) {
        std::size_t end = shown.find_first_of("\r\n", start);
        if (end == std::string::npos) end = shown.size();
        double codePoints = 0;
        for (std::size_t i = start; i < end; ++i) codePoints += (static_cast<unsigned char>(shown[i]) & 0xC0) != 0x80;
        const double width = codePoints * kWidest * style.size;
        widest = std::max(widest, width);
        lines += style.wrap && box.w > 0 ? 2 * std::ceil(width / box.w) + 1 : 1;
        start = end + 1;
    }
    const double w = style.wrap ? std::min(widest, box.w) : widest;
    const double x = style.align == ui::Align::Center ? (box.w - w) / 2 : style.align == ui::Align::Right ? box.w - w : 0;
    const double margin = std::max(2.0, style.size / 4);
    return ui::Rect{box.x + x - margin, box.y - margin, w + 2 * margin, lines * kLine * style.size + 2 * margin}.united(box);
}

}  // namespace hb::qt
