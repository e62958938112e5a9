#pragma once
// A stored record declared once: a table of its keys in stored order, each
// tied to the member of the record's struct that holds it, with its type. The
// writer and the reader both walk the one table, so a key's name, position and
// type can never disagree between them.
//
// Writing: every key of the table, in its order, each with its member's type;
// a whole number goes out as an integer (as counters and numbers are stored).
// Reading: every key read as stored; a key that is absent or of another type
// reads as the empty text, false, or `absentNumber`; a flag is set only when
// stored as the Boolean true, as every list reads it; a bad key never stops
// the reading of the others. Read over a record, a key that is absent (or
// null), or that holds no text or number where the table wants one, leaves
// that member as it was instead.
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <utility>
#include <variant>

#include "app/common/values.hpp"

namespace hb::app {

template <class R>
struct RecordKey {
    const char* name;
    std::variant<std::string R::*, bool R::*, double R::*> member;
};

// One row of a table: key("nev", &HorseRecord::nev).
template <class R, class V>
constexpr RecordKey<R> key(const char* name, V R::*member) {
    return {name, member};
}

template <class R>
using RecordKeys = std::span<const RecordKey<R>>;

template <class R>
nlohmann::ordered_json recordToJson(const R& record, RecordKeys<R> keys) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const RecordKey<R>& k : keys) {
        std::visit(
            [&](auto member) {
                using V = std::remove_cvref_t<decltype(record.*member)>;
                if constexpr (std::is_same_v<V, double>) {
                    const double v = record.*member;
                    if (isWholeNumber(v))
                        out[k.name] = static_cast<std::int64_t>(v);
                    else
                        out[k.name] = v;
                } else {
                    out[k.name] = record.*member;
                }
            },
            k.member);
    }
    return out;
}

// The keys `stored` holds, read over `record`.
template <class R>
void readOver(R& record, const nlohmann::json& stored, RecordKeys<R> keys) {
    if (!stored.is_object()) return;
    for (const RecordKey<R>& k : keys) {
        const auto at = stored.find(k.name);
        if (at == stored.end() || at->is_null()) continue;
        std::visit(
            [&](auto member) {
                using V = std::remove_cvref_t<decltype(record.*member)>;
                if constexpr (std::is_same_v<V, double>) {
                    if (const double v = numberField(stored, k.name); !std::isnan(v)) record.*member = v;
                } else if constexpr (std::is_same_v<V, bool>) {
                    record.*member = booleanField(stored, k.name);
                } else {
                    if (auto text = textField(stored, k.name)) record.*member = std::move(*text);
                }
            },
            k.member);
    }
}

template <class R>
R recordFromJson(const nlohmann::json& stored, RecordKeys<R> keys,
                 double absentNumber = std::numeric_limits<double>::quiet_NaN()) {
    R record;
    for (const RecordKey<R>& k : keys) {
        std::visit(
            [&](auto member) {
                using V = std::remove_cvref_t<decltype(record.*member)>;
                if constexpr (std::is_same_v<V, double>)
                    record.*member = absentNumber;
                else
                    record.*member = V{};
            },
            k.member);
    }
    readOver(record, stored, keys);
    return record;
}

}  // namespace hb::app
