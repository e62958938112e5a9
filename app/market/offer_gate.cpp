// The offer buttons' way in and the gate in front of the offer window.
#include <cmath>

#include "app/app.hpp"
#include "app/market/market.hpp"

namespace hb::app::market {

// The three members are set before the gate runs, because it takes the horse number from them at
// once and the rate and title when the profile answer arrives.
void Market::offerFor(const OfferContext& context) {
    u_elado_lo_selected_ID_ = context.horse.value();
    u_load_elado_lo_lap_elado_afa_ = context.vatRate;
    offerTitle_ = context.horseName;
    U_E_START_AJANLAT();
}

void Market::U_E_START_AJANLAT() {
    const char* who = "U_E_START_AJANLAT";
    const auto user = app_.platform().backend.auth().currentUser();
    const auto horse = HorseNumber::fromStored(u_elado_lo_selected_ID_);
    if (!user || !horse) {
        gate_.close();
        return app_.platform().log.trace(who, user ? "no horse chosen" : "nobody is signed in");
    }
    const auto place = app_.trouble().path(who, [&] { return offer_paths::buyerProfile(user->uid); });
    if (!place) return gate_.close();
    // The ticket is opened for this horse and the answer is wrapped in it; horse, uid and verified
    // are captured by value, so the answer does not depend on locals that are gone by then.
    const auto ticket = gate_.open(horse->segment());
    const bool issued = app_.platform().backend.database().readOnce(
        *place, gate_.guard(ticket, [this, horse = *horse, uid = user->uid,
                                     verified = user->emailVerified](std::optional<backend::Json> profile) {
            const OfferBuyer buyer = OfferBuyer::fromStored(profile);
            // An unfinished registration is tested first, so that buyer gets the prompt even when
            // user_enable_buy is set.
            if (!buyer.user_registration_full) return registrationPrompt_.show(buyer.user_name, verified);
            if (buyer.user_enable_buy)
                return offerWindow_.open(horse, u_load_elado_lo_lap_elado_afa_, offerTitle_, buyer, uid);
            app_.platform().log.trace("U_E_START_AJANLAT", "no offers allowed for this buyer");
        }));
    if (!issued) {
        gate_.close();
        app_.trouble().report(who, place->str() + ": read not issued");
    }
}

double Market::ELADO_LO_ARAJANLAT_BEIRVA() const {
    // figures() keeps the last good amount while the field holds no number, so the flag decides
    // whether it counts.
    return offerWindow_.amountIsNumber() ? centsValue(offerWindow_.figures().amount) : std::nan("");
}

double Market::ELADO_LO_ARAJANLAT_AFA_FIXED() const { return centsValue(offerWindow_.figures().vat); }

}  // namespace hb::app::market
