/*
 * Connects the accounts' offer counter to the staff list, so each reading moves its start.
 */
#include "app/offers/offers.hpp"

#include "app/accounts/accounts.hpp"
#include "app/app.hpp"

namespace hb::app::offers {

Offers::Offers(App& app) : Subsystem(app) {
    app_.accounts().followOfferCounter([this](double newestOffer) { startOfferWalkAt(newestOffer); });
}

}  // namespace hb::app::offers
