#include <algorithm>
#include <stdexcept>
#include <vector>

#include "app/shell/shell.hpp"

namespace hb::app::shell {
namespace {

const ScreenRow& rowOf(const ScreenTable& table, const Screens& screens, const ui::Node& node) {
    for (const auto& row : table)
        if (screens.*row.field == &node) return row;
    throw std::invalid_argument(node.path() + " is not one of the screens");
}

}  // namespace

void Shell::drawScreens(std::optional<ScreenKind> only) {
    ui::Node& root = platform_.scene.root();
    for (const auto& row : table_) {
        if (screens_.*row.field) continue;
        if (only && row.kind != *only) break;
        screens_.*row.field = &drawScreen(app_, row, root);
    }
}

void Shell::layoutScreens() {
    const Area a = area();
    for (const auto& row : table_) {
        if (!(screens_.*row.field)) continue;
        ui::Node& screen = *(screens_.*row.field);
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
// area of the old size. A screen on its way into view (its move, under way or
// still waiting out its delay, goes to its shown place) is sent on to the shown
// place of the new size, in the time its move had left: ending at the old
// size's place would leave it off centre, partly outside the new area.
void Shell::resizeListener() {
    // The background is centred by every layout and never moved, so its place
    // tells the size of the last layout.
    const Area oldArea{2 * screens_.BG_MC->x(), 2 * screens_.BG_MC->y()};
    const ui::Rect oldBounds{0, 0, oldArea.W, oldArea.H};
    struct Entering {
        ui::Node* screen;
        const ScreenRow* row;
        ui::Point at;
        Move move;
    };
    std::vector<Entering> entering;
    std::set<ui::Node*> wasInView;
    for (const auto& row : table_) {
        ui::Node* screen = screens_.*row.field;
        const auto move = moves_.find(screen);
        const ui::Point shownBefore = row.shown(oldArea);
        if (move != moves_.end() && move->second.target.x == shownBefore.x && move->second.target.y == shownBefore.y &&
            platform_.tweener.active(*screen, tween::Prop::Move)) {
            entering.push_back({screen, &row, {screen->x(), screen->y()}, std::move(move->second)});
        } else if (screen->shownInTree() && !screen->stageBounds().intersected(oldBounds).empty()) {
            wasInView.insert(screen);
        }
    }
    layoutScreens();
    restoreView(wasInView);
    const double now = platform_.loop.now();
    for (Entering& e : entering) {
        const ui::Point to = e.row->shown(area());
        if (now < e.move.startsAt) {
            // Not started yet: it starts from its new parked place when its delay ends.
            slide(*e.screen, to.x, to.y, e.move.seconds, e.move.startsAt - now, std::move(e.move.done));
        } else {
            e.screen->setPos(e.at.x, e.at.y);
            slide(*e.screen, to.x, to.y, std::max(0.0, e.move.startsAt + e.move.seconds - now), 0,
                  std::move(e.move.done));
        }
    }
}

void Shell::restoreView(const std::set<ui::Node*>& wasInView) {
    const Area a = area();
    for (const auto& row : table_) {
        ui::Node* screen = screens_.*row.field;
        // The background never moves; the error banner is a passing report and
        // stays withdrawn, and the warning dialog closes with a size change.
        const bool staysParked = screen == screens_.ERROR_MC || screen == screens_.FIGYELMEZTETES_MC;
        if (screen == screens_.BG_MC || staysParked || !wasInView.count(screen)) continue;
        const ui::Point at = row.shown(a);
        screen->setPos(at.x, at.y);
    }
}

Area Shell::area() const { return {platform_.scene.width(), platform_.scene.height()}; }

ui::Point Shell::parkedAt(const ui::Node& screen) const { return rowOf(table_, screens_, screen).parked(area()); }

ui::Point Shell::shownAt(const ui::Node& screen) const { return rowOf(table_, screens_, screen).shown(area()); }

void Shell::slide(ui::Node& screen, double x, double y, double seconds, double delay, std::function<void()> done) {
    const std::uint64_t id = ++lastMove_;
    moves_[&screen] = {id, {x, y}, platform_.loop.now() + delay, seconds, std::move(done)};
    platform_.tweener.moveTo(screen, x, y, seconds, {delay, [this, &screen, id] { moveEnded(screen, id); }});
}

void Shell::moveEnded(const ui::Node& node, std::uint64_t id) {
    const auto move = moves_.find(&node);
    if (move == moves_.end() || move->second.id != id) return;
    auto done = std::move(move->second.done);
    moves_.erase(move);
    if (done) done();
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
