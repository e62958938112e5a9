#pragma once
// The staff horse list LOVAK_LISTA_MC: a toolbar with the active mode, the
// counts and the two dropdown openers; the filter dropdown (12 buttons), the
// search dropdown (the input with its start button and 7 field buttons); and
// 200 row slots LO_1 .. LO_200 in the row container LO_LISTA, which the
// list's drag scrolling moves.
//
// Every restart hides the rows and walks the stored horses from number 1,
// one read at a time (HorseWalk), filling a row for each horse the active
// mode lets through (HorseListing). The walk ends at the first number without
// a horse, after number 200, or when its run flag is cleared (a dropdown
// opened, a row tapped, a restart); answers of an earlier walk are dropped.
//
// Folded dropdown elements rest under the header, where the content clip
// LO_LISTA_NULL neither draws them nor lets them be tapped.
#include <array>
#include <optional>
#include <string>

#include "app/common/record_number.hpp"
#include "app/common/screen.hpp"
#include "app/horselist/horse_walk.hpp"
#include "app/horselist/list_modes.hpp"

namespace hb::app {
class App;
}

namespace hb::testkit {
struct Presets;  // the tests' presets: their one way into state only the application sets
}

namespace hb::app::horselist {

inline constexpr int kListRows = 200;

class HorseListScreen : public Screen {
public:
    explicit HorseListScreen(App& app);

    // The side menu's opening: the restart from the first row, the page in view.
    void openAtTop();
    // The horse counter's number on the first filter's button (all horses).
    void showHorseCount(double horses);
    // Parked below, the dropdowns folded, the walk stopped.
    void putAway();
    // Parked with its rows back at their top, the walk going on (another
    // screen opened over it).
    void parkAtTop();

    const HorseListing& listing() const { return listing_; }
    // The number of the horse the walk reads (or will read first).
    double lo_lista_load_num() const { return lo_lista_load_num_; }
    // The walk runs; while false every answer of a list read is dropped.
    // The list's openers and its leaving clear it.
    bool lo_lista_load_process() const { return lo_lista_load_process_; }
    // The restart's row cursor; the openers set it to 0 before the restart.
    double lo_lista_mc_clear_num() const { return lo_lista_mc_clear_num_; }

    // --- The restart (the caller sets the cursor lo_lista_mc_clear_num to 0 first).
    void LO_LISTA_CLEAR_LOOP();

    // --- Tap handlers.
    void LO_LISTA_SZUROK();             // the filter dropdown opens, the walk stops
    void LO_KERESO_SZUROK();            // the search dropdown opens, the walk stops
    void LO_LISTA_SZURO(int filter);    // filter 1..12 chosen: its walk starts
    void LO_KERESO_SZURO(int search);   // search field 1..7 chosen, waiting for the term
    void LO_KERESO_START();             // the term taken: the walk starts
    void kereses_input_focusInHandler();
    void A_LOAD_LO_BT(int row);         // the row's horse opens

    // --- The walk: its start from horse 1, and the step after each horse.
    void LOAD_LOVAK_LISTA();
    WalkStep LOAD_LOVAK_LISTA_LOOP();

private:
    friend struct ::hb::testkit::Presets;

    struct Row {
        // The horse the row shows, as its stored record numbers it.
        std::optional<HorseNumber> horse;
        ui::Node* slot = nullptr;
        ui::Node* data = nullptr;  // ADATOK
        std::array<ui::TextNode*, 7> texts{};
        ui::Node* badge = nullptr;  // LICENC_MC
        ui::Node* badgeFace = nullptr;
        ui::TextNode* badgeYear = nullptr;
        ui::TextNode* tick = nullptr;
        ui::TextNode* cross = nullptr;
        ui::Node* forSale = nullptr;
        ui::Node* auction = nullptr;
        // Hidden by a restart and not yet refilled: it still holds the texts
        // of the listing before, emptied when the walk ends without it.
        bool stale = false;
    };
    struct ModeButton {
        ui::Node* element = nullptr;
        ui::ShapeNode* face = nullptr;
        ui::TextNode* caption = nullptr;
        ui::TextNode* count = nullptr;
    };

    void build(ui::Node& page) override;
    void drawToolbar();
    void drawDropdowns();
    void drawRow(int n);
    void LO_LISTA_CLEAR();  // hides row lo_lista_mc_clear_num for the refill
    void emptyRow(Row& row);
    void emptyStaleRows();
    WalkStep onRecord(std::int64_t number, const nlohmann::json& record);
    void onEnd(WalkEnd why);
    void fill(Row& row, const HorseRow& content);
    void chooseMode(ListMode mode);
    void markActiveMode();
    void unfoldFilters();
    void unfoldSearch();
    void foldFilters();
    void foldSearchButtons();
    void foldSearchInput();
    ModeButton& button(ListMode mode);

    App& app_;
    ui::Node* controls_ = nullptr;  // LO_LISTA_NULL
    ui::Node* rowsHolder_ = nullptr;  // LO_LISTA
    ui::TextNode* szuroTX_ = nullptr;
    ui::TextNode* listazasTX_ = nullptr;
    ui::TextNode* numTX_ = nullptr;
    ui::TextNode* listaNumTX_ = nullptr;
    ui::Node* searchInput_ = nullptr;  // KERESO_INPUT_MC
    ui::Node* searchGround_ = nullptr;  // under it, where it opens over the rows
    ui::TextNode* inputTX_ = nullptr;
    std::array<ModeButton, kModeCount> buttons_{};
    std::array<Row, kListRows + 1> rows_{};  // rows_[n] is LO_<n>

    HorseListing listing_;
    HorseWalk walk_;
    double lo_lista_load_num_ = 1;
    bool lo_lista_load_process_ = false;
    double lo_lista_mc_clear_num_ = 0;
    static constexpr double lo_lista_load_num_min = 1;
    static constexpr double lo_lista_load_num_max = kListRows;
};

}  // namespace hb::app::horselist
