// The buyer's two profile forms. Their pages are not drawn yet: the forms
// come in as they stand.
#include "app/app.hpp"
#include "app/buyer/buyer.hpp"
#include "app/shell/shell.hpp"

namespace hb::app::buyer {

void Buyer::U_A_PROFIL_EDIT_START() {}

void Buyer::U_E_FINISH_REG_CLEAR() {}

void Buyer::U_E_START_USER_ADATLAP_REG() {
    UserMenus_ALLOUT();
    U_E_FINISH_REG_CLEAR();
    app_.shell().openScreen(*app_.shell().screens().USER_ADATLAP_REG);
}

}  // namespace hb::app::buyer
