#include "app/horselist/print_page.hpp"

#include <limits>

#include "app/app.hpp"
#include "app/common/builder.hpp"
#include "app/common/date_stamp.hpp"
#include "app/horselist/list_texts.hpp"
#include "app/horselist/text_styles.hpp"
#include "app/shell/shell.hpp"

namespace hb::app::horselist {
namespace {

using build::ButtonLook;
using ui::Rect;

constexpr ui::Point kSheetAt{20, 400};
constexpr double kSheetScale = 600.0 / kPageWidth;

// --- The paper, in its own units.
constexpr ui::Color kInk = ui::Color::rgb(0x1a1a1a);
constexpr ui::Color kBand = ui::Color::rgb(0xefefef);
constexpr double kRowsTop = 256;
constexpr double kRowPitch = 50;

struct Column {
    const char* name;
    const char* heading;
    double x, w;
};
constexpr std::array<Column, 5> kColumns{{
    {"TX_id", "ID", 40, 62},
    {"TX_nev", "NÉV", 106, 330},
    {"TX_neme", "NEME", 440, 186},
    {"TX_szdatum", "SZ.DÁTUM", 630, 170},
    {"TX_szarmazas", "SZÁRMAZÁS", 804, 346},
}};
// A column's texts keep this far from the next column's.
constexpr double kGutter = 14;

Rect textBox(std::size_t column, double y) {
    const double gutter = column + 1 < kColumns.size() ? kGutter : 0;
    return {kColumns[column].x, y, kColumns[column].w - gutter, 36};
}

// One line of ink on the paper.
ui::TextStyle ink(double size, bool strong, ui::Align align = ui::Align::Left) { return line(size, kInk, strong, align); }

}  // namespace

PrintPage::PrintPage(App& app)
    : app_(app),
      walk_(app, "LOAD_LOVAK_LISTA_PRINT"),
      export_(app.platform().renderer, app.platform().codec, app.platform().photos,
              app.platform().temp.folder() / "exports", app.platform().log) {}

void PrintPage::build(ui::Node& page) {
    drawControls(page);
    auto& holder = build::group(page, "A_PRINT_NULL", kSheetAt.x, kSheetAt.y);
    drawSheet(holder);
    markChosenCategory();
}

void PrintPage::drawControls(ui::Node& page) {
    for (const PrintCategoryRow& c : printCategories()) {
        const auto i = static_cast<std::size_t>(c.category);
        const build::Control b = build::captionedButton(page, std::string(c.button),
                                                        {12 + 123.0 * static_cast<double>(i), 196, 116, 64},
                                                        std::string(c.caption), ButtonLook::Quiet, "L_BT");
        b.caption->style() = theme::sized(b.caption->style(), 16);
        b.caption->setFit(ui::Fit::ShrinkThenEllipsis);
        b.tap->onTap([this, category = c.category] { chooseCategory(category); });
        categoryButtons_[i] = {&dynamic_cast<ui::ShapeNode&>(*b.tap), b.caption};
    }
    build::roundIconButton(page, "BT_MINUSZ", {12, 272, 68, 68}, build::Icon::First).tap->onTap([this] {
        BT_PRINT_MINUSZ();
    });
    build::roundIconButton(page, "BT_PLUSZ", {88, 272, 68, 68}, build::Icon::Next).tap->onTap([this] {
        BT_PRINT_PLUSZ();
    });
    build::captionedButton(page, "BT_MENTES", {388, 272, 232, 68}, std::string(list_texts::saveButton),
                           ButtonLook::Gold, "L_BT")
        .tap->onTap([this] { BT_PRINT_MENT(); });
    saveLine_ = &build::label(page, "TX_uzenet", {12, 348, 616, 40}, "", theme::refusal());
}

void PrintPage::drawSheet(ui::Node& holder) {
    sheet_ = &holder.addContainer("A4_1");
    sheet_->setScale(kSheetScale, kSheetScale);
    ui::Node& s = *sheet_;
    build::panel(s, "PAPER", {0, 0, kPageWidth, kPageHeightPx}, ui::Color::rgb(0xffffff), 0);
    kategoria_ = &build::label(s, "TX_kategoria", {40, 50, 720, 70}, "", ink(52, true));
    osszesnum_ = &build::label(s, "TX_osszesnum", {800, 56, 350, 60}, "", ink(40, true, ui::Align::Right));
    oldal_ = &build::label(s, "TX_oldal", {40, 134, 130, 44}, "", ink(30, false));
    oldalnum_ = &build::label(s, "TX_oldalnum", {170, 134, 140, 44}, "", ink(30, true));
    datum_ = &build::label(s, "TX_datum", {680, 134, 470, 44}, "", ink(30, false, ui::Align::Right));

    auto& heading = build::group(s, "TEXT_HEADER", 0, 204);
    for (std::size_t i = 0; i < kColumns.size(); ++i) {
        header_[i] = &build::label(heading, kColumns[i].name, textBox(i, 0), "", ink(26, true));
        header_[i]->setFit(ui::Fit::ShrinkThenEllipsis);
    }
    build::panel(heading, "RULE", {40, 40, 1110, 3}, kInk, 0);

    // The rows' texts at the smallest size a fitted text may have on a page
    // drawn at this scale, so the page and its export read alike.
    for (int k = 1; k <= kPrintRows; ++k) {
        auto& row = build::group(s, "LO_MC_" + std::to_string(k), 0, kRowsTop + kRowPitch * (k - 1));
        if (k % 2 == 0) build::panel(row, "BAND", {40, 0, 1110, kRowPitch}, kBand, 0);
        for (std::size_t i = 0; i < kColumns.size(); ++i) {
            auto& cell = build::label(row, kColumns[i].name, textBox(i, 7), "", ink(25, i == 1));
            cell.setFit(ui::Fit::ShrinkThenEllipsis);
            rows_[static_cast<std::size_t>(k)][i] = &cell;
        }
    }
}

void PrintPage::showPageNumber() { oldalnum_->setText(std::to_string(paging_.page())); }

void PrintPage::markChosenCategory() {
    for (const PrintCategoryRow& c : printCategories()) {
        const CategoryButton& b = categoryButtons_[static_cast<std::size_t>(c.category)];
        const bool chosen = paging_.chosen(c.category);
        b.face->setFill(chosen ? theme::gold : theme::groundLift);
        b.caption->style().color = chosen ? theme::onGold : theme::gold;
    }
}

// --- Categories and pages.

void PrintPage::chooseWithoutRestart(PrintCategory category) {
    lo_lista_load_process_print_ = false;
    paging_.choose(category);  // the file word, page 1, no rows, horse 1
    markChosenCategory();
    kategoria_->setText(std::string(categoryRow(category).pageCaption));
    osszesnum_->setText("");
    oldal_->setText(std::string(list_texts::pageWord));
    showPageNumber();
    print_now_ = app_.platform().wallClock.now();
    print_date_ = dateStamp(print_now_);
    datum_->setText(print_date_);
}

void PrintPage::chooseCategory(PrintCategory category) {
    chooseWithoutRestart(category);
    LO_LISTA_CLEAR_PRINT();
}

void PrintPage::BT_PRINT_PLUSZ() {
    lo_lista_load_process_print_ = false;
    paging_.nextPage();
    LO_LISTA_CLEAR_PRINT();
    showPageNumber();
}

void PrintPage::BT_PRINT_MINUSZ() {
    lo_lista_load_process_print_ = false;
    paging_.firstPage();
    LO_LISTA_CLEAR_PRINT();
    showPageNumber();
}

// --- Clear, restart and the walk.

void PrintPage::LO_LISTA_CLEAR_PRINT() {
    lo_lista_load_process_print_ = false;
    LO_LISTA_CLEAR_LOOP_PRINT();
}

void PrintPage::LO_LISTA_CLEAR_LOOP_PRINT() {
    for (std::size_t i = 0; i < kColumns.size(); ++i) header_[i]->setText(kColumns[i].heading);
    for (lo_lista_mc_clear_num_print_ = 1; lo_lista_mc_clear_num_print_ <= kPrintRows; ++lo_lista_mc_clear_num_print_)
        for (ui::TextNode* t : rows_[static_cast<std::size_t>(lo_lista_mc_clear_num_print_)]) t->setText("");
    lo_lista_mc_clear_num_print_ = 1;
    paging_.restartPage();
    lo_lista_load_process_print_ = true;
    LOAD_LOVAK_LISTA_PRINT();
    app_.shell().drag("a_prit").zero();
}

void PrintPage::LOAD_LOVAK_LISTA_PRINT() {
    // No upper bound: a page ends at 28 rows or at the first free number.
    walk_.start(
        static_cast<std::int64_t>(paging_.nextNumber()), std::numeric_limits<std::int64_t>::max() - 1,
        [this](std::int64_t n, const nlohmann::json& r) { return onRecord(n, r); },
        [this](WalkEnd why, std::int64_t n) { onEnd(why, n); });
}

WalkStep PrintPage::onRecord(std::int64_t number, const nlohmann::json& record) {
    if (!lo_lista_load_process_print_) return WalkStep::Stop;
    if (auto filled = paging_.take(static_cast<double>(number), record)) {
        const PrintRow& c = filled->content;
        RowTexts& row = rows_[static_cast<std::size_t>(filled->row)];
        const std::array<const std::string*, 5> texts{&c.TX_id, &c.TX_nev, &c.TX_neme, &c.TX_szdatum,
                                                      &c.TX_szarmazas};
        for (std::size_t i = 0; i < texts.size(); ++i) row[i]->setText(*texts[i]);
    }
    return LOAD_LOVAK_LISTA_LOOP_PRINT();
}

WalkStep PrintPage::LOAD_LOVAK_LISTA_LOOP_PRINT() {
    if (paging_.complete()) {
        lo_lista_load_process_print_ = false;
        return WalkStep::Stop;
    }
    return lo_lista_load_process_print_ ? WalkStep::Next : WalkStep::Stop;
}

void PrintPage::onEnd(WalkEnd why, std::int64_t number) {
    // The page ends at a free number; the rows left stay empty.
    if (why == WalkEnd::Gap && lo_lista_load_process_print_) paging_.missing(static_cast<double>(number));
}

// --- Saving.

void PrintPage::BT_PRINT_MENT() { SAVE_FRAME_PRINT(); }

void PrintPage::SAVE_FRAME_PRINT() {
    saveLine_->setText("");
    export_(*sheet_, kPageWidth, kPageHeightPx, paging_.fileName(), [this](bool inLibrary) {
        if (!inLibrary) saveLine_->setText(std::string(list_texts::saveFailed));
    });
}

}  // namespace hb::app::horselist
