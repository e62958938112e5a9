/*
 * Builds the account screens and the permission scan on one App, and keeps the staff dialogs'
 * shared choice of right exclusive: administrator, veterinarian, or neither once it is cleared.
 */
#include "app/accounts/accounts.hpp"

#include "app/app.hpp"

namespace hb::app::accounts {

Accounts::Accounts(App& app)
    : Subsystem(app),
      loginPanel_(app),
      verificationNote_(app),
      staffList_(app),
      addStaffDialog_(app),
      editStaffDialog_(app),
      permissionScan_(app.platform().backend.database(), app.platform().loop) {}

void Accounts::chooseStaffRight(bool administrator) {
    admin_jog_adminisztrator_ = administrator;
    admin_jog_allatorvos_ = !administrator;
}

void Accounts::clearStaffRight() {
    admin_jog_adminisztrator_ = false;
    admin_jog_allatorvos_ = false;
}

}  // namespace hb::app::accounts
