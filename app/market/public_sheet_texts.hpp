#pragma once
// The public horse sheet's fixed texts in the buyer's three languages.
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
inline constexpr Tr locationValue{"Magyarország", "Hungary", "Hungary"};
inline constexpr Tr pedigree{"SZÁRMAZÁS", "PEDIGREE", "URSPRUNG"};
inline constexpr Tr vatNote{"+ÁFA ", "+VAT ", "+MwSt. "};
inline constexpr Tr backToSheet{"ADATLAP", "DATA SHEET", "DATENBLATT"};

inline constexpr const char* pedigreeButton = "PEDIGREE";
inline constexpr const char* horsetelexButton = "HORSETELEX";
inline constexpr const char* hippomundoButton = "HIPPOMUNDO";

}  // namespace hb::app::market::sheet_texts
