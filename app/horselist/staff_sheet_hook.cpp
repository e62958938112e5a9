/*
 * Brings up the staff sheet's page as one fixed run of calls; it chooses no horse itself and only
 * traces the number the register already holds.
 */
#include "app/horselist/staff_sheet_hook.hpp"

#include "app/app.hpp"
#include "app/horselist/list_texts.hpp"

namespace hb::app::horselist {

void START_A_LOAD_LO_ADATLAP(App& app) {
    auto& shell = app.shell;
    app.buyer.USER_ALLOUT();
    app.horseRegister.shieldSheetAndPedigree();
    shell.header().setTitle(list_texts::sheetTitle);
    shell.openScreen(*shell.screens.A_L_LO_ADATLAP_MC);
    app.buyer.UserMenus_ALLOUT();
    app.platform().log.trace("START_A_LOAD_LO_ADATLAP", numberText(app.horseRegister.a_load_lo_selected_ID));
}

}  // namespace hb::app::horselist
