#include <stdexcept>

#include "app/app.hpp"

namespace hb::app::shell {
namespace {

const ScreenRow& rowOf(const Screens& screens, const ui::Node& node) {
    for (const auto& row : screenTable())
        if (screens.*row.field == &node) return row;
    throw std::invalid_argument(node.path() + " is not one of the screens");
}

}  // namespace

void Shell::drawScreens() {
    ui::Node& root = app_.platform().scene.root();
    for (const auto& row : screenTable()) screens.*row.field = &drawScreen(app_, row, root);
}

void Shell::layoutScreens() {
    const Area a = area();
    for (const auto& row : screenTable()) {
        ui::Node& screen = *(screens.*row.field);
        // Scaled from the design size, not from the current bounds: a page
        // whose rows have grown past its design keeps the height of its row.
        const ui::Rect size = row.size(a);
        screen.setScale(size.w / row.designWidth, size.h / row.designHeight);
        const ui::Point at = row.parked(a);
        screen.setPos(at.x, at.y);
    }
}

// The layout parks every screen, so what was in view is put back afterwards:
// a turn of the phone would otherwise leave the background alone for the rest
// of the run. A screen counts as in view when it is shown and meets the drawing
// area of the old size. A screen still moving needs nothing more: its move
// rewrites its position on every frame and ends at its old target; one parked
// while its move waits out a delay stays parked, so a delayed entrance still
// slides in.
void Shell::resizeListener() {
    // The background is centred by every layout and never moved, so its place
    // tells the size of the last layout.
    const ui::Rect oldArea{0, 0, 2 * screens.BG_MC->x(), 2 * screens.BG_MC->y()};
    std::set<ui::Node*> wasInView;
    for (const auto& row : screenTable()) {
        ui::Node* screen = screens.*row.field;
        if (screen->shownInTree() && !screen->stageBounds().intersected(oldArea).empty()) wasInView.insert(screen);
    }
    layoutScreens();
    restoreView(wasInView);
}

void Shell::restoreView(const std::set<ui::Node*>& wasInView) {
    const Area a = area();
    for (const auto& row : screenTable()) {
        ui::Node* screen = screens.*row.field;
        // The background never moves; the error banner is a passing report and
        // stays withdrawn, and the warning dialog closes with a size change.
        const bool staysParked = screen == screens.ERROR_MC || screen == screens.FIGYELMEZTETES_MC;
        if (screen == screens.BG_MC || staysParked || !wasInView.count(screen)) continue;
        const ui::Point at = row.shown(a);
        screen->setPos(at.x, at.y);
    }
}

Area Shell::area() const { return {app_.platform().scene.width(), app_.platform().scene.height()}; }

ui::Point Shell::parkedAt(const ui::Node& screen) const { return rowOf(screens, screen).parked(area()); }

ui::Point Shell::shownAt(const ui::Node& screen) const { return rowOf(screens, screen).shown(area()); }

void Shell::slide(ui::Node& screen, double x, double y, double seconds, double delay, std::function<void()> done) {
    app_.platform().tweener.moveTo(screen, x, y, seconds, {delay, std::move(done)});
}

void Shell::openScreen(ui::Node& screen, double seconds) {
    const ui::Point at = shownAt(screen);
    slide(screen, at.x, at.y, seconds);
}

void Shell::parkScreen(ui::Node& screen, double delay) {
    const ui::Point at = parkedAt(screen);
    slide(screen, at.x, at.y, 0.5, delay);
}

}  // namespace hb::app::shell
