#pragma once
// The one text style of the list's and the print page's fields: one line of
// the theme's body text, strong or not, in a colour, size and alignment.
#include "app/common/theme.hpp"

namespace hb::app::horselist {

inline ui::TextStyle line(double size, ui::Color color, bool strong, ui::Align align = ui::Align::Left) {
    using namespace theme;
    return aligned(coloured(oneLine(sized(strong ? theme::strong() : body(), size)), color), align);
}

}  // namespace hb::app::horselist
