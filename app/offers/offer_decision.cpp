/*
 * Runs the accept and reject dialogs for one offer, from the tap on a row through two database
 * reads to the rewritten offer and the e-mail. Both dialogs are the same drawing with different
 * callbacks and share one set of state, so only the decision opened last can be confirmed. open()
 * clears that state and starts the reads, which may answer in either order; an answer is kept only
 * if it matches the chosen offer and customer. confirm() writes once both are kept. drawInto()
 * must come before any opening, since open() uses the nodes without a test.
 */
#include "app/offers/offer_decision.hpp"

#include <string>

#include "app/app.hpp"
#include "app/offers/offer_list_states.hpp"
#include "app/offers/offer_list_texts.hpp"
#include "app/offers/offers.hpp"
#include "app/shell/shell.hpp"

namespace hb::app::offers {
namespace {

using backend::Json;
using ui::Rect;
namespace texts = offer_list_texts;

// High enough to hide the whole card, which spans 220 to 760 within the dialog and so -580 to -40
// when parked.
constexpr double kParkedY = -800;
constexpr double kTop = 220, kCardW = 600, kCardH = 540;
constexpr ui::Color kAcceptGreen = ui::Color::rgb(0x027A63);
constexpr ui::Color kRejectRed = ui::Color::rgb(0xCC0000);
constexpr ui::Color kCancelGrey = ui::Color::rgb(0x1A1A1A);
constexpr ui::Color kClear = ui::Color::rgb(0x000000, 0);

// Text too long for the box shrinks first and is then cut with an ellipsis. The line takes no
// touches, so a button's caption lets the tap through to the area beneath it.
ui::TextNode& line(ui::Node& parent, std::string name, Rect box, ui::TextStyle style) {
    auto& t = build::label(parent, std::move(name), box, "", theme::oneLine(style), ui::Fit::ShrinkThenEllipsis);
    t.setHitEnabled(false);
    return t;
}

// The customer number a text of the stored records holds ("12").
std::optional<CustomerNumber> customerIn(const Json& record, const char* key) {
    // A missing text and a text that gives no customer number both end as an empty result, so
    // callers have one case to handle.
    const auto text = textField(record, key);
    return text ? CustomerNumber::fromStored(textNumber(*text)) : std::nullopt;
}

}  // namespace

// The taps drawn here keep a pointer to this object, so it must stay in place for as long as the
// nodes can be tapped.
OfferDecision::Dialog OfferDecision::drawDialog(ui::Node& part, const char* name, void (OfferDecision::*ok)(),
                                                void (OfferDecision::*cancel)()) {
    Dialog d;
    d.node = &build::group(part, name, 0, kParkedY);
    ui::Node& n = *d.node;
    auto& card = build::panel(n, "BG", {20, kTop, kCardW, kCardH}, theme::groundLift, 18);
    card.setStroke(theme::gold, 3);
    d.cim = &line(n, "cimTX", {44, kTop + 30, kCardW - 48, 48}, theme::centred(theme::panelTitle()));
    d.loNev = &line(n, "lo_nevTX", {44, kTop + 100, kCardW - 48, 44}, theme::centred(theme::strong(), 28));
    d.userNev = &line(n, "user_nevTX", {44, kTop + 150, kCardW - 48, 40}, theme::centred(theme::body()));
    d.ar = &line(n, "arTX", {44, kTop + 200, kCardW - 48, 56},
                 theme::centred(theme::coloured(theme::strong(), theme::gold), 38));
    d.message = &build::label(n, "uzenetTX", {44, kTop + 268, kCardW - 48, 80}, "", theme::wrapped(theme::refusal()),
                              ui::Fit::WrapShrinkThenEllipsis);
    d.message->setHitEnabled(false);

    // Writes the new nodes into the dialog through caption and face. The order of drawing counts:
    // the face, then the clear area that takes the tap, then the caption on top.
    auto button = [&](const char* bname, double x, void (OfferDecision::*tap)(), ui::TextNode*& caption,
                      ui::Node*& face) {
        auto& b = build::group(n, bname, x, kTop + 380);
        // Drawn white and coloured by its tint alone, which lets open() fade it to another colour.
        face = &build::panel(b, "BG", {0, 0, 262, 110}, ui::Color::rgb(0xffffff), 14);
        face->setHitEnabled(false);
        auto& area = build::panel(b, "L_BT", {0, 0, 262, 110}, kClear, 14);
        // tap is copied into the handler because the parameter is gone once this lambda returns.
        area.onTap([this, tap] { (this->*tap)(); });
        caption = &line(b, "TX", {10, 30, 242, 50}, theme::centred(theme::bold(theme::body()), 28));
    };
    // The buttons cover 44 to 306 and 334 to 596, each 24 in from the card's edge, the card
    // spanning 20 to 620.
    button("BT_OK", 44, ok, d.okCaption, d.okFace);
    button("BT_MEGSEM", 334, cancel, d.cancelCaption, d.cancelFace);
    d.okFace->setTint({kCancelGrey, 1});
    d.cancelFace->setTint({kCancelGrey, 1});
    return d;
}

void OfferDecision::drawInto(ui::Node& part) {
    accept_ = drawDialog(part, "A_AJANLAT_ELFOGAD_M", &OfferDecision::A_AJANLAT_ADMIN_ELFOGAD_OK,
                         &OfferDecision::A_AJANLAT_ADMIN_ELFOGAD_MEGSEM);
    reject_ = drawDialog(part, "A_AJANLAT_ELUTASIT_M", &OfferDecision::A_AJANLAT_ADMIN_ELUTASIT_OK,
                         &OfferDecision::A_AJANLAT_ADMIN_ELUTASIT_MEGSEM);
}

void OfferDecision::parkBoth(double seconds) {
    // Nothing to park before drawInto(). Testing one node is enough, since drawInto() sets both
    // dialogs together.
    if (!accept_.node) return;
    app_.shell().slide(*accept_.node, 0, kParkedY, seconds);
    app_.shell().slide(*reject_.node, 0, kParkedY, seconds);
}

// --- Opening a dialog.

void OfferDecision::START_A_LOAD_AJANLAT_ELFOGAD(OfferNumber offer, std::optional<CustomerNumber> customer) {
    open(OfferDecided::Accepted, offer, customer);
}

void OfferDecision::START_A_LOAD_AJANLAT_ELUTASIT(OfferNumber offer, std::optional<CustomerNumber> customer) {
    open(OfferDecided::Rejected, offer, customer);
}

void OfferDecision::open(OfferDecided decision, OfferNumber offer, std::optional<CustomerNumber> customer) {
    if (!app_.offers().staffGranted()) return app_.platform().log.trace("START_A_LOAD_AJANLAT", "no staff grant");
    opened_ = decision;
    offer_ = offer;
    customer_ = customer;
    // Emptied before the new reads start, so that a quick confirmation cannot act on the offer or
    // customer of an earlier opening.
    offerAsRead_.reset();
    customerAsRead_.reset();
    // These flags tell "no answer yet" from "answered, but not usable"; an empty record alone
    // looks the same in both cases, and confirm() has a different message for each.
    offerAnswered_ = customerAnswered_ = false;

    const bool accepting = decision == OfferDecided::Accepted;
    Dialog& d = dialogOf(decision);
    d.cim->setText(std::string(accepting ? texts::acceptQuestion : texts::rejectQuestion));
    // Also removes the message that an earlier confirmation may have left on this dialog.
    for (ui::TextNode* t : {d.loNev, d.userNev, d.ar, d.message}) t->setText("");
    d.okCaption->setText(std::string(accepting ? texts::acceptOk : texts::rejectOk));
    d.cancelCaption->setText(std::string(texts::cancel));
    auto& tweener = app_.platform().tweener;
    tweener.tintTo(*d.okFace, {accepting ? kAcceptGreen : kRejectRed, 1}, 0.5);
    tweener.tintTo(*d.cancelFace, {kCancelGrey, 1}, 0.5);
    auto& shell = app_.shell();
    // The other dialog is sent to its parked place in the same step, so switching from accept to
    // reject never leaves both in view.
    shell.slide(*accept_.node, 0, accepting ? 0 : kParkedY);
    shell.slide(*reject_.node, 0, accepting ? kParkedY : 0);
    LOAD_AJANLAT_GSELECT_ID();
    LOAD_UGYFEL_DATA();
}

void OfferDecision::LOAD_AJANLAT_GSELECT_ID() {
    const auto ticket = offerAnswers_.open(offer_->segment());
    const bool issued = app_.platform().backend.database().readOnce(
        offer_paths::offer(offer_->segment()),
        offerAnswers_.guard(ticket, [this](std::optional<Json> stored) { offerAnswered(stored); }));
    if (!issued) {
        offerAnswers_.close();
        app_.platform().log.trace("LOAD_AJANLAT_GSELECT_ID", "read not issued");
    }
}

void OfferDecision::LOAD_UGYFEL_DATA() {
    // With no number there is nothing to read, so the read counts as answered without a customer:
    // confirm() then reports the customer as unreadable instead of waiting for an answer that
    // cannot come. Closing the guard keeps out a late answer to the previous opening's read.
    if (!customer_) {
        customerAnswers_.close();
        customerAnswered_ = true;
        app_.platform().log.trace("LOAD_UGYFEL_DATA", "the offer names no customer number");
        return;
    }
    const auto ticket = customerAnswers_.open(customer_->segment());
    const bool issued = app_.platform().backend.database().readOnce(
        offer_paths::customer(customer_->segment()),
        customerAnswers_.guard(ticket, [this](std::optional<Json> stored) { customerAnswered(stored); }));
    if (!issued) {
        customerAnswers_.close();
        app_.platform().log.trace("LOAD_UGYFEL_DATA", "read not issued");
    }
}

void OfferDecision::offerAnswered(const std::optional<Json>& stored) {
    offerAnswered_ = true;
    if (!stored) return app_.platform().log.trace("LOAD_AJANLAT_GSELECT_ID", "no record");
    // The offer belongs when it holds its own number and names the customer the row named.
    const bool belongs = stored->is_object() && OfferNumber::of(*stored, "idn") == offer_ &&
                         customerIn(*stored, "user_ugyfel_id") == customer_;
    // Two empty customer numbers compare equal, so an offer that names no customer passes this
    // test and its details are shown. confirm() still stops it, because customerAsRead_ stays
    // empty.
    if (!belongs) {
        app_.platform().log.trace("LOAD_AJANLAT_GSELECT_ID", offer_paths::offer(offer_->segment()).str() +
                                                                 " does not hold the chosen offer");
        return;
    }
    // Kept as the stored record and not only in parsed form, because decidedOffer() makes the
    // rewrite from it.
    offerAsRead_ = *stored;
    const OfferRecord offer = OfferRecord::fromJson(*stored);
    // Both dialogs are filled, the parked one too. An offer already decided gets that title in
    // place of the question; if both flags were set, the rejected title would stay, being set
    // last.
    for (Dialog* d : {&accept_, &reject_}) {
        if (offer.ajanlatetel_elfogadva) d->cim->setText(std::string(texts::acceptedTitle));
        if (offer.ajanlatetel_elutasitva) d->cim->setText(std::string(texts::rejectedTitle));
        d->loNev->setText(offer.lo_nev);
        d->userNev->setText(offer.user_nev);
        d->ar->setText(amountText(offer.osszeg_ajanlott));
    }
}

void OfferDecision::customerAnswered(const std::optional<Json>& stored) {
    customerAnswered_ = true;
    if (!stored) return app_.platform().log.trace("LOAD_UGYFEL_DATA", "no record");
    // customer_ holds a number whenever an answer arrives here, since without one no read is
    // issued.
    if (!stored->is_object() || customerIn(*stored, "user_ugyfel_id") != customer_) {
        app_.platform().log.trace("LOAD_UGYFEL_DATA", offer_paths::customer(customer_->segment()).str() +
                                                          " does not hold the offer's customer");
        return;
    }
    customerAsRead_ = accounts::CustomerProfileRecord::fromJson(*stored);
    // The customer panel shows the same read, parked or not.
    app_.offers().customerPanel().showCustomer(*customer_, *customerAsRead_);
}

// --- Confirming and cancelling.

void OfferDecision::A_AJANLAT_ADMIN_ELFOGAD_OK() { confirm(OfferDecided::Accepted); }
void OfferDecision::A_AJANLAT_ADMIN_ELUTASIT_OK() { confirm(OfferDecided::Rejected); }
void OfferDecision::A_AJANLAT_ADMIN_ELFOGAD_MEGSEM() { parkBoth(); }
void OfferDecision::A_AJANLAT_ADMIN_ELUTASIT_MEGSEM() { parkBoth(); }

void OfferDecision::say(std::string_view what) {
    dialogOf(opened_).message->setText(std::string(what));
}

void OfferDecision::confirm(OfferDecided decision) {
    // Tested again although open() did so, because the grant can end while the dialog is in view.
    if (!app_.offers().staffGranted()) return app_.platform().log.trace("A_AJANLAT_ADMIN_OK", "no staff grant");
    // A tap that still reaches the dialog sliding away belongs to the other decision and is
    // ignored.
    if (!offer_ || decision != opened_) return;
    // The offer is reported before the customer. With the offer kept and the customer's read still
    // under way, neither of the first two cases holds and the waiting text is shown; if both
    // answers were unusable, only the offer's text appears.
    if (!offerAsRead_ || !customerAsRead_) {
        // Nothing is written until both reads of this opening belong to the offer.
        if (offerAnswered_ && !offerAsRead_)
            say(texts::offerUnreadable);
        else if (customerAnswered_ && !customerAsRead_)
            say(texts::customerUnreadable);
        else
            say(texts::waitingForReads);
        app_.platform().log.trace("A_AJANLAT_ADMIN_OK", "offer " + numberText(offer_->value()) + " not decided yet");
        return;
    }
    parkBoth();
    const bool accepted = decision == OfferDecided::Accepted;
    elfogadom_ = accepted;
    elutasitom_ = !accepted;
    uj_ = false;
    SAVE_AJANLAT_GSELECT_ID(decision);
}

// Each step depends on the one before: without a rewrite, without a path or after a failed set()
// the method ends, and no e-mail is started.
void OfferDecision::SAVE_AJANLAT_GSELECT_ID(OfferDecided decision) {
    const auto rewrite = decidedOffer(*offerAsRead_, decision);
    if (!rewrite) return;
    const auto place = app_.trouble().path("SAVE_AJANLAT_GSELECT_ID", [&] { return offer_paths::offer(offer_->segment()); });
    if (!place) return;
    if (!app_.trouble().set(app_.platform().backend.database(), "SAVE_AJANLAT_GSELECT_ID", *place, Json(*rewrite)))
        return;  // no e-mail for a decision that was not written
    // The e-mail gets the offer as it was read, whose flags still show the state before this
    // decision; that is why the decision is passed separately.
    app_.offers().mailDecision(decision == OfferDecided::Accepted ? Offers::Decision::Accepted
                                                                  : Offers::Decision::Rejected,
                               OfferRecord::fromJson(*offerAsRead_), *customerAsRead_);
}

}  // namespace hb::app::offers
