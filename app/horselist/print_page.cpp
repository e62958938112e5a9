/*
 * Builds the page's controls and a scaled paper sheet, then refills the same row nodes for each
 * page of horses. A tap on a category or page button first moves paging_, then goes through
 * LO_LISTA_CLEAR_PRINT, which empties the rows and starts the walk. Each record comes back through
 * onRecord, where paging_ decides whether it fills a row, using rowHeight to measure it, and
 * placeRow and placeRowsAfter lay it out. A restart raises lo_lista_load_process_print_; a full
 * page or the next such tap lowers it, and a record that arrives while it is down stops the walk.
 * The handlers write to nodes that build creates, so build has to run first.
 */
#include "app/horselist/print_page.hpp"

#include <algorithm>
#include <cmath>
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
// The sheet is drawn 600 wide whatever its own units: 600 / 1190 is about 0.504, so 1684 units of
// height take about 849 on the page.
constexpr double kSheetScale = 600.0 / kPageWidth;

// --- The paper, in its own units.
constexpr ui::Color kInk = ui::Color::rgb(0x1a1a1a);
constexpr ui::Color kBand = ui::Color::rgb(0xefefef);
constexpr double kRowsTop = 256;
constexpr double kRowPitch = 50;  // a row of one line
// Between a row's edges and its texts' lines.
constexpr double kCellPad = 10;
// Ties the row count, the pitch and the room together: 28 x 50 = 1400, and 256 + 1400 = 1656 stays
// within 1664, which leaves at least 20 units free at the foot.
static_assert(kPrintRowRoom == kPrintRows * kRowPitch && kRowsTop + kPrintRowRoom <= kPageHeightPx - 20);

// Each x is the x plus the w of the column before it (40 + 98 = 138, 138 + 330 = 468), and the
// last column ends at 1150 like the rule and the bands. Nothing checks this at compile time, so a
// changed width means moving every column after it.
struct Column {
    const char* name;
    const char* heading;
    double x, w;
};
// Number, sex and date hold their longest usual texts (five digits, "NEM
// VEMHES", "tenyészkanca", "2015.12.31.") on one line; name and lineage
// share the rest and wrap.
constexpr std::array<Column, 5> kColumns{{
    {"TX_id", "ID", 40, 98},
    {"TX_nev", "NÉV", 138, 330},
    {"TX_neme", "NEME", 468, 188},
    {"TX_szdatum", "SZ.DÁTUM", 656, 170},
    {"TX_szarmazas", "SZÁRMAZÁS", 826, 324},
}};
// A column's texts keep this far from the next column's.
constexpr double kGutter = 14;

// The gutter is taken out of the column's own width: the first column's texts get 98 - 14 = 84
// units, while the last one has no neighbour and keeps its full 324.
double textWidth(std::size_t column) {
    return kColumns[column].w - (column + 1 < kColumns.size() ? kGutter : 0);
}

Rect headingBox(std::size_t column) { return {kColumns[column].x, 0, textWidth(column), 36}; }
// The padding comes off both top and bottom, so a 50 unit row leaves a text box 30 high. rowHeight
// adds the same two paddings back, and the two must stay in step.
Rect cellBox(std::size_t column, double rowHeight) {
    return {kColumns[column].x, kCellPad, textWidth(column), rowHeight - 2 * kCellPad};
}

// Ink on the paper: one line, or lines wrapped at the box.
ui::TextStyle ink(double size, bool strong, ui::Align align = ui::Align::Left) { return line(size, kInk, strong, align); }
ui::TextStyle inkLines(double size, bool strong) { return lines(size, kInk, strong); }

}  // namespace

PrintPage::PrintPage(App& app)
    : app_(app),
      walk_(app, "LOAD_LOVAK_LISTA_PRINT"),
      export_(app.platform().renderer, app.platform().codec, app.platform().photos,
              app.platform().temp.folder() / "exports", app.platform().log, app.platform().loop) {}

// Starts no walk: the sheet stays without texts until a category is chosen. The marking comes last
// because it colours the buttons that drawControls stores.
void PrintPage::build(ui::Node& page) {
    drawControls(page);
    auto& holder = build::group(page, "A_PRINT_NULL", kSheetAt.x, kSheetAt.y);
    drawSheet(holder);
    markChosenCategory();
}

