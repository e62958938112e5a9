/*
 * Converts between texts and doubles and reads record fields without trusting their stored type.
 * The field readers share one lookup that treats a record that is no object, an absent key and a
 * null alike; each then picks its own fallback. Not-a-number is the sign of failure for numbers,
 * so callers have to test for it before calculating.
 */
#include "app/common/values.hpp"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/utf8/case.hpp"
#include "platform/utf8/utf8.hpp"

namespace hb::app {

std::string numberText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";  // also -0
    // Fixed notation of a double needs about 330 characters at most (the tiniest ones start with
    // over 300 zeros), so the result's error code needs no test.
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return std::string(buf, r.ptr);
}

double textNumber(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    if (text.empty()) return 0;
    // from_chars accepts a minus but no plus, so "+5" reads as 5 only because the sign is dropped
    // here.
    if (text.front() == '+') text.remove_prefix(1);
    double v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
    // The end pointer catches trailing characters: "12a" parses as 12 but stops at the "a", so it
    // gives not-a-number.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::numeric_limits<double>::quiet_NaN();
    return v;
}

bool isDecimalNumber(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    if (text.empty()) return true;
    if (text.front() == '-') text.remove_prefix(1);
    bool digit = false, point = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') digit = true;
        else if (c == '.' && !point) point = true;
        else return false;
    }
    // Digits that overflow a double are not a number either.
    return digit && std::isfinite(textNumber(text));
}

namespace {

// The pointer refers into `record`, so it is valid only as long as the record lives unchanged.
const nlohmann::json* fieldOf(const nlohmann::json& record, std::string_view key) {
    if (!record.is_object()) return nullptr;
    auto it = record.find(std::string(key));
    return it == record.end() || it->is_null() ? nullptr : &*it;
}

}  // namespace

double numberField(const nlohmann::json& record, std::string_view key) {
    const auto* v = fieldOf(record, key);
    if (!v) return std::numeric_limits<double>::quiet_NaN();
    if (v->is_number()) return v->get<double>();
    if (v->is_boolean()) return v->get<bool>() ? 1 : 0;
    // A stored "" therefore reads as 0, while an absent key reads as not-a-number.
    if (v->is_string()) return textNumber(v->get<std::string>());
    return std::numeric_limits<double>::quiet_NaN();
}

bool booleanField(const nlohmann::json& record, std::string_view key) {
    const auto* v = fieldOf(record, key);
    return v && v->is_boolean() && v->get<bool>();
}

bool notABoolean(const nlohmann::json& record, std::string_view key) {
    const auto* v = fieldOf(record, key);
    return v && !v->is_boolean();
}

std::optional<std::string> textField(const nlohmann::json& record, std::string_view key) {
    const auto* v = fieldOf(record, key);
    if (!v) return std::nullopt;
    if (v->is_string()) return utf8::repaired(v->get_ref<const std::string&>());
    if (v->is_number()) return numberText(v->get<double>());
    if (v->is_boolean()) return v->get<bool>() ? "true" : "false";
    // Arrays and objects come out as compact JSON; the replace handler keeps dump from throwing on
    // ill-formed UTF-8.
    return v->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool isWholeNumber(double value) {
    // The bound is 2^53, from which doubles can no longer tell every whole number from its
    // neighbour. Negative whole numbers pass.
    return std::isfinite(value) && std::floor(value) == value && std::fabs(value) < 9007199254740992.0;
}

std::string lowerCase(std::string_view utf8) { return utf8::lowerCase(utf8); }

bool containsIgnoringCase(std::string_view haystack, std::string_view needle) {
    // An empty needle is found in every haystack.
    return lowerCase(haystack).find(lowerCase(needle)) != std::string::npos;
}

}  // namespace hb::app
