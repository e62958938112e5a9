// The offer list's clear walk. Its rows and the walk over the records come
// with the list's drawing; here is what every opening relies on: the list
// back at its top, scroll state zeroed, the walk's start number read afresh.
#include "app/accounts/accounts.hpp"
#include "app/app.hpp"
#include "app/offers/offers.hpp"
#include "app/shell/shell.hpp"

namespace hb::app::offers {

void Offers::AJANLATOK_GLOBAL_LISTA_CLEAR() {
    // No rows are drawn yet: the walk is at its end at once.
    ajanlatok_global_lista_mc_clear_num_ = kOfferRows + 1;
    auto& shell = app_.shell();
    shell.drag("a_e_l_gid").zero();
    shell.drag("a_e_l_loid").zero();
    ajanlatok_global_lista_load_process_ = true;
    // Sets ajanlatok_global_lista_load_num to the counter; a read that cannot
    // be started is not reported.
    app_.accounts().LOAD_AJANLAT_ID([this](double idn) { startOfferWalkAt(idn); });
}

void Offers::restartOfferList() {
    ajanlatok_global_lista_mc_clear_num_ = 1;
    ajanlatok_global_lista_load_mc_num_ = 0;
    ajanlatok_global_lista_load_process_ = false;
    AJANLATOK_GLOBAL_LISTA_CLEAR();
}

}  // namespace hb::app::offers
