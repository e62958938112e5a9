#pragma once
// Stored horses for the horse list and print page suites: a record as the
// savers write it (every key the list and the print page read, flags false,
// texts empty) with a few keys changed, and a dozen horses of mixed status.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/horselist/list_modes.hpp"

namespace hb::horselist_fixture {

using Json = nlohmann::json;

inline Json horse(int idn, const std::string& name, Json changes = Json::object()) {
    Json r = {{"idn", idn}, {"nev", name}, {"kereso_nev", ""}, {"azonosito_szam", ""},
              {"aznosito_szam_kereso", ""}, {"ueln", ""}, {"mikrochip", ""}, {"szuletesi_ev", "2015"},
              {"szuletesi_honap", "4"}, {"szuletesi_nap", "12"}, {"neme_hu", "kanca"}, {"fajta", "magyar sport"},
              {"apa", ""}, {"anya", ""}, {"anya_apa", ""}, {"licenc_szam", ""}, {"licenc_ev", ""},
              {"megjegyzes", ""}, {"elles_ev", ""}, {"elles_honap", ""}, {"elles_nap", ""}, {"csiko_apa", ""},
              {"csiko_anya", ""}, {"csiko_anya_apa", ""}};
    for (const char* flag : {"allomanyban", "archivum", "eladasalatt", "elado", "aukcio", "licenc_van", "vemhes",
                             "elhullott", "neme_tenyeszkanca", "neme_fedezomen"})
        r[flag] = false;
    r.update(changes);
    return r;
}

// The calendar year the dozen's licences are judged by.
inline constexpr const char* kYear = "2021";

// 1 Csillag: in stock, for sale, current licence, every search field filled.
// 2 Villám: in stock, auction, licence of 2019, breeding stallion.
// 3 Szellő: archived, with a current licence.
// 4 Hajnal: in stock, pregnant breeding mare.
// 5 Tűz: deceased, still flagged for sale.
// 6 Ördög: in stock, sale in progress, licence without a year.
// 7 Bogár: archived breeding mare, not pregnant.
// 8 Fecske: in stock, a licence year stored but no licence.
// 9 Zeusz: in stock, for sale and at auction, current licence.
// 10: hostile values (a "true" text, a 1, a number for a name, an object).
// 11 ÉBREDÉS: in stock, accented capitals, a lower-case microchip.
// 12: in stock, nothing else stored.
inline std::vector<Json> dozen() {
    return {
        horse(1, "Csillag",
              {{"allomanyban", true}, {"elado", true}, {"licenc_van", true}, {"licenc_ev", "2021"},
               {"licenc_szam", "L-77"}, {"kereso_nev", "csillag"}, {"mikrochip", "ABC123"}, {"ueln", "HUN-001"},
               {"azonosito_szam", "AZ-01"}, {"aznosito_szam_kereso", "az-01"}, {"apa", "Cornet Obolensky"},
               {"anya", "Szépség"}, {"anya_apa", "Quidam"}, {"megjegyzes", "Jó ugró, nyugodt"}}),
        horse(2, "Villám",
              {{"allomanyban", true}, {"aukcio", true}, {"licenc_van", true}, {"licenc_ev", "2019"},
               {"neme_fedezomen", true}, {"neme_hu", "fedezőmén"}, {"kereso_nev", "villám"},
               {"szuletesi_ev", "2009"}}),
        horse(3, "Szellő", {{"archivum", true}, {"licenc_van", true}, {"licenc_ev", "2021"}}),
        horse(4, "Hajnal",
              {{"allomanyban", true}, {"neme_tenyeszkanca", true}, {"vemhes", true}, {"elles_ev", "2022"},
               {"elles_honap", "3"}, {"elles_nap", "7"}, {"csiko_apa", "Casall"}, {"csiko_anya", "Hajnal"},
               {"csiko_anya_apa", "Quidam"}}),
        horse(5, "Tűz", {{"elhullott", true}, {"elado", true}}),
        horse(6, "Ördög", {{"allomanyban", true}, {"eladasalatt", true}, {"licenc_van", true}, {"aukcio", true}}),
        horse(7, "Bogár", {{"archivum", true}, {"neme_tenyeszkanca", true}}),
        horse(8, "Fecske", {{"allomanyban", true}, {"licenc_ev", "2021"}}),
        horse(9, "Zeusz",
              {{"allomanyban", true}, {"elado", true}, {"aukcio", true}, {"licenc_van", true},
               {"licenc_ev", "2021"}}),
        horse(10, "x",
              {{"nev", 42}, {"allomanyban", "true"}, {"elado", 1}, {"archivum", Json::object()},
               {"kereso_nev", Json::array({"null"})}, {"apa", Json{{"nev", "Casall"}}}}),
        horse(11, "ÉBREDÉS",
              {{"allomanyban", true}, {"kereso_nev", "ébredés"}, {"mikrochip", "xyz789"}, {"apa", "ÁBRÁND"},
               {"ueln", "HUN-011"}, {"szuletesi_ev", "2018"}}),
        Json{{"idn", 12}, {"allomanyban", true}},
    };
}

// What each mode lists of the dozen: one case or more per mode.
struct Listing {
    app::horselist::ListMode mode;
    std::string term;  // the search text as typed; filters ignore it
    std::vector<int> ids;
};

inline std::vector<Listing> dozenListings() {
    using enum app::horselist::ListMode;
    const std::vector<int> all{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    return {
        {Osszes, "", all},
        {Allomany, "", {1, 2, 4, 6, 8, 9, 11, 12}},
        {Archivum, "", {3, 7}},
        {Elado, "", {1, 9}},        // the deceased and the hostile "for sale" horses are not in stock
        {Aukcios, "", {2, 6, 9}},
        {Licencvan, "", {1, 2, 6, 9}},  // the archived licence and a year without a licence do not count
        {Licenclejart, "", {2, 6}},     // 2019 and no year at all
        {Eladasalatt, "", {6}},
        {Vemhes, "", {4}},
        {Tenyeszkanca, "", {4, 7}},
        {Fedezomen, "", {2}},
        {Elhullott, "", {5}},
        {Nev, "ÉB", {11}},  // the search copy as stored, the term lowered, accents too
        {Nev, "null", {}},  // the start term finds nobody, nor a hostile list of "null"
        {Mikrochip, "XYZ", {11}},
        {Mikrochip, "ABC", {}},  // the chip number as stored: its capitals never match
        {UELN, "hun-0", {1, 11}},
        {Azonositoszam, "AZ-", {1}},
        {Szuletesiev, "201", {1, 3, 4, 5, 6, 7, 8, 9, 10, 11}},  // 2009 and a horse without a year are left out
        {Apa, "ábr", {11}},
        {Apa, "CORNET", {1}},
        {Megjegyzes, "JÓ UGRÓ", {1}},
        {Megjegyzes, "", all},  // the empty term lists everyone, out of stock, archived and deceased too
    };
}

}  // namespace hb::horselist_fixture
