/*
 * Joins the stored fields of one horse with fixed texts in the chosen language into the strings a
 * catalogue row shows, touching no screen and no shared state.
 */
#include "app/market/catalogue_row_texts.hpp"

#include "app/market/catalogue_texts.hpp"
#include "app/market/horse_in_language.hpp"

namespace hb::app::market {

namespace t = catalogue_texts;

CatalogueRowTexts catalogueRowTexts(const horse_register::HorseRecord& horse, std::string_view lang) {
    // A text with no version in the asked language falls back to the Hungarian one.
    const auto pick = [lang](const Tr& tr) { return inLanguage(tr, lang).value_or(std::string(tr.hu)); };
    const HorseInLanguage in = horseInLanguage(horse, lang);
    CatalogueRowTexts row;
    row.info = pick(t::info);
    row.makeBid = pick(t::makeBid);
    row.name = horse.nev;
    // The size token ends in a blank and a blank follows it: two blanks
    // before the height.
    row.description = horse.szuletesi_ev + " " + in.colour + pick(t::sizeLabel) + sizeToken(horse) + " " +
                      horse.magassag + t::heightSuffix + in.sex + " " + horse.fajta;
    row.pedigree = horse.apa + t::ancestorJoin + horse.anya_apa + t::ancestorJoin + horse.anya_anya_apa;
    row.shortText = in.shortText;
    // A stored price of "12000" gives "12000 EUR"; an empty one still gives the suffix.
    row.price = horse.elado_ar + t::priceSuffix;
    row.vat = pick(t::vatLabel);
    return row;
}

}  // namespace hb::app::market
