// The clear walks of the offer list and the customer list. Their rows and the
// walks over the records come with the lists' drawings; here is what every
// opening of the lists relies on: both back at their tops, scroll state
// zeroed, and the offer walk's start number read afresh.
#include "app/accounts/accounts.hpp"
#include "app/app.hpp"
#include "app/common/builder.hpp"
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
