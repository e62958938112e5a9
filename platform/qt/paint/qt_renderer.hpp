#pragma once
// Paints the display list with QPainter: the window's frames, the benchmark's
// frames and the snapshots of screen elements (register page export).
//
// Drawing rules:
// - a node is drawn at (x, y) of its parent's units, scaled by its scale; its
//   alpha multiplies into its children's; a hidden node draws nothing, nor do
//   its children;
// - a clip cuts the node's children (not its own content) to the clip rect of
//   its own units;
// - a tint blends colours towards the tint colour by its amount (the tint
//   colour's alpha is not used); tints of containers reach everything inside,
//   innermost first. Bitmaps get the colour composited over their own pixels;
// - text is painted by the rules in qt_text.hpp (fonts, fitting, the focused
//   field's line and caret);
// - a cached layer (Node::setCachedLayer) is painted once into a picture at its
//   size in device pixels and that picture is drawn while the layer's version
//   and size hold; its position is snapped to whole device pixels, and its
//   alpha and tint, and those of its ancestors, apply to the picture as one
//   (a fading layer fades as one picture, not node by node);
// - so is a group at full opacity: a container of several nodes, up to half
//   the drawing area, outside any other picture, where the scene measures
//   text. A group only moved, or repainted because something under it
//   changed, costs a copy. Its picture differs from painting its nodes by the
//   rounding of compositing antialiased edges twice (one level of 255);
// - so is a larger group marked Node::setPaintedInBands (a page), none of
//   whose children is a cached layer, untinted, up to 4096 device pixels
//   wide, once its drawing and its column have held for two frames (until
//   then, as while it changes from frame to frame or slides sideways, it is
//   painted as nodes), as bands of 256
//   rows of its picture, all at the phase the page stood at when the first
//   was painted, of which only those in sight are painted, in a frame that
//   drags the page up or down (a still page is painted as nodes where a
//   band is missing or stale), and kept (those
//   of a page out of sight are let go after the frame). Groups inside are
//   drawn into a band from their pictures, so a band shows what the page's
//   nodes show; a band with a translucent pixel keeps no picture, and its
//   rows are painted as nodes from then on (all of the page, once none of
//   its bands in sight held a picture). Where one of the page's own
//   plain opaque rectangles covers the area in its bands, nothing under it
//   is painted;
// - a layer, group or band whose drawing changed is repainted in its picture only
//   where the frames since it was last up to date repainted, at the phase it
//   was painted at, while it keeps its scale and extent and lies wholly in
//   sight (what changes out of sight is not repainted); else afresh;
// - a bitmap is scaled once to its box's size in device pixels, at whole
//   pixels, and that copy is drawn until the picture or the size changes;
// - a curved or outlined shape, and a text outside any picture, are
//   rasterized into a picture of their own (a sprite) and copied from it,
//   snapped to whole device pixels, until their drawing, colour or size
//   changes; a text inside a picture is drawn straight into it. A sprite
//   differs from drawing straight by the rounding of compositing its
//   antialiased edges twice.
// Which of these a node is drawn through depends on its state alone, but for
// a page's bands, never on the frames before, so a part repainted shows what
// a full repaint shows (to that rounding where a group changes between
// picture and nodes; a page's bands show what its nodes do).
//
// A frame paints only the subtrees whose painted extent (Node::inkBounds)
// meets the area asked for. The caches live with the nodes (Node::paintCache);
// snapshots use none of them. After a frame, the pictures of nodes out of the
// drawing area are let go, the longest undrawn first, while all of them take
// more than three drawing areas of device pixels.
#include <QPainter>
#include <QRegion>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>

#include "platform/image/image.hpp"
#include "platform/ui/scene.hpp"

namespace hb::qt {

namespace paint {
class PictureLedger;
}

struct FrameStats {
    int nodesDrawn = 0;      // shapes, texts and bitmaps painted
    int nodesCulled = 0;     // subtrees skipped as out of view
    int layersPainted = 0;   // cached layers painted anew into their picture
    int layersReused = 0;    // cached layers drawn from their picture
    int bitmapsScaled = 0;   // bitmaps scaled anew to their size on screen
    int spritesPainted = 0;  // shapes and texts rasterized anew into their sprite
    int groupsPainted = 0;   // groups of nodes painted anew into their picture
    int groupsReused = 0;    // groups drawn from their picture
    std::size_t pictureBytes = 0;  // what the renderer's pictures take after the frame

