#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "platform/qt/codec/qt_codec.hpp"
#include "platform/qt/paint/qt_fill.hpp"
#include "platform/qt/paint/qt_paint.hpp"
#include "platform/qt/text/qt_layout_cache.hpp"
#include "platform/qt/text/qt_text.hpp"
#include "platform/qt/text/qt_text_layout.hpp"

namespace hb::qt::paint {
namespace {

// A rectangle that lands on whole device pixels is filled as they are: the
// same pixels as antialiased, without the rasterizer (whose spans Qt hands
// to its thread pool). False when the rectangle does not land so.
bool fillWholePixels(QPainter& p, const QRectF& box, const QColor& fill) {
    if (p.transform().type() > QTransform::TxScale || !p.device() || p.device()->devicePixelRatio() != 1) return false;
    const QRectF device = p.transform().mapRect(box);
    const QRect pixels(QPoint(int(std::lround(device.left())), int(std::lround(device.top()))),
                       QPoint(int(std::lround(device.right())) - 1, int(std::lround(device.bottom())) - 1));
    constexpr double kExact = 1e-9;
    if (std::abs(device.left() - pixels.left()) > kExact || std::abs(device.top() - pixels.top()) > kExact ||
        std::abs(device.right() - (pixels.right() + 1)) > kExact ||
        std::abs(device.bottom() - (pixels.bottom() + 1)) > kExact)
        return false;
    p.save();
    p.resetTransform();
    // Opaque, unclipped or clipped to one rectangle, and not antialiased (on
    // whole pixels that changes nothing), Qt writes the rows straight.
    const bool straight = fill.alpha() == 255 && p.opacity() >= 1 && p.clipRegion().rectCount() <= 1;
    if (straight) p.setRenderHint(QPainter::Antialiasing, false);
    if (straight || !fill::rectangle(p, pixels, fill)) p.fillRect(pixels, fill);
    p.restore();
    return true;
}

// A large opaque rectangle, square or rounded, whose edges do not land on
// whole device pixels: the whole pixels it covers away from its corners are
// filled straight, and Qt's antialiased drawing (`byQt`) paints only the rest,
// clipped to it. The rasterizer gives every pixel the rectangle covers whole
// its colour as it is, so the pixels are those of drawing it all through Qt,
// which would otherwise hand the spans of the whole of it to its thread pool.
// False when it does not apply (and nothing was drawn).
bool fillInsideStraight(QPainter& p, const QRectF& box, double radius, const QColor& fill,
                        const std::function<void()>& byQt) {
    constexpr double kLargeEnough = 64.0 * 64.0;
    if (fill.alpha() != 255 || p.opacity() < 1 || p.transform().type() > QTransform::TxScale || !p.device() ||
        p.device()->devicePixelRatio() != 1 || p.transform().m11() <= 0 || p.transform().m22() <= 0)
        return false;
    const QRectF d = p.transform().mapRect(box);
    if (d.width() * d.height() < kLargeEnough) return false;
    const double rx = radius * p.transform().m11(), ry = radius * p.transform().m22();
    // Whole pixels between the corners' reach across, and along.
    const auto whole = [](double left, double top, double right, double bottom) {
        const int l = int(std::ceil(left)), t = int(std::ceil(top)), r = int(std::floor(right)), b = int(std::floor(bottom));
        return r > l && b > t ? QRect(QPoint(l, t), QPoint(r - 1, b - 1)) : QRect();
    };
    QRegion inside = QRegion(whole(d.left() + rx, d.top(), d.right() - rx, d.bottom())) +
                     QRegion(whole(d.left(), d.top() + ry, d.right(), d.bottom() - ry));
    if (inside.isEmpty()) return false;
    const QRegion rest = QRegion(d.toAlignedRect()) - inside;
    p.save();
    const QTransform units = p.transform();
    p.resetTransform();
    p.setRenderHint(QPainter::Antialiasing, false);
    for (const QRect& r : inside) p.fillRect(r, fill);
    p.setRenderHint(QPainter::Antialiasing, true);
    // A band at a time: clipped to one rectangle, the rasterizer only walks its rows.
    for (const QRect& band : rest) {
        p.save();
        p.setClipRect(band, Qt::IntersectClip);
        p.setTransform(units);
        byQt();
        p.restore();
    }
    p.restore();
    return true;
}

// The shape in the painter's current transform, in the colours given.
void drawShape(QPainter& p, const ui::ShapeNode& shape, const QColor& fill, const QColor& stroke) {
    const ui::Rect& b = shape.box();
    const QRectF box = qrect(b);
    const bool ellipse = shape.form() == ui::ShapeNode::Form::Ellipse;
    const double radius = std::min({shape.radius(), b.w / 2, b.h / 2});

    const bool square = !ellipse && radius <= 0;
    if (fill.alpha() > 0 && !(square && fillWholePixels(p, box, fill))) {
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        const auto byQt = [&] {
            if (radius > 0)
                p.drawRoundedRect(box, radius, radius);
            else
                p.drawRect(box);
        };
        if (ellipse) {
            if (!fill::ellipse(p, box, fill)) p.drawEllipse(box);
        } else if (!fillInsideStraight(p, box, radius, fill, byQt)) {
            byQt();
        }
    }
    const double sw = shape.strokeWidth();
    if (sw > 0 && stroke.alpha() > 0) {
        // The outline lies inside the box, as the layout editor draws it.
        QPen pen(stroke, sw);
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

// Paints the node's own drawing through its sprite, painting the sprite anew
// when the key moved (the drawing, its colours or its size in device pixels).
// The sprite is drawn snapped to whole device pixels, at most half a pixel
// from where the drawing itself would be, so that moving costs no painting;
// whatever the frames before, a node in a given state is drawn the same way.
// `extent` tells what the drawing covers (own units), asked once per drawing
// version; `draw` paints the node into the painter it is given, in the node's
// units. False when no sprite serves (a transform that is more than a scale,
// a drawing too large to keep).
template <class ExtentOf, class Draw>
bool paintSprite(PaintState& st, const ui::Node& node, Sprite::Key key, ExtentOf extentOf, Draw draw) {
    constexpr double kLargestSprite = 512.0 * 512.0;
    QPainter& p = st.painter;
    const QTransform device = p.transform() * QTransform::fromScale(st.dpr, st.dpr);
    if (device.type() > QTransform::TxScale) return false;
    NodeCache& cache = cacheOf(node, st);
    if (!cache.extent || cache.extent->version != node.drawingVersion())
        cache.extent = Extent{node.drawingVersion(), extentOf()};
    const QRectF pixels = device.mapRect(qrect(cache.extent->rect));
    if (pixels.isEmpty() || pixels.width() * pixels.height() > kLargestSprite) return false;
    key.sx = device.m11();
    key.sy = device.m22();
    std::optional<Sprite>& cached = cache.sprite;
    if (!cached || !(cached->key == key)) {
        const double x0 = std::floor(pixels.left()), y0 = std::floor(pixels.top());
        const QSize size(std::max(1, int(std::ceil(pixels.right()) - x0)), std::max(1, int(std::ceil(pixels.bottom()) - y0)));
        QImage picture = clearedPicture(cached ? std::move(cached->picture) : QImage(), size);
        if (picture.isNull()) {
            cached.reset();
            return false;
        }
        QPainter sp(&picture);
        prepare(sp);
        sp.setTransform(device * QTransform::fromTranslate(-x0, -y0));
        draw(sp);
        sp.end();
        picture.setDevicePixelRatio(st.dpr);
        cached = Sprite{key, QPointF(pixels.left() - x0, pixels.top() - y0), std::move(picture)};
        ++st.stats.spritesPainted;
    }
    const double x = std::round(pixels.left() - cached->phase.x()), y = std::round(pixels.top() - cached->phase.y());
    drawAtPixels(p, QPointF(x / st.dpr, y / st.dpr), cached->picture);
    return true;
}

// A curved or outlined shape costs its rasterizer far more than a copy of
// its pixels; a plain rectangle is filled directly.
bool worthASprite(const ui::ShapeNode& shape) {
    const bool curved = shape.form() == ui::ShapeNode::Form::Ellipse || shape.radius() > 0;
    const bool outlined = shape.strokeWidth() > 0 && shape.stroke().a > 0;
    return curved || outlined;
}

}  // namespace

void paintShape(PaintState& st, const ui::ShapeNode& shape) {
    if (shape.box().empty()) return;
    const QColor fill = tinted(shape.fill(), st.tints), stroke = tinted(shape.stroke(), st.tints);
    if (st.caching && worthASprite(shape) &&
        paintSprite(
            st, shape, {shape.drawingVersion(), fill.rgba(), stroke.rgba()}, [&] { return shape.box(); },
            [&](QPainter& sp) { drawShape(sp, shape, fill, stroke); }))
        return;
    drawShape(st.painter, shape, fill, stroke);
}

namespace {

// How far a text's painting reaches, in its own units: a fitted text and the
// focused field's line are cut at the box; a text as styled has its lines
// laid out, with a margin for what overhangs them (accents, the caret).
ui::Rect textExtent(const ui::TextNode& text, bool focused) {
    const ui::Rect& box = text.box();
    if (text.fit() != ui::Fit::None || focused) return box;
    const ui::TextStyle& style = text.style();
    const QRectF lines =
        laidOut(paragraphs(QString::fromStdString(text.displayText())), fontOf(style, style.size), style.wrap,
                style.align, box.w)
            .lines;
    if (lines.isEmpty()) return box;
    const double margin = std::max(2.0, style.size / 4);
    return ui::Rect{box.x + lines.x() - margin, box.y + lines.y() - margin, lines.width() + 2 * margin,
                    lines.height() + 2 * margin}
        .united(box);
}

// Straight from the source, scaled on every frame: what snapshots do.
void paintBitmapDirect(PaintState& st, const ui::BitmapNode& bitmap, const QImage& view) {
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
    }
    applyTints(layer, st.tints);
    p.drawImage(box, layer);
}

}  // namespace

// Scaled once to whole device pixels of its box, then only copied.
void paintBitmap(PaintState& st, const ui::BitmapNode& bitmap) {
    const image::ImagePtr& img = bitmap.image();
    if (!img || img->empty() || bitmap.box().empty()) return;
    const QImage view = viewAsQImage(*img);
    if (view.isNull()) return;
    QPainter& p = st.painter;
    if (!st.caching || p.transform().type() > QTransform::TxScale) return paintBitmapDirect(st, bitmap, view);
    const QRectF logical = p.transform().mapRect(qrect(bitmap.box()));
    const QPoint topLeft(int(std::lround(logical.left() * st.dpr)), int(std::lround(logical.top() * st.dpr)));
    const QPoint end(int(std::lround(logical.right() * st.dpr)), int(std::lround(logical.bottom() * st.dpr)));
    const QSize size(end.x() - topLeft.x(), end.y() - topLeft.y());
    if (size.isEmpty()) return;
    const std::vector<ui::Tint> tints = activeTints(st.tints);
    NodeCache& cache = cacheOf(bitmap, st);
    std::optional<ScaledBitmap>& cached = cache.bitmap;
    // Kept at its size on screen, give or take the pixel its edges fall
    // between as it moves: copied as it stands, so a moving picture keeps its
    // size, is never scaled by a pixel on the way, and has no second,
    // premultiplied copy doubling its memory.
    const auto withinAPixel = [](int kept, int shown) { return std::abs(kept - shown) <= 1; };
    if (tints.empty() && withinAPixel(view.width(), size.width()) && withinAPixel(view.height(), size.height())) {
        cached.reset();
        if (cache.checkedSource.owner_before(img) || img.owner_before(cache.checkedSource) ||
            cache.checkedSource.expired()) {
            cache.checkedSource = img;
            cache.sourceOpaque = fill::everyPixelOpaque(view);
        }
        if (st.dpr == 1 && cache.sourceOpaque && p.opacity() >= 1) {
            p.save();
            p.setTransform(QTransform());
            const bool straight = fill::opaqueRgbaPicture(p, topLeft, view);
            p.restore();
            if (straight) return;
        }
        QImage atPixels = view;
        atPixels.setDevicePixelRatio(st.dpr);
        drawAtPixels(p, QPointF(topLeft.x() / st.dpr, topLeft.y() / st.dpr), atPixels);
        return;
    }
    // Scaled once for its size on screen; a move that rounds its edges a
    // pixel apart copies that picture again, not a fresh scale each frame.
    const bool copyServes = cached && cached->source == img && sameTints(cached->tints, tints) &&
                            withinAPixel(cached->size.width(), size.width()) &&
                            withinAPixel(cached->size.height(), size.height());
    if (!copyServes) {
        QImage picture = view.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (!tints.empty()) applyTints(picture, tints);
        picture.setDevicePixelRatio(st.dpr);
        cached = ScaledBitmap{img, size, tints, std::move(picture)};
        ++st.stats.bitmapsScaled;
    }
    drawAtPixels(p, QPointF(topLeft.x() / st.dpr, topLeft.y() / st.dpr), cached->picture);
}

// A text is laid out once, and outside a picture rasterized once for its
// drawing, colour and scale. Inside a picture its glyphs are drawn straight:
// its sprite would be mostly empty pixels of its box, each cleared, painted
// and composited, where a picture is painted only when something in it
// changed (and then most often that text). A page's band is painted again
// as the page comes into sight or changes while it moves: there the sprite
// serves.
void paintTextNode(PaintState& st, const ui::TextNode& text) {
    const bool focused = st.focus == &text && text.input();
    const QColor color = tinted(text.style().color, st.tints);
    if (st.caching && (!st.layer || st.inBand) &&
        paintSprite(
            st, text, {text.drawingVersion(), color.rgba(), 0, focused}, [&] { return textExtent(text, focused); },
            [&](QPainter& sp) { paintText(sp, text, color, focused); }))
        return;
    paintText(st.painter, text, color, focused);
}

}  // namespace hb::qt::paint
