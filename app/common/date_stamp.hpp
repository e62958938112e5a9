#pragma once
// The stored dates: year, month and day each followed by a full stop, a blank,
// then hours, minutes and seconds joined by colons, no leading zeros
// ("2021.4.1. 9:5:7"); X-ray uploads put a hyphen between date and time.
#include <string>

#include "platform/loop/wall_clock.hpp"

namespace hb::app {

std::string dateStamp(const loop::LocalTime& t);
std::string xrayDateStamp(const loop::LocalTime& t);

}  // namespace hb::app
