#pragma once
// The number of a stored record, typed by what it numbers: a horse, an offer,
// a customer, a catalogue entry. It is made once, from a value the back end
// stored (a record's JSON number, or a double read from a record or a
// counter), and then handed on as it is; it is never read back out of a
// text a screen shows.
//
// A number is a positive whole number within the counters' range (up to
// 2^31 - 1, as the back end keeps counters); anything else makes none.
//
//   if (const auto horse = HorseNumber::of(record, "idn")) sheet.open(*horse);
//   paths::horse(horse->segment());
#include <cmath>
#include <compare>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "platform/backend/database.hpp"

namespace hb::app {

template <class What>
class RecordNumber {
public:
    // The largest number a counter gives out.
    static constexpr double kLargest = static_cast<double>(backend::kMaxNumber);

    static std::optional<RecordNumber> fromStored(double value) {
        if (!std::isfinite(value) || value < 1 || value > kLargest || std::floor(value) != value) return std::nullopt;
        return RecordNumber(static_cast<std::int64_t>(value));
    }
    // A JSON number only: a text, a flag, null or an object makes none.
    static std::optional<RecordNumber> fromStored(const nlohmann::json& value) {
        if (!value.is_number()) return std::nullopt;
        return fromStored(value.get<double>());
    }
    // The number stored under `key` of a record.
    static std::optional<RecordNumber> of(const nlohmann::json& record, std::string_view key) {
        if (!record.is_object()) return std::nullopt;
        const auto it = record.find(key);
        if (it == record.end()) return std::nullopt;
        return fromStored(*it);
    }

    // For the path builders and the records' number fields.
    std::int64_t segment() const { return value_; }
    double value() const { return static_cast<double>(value_); }

    friend auto operator<=>(const RecordNumber&, const RecordNumber&) = default;

private:
    explicit RecordNumber(std::int64_t value) : value_(value) {}
    std::int64_t value_;
};

using HorseNumber = RecordNumber<struct HorseNumbered>;
using OfferNumber = RecordNumber<struct OfferNumbered>;
using CustomerNumber = RecordNumber<struct CustomerNumbered>;
using CatalogueNumber = RecordNumber<struct CatalogueNumbered>;

}  // namespace hb::app
