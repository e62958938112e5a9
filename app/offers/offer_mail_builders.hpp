#pragma once
// The four offer e-mails, each built whole from the values handed in and
// nothing else: the new offer to the buyer and the staff notice (from the
// offer as the send captured it), the acceptance and the rejection (from the
// offer and the customer as the decision read them).
//
// Languages: the new offer to the buyer is in the buyer's stored language,
// Hungarian when that is none of hu, en, de; the staff notice is Hungarian;
// a decision is in the customer's stored language, English when that is none
// of the three. An amount line whose number is not finite is left empty.
#include <string>

#include "app/accounts/customer_profile.hpp"
#include "app/offers/offer_mail_request.hpp"
#include "app/offers/offer_records.hpp"
#include "app/settings.hpp"

namespace hb::app::offers {

// A new offer as the send captured it; the money as the record stores it.
struct NewOffer {
    std::string buyerEmail;     // from the buyer's stored profile
    std::string buyerLanguage;  // likewise
    std::string horseName;      // the offer window's title
    double amount = 0;          // net, in euros
    double rate = 0;            // the horse's VAT rate, in per cent
    double vat = 0;             // in euros, as shown in the window
    double total = 0;           // amount + vat
};

OfferMailRequest buyerNewOfferMail(const NewOffer& offer, const Settings& settings);
OfferMailRequest staffNewOfferMail(const NewOffer& offer, const Settings& settings);
OfferMailRequest acceptanceMail(const OfferRecord& offer, const accounts::CustomerProfileRecord& customer,
                                const Settings& settings);
OfferMailRequest rejectionMail(const OfferRecord& offer, const accounts::CustomerProfileRecord& customer,
                               const Settings& settings);

}  // namespace hb::app::offers
