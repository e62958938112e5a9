// The offer e-mails as form posts to the web site's mail scripts.
#include "app/accounts/customer_profile.hpp"
#include "app/app.hpp"
#include "app/offers/offers.hpp"

namespace hb::app::offers {

// The decision e-mails are not built yet.
void Offers::mailDecision(Decision, const OfferRecord& offer, const accounts::CustomerProfileRecord&) {
    app_.platform().log.trace("mailDecision", "no decision e-mail yet for offer " + std::to_string(offer.idn));
}

}  // namespace hb::app::offers
