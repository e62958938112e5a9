#pragma once
// The text styles of the list's and the print page's fields: one line of the
// theme's body text, strong or not, in a colour, size and alignment; or the
// same wrapped at its box, for the print page's cells, whose rows grow with
// their lines.
#include "app/common/theme.hpp"

namespace hb::app::horselist {

inline ui::TextStyle line(double size, ui::Color color, bool strong, ui::Align align = ui::Align::Left) {
    using namespace theme;
    return aligned(coloured(oneLine(sized(strong ? theme::strong() : body(), size)), color), align);
}

inline ui::TextStyle lines(double size, ui::Color color, bool strong) {
    return theme::wrapped(line(size, color, strong));
}

}  // namespace hb::app::horselist
