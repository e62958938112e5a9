#pragma once
// The horse value tables every screen of the register shares: the five sexes,
// the 17 coat colours, the 14 skills and the four size classes, each row with
// its texts and the record key it sets.
#include <array>
#include <string_view>

#include "app/register/horse_record.hpp"

namespace hb::app::horse_register::values {

struct Sex {
    std::string_view box;      // CB_kanca
    std::string_view caption;  // "KANCA"
    bool HorseRecord::*flag;   // neme_kanca
    std::string_view hu, en, de;
    bool male;  // choosing it switches "pregnant" off
};
extern const std::array<Sex, 5> sexes;

struct Colour {
    std::string_view hu, en, de;
};
extern const std::array<Colour, 17> colours;

struct Skill {
    std::string_view caption;  // Hungarian only; the record keeps the flag
    bool HorseRecord::*flag;
};
// In list order; the record keeps keszseg_tavlovaglas (row 7) last.
extern const std::array<Skill, 14> skills;

struct SizeClass {
    std::string_view box;      // CB_size_S
    std::string_view caption;  // "S 160 - 163"
    bool HorseRecord::*flag;
    std::string_view letter;   // what the buyers' catalogue shows
};
extern const std::array<SizeClass, 4> sizes;

}  // namespace hb::app::horse_register::values
