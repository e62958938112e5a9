#pragma once
// A dragged list's own ground, under its rows, in the page's colour. The
// list is painted from bands of its picture while it is dragged, and a band
// with a pixel that is neither opaque nor clear (a card's rounded, smoothed
// edge over nothing) has its rows painted node by node at every frame
// instead. Over the page's own ground it changes no pixel.
//
// A row's ground is its first child and shows and hides with it, so filling
// a row off the view damages nothing in it. It reaches a little into the next
// row's place, so that the next ground's smoothed top edge falls on opaque
// pixels, and no lower than the row's own room under its card, so the drag's
// extent (the list's bounds) stays as it is.
#include "app/common/builder.hpp"
#include "app/common/theme.hpp"

namespace hb::app::shell {

// A row's ground is this many row pitches high: more than a device pixel
// into the next row's place at the sizes the lists are drawn at.
inline constexpr double kRowGroundOver = 1.01;

// `box` in the units of `parent`, made before what it lies under.
inline ui::ShapeNode& addListGround(ui::Node& parent, ui::Rect box) {
    auto& ground = build::panel(parent, "LIST_GROUND", box, theme::ground, 0);
    ground.setHitEnabled(false);
    return ground;
}

}  // namespace hb::app::shell
