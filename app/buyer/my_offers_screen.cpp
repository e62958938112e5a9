/*
 * Shows the buyer's stored offers in 30 slots that are drawn once and reused at every opening.
 * restart() blanks the slots through two methods that call each other, then starts a chain of
 * single reads: the counter, an index entry, the offer it names and the horse's picture record. An
 * answer normally starts the next read, and LOAD_AJANLATOK_USER_ID_LISTA_A_ID_LOOP closes the
 * circle by stepping the entry number down and starting the index walk again. Between answers the
 * position lives in members: the entry number and the count of filled slots. build() must have run
 * before restart(), since the slots' nodes are null until then.
 */
#include "app/buyer/my_offers_screen.hpp"

#include <cmath>

#include "app/accounts/accounts.hpp"
#include "app/app.hpp"
#include "app/buyer/my_offers_slot_texts.hpp"
#include "app/common/builder.hpp"
#include "app/common/values.hpp"
#include "app/media/image_records.hpp"
#include "app/media/media_paths.hpp"
#include "app/offers/offer_records.hpp"
#include "app/shell/footer_room.hpp"
#include "app/shell/shell.hpp"

namespace hb::app::buyer {
namespace {

using backend::Json;
using ui::Rect;

// The number of an entry of the buyer's offer index: the counter's value and
// the entries' own numbers run 1, 2, 3 and on.
using EntryNumber = RecordNumber<struct BuyerOfferEntryNumbered>;

// --- The page: the title under the header, the slots below it, 800 apart.
constexpr double kTitleTop = 180, kTitleH = 96;
// Slot m starts at 296 + (m - 1) * 800, so slot 3 lies at 1896. A card of 780 in a pitch of 800
// leaves 20 between neighbours.
constexpr double kSlotsTop = kTitleTop + kTitleH + 20, kSlotPitch = 800, kCardH = 780;
constexpr double kLeft = 20, kCardW = 600;
// The picture: 330 high, its left edge 220 left of the box's centre whatever
// its width; the box clips a wider one.
constexpr Rect kPictureBox{100, 30, 440, 330};
constexpr double kPictureH = 330;
// The text column runs from 50 to 600. In a figure row the label takes 50 to 320 and the value 330
// to 600, 270 each with 10 between them.
constexpr double kLabelX = 50, kValueX = 330, kTextW = 550;

// Starts empty; the text comes later from fill() or setTitle(). The style is forced to one line,
// so a long text shrinks and is then cut instead of running into the row below.
ui::TextNode& dataLine(ui::Node& parent, std::string name, Rect box, ui::TextStyle style) {
    return build::label(parent, std::move(name), box, "", theme::oneLine(style), ui::Fit::ShrinkThenEllipsis);
}

}  // namespace

// The index walk gets its own hold on the database and the loop; the other reads go through app_
// directly.
MyOffersScreen::MyOffersScreen(App& app) : app_(app), entries_(app.platform().backend.database(), app.platform().loop) {}

MyOffersScreen::~MyOffersScreen() = default;

void MyOffersScreen::build(ui::Node& page) {
    // Only the list moves under the finger; the title stays under the header.
    list_ = &build::group(page, "U_EL_AJANLATOK_LISTA");
    // The ground is made before the slots and is given its length later, by fitGround().
    ground_.emplace(*list_, 640);
    for (int m = 1; m <= kSlots; ++m) drawSlot(*list_, m);

    // The title group is a child of the page and not of the list, so sliding list_ leaves it in
    // place.
    ui::Node& head = build::group(page, "U_EL_AJANLATOK_NULL");
    build::panel(head, "TITLE_BAR", {0, kTitleTop, 640, kTitleH}, theme::ground, 0).setHitEnabled(false);
    title_ = &dataLine(head, "cimTX", {kLeft + 20, kTitleTop + 22, kCardW - 40, 52},
                       theme::centred(theme::heading(), 36));
}

void MyOffersScreen::drawSlot(ui::Node& list, int m) {
    Slot& s = slots_[static_cast<std::size_t>(m - 1)];
    // The whole slot moves and hides with this one node; the boxes below are relative to it, which
    // is why no other box here depends on m.
    s.node = &build::group(list, "USER_A_EL_L_MC_" + std::to_string(m), 0, kSlotsTop + (m - 1) * kSlotPitch);
    ui::Node& slot = *s.node;
    auto& card = build::panel(slot, "CARD", {kLeft, 0, kCardW, kCardH}, theme::groundLift);
    // The card takes the finger, so a press on a slot drags the list.
    card.setStroke(theme::line, 2);
    // Drawn white because fill() tints it to the colour of the offer's state.
    s.stripe = &build::panel(slot, "C_CSIK", {kLeft, 0, 16, kCardH}, ui::Color::rgb(0xffffff), 8);
    s.stripe->setHitEnabled(false);
    // The last offer's state is at the bottom of its card: it must clear the footer.
    shell::addFooterRoom(slot, kCardH, kLeft + kCardW, 640);

    ui::Node& profile = build::group(slot, "PROFIL_IMG");
    build::panel(profile, "PICTURE_FRAME", kPictureBox, theme::field).setHitEnabled(false);
    ui::Node& area = build::group(profile, "PICTURE_AREA", kPictureBox.x, kPictureBox.y);
    s.picture = std::make_unique<media::SlotPicture>(
        app_, area, "IMAGE_MC", media::SlotFit{kPictureH, media::Anchor::TopLeft, media::OnFailure::LogOnly});
    // The clip is in the picture area's own coordinates. The area already stands at the box's
    // corner, so the clip starts at 0, 0 and not at 100, 30.
    s.picture->holder().setClip(Rect{0, 0, kPictureBox.w, kPictureBox.h});
    s.name = &dataLine(profile, "nevTX", {kLabelX, 372, kTextW, 50}, theme::sized(theme::strong(), 30));

    s.horseId = &dataLine(slot, "loidTX", {kLabelX, 428, 180, 38}, theme::muted());
    s.date = &dataLine(slot, "datumTX", {kLabelX + 190, 428, kTextW - 190, 38},
                       theme::aligned(theme::muted(), ui::Align::Right));
    const ui::TextStyle value = theme::aligned(theme::strong(), ui::Align::Right);
    struct Row {
        const char* label;
        const char* value;
        ui::TextNode** labelNode;
        ui::TextNode** valueNode;
    };
    // Each row ties two node names to the two Slot members that will point at them, so one loop
    // can draw all four figures. A label and a value swapped here would show fill()'s texts in the
    // wrong column.
    const Row rows[] = {{"ajanlat_osszegTX", "ajanlat_osszeg_arTX", &s.amountLabel, &s.amount},
                        {"ajanlat_afakulcsTX", "ajanlat_afakulcs_arTX", &s.rateLabel, &s.rate},
                        {"ajanlat_afaTX", "ajanlat_afa_arTX", &s.vatLabel, &s.vat},
                        {"ajanlat_osszesenTX", "ajanlat_osszesen_arTX", &s.totalLabel, &s.total}};
    // The rows stand at 480, 530, 580 and 630. The last one ends at 670, which leaves 20 above the
    // state line at 690.
    double y = 480;
    for (const Row& r : rows) {
        *r.labelNode = &dataLine(slot, r.label, {kLabelX, y, kValueX - kLabelX - 10, 40}, theme::body());
        *r.valueNode = &dataLine(slot, r.value, {kValueX, y, kLabelX + kTextW - kValueX, 40}, value);
        y += 50;
    }
    s.state = &dataLine(slot, "biralatTX", {kLabelX, 690, kTextW, 56}, theme::sized(theme::strong(), 32));
    // A slot stays hidden until fill() puts an offer into it.
    s.stripe->setVisible(false);
    slot.setVisible(false);
}

// Turns the 1-based slot number into an array entry and gives null outside 1 to 30.
// offerAnswered() relies on the null to notice that no slot is left.
MyOffersScreen::Slot* MyOffersScreen::slotAt(int m) {
    return m >= 1 && m <= kSlots ? &slots_[static_cast<std::size_t>(m - 1)] : nullptr;
}

// Searches from the last slot upwards, so the first visible one found is the lowest shown. With
// three offers that is slot 3: 1896 + 780 = 2676, plus the footer room. With no slot shown the
// ground is reset to 0.
void MyOffersScreen::fitGround() {
    for (int m = kSlots; m >= 1; --m)
        if (const ui::Node& slot = *slots_[static_cast<std::size_t>(m - 1)].node; slot.visible())
            return ground_->reach(slot.y() + kCardH + shell::footerRoomHeight(640));
    ground_->reach(0);
}

// Gives none both for a number outside 1 to 30 and for a blank slot, so a caller cannot tell the
// two apart.
std::optional<OfferNumber> MyOffersScreen::offerIn(int slot) const {
    if (slot < 1 || slot > kSlots) return std::nullopt;
    return slots_[static_cast<std::size_t>(slot - 1)].offer;
}

// May be none although offerIn() names an offer: the stored offer can lack a usable horse number.
std::optional<HorseNumber> MyOffersScreen::horseIn(int slot) const {
    if (slot < 1 || slot > kSlots) return std::nullopt;
    return slots_[static_cast<std::size_t>(slot - 1)].horse;
}

// title_ is set in build(), so this must not be called earlier.
void MyOffersScreen::setTitle(const std::string& title) { title_->setText(title); }

// --- The opening: every slot blanked, then a new walk.

void MyOffersScreen::restart() {
    // The old walk is stopped and a new ticket taken before anything is blanked. Answers still
    // under way belong to the old ticket and cannot write into the slots cleared below.
    entries_.stop();
    walking_ = false;
    opening_ = answers_.open(0);
    ajanlat_u_el_lista_mc_clear_num_ = 1;
    ajanlat_u_el_lista_load_num_ = 0;
    ajanlat_u_el_lista_mc_load_id_ = 0;
    ajanlat_u_el_lista_mc_load_num_ = 0;
    U_EL_AJANLATAIM_LISTA_CLEAR();
}

// Blanks one slot and hands over to the _LOOP method, which comes back here for the next. All 30
// rounds run within the one call of restart(), without waiting for an answer.
void MyOffersScreen::U_EL_AJANLATAIM_LISTA_CLEAR() {
    // Held false while the slots are blanked; the _LOOP method sets it once the last one is done.
    u_e_lo_ajanlat_lista_process_ = false;
    if (Slot* s = slotAt(static_cast<int>(ajanlat_u_el_lista_mc_clear_num_))) {
        s->offer.reset();
        s->horse.reset();
        s->node->setVisible(false);
        // Opening the picture under horse 0 replaces the ticket of the horse shown before, so that
        // horse's late picture no longer matches this slot.
        s->picture->open({opening_.opening, 0});
        for (ui::TextNode* t : {s->name, s->horseId, s->date, s->amountLabel, s->amount, s->rateLabel, s->rate,
                                s->vatLabel, s->vat, s->totalLabel, s->total, s->state})
            t->setText("");
        s->stripe->setVisible(false);
    }
    U_EL_AJANLATAIM_LISTA_CLEAR_LOOP();
}

void MyOffersScreen::U_EL_AJANLATAIM_LISTA_CLEAR_LOOP() {
    // The number stands at the slot just blanked: 29 moves on to 30, and at 30 the clearing is
    // over and loading begins.
    if (ajanlat_u_el_lista_mc_clear_num_ < kSlots) {
        ajanlat_u_el_lista_mc_clear_num_ += 1;
        return U_EL_AJANLATAIM_LISTA_CLEAR();
    }
    // All slots are hidden by now, so this shrinks the ground to 0. The list and its drag then go
    // back to the top together, or the next drag would start from the old offset.
    fitGround();
    auto& shell = app_.shell();
    shell.slide(*list_, 0, 0);
    shell.drag("u_e_l_ajim").zero();
    u_e_lo_ajanlat_lista_process_ = true;
    ajanlat_u_el_lista_mc_load_num_ = 0;
    ajanlat_u_el_lista_mc_load_id_ = 0;
    ajanlat_u_el_lista_load_num_ = 0;
    ajanlat_u_el_lista_load_lo_idn_ = 0;
    LOAD_USER_EL_AJANLAT_ID_LISTA();
}

// --- The walk. Reads that cannot start end it without a word, but for the
// picture record's, which raises the banner.

void MyOffersScreen::LOAD_USER_EL_AJANLAT_ID_LISTA() {
    const char* who = "LOAD_USER_EL_AJANLAT_ID_LISTA";
    // Taken anew at each opening and kept for the whole walk, so all index entries are read for
    // the same buyer.
    uid_ = app_.accounts().user_id();
    std::optional<backend::Path> place;
    try {
        // A user id that cannot form a path throws here. The walk then never starts, walking_
        // stays false and the list stays blank.
        place = offers::offer_paths::buyerCounter(uid_);
    } catch (const backend::PathError& e) {
        return app_.platform().log.trace(who, std::string("no list: ") + e.what());
    }
    // Set before the read is issued, so that it cannot overwrite an endWalk() from the answer.
    walking_ = true;
    const bool issued = app_.platform().backend.database().readOnce(
        *place, answers_.guard(opening_, [this, who](std::optional<Json> counter) {
            if (!counter) return endWalk();
            const auto k = EntryNumber::of(*counter, "idn");
            if (!k) {
                app_.platform().log.warn(std::string(who) + ": the offer counter holds no entry number");
                return endWalk();
            }
            // The counter holds the newest entry's number, so the walk starts there: a counter of
            // 12 reads entry 12 first, then 11.
            ajanlat_u_el_lista_load_num_ = k->value();
            LOAD_AJANLATOK_USER_ID_LISTA_A_ID();
        }));
    if (!issued) {
        endWalk();
        app_.platform().log.trace(who, "read not issued");
    }
}

// Walks from the current entry number down to 1. It is started again for each offer, since
// entryAnswered() stops it while that offer and its picture record are read.
void MyOffersScreen::LOAD_AJANLATOK_USER_ID_LISTA_A_ID() {
    walking_ = true;
    const std::string uid = uid_;
    entries_.start({.first = static_cast<std::int64_t>(ajanlat_u_el_lista_load_num_), .bound = 1, .step = -1,
                    .gap = Gap::Stops},
                   {
                       .place = [uid](std::int64_t k) { return offers::offer_paths::buyerEntry(uid, k); },
                       .onRecord = [this](std::int64_t k, const std::optional<Json>& entry) {
                           return entryAnswered(k, entry);
                       },
                       .onEnd =
                           [this](WalkEnd why, std::int64_t) {
                               // Stopped: the entry's offer is read; its answer goes on.
                               if (why == WalkEnd::NotIssued)
                                   app_.platform().log.trace("LOAD_AJANLATOK_USER_ID_LISTA_A_ID", "read not issued");
                               // Stopped means the chain goes on with the offer's read, so
                               // walking_ must stay true. The other ends finish the whole walk.
                               if (why != WalkEnd::Stopped) endWalk();
                           },
                   });
}

// Stores the position and either stops the walk to read the named offer or lets it go on to the
// next older entry. The entry is dereferenced unchecked, which relies on Gap::Stops ending the
// walk at a missing one.
WalkStep MyOffersScreen::entryAnswered(std::int64_t k, const std::optional<Json>& entry) {
    ajanlat_u_el_lista_load_num_ = static_cast<double>(k);
    const auto offer = OfferNumber::of(*entry, "idn_global");
    if (!offer) {
        // A damaged entry names no offer: passed over, said once.
        app_.platform().log.warn("LOAD_AJANLATOK_USER_ID_LISTA_A_ID: entry " + std::to_string(k) +
                                 " of the buyer's offers names no offer; passed over");
        return WalkStep::Next;
    }
    ajanlat_u_el_lista_mc_load_id_ = offer->value();
    LOAD_AJANLATOK_GLOBAL_USER_ID_A_ID(*offer);
    return WalkStep::Stop;
}

void MyOffersScreen::LOAD_AJANLATOK_GLOBAL_USER_ID_A_ID(OfferNumber offer) {
    const bool issued = app_.platform().backend.database().readOnce(
        offers::offer_paths::offer(offer.segment()),
        answers_.guard(opening_, [this, offer](std::optional<Json> stored) { offerAnswered(offer, stored); }));
    if (!issued) {
        endWalk();
        app_.platform().log.trace("LOAD_AJANLATOK_GLOBAL_USER_ID_A_ID", "read not issued");
    }
}

// Puts the answered offer into the next free slot, then goes on to its horse's picture record or
// straight to the next entry. A missing offer ends the walk, while a stored value that is no
// object is only passed over.
void MyOffersScreen::offerAnswered(OfferNumber offer, const std::optional<Json>& stored) {
    if (!u_e_lo_ajanlat_lista_process_ || !stored) return endWalk();
    if (!stored->is_object()) {
        // Not an offer at all: it takes no slot, and the older offers still show.
        app_.platform().log.warn("LOAD_AJANLATOK_GLOBAL_USER_ID_A_ID: " + offers::offer_paths::offer(offer.segment()).str() +
                                 " holds no offer; passed over");
        return LOAD_AJANLATOK_USER_ID_LISTA_A_ID_LOOP();
    }
    // The count is of slots already filled: with 2 filled this takes slot 3, and m becomes 3
    // below. It is raised only once a slot is certain, so passed-over offers leave no blank card.
    Slot* slot = slotAt(static_cast<int>(ajanlat_u_el_lista_mc_load_num_) + 1);
    if (!slot) return endWalk();
    ajanlat_u_el_lista_mc_load_num_ += 1;
    const int m = static_cast<int>(ajanlat_u_el_lista_mc_load_num_);
    fill(*slot, offer, myOfferSlotTexts(*stored, app_.shell().select_LANG()));
    // A horse number that does not read as a number is kept as 0, so the walk state never holds a
    // NaN.
    const double lo_id = numberField(*stored, "lo_id");
    ajanlat_u_el_lista_load_lo_idn_ = std::isnan(lo_id) ? 0 : lo_id;
    slot->horse = HorseNumber::of(*stored, "lo_id");
    // Without a usable horse number there is no picture to look up; the slot keeps its texts and
    // the walk goes on.
    if (!slot->horse) return LOAD_AJANLATOK_USER_ID_LISTA_A_ID_LOOP();
    LOAD_U_AJANLATAIM_LISTA_I_PROFIL(*slot->horse, m);
}

void MyOffersScreen::fill(Slot& s, OfferNumber offer, const MyOfferSlotTexts& t) {
    s.offer = offer;
    s.node->setVisible(true);
    s.name->setText(t.horseName);
    s.horseId->setText(t.horseId);
    s.date->setText(t.date);
    s.amountLabel->setText(t.amountLabel);
    s.rateLabel->setText(t.rateLabel);
    s.vatLabel->setText(t.vatLabel);
    s.totalLabel->setText(t.totalLabel);
    s.amount->setText(t.amount);
    s.rate->setText(t.rate);
    s.vat->setText(t.vat);
    s.total->setText(t.total);
    s.state->setText(t.state);
    // Must follow setVisible(true), because fitGround() counts only visible slots.
    fitGround();
    // The stripe is only ever shown here; hiding it again is left to the clearing.
    if (t.stripe) {
        s.stripe->setVisible(true);
        app_.platform().tweener.tintTo(*s.stripe, {*t.stripe, 1}, 0.5);
    }
}

// Reads the picture record of the offer's horse and then moves the walk on, whether or not the
// record holds a picture. The picture's loading is started but not waited for.
void MyOffersScreen::LOAD_U_AJANLATAIM_LISTA_I_PROFIL(HorseNumber horse, int m) {
    const char* who = "LOAD_U_AJANLATAIM_LISTA_I_PROFIL";
    Slot& slot = slots_[static_cast<std::size_t>(m - 1)];
    // The horse is part of the ticket, and the same ticket goes to load(), so a picture is taken
    // only while the slot still belongs to this opening and horse.
    const media::SlotOpening ticket{opening_.opening, horse.segment()};
    slot.picture->open(ticket);
    const auto place = media::paths::slotsOf(media::paths::kPictures, horse.value()) / 1;
    const bool issued = app_.platform().backend.database().readOnce(
        place, answers_.guard(opening_, [this, m, ticket](std::optional<Json> stored) {
            if (stored) {
                const auto url = stored->is_object() ? stored->find("kep_url") : stored->end();
                // Only a stored text is an address: anything else is a damaged record, no picture.
                if (url != stored->end() && url->is_string() && !url->get_ref<const std::string&>().empty())
                    slots_[static_cast<std::size_t>(m - 1)].picture->load(
                        media::ProfileImageRecord::fromJson(*stored).kep_url, ticket);
            }
            LOAD_AJANLATOK_USER_ID_LISTA_A_ID_LOOP();
        }));
    if (!issued) {
        endWalk();
        app_.trouble().report(who, place.str() + ": read not issued");
    }
}

// Steps to the next older entry, or ends the walk when the slots are full or entry 1 has been
// handled. With k at 7 and slots free, k becomes 6 and the index walk starts from there.
void MyOffersScreen::LOAD_AJANLATOK_USER_ID_LISTA_A_ID_LOOP() {
    if (ajanlat_u_el_lista_mc_load_num_ >= kSlots) {
        u_e_lo_ajanlat_lista_process_ = false;
        return endWalk();
    }
    if (!u_e_lo_ajanlat_lista_process_ || ajanlat_u_el_lista_load_num_ <= 1) return endWalk();
    ajanlat_u_el_lista_load_num_ -= 1;
    LOAD_AJANLATOK_USER_ID_LISTA_A_ID();
}

}  // namespace hb::app::buyer
