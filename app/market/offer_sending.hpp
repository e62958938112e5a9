#pragma once
// What a send does once the window let it go: the three offer numbers taken
// in one transaction of the back end (so two buyers, on two phones, never
// share one, and a late counter answer never moves one), the offer record and
// its two index entries written 0.1 s later in one transaction that never
// writes over a stored record, and the new-offer e-mails, which go out only
// once those writes are in: the buyer's posted 0.4 s and the staff notice
// 1.4 s after the numbers, each built from the values the send captured.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/market/offer_money.hpp"
#include "app/offers/offer_mail_builders.hpp"
#include "app/offers/offer_records.hpp"

namespace hb::app {
class App;
}  // namespace hb::app

namespace hb::app::market {

// The offer records are the offers subsystem's; the market writes them.
using offers::OfferBuyer;
using offers::OfferIndexEntry;
using offers::OfferRecord;
namespace offer_paths = offers::offer_paths;

// One offer as the send captured it.
struct SentOffer {
    std::int64_t n = 0, k = 0, m = 0;  // among all offers, the horse's, the buyer's
    std::int64_t horse = 0;
    std::string uid;
    std::string horseName;        // the window's title
    OfferBuyer buyer;
    std::int64_t horseRate = 0;   // hundredths of a per cent, as the horse's record gives it
    OfferFigures figures;

    OfferRecord record(const std::string& dateStamp) const;
    OfferIndexEntry horseEntry() const;
    OfferIndexEntry buyerEntry() const;
    // What the new-offer e-mails say of it: the same numbers the record stores.
    offers::NewOffer mailed() const;
};

class OfferSender {
public:
    explicit OfferSender(App& app) : app_(app) {}

    // Takes n, k and m for `draft` and runs `taken` with them, later. When
    // the numbers cannot be taken (not issued, a damaged or full counter) the
    // trouble is reported, nothing is written and `failed` runs instead.
    void takeNumbers(SentOffer draft, std::function<void(SentOffer)> taken, std::function<void()> failed);
    // The records 0.1 s later, then the e-mails.
    void deliver(const SentOffer& offer);

private:
    struct Delivery;
    void SAVE_AJANLAT_RECORDS(const std::shared_ptr<Delivery>& delivery);
    void AJANLAT_UJ_EMAIL_S(const std::shared_ptr<Delivery>& delivery);
    void AJANLAT_UJ_EMAIL_ADMINNAK(const std::shared_ptr<Delivery>& delivery);
    App& app_;
};

}  // namespace hb::app::market
