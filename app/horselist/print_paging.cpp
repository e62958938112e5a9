/*
 * Decides which horses a printed page takes, what their rows say and where each page starts and
 * ends. Two numbers carry the paging: lo_lista_load_num_print_ is where a walk starts, and
 * lastHandled_ is what the next page counts from. take moves both, missing moves only the latter,
 * and startAt sets them together with an empty page.
 */
#include "app/horselist/print_paging.hpp"

#include <algorithm>

#include "app/horselist/horse_keys.hpp"

namespace hb::app::horselist {
namespace {

using enum PrintCategory;

// categoryRow indexes this table by enum value, so the rows must keep the enum's order; the
// assertion below enforces it.
constexpr std::array<PrintCategoryRow, kPrintCategories> kCategories{{
    {Allomany, "BT_ALLOMANY", "ÁLLOMÁNY", "ÁLLOMÁNY", "ALLOMANY", "lo_lista_szuro_Allomany_print", "allomanyban"},
    {Archivum, "BT_ARCHIVUM", "ARCHÍVUM", "ARCHÍVUM", "ARCHIVUM", "lo_lista_szuro_Archivum_print", "archivum"},
    {Aukcio, "BT_AUKCIO", "AUKCIÓS", "AUKCIÓS", "AUKCIÓS", "lo_lista_szuro_Aukcio_print", "aukcio"},
    {Elado, "BT_ELADO", "ELADÓ", "ELADÓ", "ELADÓ", "lo_lista_szuro_Elado_print", "elado"},
    {Tenyesz, "BT_TENYESZ", "TENYÉSZ", "TENYÉSZKANCA", "TENYÉSZKANCA", "lo_lista_szuro_Tenyesz_print",
     "neme_tenyeszkanca"},
}};
static_assert(followsEnum(kCategories, &PrintCategoryRow::category));

}  // namespace

const std::array<PrintCategoryRow, kPrintCategories>& printCategories() { return kCategories; }

const PrintCategoryRow& categoryRow(PrintCategory category) { return kCategories[static_cast<std::size_t>(category)]; }

bool takes(PrintCategory category, const nlohmann::json& record) { return isSet(record, categoryRow(category).key); }

// Tenyesz fills the same five columns from other keys: the sex column tells the vemhes flag, and
// date and lineage come from the elles_ and csiko_ keys.
PrintRow printRowOf(PrintCategory category, const nlohmann::json& r) {
    PrintRow row{shownText(r, "idn"), shownText(r, "nev"), {}, {}, {}};
    if (category == Tenyesz) {
        row.TX_neme = isSet(r, "vemhes") ? "VEMHES" : "NEM VEMHES";
        row.TX_szdatum = datedText(r, "elles_ev", "elles_honap", "elles_nap");
        row.TX_szarmazas = joinedText(r, {"csiko_apa", "csiko_anya", "csiko_anya_apa"}, " x ");
    } else {
        row.TX_neme = shownText(r, "neme_hu");
        row.TX_szdatum = datedText(r, "szuletesi_ev", "szuletesi_honap", "szuletesi_nap");
        row.TX_szarmazas = joinedText(r, {"apa", "anya", "anya_apa"}, " x ");
    }
    return row;
}

void PrintPaging::startAt(double number) {
    lo_lista_load_num_print_ = number;
    // One before the start, so a next page asked for before any answer begins at this same number.
    lastHandled_ = number - 1;
    lo_lista_load_mc_num_print_ = 0;
    roomUsed_ = 0;
    full_ = false;
}

void PrintPaging::choose(PrintCategory category) {
    category_ = category;
    firstPage();
}

void PrintPaging::nextPage() {
    startAt(lastHandled_ + 1);
    ++lo_lista_mc_load_oldal_num_print_;
}

void PrintPaging::firstPage() {
    startAt(1);
    lo_lista_mc_load_oldal_num_print_ = 1;
}

std::optional<PrintPaging::Filled> PrintPaging::take(double number, const nlohmann::json& record,
                                                     const RowHeight& heightOf) {
    if (complete()) return std::nullopt;
    const bool taken = takes(category_, record);
    PrintRow content = taken ? printRowOf(category_, record) : PrintRow{};
    double height = taken ? heightOf(content) : 0;
    // Written as a negated test so that NaN becomes 0 as well as a negative height.
    if (!(height >= 0)) height = 0;
    // Returns before lastHandled_ moves: with 1380 used, a 50 unit row ends the page and its horse
    // opens the next. An empty page skips this test.
    if (taken && lo_lista_load_mc_num_print_ > 0 && !(roomUsed_ + height <= kPrintRowRoom)) {
        full_ = true;
        return std::nullopt;
    }
    lastHandled_ = number;
    lo_lista_load_num_print_ = number + 1;
    if (!taken) return std::nullopt;
    const double top = roomUsed_;
    // Only a page's first row can be cut: a height of 1500 becomes 1400.
    const double kept = std::min(height, kPrintRowRoom - top);
    roomUsed_ += kept;
    ++lo_lista_load_mc_num_print_;
    return Filled{lo_lista_load_mc_num_print_, top, kept, std::move(content)};
}

std::string PrintPaging::fileName() const {
    return "NYILVANTARTAS_" + std::string(categoryRow(category_).fileWord) + "_" +
           std::to_string(lo_lista_mc_load_oldal_num_print_) + ".JPG";
}

}  // namespace hb::app::horselist
