/*
 * Decides which horses a list mode lets through and what text each row shows. One table describes
 * the modes, and the lookups, button names and row layouts all read from it. For each record the
 * walk hands over, take asks lets for the decision, advances the running count and has rowOf build
 * the content. The mode, the search term and the counts live in the listing, while the functions
 * below it work from their arguments alone.
 */
#include "app/horselist/list_modes.hpp"

#include "app/common/values.hpp"
#include "app/horselist/horse_keys.hpp"

namespace hb::app::horselist {
namespace {

using Json = nlohmann::json;
using enum ListMode;
using enum RowLayout;

// Entries stand in enum order, filters before searches, with each group numbered from 1 without
// gaps. The two static asserts below stop the build when an added or moved entry breaks this.
constexpr std::array<ListModeRow, kModeCount> kModes{{
    {Osszes, false, 1, "lo_lista_szuro_Osszes", "ÖSSZES", "ÖSSZES", Standard, true, true, false},
    {Allomany, false, 2, "lo_lista_szuro_Allomany", "ÁLLOMÁNY", "ÁLLOMÁNYBAN", Standard, true, true, true},
    {Archivum, false, 3, "lo_lista_szuro_Archivum", "ARCHÍVUM", "ARCHÍVUM", Standard, false, false, true},
    {Elado, false, 4, "lo_lista_szuro_Elado", "ELADÓ LÓ", "ELADÓ LÓ", Standard, true, true, true},
    {Aukcios, false, 5, "lo_lista_szuro_Aukcios", "AUKCIÓBAN SZEREPEL", "AUKCIÓBAN SZEREPEL", Standard, true, true,
     true},
    {Licencvan, false, 6, "lo_lista_szuro_Licencvan", "LICENCCEL RENDELKEZIK", "LICENCCEL RENDELKEZIK", Licence, true,
     true, true},
    {Licenclejart, false, 7, "lo_lista_szuro_Licenclejart", "LEJÁRT LICENC", "LEJÁRT LICENC", Licence, true, true,
     true},
    {Eladasalatt, false, 8, "lo_lista_szuro_Eladasalatt", "ELADÁS ALATT", "ELADÁS ALATT", Standard, true, false, true},
    {Vemhes, false, 9, "lo_lista_szuro_Vemhes", "VEMHES KANCA", "VEMHES KANCA", PregnantMare, true, false, true},
    {Tenyeszkanca, false, 10, "lo_lista_szuro_Tenyeszkanca", "TENYÉSZKANCA", "TENYÉSZKANCA", BreedingMare, true, false,
     true},
    {Fedezomen, false, 11, "lo_lista_szuro_Fedezomen", "FEDEZŐMÉN", "FEDEZŐMÉN", Standard, true, false, true},
    {Elhullott, false, 12, "lo_lista_szuro_Elhullott", "ELHULLOTT", "ELHULLOTT", Standard, false, false, true},
    {Nev, true, 1, "lo_kereso_szuro_Nev", "NÉV", "NÉV ALAPJÁN", Standard, true, true, false},
    {Mikrochip, true, 2, "lo_kereso_szuro_Mikrochip", "MIKROCHIP", "MIKROCHIP", Standard, true, true, false},
    {UELN, true, 3, "lo_kereso_szuro_UELN", "UELN", "UELN", Ueln, true, true, false},
    {Azonositoszam, true, 4, "lo_kereso_szuro_Azonositoszam", "AZONOSÍTÓ SZÁM", "AZONOSÍTÓ SZÁM", IdentityNumber,
     true, true, false},
    {Szuletesiev, true, 5, "lo_kereso_szuro_Szuletesiev", "SZÜLETÉSI ÉV", "SZÜLETÉSI ÉV", Standard, true, true,
     false},
    {Apa, true, 6, "lo_kereso_szuro_Apa", "APA ALAPJÁN", "APA ALAPJÁN", Sire, true, true, false},
    {Megjegyzes, true, 7, "lo_kereso_szuro_Megjegyzes", "MEGJEGYZÉSBEN", "MEGJEGYZÉSBEN", Standard, true, true, false},
}};
// modeRow uses the enum value as an index, so an entry out of order would give a mode another
// mode's caption, layout and number.
static_assert(followsEnum(kModes, &ListModeRow::mode));

// The buttons take their numbers from the rows (LISTA_SZURO_1..12, then
// KERESO_SZURO_1..7), and the list finds filter k and search k by place.
constexpr bool numberedFiltersThenSearches() {
    for (int i = 0; i < kModeCount; ++i) {
        const bool search = i >= kFilterCount;
        // Numbering starts again at the first search: index 11 gives filter 12, index 12 gives
        // search 1.
        const int number = (search ? i - kFilterCount : i) + 1;
        const ListModeRow& m = kModes[static_cast<std::size_t>(i)];
        if (m.search != search || m.number != number) return false;
    }
    return true;
}
static_assert(numberedFiltersThenSearches());

// The value a search compares, and whether it is lowered first (the stored
// search copies and the microchip are compared as stored).
struct SearchedKey {
    const char* key;
    bool lowered;
};

SearchedKey searchedKey(ListMode mode) {
    switch (mode) {
    case Nev: return {"kereso_nev", false};
    case Mikrochip: return {"mikrochip", false};
    case UELN: return {"ueln", true};
    case Azonositoszam: return {"aznosito_szam_kereso", false};
    case Szuletesiev: return {"szuletesi_ev", true};
    case Apa: return {"apa", true};
    // Stands for Megjegyzes; filters do not get here, because lets sends them to filterLets first.
    default: return {"megjegyzes", true};
    }
}

struct ChipLine {
    const char* label;
    const char* key;
};

ChipLine chipLine(RowLayout layout) {
    switch (layout) {
    case Licence: return {"LICENC SZ.", "licenc_szam"};
    case Ueln: return {"UELN", "ueln"};
    case IdentityNumber: return {"A.SZÁM", "azonosito_szam"};
    case Sire: return {"APA:", "apa"};
    // Serves Standard and both mare layouts, whose special values go into the sex and breed cells
    // instead.
    default: return {"M.CHIP", "mikrochip"};
    }
}

// Elado, Aukcios and the two licence modes need allomanyban besides their own flag, so a record
// with only elado set is not listed under Elado. The modes from Eladasalatt on look at their own
// flag alone, whether the horse is in stock or not.
bool filterLets(ListMode mode, const Json& r, std::string_view year) {
    const bool inStock = isSet(r, "allomanyban");
    switch (mode) {
    case Osszes: return true;
    case Allomany: return inStock;
    case Archivum: return isSet(r, "archivum");
    case Elado: return inStock && isSet(r, "elado");
    case Aukcios: return inStock && isSet(r, "aukcio");
    case Licencvan: return inStock && isSet(r, "licenc_van");
    // A horse without licenc_van is not listed as lapsed; one that has it is, even when its
    // licence year is missing or later than the given year, since only an equal year counts as
    // current.
    case Licenclejart: return inStock && isSet(r, "licenc_van") && !licenceCurrent(r, year);
    case Eladasalatt: return isSet(r, "eladasalatt");
    case Vemhes: return isSet(r, "vemhes");
    case Tenyeszkanca: return isSet(r, "neme_tenyeszkanca");
    case Fedezomen: return isSet(r, "neme_fedezomen");
    case Elhullott: return isSet(r, "elhullott");
    default: return false;
    }
}

}  // namespace

const std::array<ListModeRow, kModeCount>& listModes() { return kModes; }

const ListModeRow& modeRow(ListMode mode) { return kModes[static_cast<std::size_t>(mode)]; }

std::string_view modeLabel(ListMode mode) { return modeRow(mode).search ? "KERESÉS:" : "LISTÁZÁS:"; }

std::string modeButton(ListMode mode) {
    const ListModeRow& m = modeRow(mode);
    return (m.search ? "KERESO_SZURO_" : "LISTA_SZURO_") + std::to_string(m.number);
}

bool licenceCurrent(const Json& record, std::string_view year) {
    // The years are compared as text for equality, not order: with year 2024, a record holding
    // 2025 is not current. The empty check keeps an unknown year from matching a record whose own
    // year text is empty.
    return !year.empty() && keyText(record, "licenc_ev") == year;
}

bool lets(ListMode mode, const Json& record, std::string_view term, std::string_view year) {
    if (!modeRow(mode).search) return filterLets(mode, record, year);
    const SearchedKey searched = searchedKey(mode);
    const std::string value = keyText(record, searched.key);
    // The term is lowered for every search, so keys compared as stored match letters only where
    // they are already held in lower case.
    const std::string q = lowerCase(term);
    // A match anywhere in the value is enough: the term 12 finds 5123. An empty term is found at
    // position 0 of every value, so such a search lets all horses through.
    return (searched.lowered ? lowerCase(value) : value).find(q) != std::string::npos;
}

HorseRow rowOf(ListMode mode, const Json& r, std::string_view year) {
    const ListModeRow& m = modeRow(mode);
    HorseRow row;
    row.idTX = shownText(r, "idn");
    row.nevTX = shownText(r, "nev");
    row.evTX = shownText(r, "szuletesi_ev");
    row.nemeTX = shownText(r, "neme_hu");
    row.fajtaTX = shownText(r, "fajta");
    // The labelled value of the third line.
    const ChipLine chip = chipLine(m.layout);
    row.mikrochipTX = chip.label;
    row.chipnumTX = shownText(r, chip.key);
    // The mare layouts reuse the sex and breed cells for a label and its value, so this must come
    // after the common cells are filled or the texts would be overwritten.
    if (m.layout == PregnantMare) {
        row.nemeTX = "VÁR. ELLÉS:";
        row.fajtaTX = datedText(r, "elles_ev", "elles_honap", "elles_nap");
    } else if (m.layout == BreedingMare) {
        row.nemeTX = "VEMHES:";
        row.fajtaTX = isSet(r, "vemhes") ? "IGEN" : "NEM";
    }
    // The year and its state are filled only together with the badge; a mode without badges leaves
    // them at their defaults even for a licensed horse.
    if (m.badge && isSet(r, "licenc_van")) {
        row.badge = true;
        row.licenceYear = shownText(r, "licenc_ev");
        row.licenceCurrent = licenceCurrent(r, year);
    }
    if (m.icons) {
        row.forSale = isSet(r, "elado");
        row.auction = isSet(r, "aukcio");
    }
    return row;
}

std::optional<HorseListing::Listed> HorseListing::take(const Json& record, std::string_view year) {
    if (!lets(mode_, record, lo_kereso_input_, year)) return std::nullopt;
    // Counted only after the mode has let the horse through, so positions have no gaps: if two
    // horses were listed before, horse 7 becomes position 3 however many were passed over.
    ++lo_lista_load_mc_num_;
    const ListModeRow& m = modeRow(mode_);
    // Searches number from 1 again, so a counted search 3 would overwrite the count of filter 3.
    // The count is stored at each listed horse, so it is up to date while the walk is still going.
    if (m.counted) counts_[static_cast<std::size_t>(m.number)] = lo_lista_load_mc_num_;
    return Listed{lo_lista_load_mc_num_, rowOf(mode_, record, year)};
}

std::optional<int> HorseListing::filterCount(int filter) const {
    // Filters count from 1, so 0 and 13 give no value instead of reaching the array.
    if (filter < 1 || filter > kFilterCount) return std::nullopt;
    return counts_[static_cast<std::size_t>(filter)];
}

}  // namespace hb::app::horselist