    FrameStats& operator+=(const FrameStats& o);
};

// What the last frames of a renderer repainted (drawing-area units), so that
// a picture that was up to date at an earlier frame is brought up to date
// only where its drawing may have changed since: every change is repainted
// by the frame after it.
class RepaintedAreas {
public:
    // A frame begins that repaints `area`; none: everything.
    void begin(const QRegion* area);
    std::uint64_t frame() const { return frame_; }
    // What the frames after `frame` repainted, this one included; none when
    // one of them painted everything or is no longer kept.
    std::optional<QRegion> since(std::uint64_t frame) const;

private:
    static constexpr std::size_t kKept = 16;
    std::uint64_t frame_ = 0;
    std::deque<std::optional<QRegion>> areas_;  // of the frames up to frame_
};

// The pixels of `window` a frame repaints for the scene's damage: all of it
// for a full frame, else each rectangle rounded out to whole pixels and
// widened by one for antialiasing. Empty when nothing changed.
QRegion frameRegion(const ui::Scene::Damage& damage, const QRect& window);

class QtRenderer final : public ui::Renderer {
public:
    // `painter` maps drawing-area units to its device (the window's logical
    // pixels, or a scaled picture). Paints the scene's tree over what the
    // device holds; where a node covers the whole area opaquely (see
    // repaint), nothing under it is painted.
    FrameStats paintFrame(QPainter& painter, const ui::Scene& scene) const;
    // The same, limited to `area` (drawing-area units): the painter is clipped
    // to it and subtrees that do not meet it are skipped. An area of a few
    // rectangles is painted one rectangle at a time (see forEachPart). The
    // area holds every pixel that changed since the frame before (the scene's
    // damage, as a window repaints it): a group's picture is brought up to
    // date only there.
    FrameStats paintFrame(QPainter& painter, const ui::Scene& scene, const QRegion& area) const;

    // A window's frame: `area` (as for paintFrame) filled with the window's
    // black ground and the scene painted over it; the rest of the device
    // keeps what it showed.
    // Where a node covers the whole area opaquely (a page's face, an opaque
    // background layer), neither the ground nor anything under it is painted.
    // With `Pictures::Later`, a layer or group whose picture is not painted yet
    // is painted as it is where that looks the same (nothing fades or tints it
    // as one), and keeps no picture: a first frame does not wait for them.
    enum class Pictures { Now, Later };
    FrameStats repaint(QPaintDevice& device, const ui::Scene& scene, const QRegion& area,
                       Pictures pictures = Pictures::Now) const;

    // Paints the pictures of the cached layers that no frame painted because
    // they are faded out (a background that cross-fades in later) or hidden
    // under a cover (a background behind an opaque screen), as a window of
    // `dpr` device pixels a unit will draw them: for an idle moment, so that
    // the frame that brings one in finds its picture. Only layers that lie
    // in the drawing area: not those of parked screens. Returns how many.
    int prepareUnshownLayers(const ui::Scene& scene, double dpr) const;

    // How far the painting of a text field may reach, in its own units,
    // reckoned from its characters without laying it out (so that the display
    // list can ask it of every text at no cost): more than the text covers,
    // never less.
    ui::Rect textInk(const ui::TextNode& text) const;

    // Draws the node and its subtree as they are, whatever the node's own
    // visibility and alpha or its ancestors' alpha, tint, clip and visibility:
    // a snapshot is of the element itself. The picture is ceil(stage bounds *
    // scale) pixels, filled white before drawing (a register page is exported as
    // white paper, and JPEG has no transparency). No caret is drawn.
    image::Image snapshot(const ui::Node& node, double scale = 1.0) const override;
    // Drawn as a snapshot into an opaque picture of the window's own pixel
    // format, band after band from the top, each band encoded row by row on
    // this thread while another writes the bytes into the file
    // (qt_snapshot_jpeg.cpp): no conversion, no copy of the picture. The picture is kept for the next one of its size (a
    // register is exported page after page), so a renderer serves one thread
    // at a time.
    bool writeSnapshotJpeg(const ui::Node& node, double scale, int width, int height, int quality,
                           const image::ImageCodec& codec, const std::filesystem::path& file) const override;

    // Culling is on by default; switching it off shows what it saves.
    void setCulling(bool on) { culling_ = on; }
    bool culling() const { return culling_; }
    // Cached layers and scaled bitmaps are on by default; switched off, every
    // frame paints everything from the nodes (what the caches save).
    void setCaching(bool on) { caching_ = on; }
    bool caching() const { return caching_; }

private:
    // `ground`: the device rectangle filled black first, unless a cover hides it.
    FrameStats paint(QPainter& painter, const ui::Scene& scene, const ui::Rect& view, const QRect* ground,
                     Pictures pictures = Pictures::Now) const;
    // `area` painted, each rectangle filled black first with `ground`.
    FrameStats paintArea(QPainter& painter, const ui::Scene& scene, const QRegion& area, bool ground,
                         Pictures pictures = Pictures::Now) const;
    // The pixels of a snapshot at `scale`; empty when there is nothing to draw.
    static QSize snapshotSize(const ui::Node& node, double scale);
    // Draws the snapshot onto `canvas`, white already or, with `paper`,
    // filled white where the drawing does not cover it. The canvas holds the
    // snapshot's rows from `firstRow` on, as many as it is high.
    void paintSnapshot(const ui::Node& node, double scale, QImage& canvas, bool paper, int firstRow = 0) const;
    bool culling_ = true;
    bool caching_ = true;
    // Lets go of pictures of nodes out of sight, while all kept take more
    // than a few drawing areas' worth; what those kept take.
    std::size_t endFrame(const ui::Scene& scene, const QPainter& painter) const;
    mutable RepaintedAreas repainted_;
    mutable std::shared_ptr<paint::PictureLedger> pictures_;
    mutable QImage jpegCanvas_;
};

}  // namespace hb::qt
