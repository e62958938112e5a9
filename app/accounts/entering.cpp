// Entering the application after a sign-in or a registration: who the user
// is, and the working state with the catalogue as the first screen.
#include "app/accounts/accounts.hpp"
#include "app/app.hpp"
#include "app/shell/shell.hpp"

namespace hb::app::accounts {

void Accounts::getCurrentUser() {
    auto& auth = app_.platform().backend.auth();
    if (!auth.available()) return;
    const auto user = auth.currentUser();
    if (!user) return;
    user_id_ = user->uid;
    user_name_ = user->displayName;
    // The service lists one provider entry, the e-mail-and-password one.
    user_emailVerified_ = user->emailVerified;
    LOAD_USER_DATA();
}

void Accounts::START_App() {
    auto& shell = app_.shell();
    shell.enterFrame();
    LOAD_AJANLAT_ID(offerCounterFollower_);
    if (firstScreen_) firstScreen_();
    shell.header().showBuyerMenuButton();
}

}  // namespace hb::app::accounts
