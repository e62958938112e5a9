#pragma once
// The door's screens, each drawn at its design size around its centre.
#include "platform/ui/node.hpp"

namespace hb::app {
class App;
}

namespace hb::app::accounts {

ui::Node& drawLoginPanel(App& app, ui::Node& root);        // LOGIN_SIGNUP_MC, 640 x 640
ui::Node& drawVerificationNote(App& app, ui::Node& root);  // VERIFIED_EMAIL_TX_MC, 640 x 640

}  // namespace hb::app::accounts
