#pragma once
// The register print pages, free of the screen: the five categories
// (`PrintCategory`), what a row of each shows, and the paging of a walk over
// the stored horses, up to 28 taken horses a page.
//
// Paging: a category starts page 1 at horse 1; the next page starts after the
// last horse whose answer was handled (a number without a record counts), so
// a next page tapped while a walk still runs skips no horse; the first page
// starts at horse 1 again. Rows stand one under the other, each as tall as
// its texts need, in the paper's room for rows. A page is complete at 28
// rows, or when the next taken horse's row no longer fits: that horse is not
// handled, and starts the next page. The first row of a page always goes in,
// cut to the room when it is taller, so every page moves the walk on.
#include <array>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "app/common/enum_table.hpp"

namespace hb::app::horselist {

enum class PrintCategory { Allomany, Archivum, Aukcio, Elado, Tenyesz };
inline constexpr int kPrintCategories = static_cast<int>(kEnumCount<PrintCategory>);
inline constexpr int kPrintRows = 28;
// The paper's room for the rows, in its units: 28 rows of one line.
inline constexpr double kPrintRowRoom = 1400;

// The table of the categories: row i is the category i.
struct PrintCategoryRow {
    PrintCategory category;
    std::string_view button;       // BT_ALLOMANY ...
    std::string_view caption;      // on the button
    std::string_view pageCaption;  // TX_kategoria
    std::string_view fileWord;     // in the exported file's name
    std::string_view flag;         // the category's flag name
    std::string_view key;          // the flag of the horse that the category takes
};
const std::array<PrintCategoryRow, kPrintCategories>& printCategories();
const PrintCategoryRow& categoryRow(PrintCategory category);

struct PrintRow {
    std::string TX_id, TX_nev, TX_neme, TX_szdatum, TX_szarmazas;
};
bool takes(PrintCategory category, const nlohmann::json& record);
PrintRow printRowOf(PrintCategory category, const nlohmann::json& record);

class PrintPaging {
public:
    PrintCategory category() const { return category_; }
    bool chosen(PrintCategory category) const { return category_ == category; }
    int page() const { return lo_lista_mc_load_oldal_num_print_; }
    int rowsFilled() const { return lo_lista_load_mc_num_print_; }
    bool complete() const { return full_ || lo_lista_load_mc_num_print_ >= kPrintRows; }
    // The room the filled rows take.
    double roomUsed() const { return roomUsed_; }
    // The horse number the page's walk reads next.
    double nextNumber() const { return lo_lista_load_num_print_; }

    // Page 1 of the category from horse 1.
    void choose(PrintCategory category);
    // The page after this one, from the horse after the last one handled.
    void nextPage();
    // Page 1 again, from horse 1.
    void firstPage();
    // The same page from its first number again, no rows filled.
    void restartPage() { startAt(lo_lista_load_num_print_); }

    struct Filled {
        int row;            // 1..28
        double top, height;  // in the room for rows
        PrintRow content;
    };
    // How tall a row of these contents stands.
    using RowHeight = std::function<double(const PrintRow&)>;
    // The answer for horse `number` with its record: the row it fills when
    // taken and its row fits. Nothing changes once the page is complete.
    std::optional<Filled> take(double number, const nlohmann::json& record, const RowHeight& heightOf);
    // The answer for horse `number`: no record there, the page ends.
    void missing(double number) { lastHandled_ = number; }

    // "NYILVANTARTAS_<file word>_<page>.JPG".
    std::string fileName() const;

private:
    void startAt(double number);

    PrintCategory category_ = PrintCategory::Allomany;
    int lo_lista_mc_load_oldal_num_print_ = 1;
    int lo_lista_load_mc_num_print_ = 0;
    double lo_lista_load_num_print_ = 1;
    double lastHandled_ = 0;
    double roomUsed_ = 0;
    bool full_ = false;  // a taken horse's row did not fit
};

}  // namespace hb::app::horselist
