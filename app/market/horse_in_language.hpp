#pragma once
// The buyer-side texts of a horse's record that come in three languages,
// chosen by the language code in force; an unknown code reads as Hungarian,
// the system's first language.
#include <string>
#include <string_view>

#include "app/register/horse_record.hpp"

namespace hb::app::market {

struct HorseInLanguage {
    const std::string& colour;  // szine_<lang>
    const std::string& sex;     // neme_<lang>
    const std::string& shortText;  // rovid_leiras_<lang>
    const std::string& longText;   // hosszu_leiras_<lang>
};

inline HorseInLanguage horseInLanguage(const horse_register::HorseRecord& r, std::string_view lang) {
    if (lang == "en") return {r.szine_en, r.neme_en, r.rovid_leiras_en, r.hosszu_leiras_en};
    if (lang == "de") return {r.szine_de, r.neme_de, r.rovid_leiras_de, r.hosszu_leiras_de};
    return {r.szine_hu, r.neme_hu, r.rovid_leiras_hu, r.hosszu_leiras_hu};
}

// The size class: each flag set overwrites the one before, in the order S,
// M, L, XL, so the last one set wins; "" with none set.
inline std::string sizeToken(const horse_register::HorseRecord& r) {
    std::string token;
    if (r.size_s) token = "S ";
    if (r.size_m) token = "M ";
    if (r.size_l) token = "L ";
    if (r.size_xl) token = "XL ";
    return token;
}

}  // namespace hb::app::market
