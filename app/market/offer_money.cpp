/*
 * Turns typed amounts and stored VAT rates into integers, computes an offer's VAT and total from
 * them, and formats the results as text. Typed text passes through trimmed and then fixedPoint,
 * which refuses excess decimals instead of rounding them, so cents are rounded in one place, the
 * VAT division in offerFigures. Cents and hundredths of a per cent share the scale of 100, which
 * is why twoDecimals serves both.
 */
#include "app/market/offer_money.hpp"

#include <cmath>

namespace hb::app::market {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// "12" "12.5" "12.50" ".5": whole units and up to `decimals` decimals, in
// units of 10^-decimals; none above `largest`.
std::optional<std::int64_t> fixedPoint(std::string_view text, int decimals, std::int64_t largest) {
    std::int64_t whole = 0;
    std::size_t i = 0;
    bool digits = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        whole = whole * 10 + (text[i] - '0');
        digits = true;
        // Checked per digit, before scaling, so that a long run of digits stops here and whole
        // cannot overflow.
        if (whole > largest) return std::nullopt;
    }
    std::int64_t fraction = 0;
    int places = 0;
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            if (++places > decimals) return std::nullopt;
            fraction = fraction * 10 + (text[i] - '0');
            digits = true;
        }
    }
    if (i != text.size() || !digits) return std::nullopt;
    // Pads missing decimals: in "12.5" the 5 becomes 50, and 12 x 100 + 50 gives 1250.
    for (; places < decimals; ++places) fraction *= 10;
    std::int64_t scale = 1;
    for (int d = 0; d < decimals; ++d) scale *= 10;
    const std::int64_t value = whole * scale + fraction;
    if (value > largest) return std::nullopt;
    return value;
}

std::string twoDecimals(std::int64_t value, bool trimZeros) {
    const bool negative = value < 0;
    const std::int64_t magnitude = negative ? -value : value;
    std::string out = std::to_string(magnitude / 100);
    const std::int64_t rest = magnitude % 100;
    // With trimZeros, 33750 gives "337.5", 33705 keeps its inner zero as "337.05", and 33700 gives
    // "337".
    if (!trimZeros || rest != 0) {
        out += '.';
        out += static_cast<char>('0' + rest / 10);
        if (!trimZeros || rest % 10 != 0) out += static_cast<char>('0' + rest % 10);
    }
    return negative ? "-" + out : out;
}

}  // namespace

std::optional<Cents> amountInField(std::string_view text) {
    text = trimmed(text);
    // A blank field counts as 0, which offerAmount then refuses.
    if (text.empty()) return 0;
    return fixedPoint(text, 2, kLargestAmount);
}

std::optional<Cents> offerAmount(std::string_view text) {
    const auto amount = amountInField(text);
    if (!amount || *amount <= 0) return std::nullopt;
    return amount;
}

std::optional<std::int64_t> vatRateFromStored(double percent) {
    if (!std::isfinite(percent) || percent < 0 || percent > 100) return std::nullopt;
    // 5.555 gives about 555.5, half a unit from its rounding, and is refused below.
    const double hundredths = std::round(percent * 100);
    // 5.5 is stored as the double nearest to it; a rate with a third decimal is none.
    if (std::fabs(percent * 100 - hundredths) > 1e-6) return std::nullopt;
    return static_cast<std::int64_t>(hundredths);
}

OfferFigures offerFigures(Cents amount, std::int64_t rateHundredths, bool chargeVat) {
    OfferFigures f;
    f.amount = amount;
    f.rateApplied = chargeVat ? rateHundredths : 0;
    // Rate in hundredths of a per cent: cents x rate / 10000, halves up (amounts are not negative).
    const std::int64_t product = amount * f.rateApplied;
    // Adding half the divisor rounds halves up: 50 cents at 500 (5 %) is 25000, plus 5000 is
    // 30000, so 3 cents. The largest product, 10^11 x 10^4, fits 64 bits.
    f.vat = (product + 5000) / 10000;
    f.total = amount + f.vat;
    return f;
}

std::string centsFixed(Cents value) { return twoDecimals(value, false); }
std::string centsPlain(Cents value) { return twoDecimals(value, true); }
double centsValue(Cents value) { return static_cast<double>(value) / 100.0; }
std::string rateText(std::int64_t hundredths) { return twoDecimals(hundredths, true); }
double rateValue(std::int64_t hundredths) { return static_cast<double>(hundredths) / 100.0; }

}  // namespace hb::app::market
