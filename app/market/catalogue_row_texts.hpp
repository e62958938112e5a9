#pragma once
// What a catalogue row shows of a horse on sale, in one language: the texts
// are joined from the stored record as it stands, nothing formatted.
#include <string>
#include <string_view>

#include "app/register/horse_record.hpp"

namespace hb::app::market {

struct CatalogueRowTexts {
    std::string info, makeBid;
    std::string name;         // TX_nev
    std::string description;  // TX_ev_szin_nem: year, colour, size, height, sex, breed
    std::string pedigree;     // TX_szarmazas: sire x dam's sire x dam's dam's sire
    std::string shortText;    // TX_rovid_leiras
    std::string price;        // TX_ar: the stored price and " EUR"
    std::string vat;          // TX_afa
};

CatalogueRowTexts catalogueRowTexts(const horse_register::HorseRecord& horse, std::string_view lang);

}  // namespace hb::app::market
