#pragma once
// How an offer's three state flags show in the two staff lists, and the
// figures one horse's list adds up as its offers come in.
#include <optional>
#include <string>

#include "app/offers/offer_records.hpp"
#include "platform/ui/node.hpp"

namespace hb::app::offers {

inline constexpr ui::Color kDiscNew = ui::Color::rgb(0x027A63);
inline constexpr ui::Color kDiscDecided = ui::Color::rgb(0x292C31);
inline constexpr ui::Color kDiscAccepted = ui::Color::rgb(0xDDBA73);

// The disc of a row of all offers: which signs show and its colour. An
// accepted offer is gold whatever else it holds; the tick gives way to the
// cross of a rejection.
struct OfferDisc {
    bool euro = false, tick = false, cross = false;
    ui::Color colour = kDiscDecided;
};
OfferDisc offerDisc(const OfferRecord& offer);

// The stripes of a row of one horse's offers, one per flag, independent.
struct OfferStripes {
    bool gold = false, green = false, red = false;
};
OfferStripes offerStripes(const OfferRecord& offer);

// One horse's figures: the best net amount above 1 EUR, the new offers and
// all offers read. A count shows only once an offer raised it.
class HorseOfferTally {
public:
    void add(const OfferRecord& offer);
    std::string bestText() const;
    std::string newText() const;
    std::string allText() const;
    double best() const { return best_; }
    int newOffers() const { return new_; }
    int allOffers() const { return all_; }

private:
    double best_ = 1;
    bool bestShown_ = false;
    int new_ = 0, all_ = 0;
};

// A stored amount as the lists show it: "1500 EUR", "337.5 EUR"; a value
// that is no number shows nothing.
std::string amountText(double amount);
// A stored number shown as it is ("" for none).
std::string plainNumberText(double value);

}  // namespace hb::app::offers
