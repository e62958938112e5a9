#include "app/horselist/horse_list_screen.hpp"

#include <memory>
#include <utility>

#include "app/accounts/accounts.hpp"
#include "app/app.hpp"
#include "app/common/builder.hpp"
#include "app/horselist/list_texts.hpp"
#include "app/horselist/text_styles.hpp"
#include "app/register/horse_register.hpp"
#include "app/register/staff_sheet.hpp"
#include "app/shell/parking.hpp"
#include "app/shell/shell.hpp"

namespace hb::app::horselist {
namespace {

using build::ButtonLook;
using ui::Rect;

// --- The page, 640 units wide and as tall as its table row; the header covers
// its top 180 units.
constexpr double kPageHeight = 28000;
constexpr double kToolbarTop = 180;
constexpr double kToolbarBottom = 392;
// The header's height is floored to whole pixels, so it may end up to a
// pixel above the toolbar: the toolbar's ground reaches that far under it,
// lest the rows pulled up show in the seam.
constexpr double kUnderHeader = 2;
// The content clip: nothing of LO_LISTA_NULL above the toolbar is drawn or hit.
constexpr Rect kControlsClip{0, kToolbarTop - kUnderHeader, 640, kPageHeight - kToolbarTop + kUnderHeader};

// --- The dropdowns (positions of their elements within LO_LISTA_NULL).
constexpr double kFolded = 30;
constexpr double kFilterTop = 240;
// The search dropdown opens under the toolbar, so that the mode chosen and
// the result line stay in sight while the term is typed.
constexpr double kSearchInputTop = kToolbarBottom + 8;
constexpr double kSearchTop = kSearchInputTop + 80;
constexpr double kStep = 60;
constexpr Rect kModeFace{20, 0, 600, kStep};

// --- The rows.
constexpr double kRowsTop = 404;
constexpr double kRowPitch = 126;
constexpr Rect kCard{20, 0, 600, 118};
constexpr ui::Color kCardFill = ui::Color::rgb(0xf4efe6);
constexpr ui::Color kDataInk = ui::Color::rgb(0x333333);  // the data block's tint
constexpr ui::Color kLicenceCurrent = ui::Color::rgb(0x027a63);
constexpr ui::Color kLicenceLapsed = ui::Color::rgb(0xff9900);
constexpr ui::Color kOnCurrent = ui::Color::rgb(0xffffff);
constexpr ui::Color kOnLapsed = ui::Color::rgb(0x1a1408);

// The seven data texts in the order of HorseRow, with their boxes and looks.
struct DataText {
    const char* name;
    Rect box;
    double size;
    bool bold;
    ui::Align align;
};
constexpr std::array<DataText, 7> kDataTexts{{
    {"idTX", {36, 8, 74, 38}, 26, true, ui::Align::Left},
    {"nevTX", {112, 8, 330, 38}, 26, true, ui::Align::Left},
    {"evTX", {444, 10, 86, 34}, 22, false, ui::Align::Right},
    {"nemeTX", {112, 46, 160, 30}, 21, false, ui::Align::Left},
    {"fajtaTX", {276, 46, 254, 30}, 21, false, ui::Align::Left},
    {"mikrochipTX", {112, 81, 118, 28}, 18, true, ui::Align::Left},
    {"chipnumTX", {232, 80, 298, 30}, 21, false, ui::Align::Left},
}};

ui::Node& untappable(ui::Node& node) {
    node.setHitEnabled(false);
    return node;
}

std::string currentYear(App& app) { return std::to_string(app.platform().wallClock.now().year); }

}  // namespace

HorseListScreen::HorseListScreen(App& app) : app_(app), walk_(app, "LOAD_LOVAK_LISTA") {}

void HorseListScreen::build(ui::Node& page) {
    // The rows first, so the toolbar and the dropdowns lie over them.
    rowsHolder_ = &page.addContainer("LO_LISTA");
    // The whole column of 200 slots, shown or hidden, is what the drag may
    // pull up; never drawn, it takes the presses between the rows.
    auto& column = build::panel(*rowsHolder_, "COLUMN", {0, kRowsTop, 640, kListRows * kRowPitch}, kCardFill, 0);
    column.setAlpha(0);
    for (int n = 1; n <= kListRows; ++n) drawRow(n);

    controls_ = &page.addContainer("LO_LISTA_NULL");
    controls_->setClip(kControlsClip);
    drawToolbar();
    drawDropdowns();
    markActiveMode();
}

void HorseListScreen::drawToolbar() {
    ui::Node& c = *controls_;
    build::panel(c, "TOOLBAR_BG", {0, kToolbarTop - kUnderHeader, 640, kToolbarBottom - kToolbarTop + kUnderHeader},
                 theme::ground, 0);
    build::panel(c, "TOOLBAR_RULE", {0, kToolbarBottom - 2, 640, 2}, theme::goldDeep, 0);
    // Laid out like the other staff lists' back buttons; nothing ever shows it.
    build::iconButton(c, "BACK_BT", {24, 24, 88, 88}, build::Icon::Previous).setVisible(false);
    build::captionedButton(c, "SZURO_BT_MC", {20, 186, 292, 52}, std::string(list_texts::filtersButton),
                           ButtonLook::Quiet)
        .tap->onTap([this] { LO_LISTA_SZUROK(); });
    build::captionedButton(c, "SEARCH_BT_MC", {328, 186, 292, 52}, std::string(list_texts::searchButton),
                           ButtonLook::Quiet)
        .tap->onTap([this] { LO_KERESO_SZUROK(); });
    listazasTX_ = &build::label(c, "listazasTX", {24, 254, 180, 36}, std::string(modeLabel(listing_.mode())),
                                line(24, theme::textMuted, true));
    szuroTX_ = &build::label(c, "szuroTX", {204, 248, 416, 44},
                             std::string(modeRow(listing_.mode()).modeCaption), line(30, theme::gold, true));
    const ui::TextStyle caption = line(20, theme::textMuted, false);
    const ui::TextStyle count = line(28, theme::text, true);
    build::label(c, "numCaptionTX", {24, 312, 130, 32}, std::string(list_texts::foundCaption), caption);
    numTX_ = &build::label(c, "numTX", {154, 306, 140, 40}, "", count);
    build::label(c, "listaNumCaptionTX", {330, 312, 150, 32}, std::string(list_texts::examinedCaption), caption);
    listaNumTX_ = &build::label(c, "listaNumTX", {480, 306, 140, 40}, "", count);
}

void HorseListScreen::drawDropdowns() {
    ui::Node& c = *controls_;
    for (const ListModeRow& m : listModes()) {
        ModeButton& b = buttons_[static_cast<std::size_t>(m.mode)];
        b.element = &build::group(c, modeButton(m.mode), 0, 0);
        // The unfolded buttons touch: one column over the rows.
        b.face = &build::panel(*b.element, "BT", kModeFace, theme::groundLift, 0);
        b.face->setStroke(theme::goldDeep, 2);
        b.caption = &build::label(*b.element, "szuroTX", {40, 14, 440, 32}, std::string(m.caption),
                                  line(22, theme::text, true));
        b.count = &build::label(*b.element, "numTX", {480, 14, 120, 32}, "",
                                line(22, theme::gold, true, ui::Align::Right));
        if (m.search)
            b.face->onTap([this, k = m.number] { LO_KERESO_SZURO(k); });
        else
            b.face->onTap([this, k = m.number] { LO_LISTA_SZURO(k); });
        // The search input comes between the filters and the search buttons.
        if (m.mode == ListMode::Elhullott) {
            // The input and its button open over the rows: a ground of their own under them.
            searchGround_ = &build::group(c, "KERESO_GROUND", 0, 0);
            build::panel(*searchGround_, "BG", {20, -4, 600, 78}, theme::ground, 0);
            inputTX_ = &build::input(c, "KERESO_INPUT_MC", "inputTX", {20, 0, 474, 70},
                                     std::string(list_texts::searchPlaceholder));
            inputTX_->style().color = theme::textMuted;  // the placeholder looks unlike an entry
            inputTX_->setFit(ui::Fit::ShrinkThenEllipsis);
            inputTX_->onTap([this] { kereses_input_focusInHandler(); });
            searchInput_ = inputTX_->parent();
            build::captionedButton(*searchInput_, "SEARCH_BT_MC", {502, 0, 118, 70},
                                   std::string(list_texts::searchStart))
                .tap->onTap([this] { LO_KERESO_START(); });
        }
    }
}

void HorseListScreen::drawRow(int n) {
    Row& r = rows_[static_cast<std::size_t>(n)];
    r.slot = &build::group(*rowsHolder_, "LO_" + std::to_string(n), 0, kRowsTop + (n - 1) * kRowPitch);
    // The card is the row's button; everything over it lets taps through.
    auto& card = build::panel(*r.slot, "BT", kCard, kCardFill, 12);
    card.setStroke(theme::goldDeep, 2);
    card.onTap([this, n] { A_LOAD_LO_BT(n); });

    r.data = &untappable(r.slot->addContainer("ADATOK"));
    r.data->setTint({kDataInk, 1});
    for (std::size_t i = 0; i < kDataTexts.size(); ++i) {
        const DataText& t = kDataTexts[i];
        r.texts[i] = &build::label(*r.data, t.name, t.box, "", line(t.size, kDataInk, t.bold, t.align));
        r.texts[i]->setFit(ui::Fit::ShrinkThenEllipsis);
    }

    r.badge = &untappable(build::group(*r.slot, "LICENC_MC", 538, 10));
    r.badgeFace = &untappable(build::panel(*r.badge, "FACE", {0, 0, 72, 58}, kLicenceLapsed, 10));
    r.badgeYear = &build::label(*r.badge, "evTX", {0, 4, 72, 26}, "", line(19, kOnLapsed, true, ui::Align::Center));
    r.badgeYear->setFit(ui::Fit::ShrinkThenEllipsis);
    r.tick = &build::label(*r.badge, "icon_pipa", {0, 28, 72, 28}, "✓", line(22, kOnCurrent, true, ui::Align::Center));
    r.cross = &build::label(*r.badge, "icon_x", {0, 28, 72, 28}, "✕", line(20, kOnLapsed, true, ui::Align::Center));

    r.forSale = &untappable(build::group(*r.slot, "icon_elado", 540, 76));
    r.forSale->add(std::make_unique<ui::ShapeNode>("DISC", Rect{0, 0, 32, 32}, theme::gold, 0,
                                                    ui::ShapeNode::Form::Ellipse));
    build::label(*r.forSale, "SIGN", {0, 2, 32, 28}, "€", line(21, theme::onGold, true, ui::Align::Center));

    // A gavel on a gold disc.
    r.auction = &untappable(build::group(*r.slot, "icon_aukcio", 578, 76));
    r.auction->add(std::make_unique<ui::ShapeNode>("DISC", Rect{0, 0, 32, 32}, theme::goldDeep, 0,
                                                    ui::ShapeNode::Form::Ellipse));
    build::panel(*r.auction, "HEAD", {7, 7, 18, 9}, theme::text, 2);
    build::panel(*r.auction, "HANDLE", {14, 15, 4, 11}, theme::text, 1);

    r.badge->setVisible(false);
    r.tick->setVisible(false);
    r.cross->setVisible(false);
    r.forSale->setVisible(false);
    r.auction->setVisible(false);
    r.slot->setVisible(false);
}

HorseListScreen::ModeButton& HorseListScreen::button(ListMode mode) {
    return buttons_[static_cast<std::size_t>(mode)];
}

// --- Opening and leaving.

void HorseListScreen::openAtTop() {
    lo_lista_mc_clear_num_ = 0;
    LO_LISTA_CLEAR_LOOP();
    app_.shell().slide(node(), 0, 0);
}

void HorseListScreen::showHorseCount(double horses) {
    // Before the list is drawn there is nothing to write on.
    if (ModeButton& all = button(listModes().front().mode); all.count) all.count->setText(numberText(horses));
}

void HorseListScreen::putAway() {
    lo_lista_load_process_ = false;
    auto& shell = app_.shell();
    const ui::Point below = shell::placeOf(shell::Park::Below, shell.area());
    shell.slide(node(), below.x, below.y);
    shell.slide(*rowsHolder_, 0, 0);
    foldFilters();
    foldSearchInput();
    foldSearchButtons();
}

void HorseListScreen::parkAtTop() {
    app_.shell().parkScreen(node());
    app_.shell().slide(*rowsHolder_, 0, 0);
}

// --- The restart.

void HorseListScreen::LO_LISTA_CLEAR_LOOP() {
    // What clearing a row does to the whole list happens once, whatever the number of rows.
    lo_lista_load_process_ = false;
    auto& shell = app_.shell();
    shell.drag("alo_lis").zero();
    shell.slide(*rowsHolder_, 0, 0);
    numTX_->setText("");
    double& cursor = lo_lista_mc_clear_num_;
    while (cursor < kListRows) {
        cursor += 1;
        LO_LISTA_CLEAR();
    }
    cursor = 0;
    listing_.restart();
    LOAD_LOVAK_LISTA();
    app_.accounts().LOAD_UJ_LO_ID();
    lo_lista_load_process_ = true;
}

void HorseListScreen::LO_LISTA_CLEAR() {
    const double n = lo_lista_mc_clear_num_;
    if (!(n >= 1 && n <= kListRows)) return;
    Row& r = rows_[static_cast<std::size_t>(n)];
    r.slot->setVisible(false);
    r.horse.reset();
    // Hidden, the row keeps what it shows until the walk refills it or ends
    // without it: a row refilled with its own values keeps its picture.
    r.stale = true;
    app_.platform().tweener.tintTo(*r.data, {kDataInk, 1}, 0.1);
}

void HorseListScreen::emptyRow(Row& r) {
    for (ui::TextNode* t : r.texts) t->setText("");
    r.badge->setVisible(false);
    r.badgeYear->setText("");
    r.tick->setVisible(false);
    r.cross->setVisible(false);
    r.auction->setVisible(false);
    r.forSale->setVisible(false);
    r.stale = false;
}

void HorseListScreen::emptyStaleRows() {
    for (int n = 1; n <= kListRows; ++n)
        if (Row& r = rows_[static_cast<std::size_t>(n)]; r.stale) emptyRow(r);
}

// --- The walk.

void HorseListScreen::LOAD_LOVAK_LISTA() {
    lo_lista_load_num_ = lo_lista_load_num_min;
    walk_.start(
        static_cast<std::int64_t>(lo_lista_load_num_min), static_cast<std::int64_t>(lo_lista_load_num_max),
        [this](std::int64_t n, const nlohmann::json& r) { return onRecord(n, r); },
        [this](WalkEnd why, std::int64_t) { onEnd(why); });
}

WalkStep HorseListScreen::onRecord(std::int64_t number, const nlohmann::json& record) {
    if (!lo_lista_load_process_) return WalkStep::Stop;  // stopped: the answer is dropped
    lo_lista_load_num_ = static_cast<double>(number);
    const std::string year = currentYear(app_);
    listaNumTX_->setText(numberText(lo_lista_load_num_));
    if (auto listed = listing_.take(record, year); listed && listed->row <= kListRows) {
        const std::string rows = std::to_string(listed->row);
        numTX_->setText(rows);
        if (modeRow(listing_.mode()).counted) button(listing_.mode()).count->setText(rows);
        Row& shown = rows_[static_cast<std::size_t>(listed->row)];
        fill(shown, listed->content);
        shown.horse = HorseNumber::of(record, "idn");
    }
    return LOAD_LOVAK_LISTA_LOOP();
}

WalkStep HorseListScreen::LOAD_LOVAK_LISTA_LOOP() { return lo_lista_load_process_ ? WalkStep::Next : WalkStep::Stop; }

void HorseListScreen::onEnd(WalkEnd why) {
    // After the last number the walk is idle again; at a free number or a
    // read not issued it keeps its flag (ended, or stalled with the banner up).
    // A walk that has run to its end without a match says so: 0, not nothing.
    if ((why == WalkEnd::BoundPassed || why == WalkEnd::Gap) && listing_.rowsFilled() == 0) numTX_->setText("0");
    emptyStaleRows();
    if (why != WalkEnd::BoundPassed) return;
    lo_lista_load_num_ = lo_lista_load_num_min;
    lo_lista_load_process_ = false;
}

void HorseListScreen::fill(Row& r, const HorseRow& c) {
    const std::array<const std::string*, 7> texts{&c.idTX,    &c.nevTX,       &c.evTX,     &c.nemeTX,
                                                  &c.fajtaTX, &c.mikrochipTX, &c.chipnumTX};
    // Every part is set as the horse has it, whatever the row showed before:
    // writes of what is already there change nothing.
    for (std::size_t i = 0; i < texts.size(); ++i) r.texts[i]->setText(*texts[i]);
    r.stale = false;
    r.slot->setVisible(true);
    r.badge->setVisible(c.badge);
    if (c.badge) {
        r.badgeYear->setText(c.licenceYear);
        r.tick->setVisible(c.licenceCurrent);
        r.cross->setVisible(!c.licenceCurrent);
        const ui::Color ink = c.licenceCurrent ? kOnCurrent : kOnLapsed;
        if (!(std::as_const(*r.badgeYear).style().color == ink)) r.badgeYear->style().color = ink;
        app_.platform().tweener.tintTo(*r.badgeFace, {c.licenceCurrent ? kLicenceCurrent : kLicenceLapsed, 1}, 0.5);
    } else {
        r.badgeYear->setText("");
        r.tick->setVisible(false);
        r.cross->setVisible(false);
    }
    r.forSale->setVisible(c.forSale);
    r.auction->setVisible(c.auction);
}

// --- Modes and dropdowns.

void HorseListScreen::chooseMode(ListMode mode) {
    listing_.choose(mode);
    szuroTX_->setText(std::string(modeRow(mode).modeCaption));
    listazasTX_->setText(std::string(modeLabel(mode)));
    markActiveMode();
}

void HorseListScreen::markActiveMode() {
    for (const ListModeRow& m : listModes()) {
        ModeButton& b = button(m.mode);
        const bool active = listing_.active(m.mode);
        b.face->setFill(active ? theme::gold : theme::groundLift);
        b.caption->style().color = active ? theme::onGold : theme::text;
        b.count->style().color = active ? theme::onGold : theme::gold;
    }
}

void HorseListScreen::unfoldFilters() {
    for (int k = 1; k <= kFilterCount; ++k)
        app_.shell().slide(*button(listModes()[static_cast<std::size_t>(k - 1)].mode).element, 0,
                         kFilterTop + kStep * (k - 1));
}

void HorseListScreen::unfoldSearch() {
    app_.shell().slide(*searchGround_, 0, kSearchInputTop);
    app_.shell().slide(*searchInput_, 0, kSearchInputTop);
    for (int k = 1; k <= kSearchCount; ++k)
        app_.shell().slide(*button(listModes()[static_cast<std::size_t>(kFilterCount + k - 1)].mode).element, 0,
                         kSearchTop + kStep * (k - 1));
}

void HorseListScreen::foldFilters() {
    for (int k = 0; k < kFilterCount; ++k)
        app_.shell().slide(*button(listModes()[static_cast<std::size_t>(k)].mode).element, 0, kFolded);
}

void HorseListScreen::foldSearchButtons() {
    for (int k = 0; k < kSearchCount; ++k)
        app_.shell().slide(*button(listModes()[static_cast<std::size_t>(kFilterCount + k)].mode).element, 0, kFolded);
}

void HorseListScreen::foldSearchInput() {
    app_.shell().slide(*searchGround_, 0, kFolded);
    app_.shell().slide(*searchInput_, 0, kFolded);
}

void HorseListScreen::LO_LISTA_SZUROK() {
    lo_lista_load_process_ = false;
    unfoldFilters();
    foldSearchInput();
    foldSearchButtons();
}

void HorseListScreen::LO_KERESO_SZUROK() {
    lo_lista_load_process_ = false;
    unfoldSearch();
    foldFilters();
}

void HorseListScreen::LO_LISTA_SZURO(int filter) {
    if (filter < 1 || filter > kFilterCount) return;
    chooseMode(listModes()[static_cast<std::size_t>(filter - 1)].mode);
    lo_lista_mc_clear_num_ = 0;
    LO_LISTA_CLEAR_LOOP();
    foldFilters();
}

void HorseListScreen::LO_KERESO_SZURO(int search) {
    if (search < 1 || search > kSearchCount) return;
    chooseMode(listModes()[static_cast<std::size_t>(kFilterCount + search - 1)].mode);
    foldSearchButtons();
}

void HorseListScreen::LO_KERESO_START() {
    foldSearchInput();
    foldSearchButtons();
    listing_.setSearchTerm(inputTX_->text());
    lo_lista_mc_clear_num_ = 0;
    LO_LISTA_CLEAR_LOOP();
}

void HorseListScreen::kereses_input_focusInHandler() {
    inputTX_->setText("");
    inputTX_->style().color = theme::text;
}

// --- A row opens its horse.

void HorseListScreen::A_LOAD_LO_BT(int row) {
    if (row < 1 || row > kListRows) return;
    const std::optional<HorseNumber> horse = rows_[static_cast<std::size_t>(row)].horse;
    if (!horse) {
        app_.platform().log.trace("A_LOAD_LO_BT", "row " + std::to_string(row) + " holds no horse number");
        return;
    }
    app_.platform().log.trace("A_LOAD_LO_BT", "horse " + std::to_string(horse->segment()));
    app_.horseRegister().staffSheet().open(*horse);
    // The list's own part: the side menu closed and the list put away.
    app_.shell().sideMenu().START_SIDE_MENU_BACK();
    app_.shell().sideMenu().START_SIDE_MENU_LOVAK_BACK();
}

}  // namespace hb::app::horselist
