#pragma once
// The buyer menu's entry labels and the web pages its entries open, in
// Hungarian, English and German. The sixth entry's label is the site's own
// name, the same in every language (see buyer_menu_links.hpp).
#include <array>

#include "app/common/texts.hpp"

namespace hb::app::buyer::texts {

inline constexpr Tr myAccount{"FIÓKOM", "MY ACCOUNT", "MEIN KONTO"};
inline constexpr Tr myOffers{"AJÁNLATAIM", "MY PRICE QUOTE", "ANGEBOTSPREIS"};
inline constexpr Tr terms{"SZERZŐDÉSI FELTÉTELEK", "TERMS AND CONDITIONS", "ALLGEMEINEN GESCH."};
inline constexpr Tr privacy{"ADATVÉDELMI SZABÁLYZAT", "PRIVACY POLICY", "DATENSCHUTZERKLARUNG"};
inline constexpr Tr contact{"KAPCSOLAT", "CONTACT", "KONTAKT"};

// Entries 1 to 5 in panel order.
inline constexpr std::array<Tr, 5> entryLabels{myAccount, myOffers, terms, privacy, contact};

// The pages of entries 3 to 6 under the site's root. The site has no German
// privacy or contact page: those open the English one.
inline constexpr Tr termsPage{"/altalanos-szerzodesi-feltetelek/", "/altalanos-szerzodesi-feltetelek/?lang=en",
                              "/altalanos-szerzodesi-feltetelek/?lang=de"};
inline constexpr Tr privacyPage{"/adatkezelesi-szabalyzat/", "/adatkezelesi-szabalyzat/?lang=en",
                                "/adatkezelesi-szabalyzat/?lang=en"};
inline constexpr Tr contactPage{"/kapcsolat/", "/contact/?lang=en", "/contact/?lang=en"};
inline constexpr Tr homePage{"/", "/?lang=en", "/?lang=de"};

}  // namespace hb::app::buyer::texts
