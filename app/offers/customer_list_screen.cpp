/*
 * Shows the customers in a fixed set of row places, with a search panel that narrows them by name,
 * e-mail or phone. clearAndWalk empties the places and reads the customers one number at a time;
 * each record that passes the filter takes the next free place, until the places are full, a
 * number is missing or the load is stopped. The cursors, filter flags and search text live in
 * Offers and are shared with its own methods. A row remembers the number of the customer it shows,
 * and a tap on it opens that customer's sheet.
 */
#include "app/offers/customer_list_screen.hpp"

#include <memory>

#include "app/app.hpp"
#include "app/common/builder.hpp"
#include "app/offers/customer_texts.hpp"
#include "app/offers/offers.hpp"
#include "app/shell/shell.hpp"

namespace hb::app::offers {
namespace {

using build::ButtonLook;
using ui::Rect;

// --- The toolbar, under the header (180 high); its ground reaches a little
// under the header, whose height is floored to whole pixels.
constexpr double kToolbarTop = 180;
// The positions below build on this one: the search panel unfolds to 280, the choices to 366, 430
// and 494, and the rows begin at 284.
constexpr double kToolbarBottom = 272;
constexpr double kUnderHeader = 2;

// --- The search panel and its choices: folded at (0, 30) of the page, under
// the header; unfolded over the rows.
constexpr double kFolded = 30;
constexpr double kSearchTop = kToolbarBottom + 8;
constexpr double kChoicesTop = kSearchTop + 86;
constexpr double kChoiceStep = 64;

// --- The rows.
constexpr double kRowsTop = kToolbarBottom + 12;
// A card is 140 high in a pitch of 150, which leaves 10 between rows; row 3 starts at 284 + 2 *
// 150 = 584.
constexpr double kRowPitch = 150;
constexpr Rect kCard{20, 0, 600, 140};
constexpr Rect kMarkBox{36, 38, 64, 64};
constexpr ui::Color kMayOffer = ui::Color::rgb(0x027a63);
constexpr ui::Color kMayNotOffer = ui::Color::rgb(0xcc0000);
constexpr ui::Color kMarkInk = ui::Color::rgb(0xffffff);
constexpr double kTintSeconds = 0.5;

ui::TextStyle line(double size, ui::Color color, bool bold, ui::Align align = ui::Align::Left) {
    return {size, color, bold, align, false};
}

// Returns the node it was given, so it can be wrapped around the call that creates it.
ui::Node& untappable(ui::Node& node) {
    node.setHitEnabled(false);
    return node;
}

// One line of user data that shrinks, then ends in "…".
ui::TextNode& dataLine(ui::Node& parent, const char* name, Rect box, ui::TextStyle style) {
    return build::label(parent, name, box, "", style, ui::Fit::ShrinkThenEllipsis);
}

// Filters, captions and the handlers in drawSearch are matched by index; a change of order in one
// has to be made in the others too.
constexpr std::array<CustomerFilter, 3> kChoiceFilters{CustomerFilter::Name, CustomerFilter::Email,
                                                       CustomerFilter::Phone};
constexpr std::array<std::string_view, 3> kChoiceCaptions{customer_texts::choiceName, customer_texts::choiceEmail,
                                                          customer_texts::choicePhone};

}  // namespace

CustomerListScreen::CustomerListScreen(App& app, Offers& offers)
    : app_(app), offers_(offers), walk_(app.platform().backend.database(), app.platform().loop) {}

void CustomerListScreen::build(ui::Node& page) {
    // The rows first, so the toolbar and the search panel lie over them.
    rows_ = &page.addContainer("A_UGYFEL_LISTA");
    // The whole column of row places, shown or not, is what the drag may pull
    // up; never drawn, it takes the presses between the rows.
    build::panel(*rows_, "COLUMN", {0, kRowsTop, 640, kRows * kRowPitch}, theme::ground, 0).setAlpha(0);
    // Rows count from 1 and index places_ directly, so entry 0 stays unused and the array needs
    // room for kRows + 1.
    for (int n = 1; n <= kRows; ++n) drawRow(n);
    drawToolbar(page);
    drawSearch(page);
}

void CustomerListScreen::drawToolbar(ui::Node& page) {
    build::panel(page, "TOOLBAR_BG", {0, kToolbarTop - kUnderHeader, 640, kToolbarBottom - kToolbarTop + kUnderHeader},
                 theme::ground, 0);
    build::panel(page, "TOOLBAR_RULE", {0, kToolbarBottom - 2, 640, 2}, theme::goldDeep, 0);
    // The list is left through the side menu; its back button never shows.
    build::iconButton(page, "BACK_BT", {20, 190, theme::tapHeight, theme::tapHeight}, build::Icon::Previous)
        .setVisible(false);
    build::label(page, "titleTX", {24, 202, 340, 44}, std::string(customer_texts::listTitle), theme::heading());
    build::captionedButton(page, "SEARCH_BT_MC", {400, 190, 220, theme::tapHeight},
                           std::string(customer_texts::searchButton), ButtonLook::Quiet)
        .tap->onTap([this] { UGYFEL_KERESO_SZUROK(); });
}

void CustomerListScreen::drawSearch(ui::Node& page) {
    // The choices first: the panel unfolds over them as it comes down.
    for (std::size_t k = 0; k < choices_.size(); ++k) {
        auto& choice = build::group(page, "KERESO_SZURO_" + std::to_string(k + 1), 0, kFolded);
        auto& face = build::panel(choice, "BT", {20, 0, 600, kChoiceStep}, theme::groundLift, 0);
        face.setStroke(theme::goldDeep, 2);
        build::label(choice, "szuroTX", {44, 14, 552, 36}, std::string(kChoiceCaptions[k]),
                     line(24, theme::text, true));
        using Handler = void (CustomerListScreen::*)();
        // The handlers are member pointers; h is copied into the lambda, so the tap does not
        // depend on the loop variable k.
        static constexpr std::array<Handler, 3> kHandlers{&CustomerListScreen::UGYFEL_KERESO_SZURO_1,
                                                          &CustomerListScreen::UGYFEL_KERESO_SZURO_2,
                                                          &CustomerListScreen::UGYFEL_KERESO_SZURO_3};
        face.onTap([this, h = kHandlers[k]] { (this->*h)(); });
        choices_[k] = &choice;
    }
    searchPanel_ = &build::group(page, "KERESO_INPUT_MC", 0, kFolded);
    // The ground starts 8 above the panel and is 366 - 280 + 8 = 94 high, so the unfolded panel
    // covers the strip from the toolbar's foot at 272 to the first choice at 366.
    build::panel(*searchPanel_, "BG", {0, -8, 640, kChoicesTop - kSearchTop + 8}, theme::ground, 0);
    input_ = &build::input(*searchPanel_, "INPUT", "inputTX", {20, 0, 460, 70},
                           std::string(customer_texts::searchPlaceholder));
    input_->setFit(ui::Fit::ShrinkThenEllipsis);
    input_->onTap([this] { ugyfel_kereses_input_focusInHandler(); });
    build::captionedButton(*searchPanel_, "SEARCH_BT", {490, 0, 130, 70}, std::string(customer_texts::searchStart))
        .tap->onTap([this] { UGYFEL_KERESO_START(); });
}

// Builds the place of row n once; later loads only change its texts, mark and visibility. It ends
// in clearRow, so a new place starts hidden and without a customer.
void CustomerListScreen::drawRow(int n) {
    Row& r = places_[static_cast<std::size_t>(n)];
    r.place = &build::group(*rows_, "A_UL_L_ITEM_" + std::to_string(n), 0, kRowsTop + (n - 1) * kRowPitch);
    // The card is the row's tap area; everything over it lets taps through.
    auto& card = build::panel(*r.place, "BT", kCard, theme::groundLift, 12);
    card.setStroke(theme::line, 2);
    card.onTap([this, n] { A_LOAD_ID_UGYFEL(n); });

    r.mark = &untappable(build::group(*r.place, "pipa_kor"));
    // Drawn white here; fill tints it by whether the customer may get an offer.
    r.markFace = &untappable(r.mark->add(std::make_unique<ui::ShapeNode>("FACE", kMarkBox, ui::Color::rgb(0xffffff), 0,
                                                                         ui::ShapeNode::Form::Ellipse)));
    // The tick, cross and euro share one spot in the circle, so no more than one of them should be
    // visible at a time.
    r.tick = &build::label(*r.mark, "icon_pipa", {kMarkBox.x, kMarkBox.y + 10, kMarkBox.w, 44}, "✓",
                           line(34, kMarkInk, true, ui::Align::Center));
    r.cross = &build::label(*r.mark, "icon_x", {kMarkBox.x, kMarkBox.y + 10, kMarkBox.w, 44}, "✕",
                            line(30, kMarkInk, true, ui::Align::Center));
    r.euro = &build::label(*r.mark, "icon_euro", {kMarkBox.x, kMarkBox.y + 10, kMarkBox.w, 44}, "€",
                           line(30, kMarkInk, true, ui::Align::Center));

    auto& texts = untappable(build::group(*r.place, "TEXTS"));
    r.name = &dataLine(texts, "nevTX", {116, 12, 396, 40}, line(26, theme::text, true));
    r.number = &dataLine(texts, "idTX", {516, 12, 88, 40}, line(24, theme::gold, true, ui::Align::Right));
    r.email = &dataLine(texts, "emailTX", {116, 56, 488, 34}, line(22, theme::text, false));
    r.phone = &dataLine(texts, "telefonTX", {116, 94, 396, 34}, line(22, theme::textMuted, false));
    r.language = &dataLine(texts, "langTX", {516, 94, 88, 34}, line(22, theme::gold, true, ui::Align::Right));
    clearRow(n);
}

void CustomerListScreen::clearRow(int n) {
    Row& r = places_[static_cast<std::size_t>(n)];
    // Without a customer, a tap on this row opens nothing.
    r.customer.reset();
    r.place->setVisible(false);
    r.mark->setVisible(false);
    r.tick->setVisible(false);
    r.cross->setVisible(false);
    r.euro->setVisible(false);
    for (ui::TextNode* t : {r.name, r.email, r.phone, r.number, r.language}) t->setText("");
}

// Sets what is seen, but not r.customer: the caller has to set that as well, or the row would show
// a customer and ignore taps.
void CustomerListScreen::fill(Row& r, const CustomerRow& c) {
    r.place->setVisible(true);
    r.name->setText(c.name);
    r.email->setText(c.email);
    r.phone->setText(c.phone);
    r.number->setText(c.number);
    r.language->setText(c.language);
    r.mark->setVisible(true);
    r.tick->setVisible(c.mayOffer);
    r.cross->setVisible(!c.mayOffer);
    r.euro->setVisible(false);
    // The tint runs for half a second, while the tick or cross changes at once.
    app_.platform().tweener.tintTo(*r.markFace, {c.mayOffer ? kMayOffer : kMayNotOffer, 1}, kTintSeconds);
}

// Gives nothing for a row out of range as well as for an empty one, so callers need a single test.
std::optional<CustomerNumber> CustomerListScreen::rowCustomer(int row) const {
    if (row < 1 || row > kRows) return std::nullopt;
    return places_[static_cast<std::size_t>(row)].customer;
}

// --- The clearing and the walk.

void CustomerListScreen::clearAndWalk() {
    // Starts the list afresh: clears the places, slides the rows and the customer sheet's panel
    // home, resets the shared cursors and walks from customer 1. The clearing begins at the shared
    // cursor, so callers set it to 1 when every row is to go.
    Offers& o = offers_;
    // Every place is cleared in one go, before anything else runs.
    double& cursor = o.ugyfel_lista_mc_clear_num_;
    // A cursor below 1 would reach the unused entry 0; one above kRows skips the loop and clears
    // nothing.
    if (cursor < 1) cursor = 1;
    while (cursor <= kRows) {
        o.ugyfelo_lista_load_process_ = false;
        clearRow(static_cast<int>(cursor));
        cursor += 1;
    }
    auto& shell = app_.shell();
    shell.slide(*rows_, 0, 0);
    shell.slide(offers_.customerSheet().dataPanel(), 0, 0);
    // The drag states are zeroed along with the slides, so that the next drag starts from the home
    // position too.
    shell.drag("a_u_l_kez").zero();
    shell.drag("a_u_adls").zero();
    o.ugyfel_lista_mc_clear_num_ = 1;
    o.ugyfel_lista_mc_load_num_ = 0;
    o.ugyfel_lista_load_id_ = 1;
    // The clearing loop switched this flag off; it has to be on again before the walk, since
    // A_LOAD_UGYFEL_LISTA stops at the first record without it.
    o.ugyfelo_lista_load_process_ = true;
    // A user without a grant is left with empty rows, and a walk still running from before is
    // stopped too.
    if (!offers_.staffGranted("A_LOAD_UGYFEL_LISTA")) return walk_.stop();

    WalkHooks hooks;
    hooks.place = [this](std::int64_t number) {
        // Keeps the shared number in step with the record about to be read.
        offers_.ugyfel_lista_load_id_ = static_cast<double>(number);
        return backend::Path::parse("ugyfel_lista") / number;
    };
    hooks.onRecord = [this](std::int64_t number, const std::optional<backend::Json>& record) {
        return A_LOAD_UGYFEL_LISTA(number, record);
    };
    // A read that cannot be started leaves the rows as they are, without a banner.
    hooks.onEnd = [this](WalkEnd why, std::int64_t number) {
        if (why == WalkEnd::NotIssued)
            app_.platform().log.trace("A_LOAD_UGYFEL_LISTA", "read of customer " + std::to_string(number) + " not issued");
    };
    // Customer numbers are expected without holes: at the first missing one the walk ends, and
    // later customers are not reached.
    walk_.start({.first = 1, .bound = static_cast<std::int64_t>(CustomerNumber::kLargest), .gap = Gap::Stops},
                std::move(hooks));
}

// Two counters move apart here: number counts the records read, ugyfel_lista_mc_load_num_ the rows
// filled. If customers 1 and 3 pass the filter and 2 does not, customer 3 lands in row 2, and that
// row opens number 3.
WalkStep CustomerListScreen::A_LOAD_UGYFEL_LISTA(std::int64_t number, const std::optional<backend::Json>& record) {
    Offers& o = offers_;
    if (!o.ugyfelo_lista_load_process_ || !record) return WalkStep::Stop;
    if (passesCustomerFilter(*record, o.customerFilter(), o.ugyfel_kereso_text_)) {
        o.ugyfel_lista_mc_load_num_ += 1;
        // The index stays within places_ because A_LOAD_UGYFEL_LISTA_LOOP stops the walk once the
        // last row is filled.
        Row& r = places_[static_cast<std::size_t>(o.ugyfel_lista_mc_load_num_)];
        CustomerRow content = customerRow(*record);
        fill(r, content);
        // The row opens the record it shows, the one read at this number.
        r.customer = CustomerNumber::fromStored(static_cast<double>(number));
    }
    return A_LOAD_UGYFEL_LISTA_LOOP();
}

// Decides after each record whether to read on. A full list also switches the load flag off, so
// that other code sees the load as finished.
WalkStep CustomerListScreen::A_LOAD_UGYFEL_LISTA_LOOP() {
    Offers& o = offers_;
    if (o.ugyfel_lista_mc_load_num_ >= kRows) {
        o.ugyfelo_lista_load_process_ = false;
        return WalkStep::Stop;
    }
    return o.ugyfelo_lista_load_process_ ? WalkStep::Next : WalkStep::Stop;
}

// --- The search panel.

void CustomerListScreen::foldSearch(double seconds) {
    // The panel and the choices all go back to the same folded spot and take the same time.
    auto& shell = app_.shell();
    shell.slide(*searchPanel_, 0, kFolded, seconds);
    for (ui::Node* c : choices_) shell.slide(*c, 0, kFolded, seconds);
}

// Opening the search halts the load through both the flag and the walk, so no more rows are filled
// beneath the panel. The rows already there stay, and folding the panel does not resume the load.
void CustomerListScreen::UGYFEL_KERESO_SZUROK() {
    offers_.ugyfelo_lista_load_process_ = false;
    walk_.stop();
    auto& shell = app_.shell();
    shell.slide(*searchPanel_, 0, kSearchTop);
    for (std::size_t k = 0; k < choices_.size(); ++k)
        shell.slide(*choices_[k], 0, kChoicesTop + kChoiceStep * static_cast<double>(k));
}

// Sets all four flags from one value, so exactly one is on; customerFilter() relies on that, as it
// takes the first it finds set. The rows do not change until the search is started.
void CustomerListScreen::choose(CustomerFilter filter) {
    Offers& o = offers_;
    o.ugyfel_kereso_szuro_Osszes_ = filter == CustomerFilter::All;
    o.ugyfel_kereso_szuro_Nev_ = filter == CustomerFilter::Name;
    o.ugyfel_kereso_szuro_Email_ = filter == CustomerFilter::Email;
    o.ugyfel_kereso_szuro_Telefon_ = filter == CustomerFilter::Phone;
    // Only the choices fold away; the panel stays open for the text.
    for (ui::Node* c : choices_) app_.shell().slide(*c, 0, kFolded);
}

void CustomerListScreen::UGYFEL_KERESO_SZURO_1() { choose(kChoiceFilters[0]); }
void CustomerListScreen::UGYFEL_KERESO_SZURO_2() { choose(kChoiceFilters[1]); }
void CustomerListScreen::UGYFEL_KERESO_SZURO_3() { choose(kChoiceFilters[2]); }

// Empties the visible field only. The text used by the filter stays until UGYFEL_KERESO_START
// copies the field over it.
void CustomerListScreen::ugyfel_kereses_input_focusInHandler() { input_->setText(""); }

// Unlike restartCustomerList, this leaves the chosen filter as it is. The text has to be copied
// before the clearing call, because the walk started there filters each record by it.
void CustomerListScreen::UGYFEL_KERESO_START() {
    foldSearch(0.5);
    // The text only filters what is read: it goes into no path or query.
    offers_.ugyfel_kereso_text_ = input_->text();
    // Makes the clearing begin at the first row, wherever the cursor stood.
    offers_.ugyfel_lista_mc_clear_num_ = 1;
    offers_.A_UGYFELEK_LISTA_CLEAR();
}

// Goes by the customer stored in the row, not by the row's own number, because a filtered list
// shifts the two apart.
void CustomerListScreen::A_LOAD_ID_UGYFEL(int row) {
    const auto customer = rowCustomer(row);
    if (!customer) {
        app_.platform().log.trace("A_LOAD_ID_UGYFEL", "row " + std::to_string(row) + " holds no customer");
        return;
    }
    offers_.customerSheet().START_A_LOAD_UGYFEL_CLEAR(*customer);
}

}  // namespace hb::app::offers
