#include "platform/qt/qt_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/qt/qt_codec.hpp"
#include "platform/qt/qt_text.hpp"

namespace hb::qt {

namespace {

// Node units to drawing-area units: translate and scale, never rotate, so a
// rectangle maps to a rectangle and culling stays exact.
struct Affine {
    double sx = 1, sy = 1, tx = 0, ty = 0;

    Affine child(const ui::Node& n) const {
        return {sx * n.scaleX(), sy * n.scaleY(), tx + sx * n.x(), ty + sy * n.y()};
    }
    ui::Rect map(const ui::Rect& r) const {
        double l = tx + sx * r.x, t = ty + sy * r.y;
        double w = sx * r.w, h = sy * r.h;
        if (w < 0) l += w, w = -w;
        if (h < 0) t += h, h = -h;
        return {l, t, w, h};
    }
    QTransform qt() const { return QTransform(sx, 0, 0, sy, tx, ty); }
};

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

bool meets(const ui::Rect& a, const ui::Rect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

QRectF qrect(const ui::Rect& r) { return QRectF(r.x, r.y, r.w, r.h); }

struct PaintState {
    QPainter& painter;
    QTransform base;                // drawing-area units to device
    std::vector<ui::Tint> tints;    // innermost last
    const ui::TextNode* focus = nullptr;
    bool culling = true;
    FrameStats stats;
};

std::uint8_t blend(std::uint8_t from, std::uint8_t to, double amount) {
    return static_cast<std::uint8_t>(std::lround(from + (to - from) * amount));
}

QColor tinted(ui::Color c, const std::vector<ui::Tint>& tints) {
    for (auto it = tints.rbegin(); it != tints.rend(); ++it) {
        const double a = std::clamp(it->amount, 0.0, 1.0);
        c.r = blend(c.r, it->color.r, a);
        c.g = blend(c.g, it->color.g, a);
        c.b = blend(c.b, it->color.b, a);
    }
    return QColor(c.r, c.g, c.b, c.a);
}

void paintShape(PaintState& st, const ui::ShapeNode& shape) {
    const ui::Rect& b = shape.box();
    if (b.empty()) return;
    QPainter& p = st.painter;
    const QRectF box = qrect(b);
    const bool ellipse = shape.form() == ui::ShapeNode::Form::Ellipse;
    const double radius = std::min({shape.radius(), b.w / 2, b.h / 2});

    if (shape.fill().a > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(tinted(shape.fill(), st.tints));
        if (ellipse)
            p.drawEllipse(box);
        else if (radius > 0)
            p.drawRoundedRect(box, radius, radius);
        else
            p.drawRect(box);
    }
    const double sw = shape.strokeWidth();
    if (sw > 0 && shape.stroke().a > 0) {
        // The outline lies inside the box, as the layout editor draws it.
        QPen pen(tinted(shape.stroke(), st.tints), sw);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        const QRectF inner = box.adjusted(sw / 2, sw / 2, -sw / 2, -sw / 2);
        if (ellipse)
            p.drawEllipse(inner);
        else if (radius > 0)
            p.drawRoundedRect(inner, std::max(0.0, radius - sw / 2), std::max(0.0, radius - sw / 2));
        else
            p.drawRect(inner);
    }
}

void paintBitmap(PaintState& st, const ui::BitmapNode& bitmap) {
    const image::ImagePtr& img = bitmap.image();
    if (!img || img->empty() || bitmap.box().empty()) return;
    const QImage view = viewAsQImage(*img);
    if (view.isNull()) return;
    QPainter& p = st.painter;
    const QRectF box = qrect(bitmap.box());
    const bool anyTint = std::any_of(st.tints.begin(), st.tints.end(), [](const ui::Tint& t) { return t.amount > 0; });
    if (!anyTint) {
        p.drawImage(box, view);
        return;
    }
    // The tint covers the picture's own pixels only, so it is composited on a
    // layer of the picture (at the smaller of its natural and on-screen size).
    const QRectF device = p.transform().mapRect(box);
    QSize size = view.size();
    if (device.width() * device.height() < double(size.width()) * size.height())
        size = QSize(std::max(1, int(std::ceil(device.width()))), std::max(1, int(std::ceil(device.height()))));
    QImage layer(size, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter lp(&layer);
        lp.setRenderHint(QPainter::SmoothPixmapTransform);
        lp.drawImage(QRectF(QPointF(0, 0), QSizeF(size)), view);
        lp.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        for (auto it = st.tints.rbegin(); it != st.tints.rend(); ++it) {
            if (it->amount <= 0) continue;
            lp.setOpacity(std::clamp(it->amount, 0.0, 1.0));
            lp.fillRect(layer.rect(), QColor(it->color.r, it->color.g, it->color.b));
        }
    }
    p.drawImage(box, layer);
}

void paintOwn(PaintState& st, const ui::Node& node) {
    switch (node.kind()) {
    case ui::NodeKind::Shape: paintShape(st, static_cast<const ui::ShapeNode&>(node)); break;
    case ui::NodeKind::Text: {
        const auto& text = static_cast<const ui::TextNode&>(node);
        paintText(st.painter, text, tinted(text.style().color, st.tints), st.focus == &text);
        break;
    }
    case ui::NodeKind::Bitmap: paintBitmap(st, static_cast<const ui::BitmapNode&>(node)); break;
    case ui::NodeKind::Container: return;
    }
    ++st.stats.nodesDrawn;
}

// `toStage` maps the node's own units to drawing-area units; `view` is the
// part of the drawing area still open to it (in drawing-area units).
void paintTree(PaintState& st, const ui::Node& node, const Affine& toStage, double opacity, const ui::Rect& view) {
    if (opacity <= 0) return;
    if (st.culling) {
        const ui::Rect bounds = node.localBounds();
        if (bounds.empty() || !meets(toStage.map(bounds), view)) {
            ++st.stats.nodesCulled;
            return;
        }
    }
    QPainter& p = st.painter;
    const bool tinted = node.tint().amount > 0;
    if (tinted) st.tints.push_back(node.tint());

    p.setTransform(toStage.qt() * st.base);
    p.setOpacity(opacity);
    paintOwn(st, node);

    if (!node.children().empty()) {
        ui::Rect childView = view;
        const auto& clip = node.clip();
        if (clip) {
            childView = view.intersected(toStage.map(*clip));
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
    }
    if (tinted) st.tints.pop_back();
}

void prepare(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

}  // namespace

FrameStats QtRenderer::paintFrame(QPainter& painter, const ui::Scene& scene) const {
    const ui::Node& root = scene.root();
    PaintState st{painter, painter.transform(), {}, scene.focus(), culling_, {}};
    if (!root.visible()) return st.stats;
    painter.save();
    prepare(painter);
    paintTree(st, root, Affine{}, root.alpha(), ui::Rect{0, 0, scene.width(), scene.height()});
    painter.restore();
    return st.stats;
}

image::Image QtRenderer::snapshot(const ui::Node& node, double scale) const {
    const ui::Rect bounds = node.stageBounds();
    if (bounds.empty() || !(scale > 0)) return {};
    // ceil of a product that should be whole must not gain a pixel from rounding noise.
    const int w = static_cast<int>(std::ceil(bounds.w * scale - 1e-9));
    const int h = static_cast<int>(std::ceil(bounds.h * scale - 1e-9));
    if (w <= 0 || h <= 0) return {};
    // Painted straight into the picture's own bytes, white to start with, so
    // no conversion or copy follows. Drawing over opaque white keeps every
    // pixel opaque, where premultiplied RGBA is the plain RGBA of image::Image.
    image::Image out;
    out.width = w;
    out.height = h;
    out.rgba.assign(static_cast<std::size_t>(w) * h * 4, 0xff);
    QImage canvas(out.rgba.data(), w, h, w * 4, QImage::Format_RGBA8888_Premultiplied);
    if (canvas.isNull()) return {};
    QPainter painter(&canvas);
    prepare(painter);
    painter.scale(scale, scale);
    painter.translate(-bounds.x, -bounds.y);
    PaintState st{painter, painter.transform(), {}, nullptr, culling_, {}};
    const Affine toStage = node.parent() ? parentToStage(node).child(node) : Affine{};
    paintTree(st, node, toStage, 1.0, bounds);
    painter.end();
    return out;
}

}  // namespace hb::qt
