// A staff decision's e-mail: built at the confirm from the offer and the
// customer that opening read, and posted 0.2 s later as it was built, so a
// second decision in between has its own request and cannot change this one.
#include "app/accounts/customer_profile.hpp"
#include "app/app.hpp"
#include "app/offers/offer_mail_builders.hpp"
#include "app/offers/offer_mail_post.hpp"
#include "app/offers/offers.hpp"

namespace hb::app::offers {

void Offers::mailDecision(Decision decision, const OfferRecord& offer,
                          const accounts::CustomerProfileRecord& customer) {
    const bool accepted = decision == Decision::Accepted;
    const Settings& settings = app_.platform().settings;
    OfferMailRequest request =
        accepted ? acceptanceMail(offer, customer, settings) : rejectionMail(offer, customer, settings);
    app_.platform().log.trace(accepted ? "AJANLAT_ELFOGAD_EMAIL_S" : "AJANLAT_ELUTASIT_EMAIL_S",
                              "offer " + plainNumber(offer.idn).value_or("?"));
    app_.platform().loop.after(0.2, [this, accepted, request = std::move(request)] {
        postOfferMail(app_.platform(), accepted ? "T_EMAIL_AJANLAT_ELFOGAD" : "T_EMAIL_AJANLAT_ELUTASIT", request);
    });
}

}  // namespace hb::app::offers
