/*
 * Turns a MailContent into the ordered form fields of a post. make walks the field table and
 * cleans each value, by mailAddress for the recipient and by mailFieldText for the others.
 * plainNumber writes the figures that go into the amount lines.
 */
#include "app/offers/offer_mail_request.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

#include "platform/backend/email_address.hpp"
#include "platform/utf8/utf8.hpp"

namespace hb::app::offers {
namespace {

// Line feeds and tabs fall below 0x20, so even the message ends up as a single line.
bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x2028 || c == 0x2029;
}

// One table gives the fields' order and each one's cap.
struct FieldRule {
    const char* name;
    std::string MailContent::*member;
    std::size_t cap;
};
using C = MailContent;
using Caps = FieldCaps;
// make adds the fields in this order, so moving an entry changes the order of the posted form.
constexpr FieldRule kFields[] = {
    {"megszolitas", &C::megszolitas, Caps::salutation},
    {"email", &C::email, Caps::address},
    {"email_to", &C::email_to, Caps::address},
    {"targy", &C::targy, Caps::subject},
    {"uzenet", &C::uzenet, Caps::message},
    {"ajanlat", &C::ajanlat, Caps::amountLine},
    {"ajanlat_afa", &C::ajanlat_afa, Caps::amountLine},
    {"ajanlat_afa_osszeg", &C::ajanlat_afa_osszeg, Caps::amountLine},
    {"ajanlat_vegosszeg", &C::ajanlat_vegosszeg, Caps::amountLine},
    {"ajanlat_biralat", &C::ajanlat_biralat, Caps::verdict},
    {"lo_nev", &C::lo_nev, Caps::horseName},
};

}  // namespace

std::string mailFieldText(std::string_view text, std::size_t cap) {
    std::string out;
    // A character takes at most 4 bytes in UTF-8, so cap * 4 bytes is enough for the longest
    // result.
    out.reserve(std::min(text.size(), cap * 4));
    std::size_t kept = 0;
    for (std::size_t at = 0; at < text.size() && kept < cap;) {
        const utf8::Decoded d = utf8::decode(text, at);
        // Moves on before the control check, or a skipped character would be decoded again without
        // end. Skipped ones do not count: with a cap of 3, "a", a line feed and "bcd" give "abc".
        at += d.length;
        if (isControl(d.code)) continue;
        utf8::append(out, d.code);
        ++kept;
    }
    return out;
}

std::optional<std::string> mailAddress(std::string_view text) {
    // Bad bytes refuse the address here instead of being repaired as in other fields, since a
    // repaired address would be a different one.
    if (!utf8::valid(text)) return std::nullopt;
    std::string address = backend::normalizedEmail(text);
    for (std::size_t at = 0; at < address.size();) {
        const utf8::Decoded d = utf8::decode(address, at);
        if (isControl(d.code)) return std::nullopt;
        at += d.length;
    }
    if (!backend::wellFormedEmail(address)) return std::nullopt;
    return address;
}

std::optional<std::string> plainNumber(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    if (value == 0) value = 0;  // no "-0"
    // The longest fixed form of a double: a sign, "0." and 324 digits.
    char text[400];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    if (error != std::errc{}) return std::nullopt;
    return std::string(text, end);
}

OfferMailRequest OfferMailRequest::make(std::string_view script, const MailContent& content) {
    OfferMailRequest request;
    request.script_ = std::string(script);
    request.fields_.reserve(std::size(kFields));
    for (const FieldRule& rule : kFields) {
        const std::string& raw = content.*rule.member;
        // A recipient is refused whole instead of being cut, because a shortened address could
        // belong to someone else.
        std::string value = rule.member == &C::email_to ? mailAddress(raw).value_or(std::string())
                                                        : mailFieldText(raw, rule.cap);
        request.fields_.emplace_back(rule.name, std::move(value));
    }
    return request;
}

std::string OfferMailRequest::field(std::string_view name) const {
    for (const auto& [n, value] : fields_)
        if (n == name) return value;
    return {};
}

}  // namespace hb::app::offers
