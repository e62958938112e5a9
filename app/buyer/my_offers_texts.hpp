#pragma once
// The texts of the buyer's own offer list, in Hungarian, English and German.
#include "app/common/texts.hpp"

namespace hb::app::buyer::texts {

inline constexpr Tr myOffer{"AJÁNLATOM", "MY OFFER", "MEIN ANGEBOT"};
inline constexpr Tr vatRate{"ÁFA", "VAT", "MwSt."};
inline constexpr Tr vatAmount{"ÁFA ÖSSZEG", "VAT AMOUNT", "MEHRWERTSTEUERBETRAG"};
inline constexpr Tr total{"TELJES ÖSSZEG", "THE TOTAL AMOUNT", "DER GESAMTBETRAG"};

inline constexpr Tr waiting{"VÁRAKOZIK", "WAITING", "WARTEN"};
inline constexpr Tr accepted{"ELFOGADVA", "ACCEPTED", "AKZEPTIERT"};
inline constexpr Tr denied{"ELUTASÍTVA", "DENIED", "BESTRITTEN"};

}  // namespace hb::app::buyer::texts
