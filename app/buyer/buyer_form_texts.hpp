/*
 * Constants whose three texts stand in the order Hungarian, English, German. The form page picks
 * one by language code and falls back to the first, so the Hungarian text must be there. Several
 * captions serve a personal row and a company row alike, and changing one changes both.
 */
#pragma once
// The captions the buyer's profile form and registration-completion form
// share, in Hungarian, English and German.
#include "app/common/texts.hpp"

namespace hb::app::buyer::texts {

inline constexpr Tr personal{"SZEMÉLYES ADATOK", "PERSONAL DATA", "PERSÖNLICHE DATEN"};
// The section's heading; the choice in the radio pair has its own text, companyChoice.
inline constexpr Tr company{"CÉGES ADATOK", "COMPANY DATA", "FIRMEN DATEN"};
inline constexpr Tr euQuestion{"TAGJA AZ EURÓPAI UNIÓNAK", "MEMBER OF THE EUROPEAN UNION",
                               "MITGLIED DER EUROPÄISCHEN UNION"};

inline constexpr Tr email{"EMAIL", "EMAIL", "EMAIL"};
inline constexpr Tr familyName{"CSALÁDI NÉV", "FAMILY NAME", "NACHNAME"};
inline constexpr Tr firstName{"KERESZTNÉV", "FIRST NAME", "VORNAME"};
inline constexpr Tr title{"TITULUS", "TITLE", "TITEL"};
// Shown for the private phone and the company's phone.
inline constexpr Tr mobile{"MOBILTELEFONSZÁM", "MOBILE PHONE NUMBER", "HANDYNUMMER"};
inline constexpr Tr country{"ORSZÁG", "COUNTRY", "LAND"};
// The bracketed example code differs by language.
inline constexpr Tr countryCode{"ORSZÁGKÓD (HUN) ISO 3166-1 alpha-3", "COUNTRY CODE (USA) ISO 3166-1 alpha-3",
                                "LAND CODE (GER) ISO 3166-1 alpha-3"};
// The company's code caption once the Hungarian button was tapped.
inline constexpr Tr countryCodePlain{"ORSZÁGKÓD ISO 3166-1 alpha-3", "COUNTRY CODE (USA) ISO 3166-1 alpha-3",
                                     "LAND CODE (GER) ISO 3166-1 alpha-3"};
// Used in both address blocks, like city, address and country.
inline constexpr Tr postcode{"IRÁNYÍTÓSZÁM", "ZIP", "POSTLEITZAHL"};
inline constexpr Tr city{"VÁROS", "CITY/TOWN", "STADT"};
inline constexpr Tr address{"CÍM", "ADDRESS", "ADRESSE"};
inline constexpr Tr displayName{"MEGJELENŐ NÉV", "DISPLAY NAME", "ANZEIGENAME"};
// Stands in the row table as the birth row's caption; month and day are set apart from it.
inline constexpr Tr birthYear{"SZÜLETÉSI ÉV", "YEAR OF BIRTH", "GEBURTSJAHR"};
inline constexpr Tr birthMonth{"HÓNAP", "MONTH", "MONAT"};
inline constexpr Tr birthDay{"NAP", "DAY", "TAG"};
inline constexpr Tr companyName{"CÉG NÉV", "COMPANY NAME", "NAME DER FIRMA"};
inline constexpr Tr taxNumber{"ADÓSZÁM", "TAX NUMBER", "STEUERNUMMER"};
inline constexpr Tr euTaxNumber{"EU ADÓSZÁM", "EU TAX NUMBER", "EU STEUERNUMMER"};

inline constexpr Tr privatePerson{"MAGÁNSZEMÉLY", "PRIVATE PERSON", "PRIVATPERSON"};
inline constexpr Tr companyChoice{"CÉG", "COMPANY", "UNTERNEHMEN"};
inline constexpr Tr yes{"IGEN", "YES", "JA"};
inline constexpr Tr no{"NEM", "NO", "NEIN"};

// The buttons take the Hungarian member once when drawn and are not relabelled, so they read the
// same in each language.
inline constexpr Tr langHu{"HU", "HU", "HU"};
inline constexpr Tr langEn{"EN", "EN", "EN"};
inline constexpr Tr langDe{"DE", "DE", "DE"};

}  // namespace hb::app::buyer::texts
