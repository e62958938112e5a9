#pragma once
// What one slot of the buyer's offer list shows of a stored offer, in the
// language chosen: the horse, the date as stored, the four figures with
// their units and labels, and the state with its stripe colour.
//
// The state flags are taken new, accepted, rejected; the last one set
// decides, and with none set there is no state. A figure that is not stored
// as a number shows nothing rather than a made-up one.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/node.hpp"

namespace hb::app::buyer {

struct MyOfferSlotTexts {
    std::string horseName, horseId, date;
    std::string amountLabel, rateLabel, vatLabel, totalLabel;
    std::string amount, rate, vat, total;
    std::string state;
    std::optional<ui::Color> stripe;  // none: the stripe stays hidden
};

inline constexpr ui::Color kWaitingColour = ui::Color::rgb(0xA47E4E);
inline constexpr ui::Color kAcceptedColour = ui::Color::rgb(0x027A63);
inline constexpr ui::Color kDeniedColour = ui::Color::rgb(0xCC0000);

MyOfferSlotTexts myOfferSlotTexts(const nlohmann::json& stored, std::string_view lang);

}  // namespace hb::app::buyer
