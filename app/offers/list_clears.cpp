// The clear walks of the offer list and the customer list. Their rows and the
// walks over the records come with the lists' drawings; here is what every
// opening of the lists relies on: both back at their tops, scroll state
// zeroed, and the offer walk's start number read afresh.
#include "app/app.hpp"

namespace hb::app::offers {

void Offers::AJANLATOK_GLOBAL_LISTA_CLEAR() {
    // No rows are drawn yet: the walk is at its end at once.
    ajanlatok_global_lista_mc_clear_num = kOfferRows + 1;
    auto& shell = app_.shell;
    shell.drag("a_e_l_gid").zero();
    shell.drag("a_e_l_loid").zero();
    ajanlatok_global_lista_load_process = true;
    // Sets ajanlatok_global_lista_load_num to the counter; a read that cannot
    // be started is not reported.
    app_.accounts.LOAD_AJANLAT_ID();
}

void Offers::A_UGYFELEK_LISTA_CLEAR() {
    ugyfel_lista_mc_clear_num = kCustomerRows + 1;
    auto& shell = app_.shell;
    shell.slide(shell.screens.A_UGYFEL_LISTA_MC->at("A_UGYFEL_LISTA"), 0, 0);
    shell.slide(shell.screens.A_UGYFEL_ADATLAP_MC->at("A_UGY_A_DATA"), 0, 0);
    shell.drag("a_u_l_kez").zero();
    shell.drag("a_u_adls").zero();
}

}  // namespace hb::app::offers
