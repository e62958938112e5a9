/*
 * Fixed strings in three languages, each a Tr filled in the order Hungarian, English, German. The
 * order is all that ties a text to its language, so a swapped pair still compiles and shows up
 * only on screen. Being inline constexpr, the strings can be included by several sources without
 * clashing.
 */
#pragma once
// The registration-completion form's own captions and messages, in
// Hungarian, English and German.
#include "app/common/texts.hpp"

namespace hb::app::buyer::texts {

inline constexpr Tr acceptTerms{"Elfogadom a Felhasználási Feltételeket.", "I accept the Terms and Conditions.",
                                "Ich akzeptiere die allgemeinen Geschäftsbedingungen."};
inline constexpr Tr acceptPrivacy{"Elfogadom az Adatvédelmi Nyilatkozatot.", "I accept the Privacy Policy.",
                                  "Ich stimme hiermit den Datenschutzerklärung zu."};
inline constexpr Tr termsLink{"Felhasználási Feltételek", "Terms and Conditions", "Geschäftsbedingungen"};
inline constexpr Tr complete{"REGISZTRÁCIÓ BEFEJEZÉSE", "COMPLETION OF REGISTRATION", "Abschluss der Registrierung"};
// Paths rather than captions: they start with a slash and name no host. Hungarian is the page
// without a query, and the other two add ?lang= to the same path.
inline constexpr Tr termsPage{"/altalanos-szerzodesi-feltetelek/", "/altalanos-szerzodesi-feltetelek/?lang=en",
                              "/altalanos-szerzodesi-feltetelek/?lang=de"};

inline constexpr Tr termsMissing{"Fogadd el a szerződési feltételeket", "Accept the terms of service",
                                 "Akzeptieren Sie die Nutzungsbedingungen"};
inline constexpr Tr privacyMissing{"Fogadd el az Adatvédelmi Nyilatkozatot.", "Accept the Privacy Policy.",
                                   "Stimme hiermit den Datenschutzerklärung zu."};
inline constexpr Tr dataMissing{"TÖLTSD KI A HIÁNYZÓ ADATOKAT!", "FILL IN THE MISSING DATA!",
                                "FÜLLEN SIE DIE FEHLENDEN DATEN EIN!"};
inline constexpr Tr thanks{"KÖSZÖNJÜK!", "THANK YOU!", "DANKE!"};

}  // namespace hb::app::buyer::texts
