// The customer list's clear walk. Its rows and the walk over the records
// come with the list's drawing; here is what every opening relies on: the
// list and the customer sheet back at their tops, scroll state zeroed.
#include "app/app.hpp"
#include "app/common/builder.hpp"
#include "app/offers/offers.hpp"
#include "app/shell/shell.hpp"

namespace hb::app::offers {

void Offers::restartCustomerList() {
    auto& shell = app_.shell();
    ui::Node& page = *shell.screens().A_UGYFEL_LISTA_MC;
    // The controls rest folded at (0, 30) of the page.
    shell.slide(build::ensurePath(page, "KERESO_INPUT_MC"), 0, 30, 0.1);
    for (int i = 1; i <= 3; ++i) shell.slide(build::ensurePath(page, "KERESO_SZURO_" + std::to_string(i)), 0, 30, 0.1);
    ugyfel_kereso_szuro_Osszes_ = true;
    ugyfel_kereso_szuro_Nev_ = ugyfel_kereso_szuro_Email_ = ugyfel_kereso_szuro_Telefon_ = false;
    ugyfel_lista_mc_clear_num_ = 1;
    ugyfel_lista_mc_load_num_ = 0;
    ugyfel_lista_load_id_ = 1;
    ugyfelo_lista_load_process_ = true;
    A_UGYFELEK_LISTA_CLEAR();
}

void Offers::A_UGYFELEK_LISTA_CLEAR() {
    ugyfel_lista_mc_clear_num_ = kCustomerRows + 1;
    auto& shell = app_.shell();
    shell.slide(shell.screens().A_UGYFEL_LISTA_MC->at("A_UGYFEL_LISTA"), 0, 0);
    shell.slide(shell.screens().A_UGYFEL_ADATLAP_MC->at("A_UGY_A_DATA"), 0, 0);
    shell.drag("a_u_l_kez").zero();
    shell.drag("a_u_adls").zero();
}

}  // namespace hb::app::offers
