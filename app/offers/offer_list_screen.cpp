/*
 * Builds a column of offer cards up front, then fills and hides those same cards as offers are
 * read from the database. An opening stops the running walk, clears rows and asks for the offer
 * counter; the answer sets the start number and starts a walk, whose stored values reach
 * offerAnswered, which puts records into the next row through fill. The walk's position, the last
 * filled row and the loading flag live in the shared Offers object, not in this class. build must
 * have run before a row is cleared or filled, since both go through the node pointers it sets.
 */
#include "app/offers/offer_list_screen.hpp"

#include <memory>
#include <string>

#include "app/accounts/accounts.hpp"
#include "app/app.hpp"
#include "app/common/builder.hpp"
#include "app/offers/offer_list_states.hpp"
#include "app/offers/offer_list_texts.hpp"
#include "app/offers/offers.hpp"
#include "app/shell/footer_room.hpp"
#include "app/shell/shell.hpp"

namespace hb::app::offers {
namespace {

using backend::Json;
using ui::Rect;

// A row is a card 600 x 130 under the header, one every 140 units.
constexpr double kRowsTop = 200, kRowPitch = 140, kCardH = 130, kLeft = 20, kCardW = 600;
constexpr Rect kDiscBox{14, 25, 80, 80};
constexpr double kTextX = 110, kTextRight = kCardW - 14;

// The label starts empty and takes no hits, so a tap on the text goes to the card; fill sets the
// text later.
ui::TextNode& line(ui::Node& parent, std::string name, Rect box, ui::TextStyle style) {
    auto& t = build::label(parent, std::move(name), box, "", theme::oneLine(style), ui::Fit::ShrinkThenEllipsis);
    t.setHitEnabled(false);
    return t;
}

ui::Node& untappable(ui::Node& n) {
    n.setHitEnabled(false);
    return n;
}

}  // namespace

OfferListScreen::OfferListScreen(App& app) : app_(app), walk_(app.platform().backend.database(), app.platform().loop) {}

void OfferListScreen::build(ui::Node& page) {
    // The drag scroll holds this content; it may have made the container already.
    ui::Node& list = build::ensurePath(page, "A_AJANLAT_LISTA");
    ground_.emplace(list, 640);
    for (int k = 1; k <= kRows; ++k) drawRow(list, k);
}

void OfferListScreen::drawRow(ui::Node& list, int k) {
    Row& r = rows_[static_cast<std::size_t>(k - 1)];
    // Row 1 sits at y 200, row 2 at 340 and row 120 at 200 + 119 * 140 = 16860.
    r.item = &build::group(list, "A_AJANLAT_L_MC_" + std::to_string(k), kLeft, kRowsTop + (k - 1) * kRowPitch);
    ui::Node& item = *r.item;
    auto& card = build::panel(item, "BT", {0, 0, kCardW, kCardH}, theme::groundLift, 12);
    card.setStroke(theme::line, 2);
    // The tap carries the row number, not an offer, so it acts on whatever the row holds at that
    // moment.
    card.onTap([this, k] { A_LOAD_LO_ID_AJANLATOK(k); });
    // The last row, the oldest offer, must come up whole above the footer.
    shell::addFooterRoom(item, kCardH, kCardW, 640);

    r.disc = &untappable(build::group(item, "pipa_kor"));
    r.discFace = &static_cast<ui::ShapeNode&>(r.disc->add(std::make_unique<ui::ShapeNode>(
        "FACE", kDiscBox, ui::Color::rgb(0xffffff), 0, ui::ShapeNode::Form::Ellipse)));
    r.discFace->setTint({kDiscDecided, 1});
    // The centre is (54, 65). The tick runs from (34, 67) through (48, 81) to (74, 51), and the
    // cross reaches 16 units each way.
    const double cx = kDiscBox.x + kDiscBox.w / 2, cy = kDiscBox.y + kDiscBox.h / 2;
    r.euro = &build::label(*r.disc, "icon_euro", {kDiscBox.x, cy - 26, kDiscBox.w, 52}, "€",
                           theme::centred(theme::bold(theme::coloured(theme::body(), theme::text)), 40));
    r.tick = &untappable(build::group(*r.disc, "icon_pipa"));
    build::stroke(*r.tick, {cx - 20, cy + 2}, {cx - 6, cy + 16}, 8, theme::text);
    build::stroke(*r.tick, {cx - 6, cy + 16}, {cx + 20, cy - 14}, 8, theme::text);
    r.cross = &untappable(build::group(*r.disc, "icon_x"));
    build::stroke(*r.cross, {cx - 16, cy - 16}, {cx + 16, cy + 16}, 8, theme::text);
    build::stroke(*r.cross, {cx - 16, cy + 16}, {cx + 16, cy - 16}, 8, theme::text);

    // The width is 586 - 110 = 476. The name ends at 456 and the number begins at 466; the second
    // line leaves the same gap of 10, between 386 and 396.
    const double w = kTextRight - kTextX;
    r.nev = &line(item, "nevTX", {kTextX, 10, w - 130, 38}, theme::sized(theme::strong(), 28));
    r.id = &line(item, "idTX", {kTextRight - 120, 12, 120, 34}, theme::aligned(theme::muted(), ui::Align::Right));
    r.unev = &line(item, "unevTX", {kTextX, 50, w - 200, 32}, theme::body());
    r.orszag = &line(item, "orszagTX", {kTextRight - 190, 50, 190, 32}, theme::aligned(theme::muted(), ui::Align::Right));
    r.ajanlat = &line(item, "ajanlatTX", {kTextX, 88, 110, 30}, theme::sized(theme::muted(), 20));
    r.ar = &line(item, "arTX", {kTextX + 112, 86, 200, 34}, theme::coloured(theme::strong(), theme::gold));
    r.datum = &line(item, "datumTX", {kTextRight - 160, 88, 160, 30},
                    theme::aligned(theme::sized(theme::muted(), 18), ui::Align::Right));
    // This comes last because clearRow uses the item, disc and text pointers set above. A new row
    // thus starts hidden.
    clearRow(r);
}

OfferListScreen::Row* OfferListScreen::rowAt(int k) {
    return k >= 1 && k <= kRows ? &rows_[static_cast<std::size_t>(k - 1)] : nullptr;
}

// Searches from the bottom, so the first visible row found is the last one shown. With three rows
// shown the ground reaches 480 + 130 = 610 plus the footer's room. It has to run again whenever
// rows are shown or hidden.
void OfferListScreen::fitGround() {
    for (int k = kRows; k >= 1; --k)
        if (const ui::Node& item = *rows_[static_cast<std::size_t>(k - 1)].item; item.visible())
            return ground_->reach(item.y() + kCardH + shell::footerRoomHeight(640));
    ground_->reach(0);
}

std::optional<OfferRecord> OfferListScreen::offerIn(int row) const {
    if (row < 1 || row > kRows) return std::nullopt;
    return rows_[static_cast<std::size_t>(row - 1)].offer;
}

std::optional<HorseNumber> OfferListScreen::horseIn(int row) const {
    if (row < 1 || row > kRows) return std::nullopt;
    return rows_[static_cast<std::size_t>(row - 1)].horse;
}

// Leaves the ground as it is; an opening calls fitGround once after clearing its rows. The disc's
// tint stays too, so a refilled row fades from its former colour.
void OfferListScreen::clearRow(Row& r) {
    r.offer.reset();
    r.horse.reset();
    r.item->setVisible(false);
    for (ui::TextNode* t : {r.nev, r.id, r.unev, r.orszag, r.ajanlat, r.ar, r.datum}) t->setText("");
    r.disc->setVisible(false);
}

// --- The opening and the walk.

void OfferListScreen::AJANLATOK_GLOBAL_LISTA_CLEAR() {
    Offers& o = app_.offers();
    // Stopping comes first, so that the earlier walk does not go on filling rows that are being
    // cleared.
    walk_.stop();
    const std::uint64_t opening = openings_.begin();
    // The floor of 1 keeps the index from going below 0: a stored 0 starts at row 1, while 41
    // leaves rows 1 to 40 untouched.
    for (int k = static_cast<int>(std::max(1.0, o.ajanlatok_global_lista_mc_clear_num_)); k <= kRows; ++k)
        clearRow(rows_[static_cast<std::size_t>(k - 1)]);
    o.ajanlatok_global_lista_mc_clear_num_ = kRows + 1;
    fitGround();
    // offerAnswered stops the walk while this is false, and a full list leaves it false, so an
    // opening has to raise it again.
    o.ajanlatok_global_lista_load_process_ = true;
    auto& shell = app_.shell();
    shell.drag("a_e_l_gid").zero();
    shell.drag("a_e_l_loid").zero();
    // A counter the read finds takes ajanlatok_global_lista_load_num and
    // starts the walk; a read that cannot be started is not reported.
    app_.accounts().LOAD_AJANLAT_ID([this, opening](double idn) {
        // With two openings in quick succession, the first one's answer may arrive after the
        // second began; it must not start a walk of its own.
        if (!openings_.current(opening)) return;
        app_.offers().startOfferWalkAt(idn);
        LOAD_AJANLATOK_GLOBAL_LISTA();
    });
}

void OfferListScreen::LOAD_AJANLATOK_GLOBAL_LISTA() {
    Offers& o = app_.offers();
    if (!o.staffGranted()) {
        app_.platform().log.trace("LOAD_AJANLATOK_GLOBAL_LISTA", "no staff grant: no offer is read");
        return;
    }
    const double from = o.ajanlatok_global_lista_load_num_;
    // The number becomes an integer and part of a record path, so a fraction or a negative number
    // ends here without a walk or a log line.
    if (!isWholeNumber(from) || from < 0) return;
    WalkHooks hooks;
    // Writes the position back as each path is asked for, so the shared number follows the walk: a
    // start at 5 leaves 5, then 4, then 3 there.
    hooks.place = [this](std::int64_t n) {
        app_.offers().ajanlatok_global_lista_load_num_ = static_cast<double>(n);
        return offer_paths::offer(n);
    };
    hooks.onRecord = [this](std::int64_t n, const std::optional<Json>& stored) { return offerAnswered(n, stored); };
    hooks.onEnd = [this](WalkEnd why, std::int64_t n) {
        if (why == WalkEnd::NotIssued)
            app_.platform().log.trace("LOAD_AJANLATOK_GLOBAL_LISTA", "read of offer " + std::to_string(n) + " not issued");
    };
    walk_.start({.first = static_cast<std::int64_t>(from), .bound = 0, .step = -1, .gap = Gap::PassesOver},
                std::move(hooks));
}

WalkStep OfferListScreen::offerAnswered(std::int64_t number, const std::optional<Json>& stored) {
    Offers& o = app_.offers();
    // Lowering the flag elsewhere ends the walk at its next answer, before a row is touched.
    if (!o.ajanlatok_global_lista_load_process_) return WalkStep::Stop;
    if (stored && stored->is_object()) {
        // Only a record takes a row, so gaps leave no blank cards: from a count of 0, with offers
        // 9 and 7 stored and 8 missing, row 1 gets 9 and row 2 gets 7. The count must be below 120
        // when a record arrives, as it is the row index.
        o.ajanlatok_global_lista_load_mc_num_ += 1;
        fill(rows_[static_cast<std::size_t>(o.ajanlatok_global_lista_load_mc_num_ - 1)], OfferRecord::fromJson(*stored),
             *stored);
    } else if (stored) {
        app_.platform().log.trace("LOAD_AJANLATOK_GLOBAL_LISTA", offer_paths::offer(number).str() + " is no record");
    }
    if (o.ajanlatok_global_lista_load_mc_num_ >= kRows) {
        o.ajanlatok_global_lista_load_process_ = false;
        return WalkStep::Stop;
    }
    return WalkStep::Next;
}

void OfferListScreen::fill(Row& r, const OfferRecord& offer, const Json& stored) {
    r.offer = offer;
    // The horse is read from the stored JSON apart from the offer's own lo_id, so a row can show
    // an offer and still have no horse to open.
    r.horse = HorseNumber::of(stored, "lo_id");
    r.item->setVisible(true);
    r.nev->setText(offer.lo_nev);
    r.id->setText(plainNumberText(offer.lo_id));
    r.unev->setText(offer.user_nev);
    r.orszag->setText(offer.user_orszag);
    r.ajanlat->setText(std::string(offer_list_texts::offerLabel));
    r.ar->setText(amountText(offer.osszeg_osszesen));
    r.datum->setText(offer.ajanlatetel_datum);
    const OfferDisc d = offerDisc(offer);
    r.disc->setVisible(true);
    r.euro->setVisible(d.euro);
    r.tick->setVisible(d.tick);
    r.cross->setVisible(d.cross);
    app_.platform().tweener.tintTo(*r.discFace, {d.colour, 1}, 0.5);
    fitGround();
}

// --- The row's tap.

void OfferListScreen::A_LOAD_LO_ID_AJANLATOK(int row) {
    if (!app_.offers().staffGranted()) {
        app_.platform().log.trace("A_LOAD_LO_ID_AJANLATOK", "no staff grant");
        return;
    }
    const Row* r = rowAt(row);
    // A hidden row holds no offer, so a tap on it ends here, as does a number outside 1 to 120.
    if (!r || !r->offer) return;
    if (!r->horse) {
        app_.platform().log.trace("A_LOAD_LO_ID_AJANLATOK", "row " + std::to_string(row) + " names no horse");
        return;
    }
    app_.offers().horseOffers().START_A_LOAD_LO_ID_AJANLATOK(*r->horse);
}

}  // namespace hb::app::offers
