// The buyer's two profile forms: the account entry's and the registration
// prompt's ways in.
#include "app/app.hpp"
#include "app/buyer/buyer.hpp"
#include "app/shell/shell.hpp"

namespace hb::app::buyer {

void Buyer::U_A_PROFIL_EDIT_START() { profileForm_.U_A_PROFIL_EDIT_START(); }

void Buyer::U_E_FINISH_REG_CLEAR() { registrationForm_.U_E_FINISH_REG_CLEAR(); }

void Buyer::U_E_START_USER_ADATLAP_REG() {
    UserMenus_ALLOUT();
    U_E_FINISH_REG_CLEAR();
    app_.shell().openScreen(registrationForm_.node());
}

}  // namespace hb::app::buyer
