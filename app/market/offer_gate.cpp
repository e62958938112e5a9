// The offer buttons' way in. The gate and the offer window are not here yet:
// the button only takes the horse it was tapped for.
#include "app/market/market.hpp"

namespace hb::app::market {

void Market::offerFor(const OfferContext& context) {
    u_elado_lo_selected_ID_ = context.horse.value();
    u_load_elado_lo_lap_elado_afa_ = context.vatRate;
}

}  // namespace hb::app::market
