#pragma once
// A list's drag lets the content's bottom rise to the drawing area's bottom,
// where the footer lies over it: a row that carries this unpainted room below
// it can be pulled up clear of the footer, so the last row's controls and
// texts can be reached and read.
#include "app/common/builder.hpp"
#include "app/shell/screen_rows.hpp"

namespace hb::app::shell {

// The footer's height in the units of a page `pageWidth` wide, and a margin;
// the page and the footer both span the drawing area's width.
inline constexpr double footerRoomHeight(double pageWidth) {
    return pageWidth * rows::kFooterDesignH / rows::kFooterDesignW + 14;
}

// Adds the room to `row` from `top` down, `width` wide; it takes no taps.
inline ui::Node& addFooterRoom(ui::Node& row, double top, double width, double pageWidth) {
    auto& room = build::panel(row, "FOOTER_ROOM", {0, top, width, footerRoomHeight(pageWidth)}, ui::Color{0, 0, 0, 0}, 0);
    room.setHitEnabled(false);
    return room;
}

}  // namespace hb::app::shell
