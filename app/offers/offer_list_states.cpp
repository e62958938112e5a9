/*
 * Turns an offer's flags and amounts into what the staff lists display: signs, colours, stripes,
 * running figures and number texts. The functions depend only on the offer passed in, while the
 * tally gathers its figures through repeated calls to add.
 */
#include "app/offers/offer_list_states.hpp"

#include <cmath>

#include "app/common/values.hpp"
#include "app/offers/offer_list_texts.hpp"

namespace hb::app::offers {

OfferDisc offerDisc(const OfferRecord& offer) {
    OfferDisc d;
    d.euro = offer.ajanlatetel_uj;
    d.colour = offer.ajanlatetel_uj ? kDiscNew : kDiscDecided;
    if (offer.ajanlatetel_elfogadva) {
        d.tick = true;
        d.colour = kDiscAccepted;
    }
    // Checked after acceptance so that it can take the tick away. The colour stays: an offer with
    // both flags is gold with a cross.
    if (offer.ajanlatetel_elutasitva) {
        d.tick = false;
        d.cross = true;
    }
    return d;
}

OfferStripes offerStripes(const OfferRecord& offer) {
    return {offer.ajanlatetel_uj, offer.ajanlatetel_elfogadva, offer.ajanlatetel_elutasitva};
}

// Amounts of 1, 900 and 700 give a best of 900 and a count of 3, as 1 does not exceed the starting
// value.
void HorseOfferTally::add(const OfferRecord& offer) {
    // A value that is no number compares false and never becomes the best.
    if (offer.osszeg_ajanlott > best_) {
        best_ = offer.osszeg_ajanlott;
        bestShown_ = true;
    }
    all_ += 1;
    if (offer.ajanlatetel_uj) new_ += 1;
}

std::string HorseOfferTally::bestText() const { return bestShown_ ? amountText(best_) : ""; }
std::string HorseOfferTally::newText() const { return new_ > 0 ? std::to_string(new_) : ""; }
std::string HorseOfferTally::allText() const { return all_ > 0 ? std::to_string(all_) : ""; }

std::string amountText(double amount) {
    if (!std::isfinite(amount)) return "";
    return numberText(amount) + std::string(offer_list_texts::euro);
}

std::string plainNumberText(double value) { return std::isfinite(value) ? numberText(value) : ""; }

}  // namespace hb::app::offers
