// Opening the for-sale catalogue: the page brought in with a new walk, and
// what it replaces put away, staff screens included; and the way from a row
// to the horse's public sheet.
#include "app/app.hpp"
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
    catalogue_.restart();
    shell.header().hideBackButtons();
    shell.openScreen(*shell.screens().U_LO_ELADO_LISTA);
    shell.AdminMenus_ALLOUT();
    shell.buyerScreensAway();
    parkPublicSheetScreens(shell);
}

void Market::U_MENU_ELADO_LO_L() {
    auto& shell = app_.shell();
    shell.AdminMenus_ALLOUT();
    shell.buyerScreensAway();
    parkPublicSheetScreens(shell);
    shell.parkScreen(*shell.screens().U_PROFIL_MENUK);
    U_MENU_ELADO_LO_LISTA();
}

void Market::openPublicSheet(HorseNumber horse) {
    u_elado_lo_selected_ID_ = horse.value();
    app_.shell().header().showBackToCatalogue();
    publicSheet_.open(horse);
}

}  // namespace hb::app::market
