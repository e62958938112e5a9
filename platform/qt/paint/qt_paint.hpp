#pragma once
// What the painter of the display list shares between its files: the state
// of one paint, the pictures a node keeps between frames (Node::paintCache),
// and the steps that paint leaves and subtrees. Internal to platform/qt; the
// rules are those of qt_renderer.hpp.
#include <QImage>
#include <QPainter>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/qt/paint/qt_picture_ledger.hpp"
#include "platform/qt/paint/qt_renderer.hpp"

namespace hb::qt::paint {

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

struct PaintState {
    QPainter& painter;
    QTransform base;                // drawing-area units to device
    std::vector<ui::Tint> tints;    // innermost last
    const ui::TextNode* focus = nullptr;
    bool culling = true;
    bool caching = false;
    double dpr = 1;                    // device pixels per unit of the painter's device
    const ui::Node* layer = nullptr;   // the layer being painted into its picture
    double groups = 0;                 // the largest group drawn from a picture, device pixels; 0: none
    const ui::Node* cover = nullptr;   // painting starts here: see findCover
    const void* owner = nullptr;       // the renderer whose caches the nodes keep
    FrameStats stats;
    bool picturesLater = false;        // a layer or group without its picture is painted as it is
    const RepaintedAreas* repainted = nullptr;  // the frames of the window painted; none inside a picture
    ui::Rect shown{};                  // the drawing area the ancestors' clips leave, drawing-area units
    std::shared_ptr<PictureLedger> ledger{};  // where the caches drawn are counted; none for a snapshot
    std::uint64_t frame = 0;                // the frame being painted
    bool inBand = false;                    // painting a band (BandedPicture): texts keep their sprites, groups their pictures
    const ui::Node* asNodes = nullptr;      // a page drawn from bands whose translucent rows are painted as nodes
};

inline QRectF qrect(const ui::Rect& r) { return QRectF(r.x, r.y, r.w, r.h); }

inline bool meets(const ui::Rect& a, const ui::Rect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

inline bool holds(const ui::Rect& outer, const ui::Rect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.right() >= inner.right() && outer.bottom() >= inner.bottom();
}

// The rendering hints of every painter.
void prepare(QPainter& p);
// A transparent picture of `size` to paint a node's drawing into: the pixels
// of `old` when it has that size, else new ones. A changed drawing is
// repainted into the picture it had, without allocating (and faulting in)
// its memory again.
QImage clearedPicture(QImage&& old, const QSize& size);
// Calls `paintPart` to paint `area` (the painter's current units) under a
// clip of it, with the bounds of what it paints: one rectangle at a time
// while there are few, else once through a clip of them all.
void forEachPart(QPainter& painter, const QRegion& area, const std::function<void(const QRect&)>& paintPart);
// Draws a picture untransformed, its top left corner at `at` (the device's
// logical units, on a whole device pixel), at the painter's opacity.
void drawAtPixels(QPainter& p, const QPointF& at, const QImage& picture);
// The tints that tint (amount above 0), and whether two lists are the same.
std::vector<ui::Tint> activeTints(const std::vector<ui::Tint>& tints);
bool sameTints(const std::vector<ui::Tint>& a, const std::vector<ui::Tint>& b);
// A colour blended towards the tints, innermost first.
QColor tinted(ui::Color c, const std::vector<ui::Tint>& tints);
// Composites the tints, innermost first, over the picture's own pixels.
void applyTints(QImage& picture, const std::vector<ui::Tint>& tints);

// A picture of a subtree, painted at `sx` x `sy` device pixels per unit.
struct LayerPicture {
    struct Key {
        std::uint64_t version = 0;  // Node::drawingVersion
        double sx = 0, sy = 0;
        bool operator==(const Key&) const = default;
    };
    Key key;
    QPointF phase;  // where the layer's extent starts inside the picture's first pixel
    QImage picture;
    std::vector<ui::Tint> tints;  // those of `tinted`
    QImage tinted;
    ui::Rect ink;               // the extent painted, the layer's units
    std::uint64_t current = 0;  // the last frame (RepaintedAreas) the picture was up to date at
};

// A group larger than a picture may be (a page taller than the screen), kept
// as bands of rows of one picture that is never whole: only the bands near
// the view are painted and kept. Every band is painted at the same phase, so
// that together they show what the whole picture would.
struct BandedPicture {
    static constexpr int kRows = 256;  // device pixels a band is high
    struct Band {
        std::uint64_t version = 0;  // Node::drawingVersion it was painted at
        std::uint64_t current = 0;  // the last frame (RepaintedAreas) it was up to date at
        QImage picture;             // RGB32 where every pixel is opaque, else each is opaque or clear
        // Some pixel came out translucent: its rows are painted as nodes, as
        // a band composited over what lies under the page could round
        // otherwise. It keeps no picture.
        bool translucent = false;
    };
    double sx = 0, sy = 0;
    QPointF phase;  // where the extent starts inside the first band's first pixel
    ui::Rect ink;   // the extent painted, the group's units
    QSize size;     // the whole picture's, device pixels
    std::map<int, Band> bands;  // by index from the top
    // The group's drawing and column (device pixel of its left edge) as last
    // seen, and the frame that first saw them: a drawing that changes from
    // frame to frame (a list filled as it slides in), or a page sliding
    // sideways, is painted as nodes, so that no band is painted for one
    // frame only.
    std::uint64_t seen = 0;
    double seenLeft = 0;
    std::uint64_t seenSince = 0;
    // Its row (device pixel of its top edge) as last seen, and the frame it moved to it.
    double seenTop = 0;
    std::uint64_t movedAt = 0;
    bool shown = false;  // the last frame that drew the group drew it from its bands alone
};

// A bitmap scaled (and tinted) for its box in device pixels.
struct ScaledBitmap {
    image::ImagePtr source;
    QSize size;
    std::vector<ui::Tint> tints;
    QImage picture;
};

// A node's own drawing (a shape, a text) kept as a picture at its size in
// device pixels, for the colours it was drawn in.
struct Sprite {
    struct Key {
        std::uint64_t version = 0;  // Node::drawingVersion
        QRgb first = 0, second = 0;  // the colours drawn, tints applied
        bool focused = false;
        double sx = 0, sy = 0;  // device pixels per unit
        bool operator==(const Key&) const = default;
    };
    Key key;
    QPointF phase;  // where the drawing started inside the picture's first pixel
    QImage picture;
};

// What a node's drawing covers, own units, for the drawing version it was asked at.
struct Extent {
    std::uint64_t version = 0;
    ui::Rect rect;
};

struct NodeCache final : ui::PaintCache {
    const void* owner = nullptr;
    const ui::Node* node = nullptr;  // whose cache it is
    std::optional<LayerPicture> layer;
    std::optional<BandedPicture> banded;
    // Every band of the page came out translucent (its rows lie over what is
    // under it): it is painted as nodes from then on, as bands would only be
    // painted and let go (kept when the pictures go).
    bool bandsTranslucent = false;
    std::optional<ScaledBitmap> bitmap;
    std::optional<Sprite> sprite;
    std::optional<Extent> extent;
    // The bitmap's picture that was last looked at for transparency, and whether it had none.
    std::weak_ptr<const image::Image> checkedSource;
    bool sourceOpaque = false;
    // Its place among the pictures of the renderer that keeps it; none while
    // it holds none that were drawn.
    std::shared_ptr<PictureLedger> ledger;
    PictureLedger::Place place;
    std::uint64_t drawnAt = 0;  // the frame that last drew its pictures
    std::size_t bytes = 0;      // what they took then

    ~NodeCache() override;
    std::size_t pictureBytes() const;
    // Lets the pictures go (they are painted again when next drawn) and leaves the ledger.
    void letGo();
};

// A node keeps the caches of the last renderer that painted it, so that
// renderers of different settings never mix their pictures. The cache is
// counted as drawn in the paint's frame.
NodeCache& cacheOf(const ui::Node& node, const PaintState& st);

// What a node draws itself, in the painter's current transform (the node's
// units), through its sprite or scaled copy where one serves
// (qt_paint_leaves.cpp).
void paintShape(PaintState& st, const ui::ShapeNode& shape);
void paintTextNode(PaintState& st, const ui::TextNode& text);
void paintBitmap(PaintState& st, const ui::BitmapNode& bitmap);

// Subtrees drawn from pictures, and what an opaque cover hides
// (qt_paint_layers.cpp).
// A node drawn as one picture: a marked layer, or a group (a container of
// several nodes at full opacity, no larger than `groups` device pixels; none
// when 0). At full opacity a group's picture shows what its nodes do, but
// for the rounding of compositing its edges twice. A larger group, none of
// whose children is a marked layer, is drawn from bands (BandedPicture).
bool drawnAsPicture(const ui::Node& node, const Affine& toStage, const QTransform& base, double dpr, double groups,
                    double opacity);
// `view` (drawing-area units) tells a group drawn from bands which of them to
// draw; none: all.
bool drawLayer(PaintState& st, const ui::Node& node, const Affine& toStage, double opacity,
               const ui::Rect* view = nullptr);
const ui::Node* findCover(const PaintState& st, const ui::Node& node, const Affine& toStage, double opacity,
                          const ui::Rect& view, const ui::Rect& clip);

// The walk of the tree (qt_renderer.cpp). `toStage` maps the node's own units
// to drawing-area units; `view` is the part of the drawing area still open to
// it (in drawing-area units).
void paintTree(PaintState& st, const ui::Node& node, const Affine& toStage, double opacity, const ui::Rect& view);

}  // namespace hb::qt::paint
