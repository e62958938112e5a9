/*
 * Fills a fixed set of cards with one horse's offers through a chain of two alternating steps. The
 * index walk stops at an entry that names an offer, that offer is read, and its answer fills the
 * next free card, updates the header and starts the walk again one entry further. The two
 * counters, the process flag and the opening number carry the state between the steps. The screen
 * must be built before it is opened, because clearing writes to the nodes drawn here. The row
 * buttons only look up what a card holds and hand it to the customer panel or the decision
 * dialogs.
 */
#include "app/offers/horse_offers_screen.hpp"

#include <cmath>
#include <string>

#include "app/app.hpp"
#include "app/offers/offer_list_texts.hpp"
#include "app/offers/offers.hpp"
#include "app/shell/footer_room.hpp"
#include "app/shell/shell.hpp"

namespace hb::app::offers {
namespace {

using backend::Json;
using ui::Rect;
namespace texts = offer_list_texts;

// The header part under the application's header; the rows below it, a card
// 600 x 250 every 264 units.
constexpr double kHeaderTop = 180, kHeaderH = 220;
// The rows start 10 units below the header part, which ends at 180 + 220 = 400. A pitch of 264
// leaves 14 units between cards, so card 2 starts at 674 and card 100 at 410 + 99 * 264 = 26546.
constexpr double kRowsTop = 410, kRowPitch = 264, kCardH = 250, kLeft = 20, kCardW = 600;
constexpr double kStripeW = 10, kTextX = 56, kTextRight = kCardW - 14;
constexpr double kPageW = 640;

// Long text shrinks and then ends in an ellipsis rather than wrapping, so a long name can't run
// into the line below. Hits are off so that the text doesn't take taps meant for what lies under
// it.
ui::TextNode& line(ui::Node& parent, std::string name, Rect box, ui::TextStyle style, std::string text = "") {
    auto& t = build::label(parent, std::move(name), box, std::move(text), theme::oneLine(style),
                           ui::Fit::ShrinkThenEllipsis);
    t.setHitEnabled(false);
    return t;
}

ui::Node& stripe(ui::Node& item, const char* name, double x, ui::Color colour) {
    auto& s = build::panel(item, name, {x, 0, kStripeW, kCardH}, colour, 4);
    s.setHitEnabled(false);
    return s;
}

// The buyer's customer number as the offer stores it, a text of digits.
std::optional<CustomerNumber> customerOf(const OfferRecord& offer) {
    // An empty result is no reason to drop the offer: its card is still shown, only the customer
    // button refuses, and the decision dialogs are handed the empty value.
    return CustomerNumber::fromStored(textNumber(offer.user_ugyfel_id));
}

}  // namespace

HorseOffersScreen::HorseOffersScreen(App& app)
    : app_(app), walk_(app.platform().backend.database(), app.platform().loop) {}

void HorseOffersScreen::build(ui::Node& page) {
    // The drag scroll holds this content; it may have made the container already.
    list_ = &build::ensurePath(page, "A_AJANLATOK_LISTA_LO_ID");
    // The ground goes in before the rows and the header after them, since later children are drawn
    // over earlier ones.
    ground_.emplace(*list_, kPageW);
    for (int k = 1; k <= kRows; ++k) drawRow(*list_, k);
    drawHeader(page);
}

void HorseOffersScreen::drawHeader(ui::Node& page) {
    // Over the rows, so that a row scrolled up passes beneath it.
    auto& part = build::group(page, "A_AJANLATOK_LISTA_LO_ID_NULL");
    // The dialogs park above the page's top: out of sight, and out of its size.
    part.setClip(Rect{0, 0, kPageW, 28000});
    build::panel(part, "BG", {0, kHeaderTop, kPageW, kHeaderH}, theme::ground, 0);
    auto back = build::roundIconButton(part, "BACK_BT", {24, kHeaderTop + 16, 80, 80}, build::Icon::Previous);
    back.tap->onTap([this] { LO_ID_AJANLATOK_BACK(); });
    const double y = kHeaderTop;
    loNev_ = &line(part, "lo_nevTX", {120, y + 18, 360, 44}, theme::sized(theme::strong(), 32));
    id_ = &line(part, "idTX", {490, y + 22, 126, 36}, theme::aligned(theme::muted(), ui::Align::Right));
    const auto label = theme::sized(theme::muted(), 18);
    const auto figure = theme::coloured(theme::sized(theme::strong(), 30), theme::gold);
    line(part, "ajanlatTX", {24, y + 112, 280, 28}, label, std::string(texts::bestOffer));
    ar_ = &line(part, "arTX", {24, y + 142, 280, 44}, figure);
    line(part, "uj_ajanlatTX", {316, y + 112, 142, 28}, label, std::string(texts::newOffers));
    ujNum_ = &line(part, "uj_ajanlat_numTX", {316, y + 142, 142, 44}, figure);
    line(part, "osszes_ajanlatTX", {470, y + 112, 146, 28}, label, std::string(texts::allOffers));
    osszesNum_ = &line(part, "osszes_ajanlat_numTX", {470, y + 142, 146, 44}, figure);
    app_.offers().decision().drawInto(part);
}

// Row numbers count from 1 while rows_ counts from 0. Positions inside a card are relative to its
// group, so only the group's y depends on k: row 3 sits at 410 + 2 * 264 = 938.
void HorseOffersScreen::drawRow(ui::Node& list, int k) {
    Row& r = rows_[static_cast<std::size_t>(k - 1)];
    r.item = &build::group(list, "A_AJANLAT_ID_MC_" + std::to_string(k), kLeft, kRowsTop + (k - 1) * kRowPitch);
    ui::Node& item = *r.item;
    auto& card = build::panel(item, "CARD", {0, 0, kCardW, kCardH}, theme::groundLift, 12);
    card.setStroke(theme::line, 2);
    // The last card is the newest offer: its buttons must clear the footer.
    shell::addFooterRoom(item, kCardH, kCardW, kPageW);
    r.gold = &stripe(item, "A_AJANLAT_CSIK_GOLD", 8, kDiscAccepted);
    r.green = &stripe(item, "A_AJANLAT_CSIK_GREEN", 8 + kStripeW + 2, kDiscNew);
    // Each state keeps its own place, x = 8, 20 and 32, whether or not the others show. The last
    // stripe ends at 42, clear of the text at 56.
    r.red = &stripe(item, "A_AJANLAT_CSIK_RED", 8 + 2 * (kStripeW + 2), ui::Color::rgb(0xCC0000));

    const double w = kTextRight - kTextX;
    // With w = 530 the name is 344 wide and ends at 400; the date starts at 406, so the two can't
    // overlap.
    r.nev = &line(item, "nevTX", {kTextX, 10, w - 186, 40}, theme::sized(theme::strong(), 28));
    r.datum = &line(item, "datumTX", {kTextRight - 180, 14, 180, 32},
                    theme::aligned(theme::sized(theme::muted(), 18), ui::Align::Right));
    const auto label = theme::sized(theme::muted(), 20);
    const auto amount = theme::aligned(theme::body(), ui::Align::Right);
    r.osszeg = &line(item, "ajanlat_osszegTX", {kTextX, 58, 220, 32}, label);
    r.osszegAr = &line(item, "ajanlat_osszeg_arTX", {kTextX + 224, 56, w - 224, 34}, amount);
    r.afa = &line(item, "ajanlat_afaTX", {kTextX, 94, 220, 32}, label);
    r.afaAr = &line(item, "ajanlat_afa_arTX", {kTextX + 224, 92, w - 224, 34}, amount);
    r.osszesen = &line(item, "ajanlat_osszesenTX", {kTextX, 130, 220, 32}, label);
    r.osszesenAr = &line(item, "ajanlat_osszesen_arTX", {kTextX + 224, 128, w - 224, 34},
                         theme::coloured(theme::aligned(theme::strong(), ui::Align::Right), theme::gold));
    // The offer's and the buyer's numbers as the record holds them; the
    // buttons take the row's typed numbers, never these texts.
    r.globalid = &line(item, "globalidTX", {kTextX, 0, 10, 10}, label);
    r.userid = &line(item, "useridTX", {kTextX, 0, 10, 10}, label);
    r.globalid->setVisible(false);
    r.userid->setVisible(false);

    // Three buttons and two gaps of 12 fill the text width: (530 - 24) / 3 is about 168.7 each,
    // and the third ends at 586, the right edge of the amounts.
    const double bw = (w - 24) / 3, by = 176, bh = 64;
    r.user = build::captionedButton(item, "BT_USER", {kTextX, by, bw, bh}, "", build::ButtonLook::Quiet, "L_BT");
    r.reject = build::captionedButton(item, "BT_ELUTASIT", {kTextX + bw + 12, by, bw, bh}, "", build::ButtonLook::Quiet,
                                      "L_BT");
    r.accept = build::captionedButton(item, "BT_ELFOGAD", {kTextX + 2 * (bw + 12), by, bw, bh}, "",
                                      build::ButtonLook::Gold, "L_BT");
    for (build::Control* c : {&r.user, &r.reject, &r.accept}) c->caption->setFit(ui::Fit::ShrinkThenEllipsis);
    // The handlers capture the row number, not the offer, so a tap acts on what the row holds at
    // that moment, even if it has been cleared and refilled since it was drawn.
    r.user.tap->onTap([this, k] { A_LOAD_USER_ADAT(k); });
    r.reject.tap->onTap([this, k] { A_LOAD_BT_ELUTASIT(k); });
    r.accept.tap->onTap([this, k] { A_LOAD_BT_ELFOGAD(k); });
    // Must come last, as it writes to the nodes and captions created above. It leaves the card
    // hidden with its fixed texts set.
    clearRow(r);
}

// Takes the 1-based number and answers null outside 1 to 100, so callers can pass a row unchecked
// but must test the result.
const HorseOffersScreen::Row* HorseOffersScreen::rowAt(int k) const {
    return k >= 1 && k <= kRows ? &rows_[static_cast<std::size_t>(k - 1)] : nullptr;
}

// Searches from the bottom, because rows fill from the top and the first visible one found is the
// last shown. With three cards the ground reaches 938 + 250 = 1188 plus the footer room; with none
// it shrinks to 0.
void HorseOffersScreen::fitGround() {
    for (int k = kRows; k >= 1; --k)
        if (const ui::Node& item = *rows_[static_cast<std::size_t>(k - 1)].item; item.visible())
            return ground_->reach(item.y() + kCardH + shell::footerRoomHeight(kPageW));
    ground_->reach(0);
}

std::optional<OfferRecord> HorseOffersScreen::offerIn(int row) const {
    const Row* r = rowAt(row);
    return r ? r->offer : std::nullopt;
}

std::optional<OfferNumber> HorseOffersScreen::offerNumberIn(int row) const {
    const Row* r = rowAt(row);
    return r ? r->number : std::nullopt;
}

// Empties the typed values as well as the texts, so the row's buttons find nothing to act on. It
// doesn't refit the ground; a caller that hides shown rows must do that afterwards.
void HorseOffersScreen::clearRow(Row& r) {
    r.offer.reset();
    r.number.reset();
    r.customer.reset();
    r.item->setVisible(false);
    for (ui::TextNode* t : {r.nev, r.datum, r.osszegAr, r.afaAr, r.osszesenAr, r.globalid, r.userid}) t->setText("");
    r.osszeg->setText(std::string(texts::offered));
    r.afa->setText(std::string(texts::offerVat));
    r.osszesen->setText(std::string(texts::total));
    r.gold->setVisible(false);
    r.green->setVisible(false);
    r.red->setVisible(false);
    r.user.caption->setText(std::string(texts::customer));
    r.reject.caption->setText(std::string(texts::reject));
    r.accept.caption->setText(std::string(texts::accept));
}

// --- The opening.

void HorseOffersScreen::START_A_LOAD_LO_ID_AJANLATOK(HorseNumber horse) {
    if (!app_.offers().staffGranted()) {
        app_.platform().log.trace("START_A_LOAD_LO_ID_AJANLATOK", "no staff grant");
        return;
    }
    // Set before the clearing below, which ends by starting the walk for horse_.
    horse_ = horse;
    auto& shell = app_.shell();
    shell.parkScreen(*shell.screens().A_AJANLATOK_MC);
    shell.openScreen(node());
    A_CLEAR_LO_ID_AJANLATOK();
}

void HorseOffersScreen::A_CLEAR_LO_ID_AJANLATOK() {
    walk_.stop();
    // Taking a new number here is what makes a late offer answer of the previous opening fail its
    // check; stopping the walk doesn't cancel that separate read.
    opening_ = openings_.begin();
    // Reset by hand, because an outdated answer returns before it would clear the flag.
    offerReadPending_ = false;
    elado_lo_id_ajanlat_l_load_process_ = false;
    for (ui::TextNode* t : {loNev_, id_, ar_, ujNum_, osszesNum_}) t->setText("");
    for (Row& r : rows_) clearRow(r);
    fitGround();

    auto& shell = app_.shell();
    shell.slide(*list_, 0, 0);
    app_.offers().customerPanel().backToTop();
    app_.offers().decision().parkBoth(0.1);
    // Has to be true before the walk starts, since an offer answer that finds it false is ignored.
    elado_lo_id_ajanlat_l_load_process_ = true;
    // This counts filled cards and so starts at 0, while the next line's counter is the index
    // entry to read and starts at 1. They drift apart when an entry yields no card.
    ajanlatok_lo_id_lista_mc_load_num_ = 0;
    ajanlatok_lo_id_lista_load_num_ = 1;
    ajanlatok_lo_id_lista_load_id_ = 1;
    tally_ = {};
    shell.drag("a_e_l_loid").zero();
    LOAD_AJANLATOK_LO_ID_LISTA_A_ID();
}

// --- The walk: an index entry, then the offer it names.

void HorseOffersScreen::LOAD_AJANLATOK_LO_ID_LISTA_A_ID() {
    if (!horse_) return;
    const HorseNumber horse = *horse_;
    WalkHooks hooks;
    hooks.place = [this, horse](std::int64_t k) {
        ajanlatok_lo_id_lista_load_num_ = static_cast<double>(k);
        return offer_paths::horseEntry(horse.segment(), k);
    };
    hooks.onRecord = [this](std::int64_t k, const std::optional<Json>& entry) {
        const auto offer = entry ? OfferNumber::of(*entry, "idn_global") : std::nullopt;
        if (!offer) {
            // A damaged entry names no offer: passed over like one whose offer is missing.
            app_.platform().log.trace("LOAD_AJANLATOK_LO_ID_LISTA_A_ID",
                                      "entry " + std::to_string(k) + " names no offer");
            return WalkStep::Next;
        }
        LOAD_AJANLATOK_GLOBAL_LO_ID_A_ID(k, *offer);
        // The walk ends here instead of waiting for the offer. Its position survives in k, which
        // travels with the read and comes back as the entry to continue after.
        return WalkStep::Stop;
    };
    hooks.onEnd = [this](WalkEnd why, std::int64_t k) {
        if (why == WalkEnd::NotIssued)
            app_.platform().log.trace("LOAD_AJANLATOK_LO_ID_LISTA_A_ID", "read of entry " + std::to_string(k) + " not issued");
    };
    // Each call starts a fresh walk at the stored counter. With entries 1, 2 and 4 the walk
    // restarted at 3 finds a gap and ends, so 4 is not reached. The process flag stays true then;
    // walking() is what tells that reading is over.
    walk_.start({.first = static_cast<std::int64_t>(ajanlatok_lo_id_lista_load_num_),
                 .bound = static_cast<std::int64_t>(backend::kMaxNumber), .step = 1, .gap = Gap::Stops},
                std::move(hooks));
}

void HorseOffersScreen::LOAD_AJANLATOK_GLOBAL_LO_ID_A_ID(std::int64_t entry, OfferNumber offer) {
    ajanlatok_lo_id_lista_load_id_ = offer.value();
    // Copied so that the answer carries the number it was asked under; opening_ itself may have
    // moved on by then.
    const std::uint64_t opening = opening_;
    offerReadPending_ = true;
    const bool issued = app_.platform().backend.database().readOnce(
        offer_paths::offer(offer.segment()), [this, opening, entry, offer](std::optional<Json> stored) {
            // Leaves offerReadPending_ alone, since by now it describes the newer opening's read.
            if (!openings_.current(opening)) return;
            offerReadPending_ = false;
            offerAnswered(entry, offer, stored);
        });
    // An offer read that isn't issued ends the chain: nothing calls the loop step, so the cards
    // already filled stay and later entries are not read.
    if (!issued) {
        offerReadPending_ = false;
        app_.platform().log.trace("LOAD_AJANLATOK_GLOBAL_LO_ID_A_ID", "read of offer " + numberText(offer.value()) +
                                                                          " not issued");
    }
}

// A record fills a card, a value that is no object is logged, and a missing offer is passed over
// silently; all three go on to the next entry.
void HorseOffersScreen::offerAnswered(std::int64_t entry, OfferNumber number, const std::optional<Json>& stored) {
    if (!elado_lo_id_ajanlat_l_load_process_) return;
    if (stored && stored->is_object()) {
        const OfferRecord offer = OfferRecord::fromJson(*stored);
        // Counted only together with a shown card, so the header's figures grow with each answer
        // and cover at most 100 offers.
        tally_.add(offer);
        ar_->setText(tally_.bestText());
        osszesNum_->setText(tally_.allText());
        ujNum_->setText(tally_.newText());
        ajanlatok_lo_id_lista_mc_load_num_ += 1;
        // The horse's name and number come from the offers themselves, the latest one read
        // winning, so both stay blank for a horse without offers.
        loNev_->setText(offer.lo_nev);
        id_->setText(plainNumberText(offer.lo_id));
        // The count was raised just above, so the first offer goes to index 0. If entry 2 of 3 has
        // no offer, entries 1 and 3 fill cards 1 and 2. The loop step stops at 100 cards, which
        // keeps the index in range.
        fill(rows_[static_cast<std::size_t>(ajanlatok_lo_id_lista_mc_load_num_ - 1)], number, offer);
    } else if (stored) {
        app_.platform().log.trace("LOAD_AJANLATOK_GLOBAL_LO_ID_A_ID", offer_paths::offer(number.segment()).str() +
                                                                          " is no record");
    }
    LOAD_AJANLATOK_LO_ID_LISTA_A_ID_LOOP(entry);
}

void HorseOffersScreen::LOAD_AJANLATOK_LO_ID_LISTA_A_ID_LOOP(std::int64_t entry) {
    // Checked before the next read is started: a further offer would have no card to go into.
    if (ajanlatok_lo_id_lista_mc_load_num_ >= kRows) {
        elado_lo_id_ajanlat_l_load_process_ = false;
        return;
    }
    // The upper limit is tested before adding 1, so the next entry never passes the walk's bound.
    if (!elado_lo_id_ajanlat_l_load_process_ || entry >= static_cast<std::int64_t>(backend::kMaxNumber)) return;
    ajanlatok_lo_id_lista_load_num_ = static_cast<double>(entry + 1);
    LOAD_AJANLATOK_LO_ID_LISTA_A_ID();
}

void HorseOffersScreen::fill(Row& r, OfferNumber number, const OfferRecord& offer) {
    r.offer = offer;
    r.number = number;
    r.customer = customerOf(offer);
    r.item->setVisible(true);
    r.nev->setText(offer.user_nev);
    r.datum->setText(offer.ajanlatetel_datum);
    r.osszegAr->setText(amountText(offer.osszeg_ajanlott));
    r.afaAr->setText(amountText(offer.osszeg_afa_osszege));
    r.osszesenAr->setText(amountText(offer.osszeg_osszesen));
    r.globalid->setText(numberText(number.value()));
    r.userid->setText(offer.user_ugyfel_id);
    const OfferStripes s = offerStripes(offer);
    r.gold->setVisible(s.gold);
    r.green->setVisible(s.green);
    r.red->setVisible(s.red);
    // Refitted per card, so the list can already be scrolled over its shown rows while later ones
    // are still being read.
    fitGround();
}

// --- Leaving, and the row's buttons.

void HorseOffersScreen::LO_ID_AJANLATOK_BACK() {
    auto& shell = app_.shell();
    shell.parkScreen(node());
    shell.openScreen(*shell.screens().A_AJANLATOK_MC);
    app_.offers().restartOfferList();
}

// No clearing and no new opening number, so the cards and a walk still under way carry on.
void HorseOffersScreen::showAgain() { app_.shell().openScreen(node()); }

void HorseOffersScreen::A_LOAD_USER_ADAT(int row) {
    if (!app_.offers().staffGranted()) return app_.platform().log.trace("A_LOAD_USER_ADAT", "no staff grant");
    const Row* r = rowAt(row);
    // An unfilled row is ignored without a log entry; an offer lacking a usable customer number is
    // logged below, as the panel can't open without one.
    if (!r || !r->offer) return;
    if (!r->customer)
        return app_.platform().log.trace("A_LOAD_USER_ADAT", "row " + std::to_string(row) + " names no customer");
    app_.offers().customerPanel().START_A_LOAD_FELHASZNALO(*r->customer);
}

// The customer is not required here, unlike for the customer button. The pointer leads into rows_,
// whose contents change at the next clearing, so use it at once and don't keep it.
const HorseOffersScreen::Row* HorseOffersScreen::decidableRow(const char* who, int row) const {
    if (!app_.offers().staffGranted()) {
        app_.platform().log.trace(who, "no staff grant");
        return nullptr;
    }
    const Row* r = rowAt(row);
    if (!r || !r->offer || !r->number) return nullptr;
    return r;
}

void HorseOffersScreen::A_LOAD_BT_ELUTASIT(int row) {
    if (const Row* r = decidableRow("A_LOAD_BT_ELUTASIT", row))
        app_.offers().decision().START_A_LOAD_AJANLAT_ELUTASIT(*r->number, r->customer);
}

// Dereferencing the number relies on decidableRow having checked it; r->customer may still be
// empty and is passed on as an optional.
void HorseOffersScreen::A_LOAD_BT_ELFOGAD(int row) {
    if (const Row* r = decidableRow("A_LOAD_BT_ELFOGAD", row))
        app_.offers().decision().START_A_LOAD_AJANLAT_ELFOGAD(*r->number, r->customer);
}

}  // namespace hb::app::offers
