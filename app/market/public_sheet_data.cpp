#include "app/market/public_sheet_data.hpp"

#include "app/market/horse_in_language.hpp"
#include "app/market/public_sheet_texts.hpp"

namespace hb::app::market {

PublicSheetData publicSheetData(const horse_register::HorseRecord& h, std::string_view lang) {
    if (!h.elado) return {};
    const HorseInLanguage in = horseInLanguage(h, lang);
    const std::string size = sizeToken(h);
    return {
        .name = h.nev,
        .birthDate = h.szuletesi_ev + "." + h.szuletesi_honap + "." + h.szuletesi_nap + ".",
        .sex = in.sex,
        .breed = h.fajta,
        .colour = in.colour,
        .size = size.empty() ? "" : size + h.magassag + "cm",
        .price = h.elado_ar + " EUR",
        .vat = inLanguage(sheet_texts::vatNote, lang).value_or(std::string(sheet_texts::vatNote.hu)),
        .shortText = in.shortText,
    };
}

std::string publicSheetLongText(const horse_register::HorseRecord& horse,
                                const horse_register::PedigreeRecord& pedigree, std::string_view lang) {
    const std::string& text = lang == "en"   ? pedigree.pe_sire_en
                              : lang == "de" ? pedigree.pe_sire_de
                                             : pedigree.pe_sire_hu;
    return horseInLanguage(horse, lang).longText + "\r\r" + text;
}

}  // namespace hb::app::market
