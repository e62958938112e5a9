#include "app/shell/screen_rows.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace hb::app::shell::rows {

// --- Sizes.

Size stretched() {
    return [](Area a) { return ui::Rect{0, 0, a.W, a.H}; };
}
// Full width; the height keeps the design's proportions, floored.
Size fullWidth(double designWidth, double designHeight) {
    return [=](Area a) { return ui::Rect{0, 0, a.W, std::floor(a.W * designHeight / designWidth)}; };
}
// Full height; the width keeps the design's proportions, floored.
Size fullHeight(double designWidth, double designHeight) {
    return [=](Area a) { return ui::Rect{0, 0, std::floor(a.H * designWidth / designHeight), a.H}; };
}
// W / 1.2 square, not floored.
Size dialogSquare() {
    return [](Area a) { return ui::Rect{0, 0, a.W / 1.2, a.W / 1.2}; };
}
// W / 1.2 wide, the design's proportions for the height, floored. The height is
// W × 5/6 × 1100/640 reduced to whole numbers, so that a quotient that is whole
// is not floored to one less by the rounding of W / 1.2.
namespace {

constexpr double kMenuDesignW = 640, kMenuDesignH = 1100;

// The room between the header and the footer, a margin in from each.
struct Room {
    double top, bottom;
    double height() const { return std::max(1.0, bottom - top); }
};
Room betweenBars(Area a) {
    const double margin = a.W * 16 / 640;
    return {std::floor(a.W * kHeaderDesignH / kHeaderDesignW) + margin,
            a.H - std::floor(a.W * kFooterDesignH / kFooterDesignW) - margin};
}

}  // namespace

Size perHorseMenu() {
    return [](Area a) {
        const double height = std::floor(a.W * 5500 / 3840);
        const Room room = betweenBars(a);
        if (height <= room.height()) return ui::Rect{0, 0, a.W / 1.2, height};
        const double fitted = std::floor(room.height());
        return ui::Rect{0, 0, fitted * kMenuDesignW / kMenuDesignH, fitted};
    };
}

// --- Places of the reference point.

ui::Point origin(Area) { return {0, 0}; }
ui::Point centre(Area a) { return {a.W / 2, a.H / 2}; }
ui::Point topMiddle(Area a) { return {a.W / 2, 0}; }
ui::Point bottomMiddle(Area a) { return {a.W / 2, a.H}; }
ui::Point rightEdge(Area a) { return {a.W, 0}; }
ui::Point rightEdgeMiddle(Area a) { return {a.W, a.H / 2}; }
ui::Point leftEdgeMiddle(Area a) { return {0, a.H / 2}; }
ui::Point perHorseMenuCentre(Area a) {
    const Room room = betweenBars(a);
    const double half = perHorseMenu()(a).h / 2;
    const double highest = room.top + half, lowest = room.bottom - half;
    if (highest > lowest) return {a.W / 2, (room.top + room.bottom) / 2};
    return {a.W / 2, std::clamp(a.H / 2, highest, lowest)};
}
// Parked: outside the drawing area.
ui::Point threeHeightsDown(Area a) { return {0, 3 * a.H}; }
ui::Point threeHeightsDownCentred(Area a) { return {a.W / 2, 3 * a.H}; }
ui::Point twoHeightsUpCentred(Area a) { return {a.W / 2, -2 * a.H}; }
ui::Point twoThousandUpCentred(Area a) { return {a.W / 2, -2000}; }
ui::Point twoWidthsRight(Area a) { return {2 * a.W, 0}; }
ui::Point twoWidthsRightMiddle(Area a) { return {2 * a.W, a.H / 2}; }
ui::Point twoWidthsLeft(Area a) { return {-2 * a.W, 0}; }
ui::Point threeThousandLeft(Area) { return {-3000, 0}; }

// --- Rows by kind.

ScreenRow background(const char* name, Field f, ScreenOf screen) {
    return {name, ScreenKind::Background, Backing::Layers, f, 640, 1136, stretched(), centre, centre, screen};
}
ScreenRow bar(const char* name, Field f, Backing b, double w, double h, Place parked, Place shown, ScreenOf screen) {
    return {name, ScreenKind::Bar, b, f, w, h, fullWidth(w, h), std::move(parked), std::move(shown), screen};
}
ScreenRow page(const char* name, Field f, double n, Place parked, Place shown, ScreenOf screen) {
    return {name, ScreenKind::Page, Backing::TopLeftPage, f, 640, n, fullWidth(640, n), std::move(parked),
            std::move(shown), screen};
}
ScreenRow sidePanel(const char* name, Field f, Backing b, double w, double h, Place parked, Place shown,
                    ScreenOf screen) {
    return {name, ScreenKind::SidePanel, b, f, w, h, fullHeight(w, h), std::move(parked), std::move(shown), screen};
}
ScreenRow dialog(const char* name, Field f, Place parked, ScreenOf screen) {
    return {name, ScreenKind::Dialog, Backing::Centre, f, 640, 640, dialogSquare(), std::move(parked), centre, screen};
}

}  // namespace hb::app::shell::rows