void PrintPage::drawControls(ui::Node& page) {
    for (const PrintCategoryRow& c : printCategories()) {
        // The enum value serves both as the slot in categoryButtons_ and as the place on the page:
        // buttons start at 12, 135, 258, 381 and 504.
        const auto i = static_cast<std::size_t>(c.category);
        const build::Control b = build::captionedButton(page, std::string(c.button),
                                                        {12 + 123.0 * static_cast<double>(i), 196, 116, 64},
                                                        std::string(c.caption), ButtonLook::Quiet, "L_BT");
        b.caption->style() = theme::sized(b.caption->style(), 16);
        b.caption->setFit(ui::Fit::ShrinkThenEllipsis);
        b.tap->onTap([this, category = c.category] { chooseCategory(category); });
        // The reference cast throws if the tap node is not a shape, so a changed button kind shows
        // up while building and not later as a null face in markChosenCategory.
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
        header_[i] = &build::label(heading, kColumns[i].name, headingBox(i), "", ink(26, true));
        header_[i]->setFit(ui::Fit::ShrinkThenEllipsis);
    }
    build::panel(heading, "RULE", {40, 40, 1110, 3}, kInk, 0);

    // The rows' texts at the smallest size a fitted text may have on a page
    // drawn at this scale, so the page and its export read alike. A text
    // wraps, and its row grows to hold its lines.
    for (int k = 1; k <= kPrintRows; ++k) {
        // Rows count from 1 to match their node names; slot 0 of rows_ stays unused. The stored
        // top and height must mirror what the nodes get here, since placeRow skips work by
        // comparing with them.
        Row& row = rows_[static_cast<std::size_t>(k)];
        row.top = kRowPitch * (k - 1);
        row.height = kRowPitch;
        row.group = &build::group(s, "LO_MC_" + std::to_string(k), 0, kRowsTop + row.top);
        if (k % 2 == 0) row.band = &build::panel(*row.group, "BAND", {40, 0, 1110, kRowPitch}, kBand, 0);
        for (std::size_t i = 0; i < kColumns.size(); ++i) {
            auto& cell = build::label(*row.group, kColumns[i].name, cellBox(i, kRowPitch), "", inkLines(25, i == 1));
            cell.setFit(ui::Fit::WrapShrinkThenEllipsis);
            row.cells[i] = &cell;
        }
    }
}

// Takes the tallest of the five wrapped texts, rounds it up and adds the padding, never going
// below one line's pitch. A tallest text of 61.2 gives 62 + 20 = 82; one of 28 gives 48, which is
// raised to 50.
double PrintPage::rowHeight(const PrintRow& content) const {
    const std::array<const std::string*, 5> texts{&content.TX_id, &content.TX_nev, &content.TX_neme,
                                                  &content.TX_szdatum, &content.TX_szarmazas};
    const ui::TextMetrics& metrics = app_.platform().scene.textMetrics();
    const double most = kPrintRowRoom - 2 * kCellPad;
    double tallest = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Measured at the size the text is painted at: its style's, not below the minimum.
        const ui::TextNode& cell = *rows_[1].cells[i];
        ui::TextStyle style = cell.style();
        style.size = std::max({1.0, std::ceil(cell.minimumTextSize() - 1e-6), std::round(style.size)});
        tallest = std::max(tallest, metrics.wrappedHeight(*texts[i], textWidth(i), style, most));
    }
    return std::max(kRowPitch, std::ceil(tallest) + 2 * kCellPad);
}

void PrintPage::placeRow(int k, double top, double height) {
    Row& row = rows_[static_cast<std::size_t>(k)];
    // Visibility is set before the early return, so it is right even when the row has not moved.
    row.group->setVisible(top + height <= kPrintRowRoom);
    if (row.top == top && row.height == height) return;
    row.top = top;
    row.height = height;
    row.group->setY(kRowsTop + top);
    if (row.band) row.band->setBox({40, 0, 1110, height});
    for (std::size_t i = 0; i < kColumns.size(); ++i) row.cells[i]->setBox(cellBox(i, height));
}

