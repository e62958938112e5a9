#pragma once
// The app shell: start-up, the screens' layout, and the runtime's events.
#include "app/common/subsystem.hpp"
#include "platform/ui/node.hpp"

namespace hb::app::shell {

class Shell : Subsystem {
public:
    using Subsystem::Subsystem;

    void init_app();
    void layoutScreens();
    void resizeListener();
    void handleActivate();
    void handleDeactivate();

    ui::Node* BG_MC = nullptr;
};

// Draws the background at its design size; its reference point is its centre.
ui::Node& drawBackground(ui::Node& parent);

}  // namespace hb::app::shell
