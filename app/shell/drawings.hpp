#pragma once
// The shell's own screens, each drawn at its design size around its
// reference point (see screens.hpp for sizes and places).
#include "platform/ui/node.hpp"

namespace hb::app {
class App;
}

namespace hb::app::shell {

ui::Node& drawBackground(App& app, ui::Node& root);     // BG_MC: BG_GOLD over DARK_GOLD
ui::Node& drawHeader(App& app, ui::Node& root);         // HEADER_MC
ui::Node& drawFooter(App& app, ui::Node& root);         // FOOTER_MC
ui::Node& drawErrorBanner(App& app, ui::Node& root);    // ERROR_MC
ui::Node& drawWarningDialog(App& app, ui::Node& root);  // FIGYELMEZTETES_MC
ui::Node& drawSideMenu(App& app, ui::Node& root);       // SIDE_MENU_MC, 400 x 960, top-left

}  // namespace hb::app::shell
