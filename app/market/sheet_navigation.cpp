// Back from the public sheet's screens to the sheet, and from the sheet to
// the catalogue. Neither stops a walk.
#include "app/app.hpp"
#include "app/market/market.hpp"
#include "app/shell/shell.hpp"

namespace hb::app::market {

void Market::U_E_A_INFO() {
    auto& shell = app_.shell();
    const auto& s = shell.screens();
    shell.header().showBackToCatalogue();
    shell.openScreen(*s.U_LO_ELADO_ADATLAP);
    for (ui::Node* screen : {s.U_LO_ELADO_RONTGEN, s.U_LO_ELADO_RIPORT, s.A_KEP_NAGYITAS_MC, s.U_E_L_NAGYKEP_MC})
        shell.parkScreen(*screen);
}

void Market::U_E_A_ELADO_LISTA_ADATLAPROL() {
    auto& shell = app_.shell();
    const auto& s = shell.screens();
    shell.header().hideBackButtons();
    shell.slide(*s.U_LO_ELADO_LISTA, 0, shell.drag("lo_lista").boundedTarget());
    shell.AdminMenus_ALLOUT();
    for (ui::Node* screen :
         {s.U_LO_ELADO_ADATLAP, s.U_LO_ELADO_RONTGEN, s.U_LO_ELADO_RIPORT, s.A_KEP_NAGYITAS_MC, s.U_E_L_NAGYKEP_MC})
        shell.parkScreen(*screen);
}

}  // namespace hb::app::market
