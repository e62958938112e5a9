#pragma once
// The drawings of the horse list's two screens, for the screen table.
namespace hb::ui {
class Node;
}
namespace hb::app {
class App;
}

namespace hb::app::horselist {

ui::Node& drawHorseList(App& app, ui::Node& root);
ui::Node& drawPrintPage(App& app, ui::Node& root);

}  // namespace hb::app::horselist
