/*
 * Joins one date part and one time part into texts that differ only in the separator.
 * std::to_string does not pad, so sorting the texts does not sort by time.
 */
#include "app/common/date_stamp.hpp"

namespace hb::app {
namespace {

std::string datePart(const loop::LocalTime& t) {
    return std::to_string(t.year) + "." + std::to_string(t.month) + "." + std::to_string(t.day) + ".";
}

std::string timePart(const loop::LocalTime& t) {
    return std::to_string(t.hour) + ":" + std::to_string(t.minute) + ":" + std::to_string(t.second);
}

}  // namespace

std::string dateStamp(const loop::LocalTime& t) { return datePart(t) + " " + timePart(t); }

std::string xrayDateStamp(const loop::LocalTime& t) { return datePart(t) + " - " + timePart(t); }

}  // namespace hb::app
