// The buyer screens put away, and the buyer menu brought in. The menu's
// entries and captions are not drawn yet: opening and closing move the panel.
#include "app/app.hpp"
#include "app/buyer/buyer.hpp"
#include "app/shell/shell.hpp"

namespace hb::app::buyer {

void Buyer::UserMenus_ALLOUT() {
    auto& shell = app_.shell();
    shell.header().hideSaleButtons();
    const auto& s = shell.screens();
    for (ui::Node* screen :
         {s.U_LO_ELADO_LISTA, s.U_LO_ELADO_ADATLAP, s.U_LO_ELADO_RONTGEN, s.U_LO_ELADO_RIPORT, s.U_E_L_NAGYKEP_MC})
        shell.parkScreen(*screen);
}

void Buyer::USER_ALLOUT() {
    auto& shell = app_.shell();
    const auto& s = shell.screens();
    for (ui::Node* screen : {s.U_PROFIL_MENUK, s.USER_ADATLAP_USER, s.USER_ADATLAP_REG, s.U_EL_AJANLATOK_MC})
        shell.parkScreen(*screen);
}

void Buyer::U_MENUK_OPEN() { app_.shell().openScreen(*app_.shell().screens().U_PROFIL_MENUK); }

}  // namespace hb::app::buyer
