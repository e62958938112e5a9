#pragma once
// The new-horse data page UJ_LO_ADATLAP on the screen UJ_LO_MC: one long form
// drawn from one row table (dataPageRows()), each row a control, its
// caption, the record keys it feeds and its own rules (openings, taps,
// handles, scan, description tabs); the box rules of
// NewHorseForm behind its check boxes; the colour and skill pick lists; the
// three-language descriptions; the duplicate name and microchip scans with
// their marks.
//
// The page validates nothing but the three number fields (VAT, auction price,
// covering fee): a text there that is not a decimal number with a point, or
// is not finite, refuses the save and shows a line under its field; every
// other text is stored exactly as typed.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/common/form.hpp"
#include "app/register/duplicate_scan.hpp"
#include "app/register/horse_record.hpp"
#include "app/register/language_tabbed_text.hpp"
#include "app/register/new_horse_form.hpp"
#include "app/register/pick_list.hpp"

namespace hb::app {
class App;
}

namespace hb::app::horse_register {

class NewHorseDataPage;
struct DataRow;

enum class RowKind { Text, ScannedText, Number, Date, Pick, Box, HiddenBox, Sexes, Sizes, Licence, TabbedHu,
                     Tabbed3 };

// The page's rows, top to bottom (see DataRow).
std::span<const DataRow> dataPageRows();
// The paths (below UJ_LO_ADATLAP) of every input a user can type into.
std::vector<std::string> dataPageInputs();

class NewHorseDataPage {
public:
    // Draws the page into the screen UJ_LO_MC; the two pick lists are
    // screens of their own, whose rows it answers.
    // The staff sheet draws the same page for a stored horse: its own page
    // name, no duplicate scans (a tap into UELN or the birth year keeps the
    // stored text), the sale boxes shown, every opening text empty but VAT's
    // and the skill field's.
    enum class Use { NewHorse, StaffSheet };
    NewHorseDataPage(App& app, ui::Node& screen, PickList& colours, PickList& skills, Use use = Use::NewHorse,
                     const char* pageName = "UJ_LO_ADATLAP");
    ~NewHorseDataPage();

    // The page's part of the opening: counter read, shield, fields, state,
    // ticks, pick-list rows, marks, drag state. The caller shows the page and
    // slides the screen in.
    void open();
    // The fields, state, ticks and pick-list rows of the opening, nothing more.
    void reset();
    // A stored record into every field, tick and state field; each key to its place.
    void fill(const HorseRecord& stored);
    // A caption written over the one of the row table (the staff sheet's few own).
    void setCaption(const std::string& node, const std::string& caption);
    ui::Node& page() { return page_; }
    ui::Node& shield() { return *shield_; }
    // Handles for the staff sheet, each taken once when it is drawn: a row's
    // control, the tap area of a box row, the input of a one-input row.
    ui::Node& control(std::string_view node);
    ui::Node& boxTapArea(std::string_view node);
    ui::TextNode& input(std::string_view node);
    // A change of the state by rules kept elsewhere; every tick then mirrors it.
    void changeState(const std::function<void(HorseRecord&)>& change);

    // The form as a record for the save (flags and texts; no number, copies
    // or stamp yet), or nothing when a number field refuses.
    std::optional<HorseRecord> formForSave();

    // --- Boxes.
    void UJ_LO_EMBRIO_TRANSZFER();
    void UJ_LO_EMBRIO_FAGYASZTVA();
    void UJ_LO_ALLOMANYBAN();
    void UJ_LO_ARCHIVUMBAN();
    void UJ_LO_ELHULLOTT();
    void UJ_LO_ELADASALATT();
    void UJ_LO_VEMHES();
    void UJ_LO_IVARTALANITVA();
    void UJ_LO_LICENC();
    void UJ_LO_CSIKO_KANCA();
    void UJ_LO_CSIKO_MEN();
    void UJ_LO_NEME_KANCA();
    void UJ_LO_NEME_MEN();
    void UJ_LO_NEME_TENYESZKANCA();
    void UJ_LO_NEME_FEDEZOMEN();
    void UJ_LO_NEME_HERELT();
    // A tap on the sex of row `row` of the sex table.
    void chooseSex(std::size_t row);
    void UJ_LO_SIZE_S();
    void UJ_LO_SIZE_M();
    void UJ_LO_SIZE_L();
    void UJ_LO_SIZE_XL();

    // --- Pick lists; k from 1.
    void UJ_LO_BT_SZINEK();
    void UJ_LO_BT_SZINEK_BACK();
    void UJ_LO_BT_SZIN(std::size_t k);
    void UJ_LO_BT_KESZSEGEK();
    void UJ_LO_BT_KESZSEGEK_BACK();
    void UJ_LO_BT_KESZSEG(std::size_t k);

    // --- Description tabs.
    void UJ_LO_ROVID_TX_LANG_HU();
    void UJ_LO_ROVID_TX_LANG_EN();
    void UJ_LO_ROVID_TX_LANG_DE();
    void UJ_LO_HOSSZU_TX_LANG_HU();
    void UJ_LO_HOSSZU_TX_LANG_EN();
    void UJ_LO_HOSSZU_TX_LANG_DE();

