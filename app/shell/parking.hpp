#pragma once
// Where the side menu and the staff screen hider park a staff element,
// computed from the drawing area's size at the moment of the move.
#include "app/shell/screens.hpp"

namespace hb::app::shell {

enum class Park { Below, BelowCentred, AboveCentred, FarLeft };

inline ui::Point placeOf(Park p, Area a) {
    switch (p) {
    case Park::Below: return {0, 3 * a.H};
    case Park::BelowCentred: return {a.W / 2, 3 * a.H};
    case Park::AboveCentred: return {a.W / 2, -2 * a.H};
    case Park::FarLeft: return {-3000, 0};
    }
    return {0, 3 * a.H};
}

}  // namespace hb::app::shell
