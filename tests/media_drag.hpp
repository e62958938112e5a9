#pragma once
// A finger that drags a long media page until a node of it stands in view,
// as a user scrolls to a slot: strokes of at most 0.4 of the drawing area's
// height between its 30 % and 70 % lines (clear of the bars), each left to
// glide to its rest. False when the page stops short of it.
#include <algorithm>
#include <cmath>

#include "platform/ui/node.hpp"
#include "tests/testkit/harness.hpp"

namespace hb::testkit {

inline bool dragIntoView(Harness& h, const ui::Node& node) {
    const double H = h.scene().height(), x = h.scene().width() / 2;
    for (int stroke = 0; stroke < 60; ++stroke) {
        const double y = node.toStage({0, 0}).y;
        if (y >= 0.1 * H && y <= 0.9 * H) return true;
        const double d = std::clamp(H / 2 - y, -0.4 * H, 0.4 * H), from = d < 0 ? 0.7 * H : 0.3 * H;
        h.press(x, from);
        h.move(x, from + d);
        h.advance(1.0 / 60);
        h.release(x, from + d);
        h.advance(0.6);
        if (std::abs(node.toStage({0, 0}).y - y) < 0.5) return false;
    }
    return false;
}

}  // namespace hb::testkit
