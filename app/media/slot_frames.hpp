#pragma once
// The drawing every media slot shares: its backing card, the frame a picture
// stands in while there is none, and the one-line texts of stored data.
#include <string>

#include "app/common/builder.hpp"

namespace hb::app::media::frames {

inline constexpr double kLeft = 20, kWidth = 600;
// Where a media screen's first card stands: below the header (180 units) with a margin.
inline constexpr double kFirstTop = 220;

// The slot's card, `height` tall, at the slot's origin.
inline void card(ui::Node& slot, double height) {
    build::panel(slot, "CARD", {kLeft, 0, kWidth, height}, theme::groundLift).setStroke(theme::line, 2);
}
// The empty frame under a picture of `height`, from the card's top.
inline void pictureFrame(ui::Node& slot, double height) {
    build::panel(slot, "PICTURE_FRAME", {kLeft, 0, kWidth, height}, theme::field, theme::radius);
}
// A text of stored data: one line, shrinking, then ending in "…".
inline ui::TextNode& line(ui::Node& parent, std::string name, ui::Rect box, ui::TextStyle style = theme::body()) {
    return build::label(parent, std::move(name), box, "", theme::oneLine(style), ui::Fit::ShrinkThenEllipsis);
}

}  // namespace hb::app::media::frames
