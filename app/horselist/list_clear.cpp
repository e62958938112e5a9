// The horse list's clear walk. The rows and the walk over the horse records
// come with the list's drawing; here is what every opening of the list relies
// on: the list back at its top and the walk restarted.
#include "app/app.hpp"

namespace hb::app::horselist {

void HorseList::LO_LISTA_CLEAR() {
    lo_lista_load_process = false;
    auto& shell = app_.shell;
    shell.drag("alo_lis").zero();
    shell.slide(shell.screens.LOVAK_LISTA_MC->at("LO_LISTA"), 0, 0);
}

void HorseList::LO_LISTA_CLEAR_LOOP() {
    // No rows are drawn yet, so one list-wide step stands for all of them.
    if (lo_lista_mc_clear_num < kListRows) LO_LISTA_CLEAR();
    lo_lista_mc_clear_num = kListRows;
    app_.accounts.LOAD_UJ_LO_ID();
    lo_lista_load_process = true;
}

}  // namespace hb::app::horselist
