/*
 * Makes a screen's node from its table row: the row's backing value picks the builder, and the
 * row's screen object, if any, then draws into the result.
 */
#include "app/shell/screens.hpp"

#include <stdexcept>
#include <string>

#include "app/common/builder.hpp"
#include "app/common/screen.hpp"

namespace hb::app::shell {
namespace {

ui::Node& backingOf(const ScreenRow& row, ui::Node& root) {
    const double w = row.designWidth, h = row.designHeight;
    switch (row.backing) {
    case Backing::Layers: return build::group(root, row.name);
    // The page builder gets only the height, so designWidth has no effect on this backing; Layers
    // above uses neither size.
    case Backing::TopLeftPage: return build::page(root, row.name, h);
    case Backing::Centre: return build::centredPanel(root, row.name, w, h);
    case Backing::TopRight: return build::rightPanel(root, row.name, w, h);
    case Backing::RightMiddle: return build::rightMiddlePanel(root, row.name, w, h);
    case Backing::TopLeft: return build::leftPanel(root, row.name, w, h);
    case Backing::TopMiddle: return build::topBar(root, row.name, w, h);
    case Backing::BottomMiddle: return build::bottomBar(root, row.name, w, h);
    }
    // Every case returns, so only a Backing value without a case gets here.
    throw std::logic_error(std::string("no backing for ") + row.name);
}

}  // namespace

// Leaves row.field untouched; the node is returned for the caller to store.
ui::Node& drawScreen(App& app, const ScreenRow& row, ui::Node& root) {
    ui::Node& backing = backingOf(row, root);
    if (row.screen) row.screen(app)->draw(backing);
    return backing;
}

// The first match wins if a name occurs twice. The result refers into `table`, so it must not
// outlive it or a change that moves its rows.
const ScreenRow& screenRow(const ScreenTable& table, const std::string& name) {
    for (const auto& s : table)
        if (name == s.name) return s;
    throw std::out_of_range("no screen " + name);
}

}  // namespace hb::app::shell
