#pragma once
// The door's screens, each drawn at its design size around its centre.
#include "platform/ui/node.hpp"

namespace hb::app {
class App;
}

namespace hb::app::accounts {

ui::Node& drawLoginPanel(App& app, ui::Node& root);        // LOGIN_SIGNUP_MC, 640 x 640
ui::Node& drawVerificationNote(App& app, ui::Node& root);  // VERIFIED_EMAIL_TX_MC, 640 x 640
ui::Node& drawStaffList(App& app, ui::Node& root);         // ADMIN_LIST_MC, page 640 x 1700
ui::Node& drawAddStaffDialog(App& app, ui::Node& root);    // ADD_Admin_MC, 640 x 640
ui::Node& drawEditStaffDialog(App& app, ui::Node& root);   // EDIT_ADMIN_MC, 640 x 640

}  // namespace hb::app::accounts
