#pragma once
// The catalogue's fixed texts in the buyer's three languages.
#include "app/common/texts.hpp"

namespace hb::app::market::catalogue_texts {

inline constexpr Tr info{"INFÓ", "INFO", "INFO"};
inline constexpr Tr makeBid{"AJÁNLATOT TESZEK", "MAKE A BID", "BIETEN"};
inline constexpr Tr sizeLabel{" Méret: ", " Size: ", " Size: "};
inline constexpr Tr vatLabel{"+ÁFA ", "+VAT ", "+MwSt. "};

inline constexpr const char* priceSuffix = " EUR";
inline constexpr const char* heightSuffix = " cm ";
inline constexpr const char* ancestorJoin = " x ";

}  // namespace hb::app::market::catalogue_texts
