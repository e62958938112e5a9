#pragma once
// The money of an offer in whole cents, so that no binary rounding decides a
// cent: the VAT is amount x rate / 100 rounded half up to the cent, the total
// the amount plus that VAT, and the same two numbers are shown, stored and
// mailed.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hb::app::market {

using Cents = std::int64_t;

// The largest amount an offer may name: 1 000 000 000 EUR.
inline constexpr Cents kLargestAmount = Cents{100000000000};

// The amount field's text: digits with at most one decimal point and at most
// two decimals, blanks around it ignored, at most kLargestAmount. "" is 0.
// Anything else (a comma, a sign, letters, an exponent, "inf") is none.
std::optional<Cents> amountInField(std::string_view text);
// An amount that may be sent: as amountInField and above 0.
std::optional<Cents> offerAmount(std::string_view text);

// A VAT rate in hundredths of a per cent (27 % -> 2700), from the number a
// horse's record stores: finite, 0 to 100, at most two decimals. None else.
std::optional<std::int64_t> vatRateFromStored(double percent);

struct OfferFigures {
    Cents amount = 0;
    Cents vat = 0;
    Cents total = 0;
    std::int64_t rateApplied = 0;  // hundredths of a per cent; 0 when no VAT is charged
};
// `chargeVat` false: a company in an EU member state pays no VAT here.
OfferFigures offerFigures(Cents amount, std::int64_t rateHundredths, bool chargeVat);

// "1271.27", "1270.00", "0.50": two decimals, no grouping.
std::string centsFixed(Cents value);
// "1271.27", "1270", "337.5": the shortest exact decimal.
std::string centsPlain(Cents value);
// The nearest double, for a stored record's number (1271.27).
double centsValue(Cents value);
// "27", "5.5": a rate in hundredths of a per cent as a plain number.
std::string rateText(std::int64_t hundredths);
double rateValue(std::int64_t hundredths);

}  // namespace hb::app::market
