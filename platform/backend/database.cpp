/*
 * Reads a counter's number out of a JSON record, answering nullopt for whatever is not a whole
 * number in range.
 */
#include "platform/backend/database.hpp"

#include <cmath>

namespace hb::backend {

std::optional<std::int64_t> counterIdn(const Json& record) {
    if (!record.is_object()) return std::nullopt;
    const auto it = record.find("idn");
    if (it == record.end()) return std::nullopt;
    // Tested before is_number_integer, which is also true of unsigned values: 2^63 or more would
    // otherwise turn negative when read as int64.
    if (it->is_number_unsigned()) {
        const auto u = it->get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(kMaxNumber)) return std::nullopt;
        return static_cast<std::int64_t>(u);
    }
    if (it->is_number_integer()) {
        const auto i = it->get<std::int64_t>();
        if (i < 0 || i > kMaxNumber) return std::nullopt;
        return i;
    }
    if (it->is_number_float()) {
        const double d = it->get<double>();
        // The negated range test also refuses NaN; 5.0 passes as 5, 5.5 does not.
        if (!(d >= 0 && d <= static_cast<double>(kMaxNumber)) || std::trunc(d) != d) return std::nullopt;
        return static_cast<std::int64_t>(d);
    }
    return std::nullopt;
}

}  // namespace hb::backend
