#pragma once
// The register print page A_PRINT_MC: the five category buttons, the next and
// first page buttons, the save button and its failure line, and the page
// clip A4_1 (1190 x 1684 units of A4 paper) with its caption, page number,
// date, column header and 28 rows LO_MC_1 .. LO_MC_28.
//
// Every choice of category or page empties the rows and walks the stored
// horses one read at a time (HorseWalk) from the page's first number until
// the page is full or a number has no horse (PrintPaging); answers of an
// earlier walk are dropped. Leaving the page does not stop its walk. A
// row's texts wrap, and the row grows to hold their lines; the rows after it
// move down, and those that would run past the paper's room are hidden.
// Saving exports A4_1 as NYILVANTARTAS_<word>_<page>.JPG into the photo
// library (ClipSnapshotExport); a failure is told on the page's own line.
#include <array>
#include <string>

#include "app/common/screen.hpp"
#include "app/horselist/clip_snapshot_export.hpp"
#include "app/horselist/horse_walk.hpp"
#include "app/horselist/print_paging.hpp"
#include "platform/loop/wall_clock.hpp"

namespace hb::app {
class App;
}

namespace hb::app::horselist {

inline constexpr int kPageWidth = 1190;
inline constexpr int kPageHeightPx = 1684;

class PrintPage : public Screen {
public:
    explicit PrintPage(App& app);

    ui::Node& sheet() const { return *sheet_; }  // A4_1
    const PrintPaging& paging() const { return paging_; }
    bool walking() const { return lo_lista_load_process_print_; }
    const std::string& print_date() const { return print_date_; }
    const loop::LocalTime& print_now() const { return print_now_; }

    // --- Tap handlers.
    void chooseCategory(PrintCategory category);  // BT_PRINT_ALLOMANY .. BT_PRINT_TENYESZ
    void BT_PRINT_PLUSZ();
    void BT_PRINT_MINUSZ();
    void BT_PRINT_MENT();
    // A category's steps up to the clear and restart (the side menu's entry
    // runs them for ÁLLOMÁNY, then LO_LISTA_CLEAR_PRINT).
    void chooseWithoutRestart(PrintCategory category);

    // --- The clear and restart, and the walk.
    void LO_LISTA_CLEAR_PRINT();
    void LO_LISTA_CLEAR_LOOP_PRINT();
    void LOAD_LOVAK_LISTA_PRINT();
    WalkStep LOAD_LOVAK_LISTA_LOOP_PRINT();
    void SAVE_FRAME_PRINT();

private:
    using RowTexts = std::array<ui::TextNode*, 5>;  // TX_id TX_nev TX_neme TX_szdatum TX_szarmazas
    struct Row {
        ui::Node* group = nullptr;      // LO_MC_<k>
        ui::ShapeNode* band = nullptr;  // on every second row
        RowTexts cells{};
        double top = -1, height = 0;  // in the room for rows
    };
    struct CategoryButton {
        ui::ShapeNode* face = nullptr;  // L_BT
        ui::TextNode* caption = nullptr;
    };

    void build(ui::Node& page) override;
    void drawControls(ui::Node& page);
    void drawSheet(ui::Node& holder);
    double rowHeight(const PrintRow& content) const;
    void placeRow(int k, double top, double height);
    void placeRowsAfter(int k);
    void showPageNumber();
    void markChosenCategory();
    WalkStep onRecord(std::int64_t number, const nlohmann::json& record);
    void onEnd(WalkEnd why, std::int64_t number);

    App& app_;
    ui::Node* sheet_ = nullptr;
    ui::TextNode* kategoria_ = nullptr;
    ui::TextNode* osszesnum_ = nullptr;
    ui::TextNode* oldal_ = nullptr;
    ui::TextNode* oldalnum_ = nullptr;
    ui::TextNode* datum_ = nullptr;
    ui::TextNode* saveLine_ = nullptr;
    RowTexts header_{};
    std::array<Row, kPrintRows + 1> rows_{};  // rows_[k] is LO_MC_<k>
    std::array<CategoryButton, kPrintCategories> categoryButtons_{};

    PrintPaging paging_;
    HorseWalk walk_;
    ClipSnapshotExport export_;
    bool lo_lista_load_process_print_ = false;
    int lo_lista_mc_clear_num_print_ = 1;
    loop::LocalTime print_now_;
    std::string print_date_;
};

}  // namespace hb::app::horselist
