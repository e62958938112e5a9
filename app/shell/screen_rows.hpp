#pragma once
// The makers of the screen table's rows: the sizes a screen takes from the
// drawing area, the places of its reference point, and one row maker per
// kind. The table itself, which names every subsystem's screen objects,
// belongs to the application.
#include <functional>

#include "app/shell/screens.hpp"

namespace hb::app::shell::rows {

using Field = ui::Node* Screens::*;
using Size = std::function<ui::Rect(Area)>;
using Place = std::function<ui::Point(Area)>;

// --- Sizes.
Size stretched();
// Full width; the height keeps the design's proportions, floored.
Size fullWidth(double designWidth, double designHeight);
// Full height; the width keeps the design's proportions, floored.
Size fullHeight(double designWidth, double designHeight);
// W / 1.2 square, not floored.
Size dialogSquare();
// The bars' design sizes; both are full width, so their heights follow W.
inline constexpr double kHeaderDesignW = 640, kHeaderDesignH = 180;
inline constexpr double kFooterDesignW = 900, kFooterDesignH = 170;
// W / 1.2 wide, the per-horse menu's proportions for the height, floored;
// where that would reach under the header or the footer, as tall as the room
// between them (less a margin at each end) and the width in proportion.
Size perHorseMenu();

// --- Places of the reference point.
ui::Point origin(Area);
ui::Point centre(Area a);
ui::Point topMiddle(Area a);
ui::Point bottomMiddle(Area a);
ui::Point rightEdge(Area a);
ui::Point rightEdgeMiddle(Area a);
ui::Point leftEdgeMiddle(Area a);
// The per-horse menu's centre: the drawing area's, or nearer the room's
// middle where the menu would reach under a bar from there.
ui::Point perHorseMenuCentre(Area a);
// Parked: outside the drawing area.
ui::Point threeHeightsDown(Area a);
ui::Point threeHeightsDownCentred(Area a);
ui::Point twoHeightsUpCentred(Area a);
ui::Point twoThousandUpCentred(Area a);
ui::Point twoWidthsRight(Area a);
ui::Point twoWidthsRightMiddle(Area a);
ui::Point twoWidthsLeft(Area a);
ui::Point threeThousandLeft(Area);

// --- Rows by kind.
ScreenRow background(const char* name, Field f, ScreenOf screen);
ScreenRow bar(const char* name, Field f, Backing b, double w, double h, Place parked, Place shown, ScreenOf screen);
ScreenRow page(const char* name, Field f, double n, Place parked, Place shown = origin, ScreenOf screen = nullptr);
ScreenRow sidePanel(const char* name, Field f, Backing b, double w, double h, Place parked, Place shown,
                    ScreenOf screen = nullptr);
ScreenRow dialog(const char* name, Field f, Place parked, ScreenOf screen = nullptr);

}  // namespace hb::app::shell::rows
