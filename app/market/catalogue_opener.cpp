// Opening the for-sale catalogue. The catalogue's rows and its walk over the
// catalogue records are not here yet: the opener brings the page in and puts
// away what it replaces, staff screens included.
#include "app/app.hpp"
#include "app/buyer/buyer.hpp"
#include "app/market/market.hpp"
#include "app/shell/shell.hpp"

namespace hb::app::market {
namespace {

// The public sheet and the screens reached from it.
void parkPublicSheetScreens(shell::Shell& shell) {
    const auto& s = shell.screens();
    for (ui::Node* screen : {s.U_LO_ELADO_ADATLAP, s.U_LO_ELADO_RONTGEN, s.U_LO_ELADO_RIPORT, s.U_E_L_NAGYKEP_MC})
        shell.parkScreen(*screen);
}

}  // namespace

void Market::U_MENU_ELADO_LO_LISTA() {
    auto& shell = app_.shell();
    // The scroll target is kept only while a public sheet is open; a fresh
    // opening starts at the top.
    shell.drag("lo_lista").zeroPressAndTarget();
    shell.header().hideBackButtons();
    shell.openScreen(*shell.screens().U_LO_ELADO_LISTA);
    shell.AdminMenus_ALLOUT();
    app_.buyer().USER_ALLOUT();
    parkPublicSheetScreens(shell);
}

void Market::U_MENU_ELADO_LO_L() {
    auto& shell = app_.shell();
    shell.AdminMenus_ALLOUT();
    app_.buyer().USER_ALLOUT();
    parkPublicSheetScreens(shell);
    shell.parkScreen(*shell.screens().U_PROFIL_MENUK);
    U_MENU_ELADO_LO_LISTA();
}

}  // namespace hb::app::market
