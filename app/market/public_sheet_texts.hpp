/*
 * Holds the wording the sheet puts around a horse's stored data, as constants. A Tr carries one
 * text for each language and is resolved when it is shown, while the plain strings at the end read
 * alike in all of them. The Hungarian text comes first in each Tr and is also the fallback, so it
 * must not be left out.
 */
#pragma once
// The public horse sheet's fixed texts in the buyer's three languages.
#include <string>

#include "app/common/texts.hpp"

namespace hb::app::market::sheet_texts {

inline constexpr Tr marketing{"Felkeltette az érdeklődésed? Tedd meg az ajánlatod!",
                              "Are you interested? Make your offer!",
                              "Bist du interessiert? Machen Sie Ihr Angebot!"};
inline constexpr Tr makeOffer{"AJÁNLATOT TESZEK", "I MAKE AN OFFER", "ICH MACHE EIN ANGEBOT"};
inline constexpr Tr properties{"TULAJDONSÁGOK", "PROPERTIES", "EIGENSCHAFTEN"};
inline constexpr Tr birthDate{"SZÜLETÉSI DÁTUM", "DATE OF BIRTH", "GEBURTSDATUM"};
inline constexpr Tr sex{"NEM", "SEX", "SEX"};
inline constexpr Tr breed{"FAJTA", "SPECIES", "SPEZIES"};
inline constexpr Tr colour{"SZÍN", "COLOR", "FARBE"};
inline constexpr Tr size{"MÉRET", "SIZE", "GRÖSSE"};
inline constexpr Tr location{"HELYSZÍN", "LOCATION", "LAGE"};
// A value rather than a caption: the sheet shows it in the location row for each horse.
inline constexpr Tr locationValue{"Magyarország", "Hungary", "Hungary"};
inline constexpr Tr pedigree{"SZÁRMAZÁS", "PEDIGREE", "URSPRUNG"};
inline constexpr Tr vatNote{"+ÁFA ", "+VAT ", "+MwSt. "};
inline constexpr Tr backToSheet{"ADATLAP", "DATA SHEET", "DATENBLATT"};
inline constexpr Tr backToCatalogue{"ELADÓ LOVAK", "BRENMOOR", "PFERDE ZU VERKAUFEN"};
inline constexpr Tr pictures{"KÉPEK", "PICTURES", "FOTOS"};
inline constexpr Tr videos{"VIDEÓK", "VIDEOS", "VIDEOS"};
inline constexpr Tr xrays{"RÖNTGENFELVÉTELEK", "X - RAYS", "RÖNTGENSTRAHLEN"};
inline constexpr Tr report{"ÁLLATORVOSI ADATLAP", "VET RIPORT", "VETERINÄRBERICHT"};

// The text in `lang`; Hungarian for a language the sheet does not have.
inline std::string pick(const Tr& tr, const std::string& lang) {
    // The fallback applies when inLanguage gives no text, so a caller gets a string for an unknown
    // language code too.
    return inLanguage(tr, lang).value_or(std::string(tr.hu));
}

// Site and button names that are not translated: they go to the caption directly, without a
// language being picked.
inline constexpr const char* pedigreeButton = "PEDIGREE";
inline constexpr const char* horsetelexButton = "HORSETELEX";
inline constexpr const char* hippomundoButton = "HIPPOMUNDO";

}  // namespace hb::app::market::sheet_texts
