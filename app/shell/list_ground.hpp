#pragma once
// A dragged list's own ground, under its rows: the page's colour, opaque,
// from the list's top down to the bottom of its last shown row. The list is
// painted from bands of its picture while it is dragged, and a band with a
// pixel that is neither opaque nor clear (a card's rounded, smoothed edge
// over nothing) has its rows painted node by node at every frame instead.
// Over the page's own ground it changes no pixel. It reaches no lower than
// the rows, so the drag's extent, which the list's bounds give, stays theirs.
#include "app/common/builder.hpp"
#include "app/common/theme.hpp"

namespace hb::app::shell {

class ListGround {
public:
    // Made before the rows, so that it is painted beneath them.
    ListGround(ui::Node& list, double width)
        : ground_(build::panel(list, "LIST_GROUND", {0, 0, width, 0}, theme::ground, 0)) {
        ground_.setHitEnabled(false);
        ground_.setVisible(false);
    }

    // Down to `bottom` (the list's units); none at all for 0 or less.
    void reach(double bottom) {
        ground_.setVisible(bottom > 0);
        if (bottom > 0 && bottom != ground_.box().h) ground_.setBox({0, 0, ground_.box().w, bottom});
    }

private:
    ui::ShapeNode& ground_;
};

}  // namespace hb::app::shell
