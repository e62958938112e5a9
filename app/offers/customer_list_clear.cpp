// The customer list's openings: the side menu's entry and the search's
// restart both clear the rows and walk the customers from number 1.
#include "app/accounts/accounts.hpp"
#include "app/app.hpp"
#include "app/offers/offers.hpp"

namespace hb::app::offers {

void Offers::restartCustomerList() {
    customerList_.foldSearch(0.1);
    ugyfel_kereso_szuro_Osszes_ = true;
    ugyfel_kereso_szuro_Nev_ = ugyfel_kereso_szuro_Email_ = ugyfel_kereso_szuro_Telefon_ = false;
    ugyfel_lista_mc_clear_num_ = 1;
    ugyfel_lista_mc_load_num_ = 0;
    ugyfel_lista_load_id_ = 1;
    ugyfelo_lista_load_process_ = true;
    A_UGYFELEK_LISTA_CLEAR();
}

void Offers::A_UGYFELEK_LISTA_CLEAR() { customerList_.clearAndWalk(); }

CustomerFilter Offers::customerFilter() const {
    if (ugyfel_kereso_szuro_Nev_) return CustomerFilter::Name;
    if (ugyfel_kereso_szuro_Email_) return CustomerFilter::Email;
    if (ugyfel_kereso_szuro_Telefon_) return CustomerFilter::Phone;
    return CustomerFilter::All;
}

bool Offers::staffGranted(const char* who) const {
    const auto& accounts = app_.accounts();
    if (accounts.admin_login_jog_admin() || accounts.admin_login_jog_doktor()) return true;
    app_.platform().log.trace(who, "the signed-in user holds no staff grant");
    return false;
}

}  // namespace hb::app::offers