    // --- Duplicate scans: the two focus handlers and the scans' starts.
    void uj_lo_ueln_focusInHandler();
    void uj_lo_szev_focusInHandler();
    void startNameScan();
    void startChipScan();
    const DuplicateScan& nameScan() const { return *nameScan_; }
    const DuplicateScan& chipScan() const { return *chipScan_; }

    const NewHorseForm& form() const { return form_; }

private:
    friend std::span<const DataRow> dataPageRows();  // its rules name the handles below
    struct Layout;
    struct Drawn;
    struct Marks;
    void plan(const DataRow& row, Layout& layout);
    void finish(Drawn& d);
    void finishBoxes(const Drawn& d);
    void finishInput(Drawn& d);
    void finishDate(const Drawn& d);
    void drawLicence(const Drawn& d);
    void drawTabbed(Drawn& d);
    void drawMarks(Drawn& d, ui::Node& holder, ui::TextNode& input);
    void syncTicks();
    void oneOf(OneOf group, std::size_t box);
    void status(Status box);
    void toggle(bool HorseRecord::*flag);
    void tabTap(LanguageTabbedText& text, Lang lang, const char* caption);
    std::unique_ptr<DuplicateScan> makeScan(const DataRow& row, const Drawn& d);

    App& app_;
    Use use_;
    ui::Node& page_;
    NewHorseForm form_;
    std::unique_ptr<form::Form<HorseRecord>> fields_;
    std::unique_ptr<form::Form<HorseRecord>> licence_;  // the holder UJ_LO_LICENC_MC
    std::vector<Drawn> drawn_;
    std::vector<std::pair<ui::Node*, bool HorseRecord::*>> ticks_;
    std::unique_ptr<LanguageTabbedText> rovid_, hosszu_, megjegyzes_, vemhesseg_;
    std::unique_ptr<DuplicateScan> nameScan_, chipScan_;
    PickList& colours_;
    PickList& skills_;
    // Handles the handlers use.
    ui::Node* shield_ = nullptr;
    ui::Node* nameLevel_ = nullptr;  // the name control's level field, hidden here
    ui::TextNode* nameLevelInput_ = nullptr;
    std::vector<ui::Node*> arrows_;  // of the colour and skill fields
    ui::TextNode *chip_ = nullptr, *ueln_ = nullptr, *birthYear_ = nullptr, *colourText_ = nullptr;
};

// One row of the page: the control, its caption, the record keys it feeds,
// and the row's own rules, read by the page's walks over the table (drawing,
// opening, save). Text, number, date, pick and box rows become the rows of
// the page's form table (form::Form); the sex and size rows expand into one
// box per row of their value tables.
struct DataRow {
    using Page = NewHorseDataPage;
    RowKind kind;
    const char* node;     // under UJ_LO_ADATLAP
    const char* caption;  // the year's caption for a date
    std::array<std::string HorseRecord::*, 3> texts{};  // text; date y, m, d; tabbed hu, en, de
    double HorseRecord::*number = nullptr;
    bool HorseRecord::*tick = nullptr;  // the flag a box's mark mirrors
    void (Page::*tap)() = nullptr;      // a box's handler; a pick's opener
    // The row's own rules.
    const char* opening = "";              // the text at a new horse's opening
    const char* sheetOpening = "";         // and at the staff sheet's
    ui::TextNode* Page::*input = nullptr;  // the handle the handlers use (a date's year)
    void (Page::*focusIn)() = nullptr;     // a tap into that input, on the new-horse page
    bool levelField = false;               // the name control's level field, hidden here
    const ScanKind* scan = nullptr;        // a duplicate scan of the typed text, with its marks
    const char* scanWarning = nullptr;
    std::unique_ptr<DuplicateScan> Page::*scanHeld = nullptr;
    double textHeight = 0;  // a description's pages
    std::unique_ptr<LanguageTabbedText> Page::*tabbedHeld = nullptr;
    std::array<void (Page::*)(), 3> tabTaps{};  // hu, en, de; none: no tabs wired

    constexpr DataRow opens(const char* newHorse, const char* sheet = "") const {
        DataRow r = *this;
        r.opening = newHorse;
        r.sheetOpening = sheet;
        return r;
    }
    constexpr DataRow keeps(ui::TextNode* Page::*handle, void (Page::*onFocusIn)() = nullptr) const {
        DataRow r = *this;
        r.input = handle;
        r.focusIn = onFocusIn;
        return r;
    }
    constexpr DataRow scanned(const ScanKind& kind, const char* warning,
                              std::unique_ptr<DuplicateScan> Page::*held) const {
        DataRow r = *this;
        r.scan = &kind;
        r.scanWarning = warning;
        r.scanHeld = held;
        return r;
    }
    constexpr DataRow withLevelField() const {
        DataRow r = *this;
        r.levelField = true;
        return r;
    }
};

}  // namespace hb::app::horse_register
