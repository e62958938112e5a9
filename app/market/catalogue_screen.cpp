/*
 * Fills a fixed set of drawn rows by a chain of database reads in which an answer either starts
 * the next read or ends the walk. The members hold the walk's place: the entry number, the count
 * of filled rows, the horse awaited and a flag that lets the walk go on. build() has to run before
 * restart(), which empties the drawn rows and then starts the chain. However the walk ends, the
 * rows filled so far stay. The row buttons work from the horse kept in the row, not from the
 * walk's state.
 */
#include "app/market/catalogue_screen.hpp"

#include <cmath>

#include "app/app.hpp"
#include "app/market/catalogue_row_texts.hpp"
#include "app/market/market.hpp"
#include "app/media/image_records.hpp"
#include "app/media/media_paths.hpp"
#include "app/register/horse_record.hpp"
#include "app/register/register_paths.hpp"
#include "app/shell/shell.hpp"

namespace hb::app::market {
namespace {

using backend::Json;
using backend::Path;
using ui::Rect;

// --- A row, 1090 units tall, one under the other below the header.
constexpr double kRowsTop = 200, kRowPitch = 1110, kCardH = 1090;
// A 4:3 picture fitted to a height of 450 is 600 wide, so it fills the frame exactly.
constexpr double kPictureH = 450, kPictureW = 600, kLeft = 20;
// Where the text panel rests while its row is empty, and where it stands filled.
constexpr double kPanelY = 560, kPanelAwayX = 500;
// Rows 1 to 3 set a picture's left edge where a 4:3 picture is centred;
// the rows below centre any picture.
constexpr int kLeftAlignedRows = 3;

const Path kCounter = Path::parse("ids/elado_lo_katszam_id");
Path entryPath(std::int64_t n) { return Path::parse("elado_katalogus") / n; }

// Drawn empty, since a row has no horse until fill() runs.
ui::TextNode& dataLine(ui::Node& parent, std::string name, Rect box, ui::TextStyle style) {
    return build::label(parent, std::move(name), box, "", theme::oneLine(style), ui::Fit::ShrinkThenEllipsis);
}
ui::TextNode& dataBlock(ui::Node& parent, std::string name, Rect box, ui::TextStyle style) {
    return build::label(parent, std::move(name), box, "", theme::wrapped(style), ui::Fit::WrapShrinkThenEllipsis);
}

}  // namespace

// Nothing is drawn here: the node pointers in the rows stay null until build() runs.
CatalogueScreen::CatalogueScreen(App& app)
    : app_(app), entries_(app.platform().backend.database(), app.platform().loop) {}

CatalogueScreen::~CatalogueScreen() = default;

void CatalogueScreen::build(ui::Node& page) {
    // A row's info button parks the catalogue, and the way back brings it as it was.
    follower_ = std::make_unique<media::ViewFollower>(app_, page, media::ViewFollower::Lower::Hold);
    // The follower has to exist by now, because drawRow() adds each row's picture to it. Rows are
    // numbered from 1 and the array from 0, so an access by row number subtracts 1.
    for (int k = 1; k <= kRows; ++k) drawRow(page, k);
}

void CatalogueScreen::drawRow(ui::Node& page, int k) {
    Row& r = rows_[static_cast<std::size_t>(k - 1)];
    // Row 1 stands at 200, row 2 at 1310 and row 30 at 32390; the pitch leaves 20 units between
    // two cards.
    r.item = &build::group(page, "LISTA_ITEM_" + std::to_string(k), 0, kRowsTop + (k - 1) * kRowPitch);
    ui::Node& item = *r.item;
    auto& card = build::panel(item, "CARD", {kLeft, 0, kPictureW, kCardH}, theme::groundLift);
    card.setStroke(theme::line, 2);
    card.setHitEnabled(false);
    build::panel(item, "PICTURE_FRAME", {kLeft, 0, kPictureW, kPictureH}, theme::field).setHitEnabled(false);

    // The holder's origin: the picture area's centre, or for the first rows
    // the point a 4:3 picture's top-left corner takes.
    const bool leftAligned = k <= kLeftAlignedRows;
    // Rows 1 to 3 put the origin at (20, 0), the later rows at (320, 225), the middle of the
    // frame.
    auto& area = build::group(item, "PICTURE_AREA", leftAligned ? kLeft : kLeft + kPictureW / 2,
                              leftAligned ? 0 : kPictureH / 2);
    r.picture = std::make_unique<media::SlotPicture>(
        app_, area, "IMAGE_MC",
        media::SlotFit{kPictureH, leftAligned ? media::Anchor::TopLeft : media::Anchor::Centred,
                       media::OnFailure::LogOnly, media::FitSide::Height, 0, media::Parked::Kept,
                       media::Distant::LetGo});
    // A picture brought back near the view was never shown in this opening,
    // or was let go out of sight: it fades in like one that just arrived.
    r.picture->onShown([this, &holder = r.picture->holder()] {
        // Set to 0 first, so the fade starts from transparent whatever alpha an earlier fade left
        // behind.
        holder.setAlpha(0);
        app_.platform().tweener.fadeTo(holder, 1, 0.5);
    });
    follower_->add(*r.picture);
    // The clip is given relative to the origin chosen above, so both forms cut to the same frame.
    // A picture 900 wide loses 150 on each side in a centred row, but 300 on the right in a
    // left-aligned one.
    r.picture->holder().setClip(leftAligned ? Rect{0, 0, kPictureW, kPictureH}
                                            : Rect{-kPictureW / 2, -kPictureH / 2, kPictureW, kPictureH});

    r.name = &dataLine(item, "TX_nev", {40, 464, 560, 46}, theme::sized(theme::strong(), 30));
    r.description = &dataLine(item, "TX_ev_szin_nem", {40, 512, 560, 38}, theme::muted());

    // Drawn 500 to the right of its filled place; fill() slides it to 0 and the clearing slides it
    // back.
    r.panel = &build::group(item, "U_E_L_WTEXT", kPanelAwayX, kPanelY);
    ui::Node& p = *r.panel;
    r.pedigree = &dataBlock(p, "TX_szarmazas", {40, 8, 560, 64}, theme::coloured(theme::sized(theme::body(), 22), theme::gold));
    r.shortText = &dataBlock(p, "TX_rovid_leiras", {40, 82, 560, 186}, theme::body());
    r.price = &dataLine(p, "TX_ar", {40, 280, 400, 56}, theme::sized(theme::strong(), 34));
    r.vat = &dataLine(p, "TX_afa", {440, 290, 160, 40}, theme::aligned(theme::muted(), ui::Align::Right));
    r.countdown = &dataLine(p, "TX_visszaszamlalo", {40, 344, 560, 40}, theme::muted());

    r.more = build::captionedButton(item, "BT_MORE", {40, 972, 200, 88}, "", build::ButtonLook::Quiet);
    // The handler keeps the row number and not a horse, so one button serves whichever horse a
    // later walk puts in the row.
    r.more.tap->onTap([this, k] { BT_LOAD_ELADO_L(k); });
    r.more.caption->setFit(ui::Fit::ShrinkThenEllipsis);
    r.bid = build::captionedButton(item, "BT_AJANLAT", {260, 972, 340, 88}, "");
    r.bid.tap->onTap([this, k] { BT_AJANLAT(k); });
    r.bid.caption->setFit(ui::Fit::ShrinkThenEllipsis);

    // The row and its buttons stay hidden until fill() shows them together.
    r.more.node->setVisible(false);
    r.bid.node->setVisible(false);
    item.setVisible(false);
}

// Gives null outside 1 to 30, so a caller may pass an unchecked number but has to test the result.
CatalogueScreen::Row* CatalogueScreen::rowAt(int k) {
    return k >= 1 && k <= kRows ? &rows_[static_cast<std::size_t>(k - 1)] : nullptr;
}

// An out-of-range number and an emptied row give the same answer: no horse.
std::optional<HorseNumber> CatalogueScreen::horseIn(int row) const {
    if (row < 1 || row > kRows) return std::nullopt;
    return rows_[static_cast<std::size_t>(row - 1)].horse;
}

// --- The opening.

void CatalogueScreen::restart() {
    // The entry walk is stopped directly. The counter, horse and picture reads cannot be recalled
    // here; their late answers are turned away because they carry an older generation than the one
    // begun next.
    entries_.stop();
    opening_ = openings_.begin();
    walking_ = false;
    elado_lo_lista_mc_clear_num_ = 0;
    // Holds only until the counter's answer puts the real starting number here.
    elado_lo_lista_load_num_ = 1;
    elado_lo_lista_load_mc_num_ = 0;
    // The clearing comes before the first read because it also sets the filled-row count to 0 and
    // turns the process flag on. With the flag off, the walk would end at the first entry or horse
    // answered.
    ELADO_LO_LISTA_CLEAR_LOOP();
    LOAD_ELADO_LO_KATSZAM_ID_LISTA();
    follower_->follow();
}

void CatalogueScreen::ELADO_LO_LISTA_CLEAR_LOOP() {
    // ELADO_LO_LISTA_CLEAR() finds its row through this counter, so it is raised before the call
    // and runs from 1 to 30. Each pass turns the process flag off; it goes on again only after the
    // last row.
    while (elado_lo_lista_mc_clear_num_ < kRows) {
        elado_lo_lista_mc_clear_num_ += 1;
        ELADO_LO_LISTA_CLEAR();
    }
    elado_lo_lista_mc_clear_num_ = 0;
    elado_lo_lista_load_mc_num_ = 0;
    elado_lo_lista_load_process_ = true;
}

void CatalogueScreen::ELADO_LO_LISTA_CLEAR() {
    elado_lo_lista_load_process_ = false;
    Row* r = rowAt(static_cast<int>(elado_lo_lista_mc_clear_num_));
    if (!r) return;
    // Without a horse, a tap that still reaches one of the row's buttons does nothing.
    r->horse.reset();
    r->vatRate = 0;
    r->item->setVisible(false);
    r->more.node->setVisible(false);
    r->bid.node->setVisible(false);
    r->more.caption->setText("");
    for (ui::TextNode* t : {r->name, r->description, r->pedigree, r->shortText, r->price, r->vat, r->countdown})
        t->setText("");
    // A picture shown stays in its loader, hidden; one still on its way is
    // dropped, and so is the address of one let go out of sight, which would
    // come back into this opening's row when it comes near.
    if (r->picture->loader().loading() || r->picture->away()) {
        // The ticket has 0 where a horse's segment would be; showPicture() opens the slot again
        // with the real one.
        r->picture->open({opening_, 0});
    } else {
        // pictureUrl and the noted size are left alone, because showPicture() compares them to
        // decide whether this hidden picture can be used again.
        r->picture->holder().setVisible(false);
        app_.platform().tweener.fadeTo(r->picture->holder(), 0, 0.1);
    }
    app_.shell().slide(*r->panel, kPanelAwayX, kPanelY, 0.1);
}

// --- The walk.

void CatalogueScreen::notIssued(const char* who) {
    // Ended before the report, so walking() is already false when the trouble is shown.
    endWalk();
    app_.trouble().report(who, "read not issued");
}

void CatalogueScreen::LOAD_ELADO_LO_KATSZAM_ID_LISTA() {
    walking_ = true;
    // A copy for the callback: by the time the answer comes, opening_ may belong to a later
    // opening. The horse and picture reads do the same.
    const std::uint64_t opening = opening_;
    const bool issued = app_.platform().backend.database().readOnce(kCounter, [this, opening](std::optional<Json> r) {
        if (!openings_.current(opening)) return;
        // An absent counter ends the walk silently, a damaged one with a warning; the rows stay
        // empty in both cases.
        if (!r) return endWalk();
        const auto idn = backend::counterIdn(*r);
        if (!idn) {
            app_.platform().log.warn("LOAD_ELADO_LO_KATSZAM_ID_LISTA: damaged counter at " + kCounter.str() +
                                     "; no catalogue walk");
            return endWalk();
        }
        elado_lo_lista_load_num_ = static_cast<double>(*idn);
        LOAD_ELADO_LO_KATSZAM_LO_ID();
    });
    if (!issued) notIssued("LOAD_ELADO_LO_KATSZAM_ID_LISTA");
}

// Starts a fresh entry walk at the current number, at the opening and again whenever the chain
// goes on after a horse.
void CatalogueScreen::LOAD_ELADO_LO_KATSZAM_LO_ID() {
    walking_ = true;
    // From entry n down to entry 0, one at a time; a missing entry ends it.
    entries_.start({.first = static_cast<std::int64_t>(elado_lo_lista_load_num_), .bound = 0, .step = -1,
                    .gap = Gap::Stops},
                   {
                       .place = entryPath,
                       .onRecord = [this](std::int64_t n, const std::optional<Json>& entry) {
                           return entryAnswered(n, entry);
                       },
                       .onEnd =
                           [this](WalkEnd why, std::int64_t) {
                               // Stopped: the entry's horse is read; its answer goes on.
                               if (why == WalkEnd::NotIssued) return notIssued("LOAD_ELADO_LO_KATSZAM_LO_ID");
                               // After the bound or a gap no further read follows, so the awaiting
                               // state has to be cleared here.
                               if (why != WalkEnd::Stopped) endWalk();
                           },
                   });
}

// Next leaves the walk with the entry reader; Stop hands it to the horse read or ends it.
WalkStep CatalogueScreen::entryAnswered(std::int64_t number, const std::optional<Json>& entry) {
    elado_lo_lista_load_num_ = static_cast<double>(number);
    const Json& e = *entry;
    const double lo_idn = numberField(e, "lo_idn");
    // A field that yields no number is kept as 0. The horse and picture answers compare their own
    // horse with this member.
    elado_lo_lista_load_lo_idn_ = std::isnan(lo_idn) ? 0 : lo_idn;
    const std::optional<HorseNumber> horse = HorseNumber::of(e, "lo_idn");
    if (booleanField(e, "lo_elado") && horse) {
        // The walk waits for the horse's answer; the horse step goes on from it.
        LOAD_LO_ELADO_LISTA(*horse);
        // Also right when the horse read was not issued: notIssued() has then ended the walk
        // already.
        return WalkStep::Stop;
    }
    // A damaged entry is passed over like one off sale, and said once.
    if (booleanField(e, "lo_elado"))
        app_.platform().log.warn("LOAD_ELADO_LO_KATSZAM_LO_ID: " + entryPath(number).str() + " names no horse");
    if (elado_lo_lista_load_process_) return WalkStep::Next;
    endWalk();
    return WalkStep::Stop;
}

void CatalogueScreen::LOAD_LO_ELADO_LISTA(HorseNumber horse) {
    const std::uint64_t opening = opening_;
    const bool issued = app_.platform().backend.database().readOnce(
        horse_register::paths::horse(horse.segment()), [this, opening, horse](std::optional<Json> stored) {
            // The member was set from the same lo_idn field as the captured horse, so the two
            // agree as long as this entry is the current one.
            if (!openings_.current(opening) || elado_lo_lista_load_lo_idn_ != horse.value()) return;
            horseAnswered(horse, stored);
        });
    if (!issued) notIssued("LOAD_LO_ELADO_LISTA");
}

void CatalogueScreen::horseAnswered(HorseNumber horse, const std::optional<Json>& stored) {
    if (!elado_lo_lista_load_process_ || !stored) return endWalk();
    // A horse off sale takes no row, as the count rises only below. If entries 57 and 55 are on
    // sale and the horse of 56 is not, they fill rows 1 and 2 without a gap.
    if (!booleanField(*stored, "elado")) return LOAD_ELADO_LOVAK_LISTA_LOOP();
    elado_lo_lista_load_mc_num_ += 1;
    const int k = static_cast<int>(elado_lo_lista_load_mc_num_);
    // Guards the array access below; the loop step already ends the walk once 30 rows are filled.
    if (k > kRows) return endWalk();
    // The row keeps the number from the horse's own record when it has one, while the picture read
    // and its check go on with the entry's number.
    fill(rows_[static_cast<std::size_t>(k - 1)], HorseNumber::of(*stored, "idn").value_or(horse),
         horse_register::HorseRecord::fromJson(*stored));
    LOAD_ELADO_LO_LISTA_I_PROFIL(horse, k);
}

void CatalogueScreen::fill(Row& r, HorseNumber horse, const horse_register::HorseRecord& record) {
    // The language is read afresh for each row, so one changed during a walk applies to the rows
    // filled after it.
    const CatalogueRowTexts t = catalogueRowTexts(record, app_.shell().select_LANG());
    r.horse = horse;
    // A rate that is not a number becomes 0, because BT_AJANLAT() passes this value on with the
    // offer.
    r.vatRate = std::isnan(record.elado_afa) ? 0 : record.elado_afa;
    r.item->setVisible(true);
    r.more.node->setVisible(true);
    r.bid.node->setVisible(true);
    r.more.caption->setText(t.info);
    r.bid.caption->setText(t.makeBid);
    r.name->setText(t.name);
    r.description->setText(t.description);
    r.pedigree->setText(t.pedigree);
    r.shortText->setText(t.shortText);
    r.price->setText(t.price);
    r.vat->setText(t.vat);
    app_.shell().slide(*r.panel, 0, kPanelY);
}

void CatalogueScreen::LOAD_ELADO_LO_LISTA_I_PROFIL(HorseNumber horse, int row) {
    const std::uint64_t opening = opening_;
    const media::SlotOpening ticket{opening, horse.segment()};
    const auto place = media::paths::slotsOf(media::paths::kPictures, horse.value()) / 1;
    const bool issued = app_.platform().backend.database().readOnce(
        place, [this, opening, horse, row, ticket](std::optional<Json> stored) {
            if (!openings_.current(opening) || elado_lo_lista_load_lo_idn_ != horse.value()) return;
            if (stored) {
                const auto url = stored->is_object() ? stored->find("kep_url") : stored->end();
                // Only a stored text is an address: anything else is a damaged record, no picture.
                if (url != stored->end() && url->is_string() && !url->get_ref<const std::string&>().empty())
                    showPicture(rows_[static_cast<std::size_t>(row - 1)],
                                media::ProfileImageRecord::fromJson(*stored).kep_url, ticket);
            }
            // Reached for a missing or damaged picture record too: the row keeps its texts and the
            // walk goes on.
            LOAD_ELADO_LOVAK_LISTA_LOOP();
        });
    // The row's texts are in place by now, so a read not issued costs this row its picture and
    // ends the walk before the next one.
    if (!issued) notIssued("LOAD_ELADO_LO_LISTA_I_PROFIL");
}

void CatalogueScreen::showPicture(Row& r, const std::string& url, media::SlotOpening ticket) {
    const ui::Scene& scene = app_.platform().scene;
    const ui::PictureLoader& loader = r.picture->loader();
    // The address alone is not enough: it is noted when a load is asked for, not when it succeeds,
    // and it outlives a clearing that dropped the picture. So the loader must also be idle and
    // hold a picture with a width.
    if (url == r.pictureUrl && scene.width() == r.pictureForW && scene.height() == r.pictureForH &&
        !loader.loading() && loader.keptSize().width > 0) {
        // The loader holds this picture at this size: shown as if it had just arrived.
        r.picture->holder().setVisible(true);
        // The clearing faded this holder to 0, so making it visible would not be enough.
        app_.platform().tweener.fadeTo(r.picture->holder(), 1, 0.5);
        return;
    }
    r.pictureUrl = url;
    r.pictureForW = scene.width();
    r.pictureForH = scene.height();
    // The slot is opened with the same ticket the load carries, which ties the picture to this
    // opening and horse.
    r.picture->open(ticket);
    r.picture->load(url, ticket);
}

void CatalogueScreen::LOAD_ELADO_LOVAK_LISTA_LOOP() {
    // Tested before the number is lowered, so no entry is read for a 31st row.
    if (elado_lo_lista_load_mc_num_ >= kRows) {
        elado_lo_lista_load_process_ = false;
        return endWalk();
    }
    // At 0 the last entry has been handled. From 2 the chain reads entry 1, then entry 0, and ends
    // here.
    if (!elado_lo_lista_load_process_ || elado_lo_lista_load_num_ <= 0) return endWalk();
    elado_lo_lista_load_num_ -= 1;
    LOAD_ELADO_LO_KATSZAM_LO_ID();
}

// --- The row's buttons.

void CatalogueScreen::BT_LOAD_ELADO_L(int row) {
    const Row* r = rowAt(row);
    if (!r || !r->horse) return;
    app_.market().openPublicSheet(*r->horse);
}

void CatalogueScreen::BT_AJANLAT(int row) {
    const Row* r = rowAt(row);
    if (!r || !r->horse) return;
    // The offer takes the name as the row shows it, together with the horse and rate that fill()
    // stored.
    app_.market().offerFor({*r->horse, r->vatRate, r->name->text()});
}

}  // namespace hb::app::market
