// The openings of the list of all offers: the side menu's, and the way back
// from one horse's offers. The rows, the walk and the taps are the screen's.
#include "app/accounts/accounts.hpp"
#include "app/app.hpp"
#include "app/offers/offers.hpp"

namespace hb::app::offers {

void Offers::AJANLATOK_GLOBAL_LISTA_CLEAR() { offerList_.AJANLATOK_GLOBAL_LISTA_CLEAR(); }

void Offers::restartOfferList() {
    ajanlatok_global_lista_mc_clear_num_ = 1;
    ajanlatok_global_lista_load_mc_num_ = 0;
    ajanlatok_global_lista_load_process_ = false;
    AJANLATOK_GLOBAL_LISTA_CLEAR();
}

bool Offers::staffGranted() const {
    const auto& a = app_.accounts();
    return a.admin_login_jog_admin() || a.admin_login_jog_doktor();
}

}  // namespace hb::app::offers
