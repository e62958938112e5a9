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
//   field's line and caret).
//
// A frame paints only the subtrees whose bounds meet the drawing area (or the
// clip that holds them). Bounds are asked of the nodes every frame, so nothing
// painted can lag behind the display list.
#include <QPainter>

#include "platform/image/image.hpp"
#include "platform/ui/scene.hpp"

namespace hb::qt {

struct FrameStats {
    int nodesDrawn = 0;   // shapes, texts and bitmaps painted
    int nodesCulled = 0;  // subtrees skipped as out of view
};

class QtRenderer final : public ui::Renderer {
public:
    // `painter` maps drawing-area units to its device (the window's logical
    // pixels, or a scaled picture). Paints the scene's background-less tree.
    FrameStats paintFrame(QPainter& painter, const ui::Scene& scene) const;

    // Draws the node and its subtree as they are, whatever the node's own
    // visibility and alpha or its ancestors' alpha, tint, clip and visibility:
    // a snapshot is of the element itself. The picture is ceil(stage bounds *
    // scale) pixels, filled white before drawing (a register page is exported as
    // white paper, and JPEG has no transparency). No caret is drawn.
    image::Image snapshot(const ui::Node& node, double scale = 1.0) const override;

    // Culling is on by default; switching it off shows what it saves.
    void setCulling(bool on) { culling_ = on; }
    bool culling() const { return culling_; }

private:
    bool culling_ = true;
};

}  // namespace hb::qt
