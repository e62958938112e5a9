#pragma once
// The horse list's 19 modes: 12 list filters (`ListFilter`) and 7 search
// fields (`SearchField`). Which horse a mode lets through, what its row shows
// and which counts a walk writes are decided here, free of the screen, so the
// screen only puts on display what this gives.
//
// Reading a stored horse: a flag counts as set only when it holds true (a
// "true" text or a 1 does not); a missing or non-text key reads as its text or
// as the empty text. The search term is lower-cased at each test; the values
// the table marks as lower-cased are lowered, the stored search copies are
// compared as stored.
#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "app/common/enum_table.hpp"

namespace hb::app::horselist {

enum class ListMode {
    Osszes, Allomany, Archivum, Elado, Aukcios, Licencvan, Licenclejart, Eladasalatt, Vemhes, Tenyeszkanca,
    Fedezomen, Elhullott,                                                   // the 12 filters
    Nev, Mikrochip, UELN, Azonositoszam, Szuletesiev, Apa, Megjegyzes,       // the 7 searches
};
inline constexpr int kModeCount = static_cast<int>(kEnumCount<ListMode>);
inline constexpr int kFilterCount = 12;
inline constexpr int kSearchCount = 7;
static_assert(kFilterCount + kSearchCount == kModeCount);

enum class RowLayout { Standard, Licence, PregnantMare, BreedingMare, Ueln, IdentityNumber, Sire };

// The table of the modes: row i is the mode i, the filters first.
struct ListModeRow {
    ListMode mode;
    bool search;                   // a search field; otherwise a list filter
    int number;                    // 1..12 among the filters, 1..7 among the searches
    std::string_view flag;         // the mode's flag name
    std::string_view caption;      // on its button
    std::string_view modeCaption;  // shown as the active mode
    RowLayout layout;
    bool badge;    // the licence badge on a listed horse's row
    bool icons;    // the for-sale and auction icons
    bool counted;  // the walk writes its row count into the mode's button
};

const std::array<ListModeRow, kModeCount>& listModes();
const ListModeRow& modeRow(ListMode mode);
// "LISTÁZÁS:" for a filter, "KERESÉS:" for a search.
std::string_view modeLabel(ListMode mode);
// The button of a mode: "LISTA_SZURO_<k>" or "KERESO_SZURO_<k>".
std::string modeButton(ListMode mode);

// What the row of one listed horse shows.
struct HorseRow {
    std::string idTX, nevTX, evTX, nemeTX, fajtaTX, mikrochipTX, chipnumTX;
    bool badge = false;           // LICENC_MC shown
    std::string licenceYear;      // the badge's evTX
    bool licenceCurrent = false;  // tick and green; otherwise cross and orange
    bool forSale = false, auction = false;
};

// Whether `year` (decimal text) is the licence year of a current licence.
bool licenceCurrent(const nlohmann::json& record, std::string_view year);
// Whether the mode lists the horse; `term` is the search text as typed.
bool lets(ListMode mode, const nlohmann::json& record, std::string_view term, std::string_view year);
// The row of a listed horse in the mode's layout, badge and icons.
HorseRow rowOf(ListMode mode, const nlohmann::json& record, std::string_view year);

// The bookkeeping of the list and its walks: the mode, the search term, the
// rows the current walk filled and the counts that the filter buttons show.
class HorseListing {
public:
    ListMode mode() const { return mode_; }
    bool active(ListMode mode) const { return mode_ == mode; }
    void choose(ListMode mode) { mode_ = mode; }

    // The search text; "null" until a search is started.
    const std::string& searchTerm() const { return lo_kereso_input_; }
    void setSearchTerm(std::string term) { lo_kereso_input_ = std::move(term); }

    // A walk starts: no rows filled.
    void restart() { lo_lista_load_mc_num_ = 0; }
    int rowsFilled() const { return lo_lista_load_mc_num_; }

    struct Listed {
        int row;  // 1..: the row that shows the horse
        HorseRow content;
    };
    // One stored horse handled by the walk: the row it fills when the mode lists it.
    std::optional<Listed> take(const nlohmann::json& record, std::string_view year);

    // The count the button of filter 2..12 shows; none until a walk of it listed a horse.
    std::optional<int> filterCount(int filter) const;

private:
    ListMode mode_ = ListMode::Osszes;
    std::string lo_kereso_input_ = "null";
    int lo_lista_load_mc_num_ = 0;
    std::array<std::optional<int>, kFilterCount + 1> counts_{};
};

}  // namespace hb::app::horselist