// The rows after row k stand one line tall under it, as far as the room goes.
void PrintPage::placeRowsAfter(int k) {
    // With k = 0 every row returns to the plain grid. If row 3 ends at 182, row 27 spans 1332 to
    // 1382 and still shows, while row 28 would end at 1432, past 1400, and is hidden.
    const Row& last = rows_[static_cast<std::size_t>(k)];
    double top = k == 0 ? 0 : last.top + last.height;
    for (int j = k + 1; j <= kPrintRows; ++j, top += kRowPitch) placeRow(j, top, kRowPitch);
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
    // Lowered first so that a record still on its way cannot fill a row under the new category.
    // The old rows stay on the sheet until the caller runs LO_LISTA_CLEAR_PRINT.
    lo_lista_load_process_print_ = false;
    paging_.choose(category);  // the file word, page 1, no rows, horse 1
    markChosenCategory();
    kategoria_->setText(std::string(categoryRow(category).pageCaption));
    osszesnum_->setText("");
    oldal_->setText(std::string(list_texts::pageWord));
    showPageNumber();
    // The date is fixed when the category is chosen; turning pages keeps it.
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
    // The page must be moved before the clear, because the restart walks from whatever number
    // paging_ holds at that moment.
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

// Also writes the column headings, which drawSheet leaves empty. The order matters at the end:
// restartPage resets the row count and room before the walk asks for its first number, and the
// flag is up before a record can arrive, or onRecord would stop at once.
void PrintPage::LO_LISTA_CLEAR_LOOP_PRINT() {
    for (std::size_t i = 0; i < kColumns.size(); ++i) header_[i]->setText(kColumns[i].heading);
    for (lo_lista_mc_clear_num_print_ = 1; lo_lista_mc_clear_num_print_ <= kPrintRows; ++lo_lista_mc_clear_num_print_)
        for (ui::TextNode* t : rows_[static_cast<std::size_t>(lo_lista_mc_clear_num_print_)].cells) t->setText("");
    lo_lista_mc_clear_num_print_ = 1;
    placeRowsAfter(0);
    paging_.restartPage();
    lo_lista_load_process_print_ = true;
    LOAD_LOVAK_LISTA_PRINT();
    app_.shell().drag("a_prit").zero();
}

void PrintPage::LOAD_LOVAK_LISTA_PRINT() {
    // No upper bound: a page ends when full or at the first free number.
    walk_.start(
        static_cast<std::int64_t>(paging_.nextNumber()), std::numeric_limits<std::int64_t>::max() - 1,
        [this](std::int64_t n, const nlohmann::json& r) { return onRecord(n, r); },
        [this](WalkEnd why, std::int64_t n) { onEnd(why, n); });
}

// An empty result from take means the horse is outside the category or its row did not fit; the
// closing call tells these apart through complete().
WalkStep PrintPage::onRecord(std::int64_t number, const nlohmann::json& record) {
    if (!lo_lista_load_process_print_) return WalkStep::Stop;
    const auto heightOf = [this](const PrintRow& content) { return rowHeight(content); };
    if (auto filled = paging_.take(static_cast<double>(number), record, heightOf)) {
        const PrintRow& c = filled->content;
        // The filled row is placed first because placeRowsAfter reads its stored top and height to
        // find where the next row begins.
        placeRow(filled->row, filled->top, filled->height);
        placeRowsAfter(filled->row);
        RowTexts& cells = rows_[static_cast<std::size_t>(filled->row)].cells;
        const std::array<const std::string*, 5> texts{&c.TX_id, &c.TX_nev, &c.TX_neme, &c.TX_szdatum,
                                                      &c.TX_szarmazas};
        for (std::size_t i = 0; i < texts.size(); ++i) cells[i]->setText(*texts[i]);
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

// Recording the free number lets the next page start beyond it: a gap at 7 makes the next page
// begin at 8. With the flag down the end is ignored, so paging_ is left as it is.
void PrintPage::onEnd(WalkEnd why, std::int64_t number) {
    // The page ends at a free number; the rows left stay empty.
    if (why == WalkEnd::Gap && lo_lista_load_process_print_) paging_.missing(static_cast<double>(number));
}

// --- Saving.

void PrintPage::BT_PRINT_MENT() { SAVE_FRAME_PRINT(); }

// Clears an earlier failure before trying again. The sheet is exported with its size in its own
// units, not the reduced size on screen, and the callback writes only when the picture did not
// reach the library.
void PrintPage::SAVE_FRAME_PRINT() {
    saveLine_->setText("");
    export_(*sheet_, kPageWidth, kPageHeightPx, paging_.fileName(), [this](bool inLibrary) {
        if (!inLibrary) saveLine_->setText(std::string(list_texts::saveFailed));
    });
}

}  // namespace hb::app::horselist
