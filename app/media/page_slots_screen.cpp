/*
 * Runs a screen of numbered page pictures, used for both report pages and contracts, with a
 * PageSlotsKind supplying all that differs. setHorse() opens a new ticket, clearSlots() empties
 * the slots and load() walks the stored records into them, in that order. The ticket travels with
 * walks, zoom reads and uploads, so a late answer for an earlier horse does not reach the slots on
 * show. An upload runs from BT_OPEN_GALLERY() through the pipeline to
 * getDownloadUrl_successHandler() and SAVE_A_LO_PIX(), which writes the record even if the screen
 * has moved on.
 */
#include "app/media/page_slots_screen.hpp"

#include "app/accounts/accounts.hpp"
#include "app/app.hpp"
#include "app/common/values.hpp"
#include "app/media/image_zoom_viewer.hpp"
#include "app/media/media.hpp"
#include "app/media/media_paths.hpp"
#include "app/media/media_texts.hpp"
#include "app/media/slot_frames.hpp"

namespace hb::app::media {
namespace {

constexpr double kTop = frames::kFirstTop, kBelowPicture = 80;
// Below a page's picture: its number, the upload's line and the upload button.
constexpr ui::Rect kIdBox{40, 4, 90, 68}, kLineBox{140, 4, 270, 68}, kPageUploadBox{420, 4, 180, 68};

// Both page walks share these rules and differ only in log name, family and last slot.
SlotWalkRules passingOver(const char* who, const char* family, std::int64_t last) {
    return {who, family, last, Gap::PassesOver, 0.2, 0.1};
}

// Pages are photographed upright: asked of the photo library at 1200 x 1698.
constexpr UploadMember pageMember(Pipeline word, const char* who) { return {word, who, 1, 1, 1200, 1698}; }

// The boxes above are measured from the picture's lower edge: with a height of 850, a y of 4
// becomes 854 in the slot.
ui::Rect below(const ui::Rect& box, double pictureHeight) {
    return {box.x, box.y + pictureHeight, box.w, box.h};
}

}  // namespace

const PageSlotsKind& reportKind() {
    // The page count stands twice, for the slots built and for the walk's last slot. Keep the two
    // equal: a longer walk would read records that have no slot, a shorter one would leave slots
    // unread.
    static const PageSlotsKind kind{
        "A_O_RIPORT_", 9, "A_ORVOSI_IMG_MC", 850, true,
        passingOver("LOAD_A_LO_PIX_RIPORT", paths::kReport, 9), "LOAD_A_LO_IMG_RIPORT_NAGYITAS",
        PageUploadKind{pageMember(Pipeline::RIPORT, "RIPORT"), SlotImageFamily::Report, paths::kReport,
                       "BT_OPEN_GALLERY_OR_", "SAVE_A_LO_PIX_RIPORT_"}};
    return kind;
}

// Twelve pages instead of nine, with upload buttons that are visible from the start.
const PageSlotsKind& contractsKind() {
    static const PageSlotsKind kind{
        "A_SZERZODES_MC_", 12, "IMG_MC", 850, false,
        passingOver("LOAD_A_LO_PIX_SZERZODES", paths::kContracts, 12), "LOAD_A_LO_IMG_SZERZODES_NAGYITAS",
        PageUploadKind{pageMember(Pipeline::SZERZODES, "SZERZODES"), SlotImageFamily::Contract, paths::kContracts,
                       "BT_OPEN_GALLERY_SZE_", "SAVE_A_LO_PIX_SZERZODES_"}};
    return kind;
}

// Both lists get their full size here, so slot n is at index n - 1 throughout; the nodes and
// pictures inside the slots exist only after build().
PageSlotsScreen::PageSlotsScreen(App& app, const PageSlotsKind& kind, double* counter)
    : app_(app), kind_(kind), slots_(static_cast<std::size_t>(kind.count)),
      image_url_(static_cast<std::size_t>(kind.count)) {
    // Without walk rules or a counter there is no walk, and load() then does nothing.
    if (kind.walk && counter) walk_ = std::make_unique<SlotWalk>(app, *kind.walk, *counter);
    if (kind.upload)
        upload_ = std::make_unique<SlotImageUpload>(
            app, kind.upload->member,
            SlotImageUpload::Ends{
                .stored = [this](const UploadJob& job, const std::string& url,
                                 const std::string& datum) { getDownloadUrl_successHandler(job, url, datum); },
                .tell = [this](const UploadJob& job, const std::string& line) { tell(job, line); },
                // The pipeline logs it; the slot keeps what it showed.
                .urlFailed = {},
            });
}

PageSlotsScreen::~PageSlotsScreen() = default;

void PageSlotsScreen::build(ui::Node& backing) {
    const double h = kind_.pictureHeight;
    follower_ = std::make_unique<ViewFollower>(app_, backing);
    for (int k = 0; k < kind_.count; ++k) {
        Slot& s = slots_[static_cast<std::size_t>(k)];
        // Slots repeat every 930 units (850 + 80), so slot 3 starts 1860 below the first. The card
        // is 4 units shorter than that step, which leaves a gap between cards.
        auto& slot = build::group(backing, kind_.slotPrefix + std::to_string(k + 1), 0, kTop + (h + kBelowPicture) * k);
        frames::card(slot, h + kBelowPicture - 4);
        frames::pictureFrame(slot, h);
        auto& holder = build::group(slot, kind_.holder, 320, h / 2);
        // The holder's origin is the picture's centre, so the clip reaches half the size each way:
        // for a height of 850, from -425 to 425.
        holder.setClip(ui::Rect{-frames::kWidth / 2, -h / 2, frames::kWidth, h});
        s.picture = std::make_unique<SlotPicture>(
            app_, holder, "IMAGE",
            SlotFit{.extent = h, .anchor = Anchor::Centred, .failure = OnFailure::LogOnly, .distant = Distant::LetGo});
        follower_->add(*s.picture);
        // Over the picture's top-right corner, as the viewer's close button stands.
        s.zoom = build::captionedButton(slot, "BT_PIXNAGYITO", {420, 14, 186, 60}, texts::zoom);
        // The slot number is copied into the handler, because k has changed or gone by the time of
        // a tap.
        s.zoom.tap->onTap([this, n = k + 1] { zoom(n); });
        auto& id = build::group(slot, "ID_MC");
        // A kind with its own pipeline gets a message line and an upload button that knows its
        // slot. Otherwise the wider button goes to the shared browse() and s.line stays null,
        // which is why clearSlots() and tell() test it.
        if (kind_.upload) {
            s.id = &frames::line(id, "idTX", below(kIdBox, h), theme::heading());
            s.line = &build::label(slot, "UPLOAD_LINE_TX", below(kLineBox, h), "", theme::wrapped(theme::refusal()),
                                   ui::Fit::WrapShrinkThenEllipsis);
            s.upload = build::captionedButton(slot, "BT_UPLOAD", below(kPageUploadBox, h), texts::upload);
            s.upload.tap->onTap([this, n = k + 1] { BT_OPEN_GALLERY(n); });
        } else {
            s.id = &frames::line(id, "idTX", {40, h + 4, 120, 68}, theme::heading());
            s.upload = build::captionedButton(slot, "BT_UPLOAD", {330, h + 4, 270, 68}, texts::upload);
            s.upload.tap->onTap([this] { app_.media().browse(); });
        }
        s.upload.node->setVisible(!kind_.uploadHiddenAtStart);
    }
}

void PageSlotsScreen::setHorse(std::optional<HorseNumber> horse, std::string name) {
    horse_ = horse;
    horseName_ = std::move(name);
    // Opening or closing comes first, because the pictures below take the ticket that results from
    // it.
    if (horse)
        openings_.open(horse->segment());
    else
        openings_.close();
    // A zoom read still under way belongs to the previous horse and must not open the viewer now.
    zooms_.close();
    for (Slot& s : slots_) s.picture->open(openings_.ticket());
    follower_->follow();
}

void PageSlotsScreen::clearSlots() {
    for (Slot& s : slots_) {
        s.id->setText("");
        if (s.line) s.line->setText("");
        s.picture->clear();
    }
}

void PageSlotsScreen::showUploadButtons() {
    for (Slot& s : slots_) s.upload.node->setVisible(true);
}

void PageSlotsScreen::zoom(int slot) {
    // The number is kept even when no horse is chosen; only the read is skipped. This test is also
    // what lets zoomPage() use horse_ without checking it.
    zoomNumber_ = slot;
    if (!horse_) return;
    zoomPage();
}

void PageSlotsScreen::zoomPage() {
    // The record is found through the walk's family, so a kind that offers zoom needs walk rules
    // too. Page 3 of horse 12's report is read from lovak/riport/12/3.
    const auto place = app_.trouble().path(
        kind_.zoomOpener, [&] { return paths::slotsOf(kind_.walk->family, horse_->value()) / zoomNumber_; });
    if (!place) return;
    const auto zoomTicket = zooms_.open(++zoomCount_);
    // Two guards cover two ways of being overtaken: the outer drops the answer when another horse
    // is set, the inner when a later zoom has started.
    const bool issued = app_.platform().backend.database().readOnce(
        *place, openings_.guard(openings_.ticket(), zooms_.guard(zoomTicket, [this](std::optional<backend::Json> r) {
                                    if (!r || !r->is_object()) return;
                                    // The type is tested before textField(), which can also return
                                    // a number as text, as load() relies on for kep_id; a number
                                    // is no address.
                                    const auto stored = r->find("kep_url");
                                    if (stored == r->end() || !stored->is_string()) return;
                                    const auto url = textField(*r, "kep_url");
                                    if (!url || url->empty()) return;
                                    zoomUrl_ = *url;
                                    app_.media().zoomViewer().show(*url);
                                })));
    if (!issued) {
        zooms_.close();
        app_.trouble().report(kind_.zoomOpener, "read not issued");
    }
}

void PageSlotsScreen::load() {
    if (!walk_) return;
    // The ticket is captured when the walk starts and compared for each record, so records
    // arriving after a change of horse are ignored.
    walk_->start(horse_, [this, opening = openings_.ticket()](int slot, const backend::Json& stored) {
        if (!openings_.current(opening) || !isSlot(slot)) return;
        Slot& s = slots_[static_cast<std::size_t>(slot - 1)];
        // The stored number as typed; a record without one still names its slot.
        s.id->setText(textField(stored, "kep_id").value_or(std::to_string(slot)));
        // Only a stored text is an address: a number or a list there is a damaged record, not a failed load.
        const auto url = stored.is_object() ? stored.find("kep_url") : stored.end();
        // The slot's number is already set at this point, so a record with a damaged address still
        // shows which page it is.
        if (url == stored.end() || !url->is_string()) return;
        const SlotImageRecord record = SlotImageRecord::fromJson(stored);
        if (!record.kep_url.empty()) s.picture->load(record.kep_url, opening);
    });
}

void PageSlotsScreen::BT_OPEN_GALLERY(int slot) {
    // isSlot() comes last but is essential: the slot number is used as an index further down.
    if (!upload_ || !app_.accounts().admin_allowed() || !horse_ || !isSlot(slot)) return;
    const PageUploadKind& kind = *kind_.upload;
    const std::string who = kind.tapWho + std::to_string(slot);
    // The path is made before the picker opens, so a horse number that makes no path stops here
    // and not after the user has chosen a photo.
    const auto file = app_.trouble().path(who, [&] { return slotImageFile(kind.family, horse_->value(), slot); });
    if (!file) return;
    // The job carries its own copy of the horse, slot, name and path. The save uses these rather
    // than the screen's fields, so a change of horse during the upload cannot send the record to
    // the wrong one.
    UploadJob job{.member = kind.member.word,
                  .opening = openings_.ticket(),
                  .horse = *horse_,
                  .slot = slot,
                  .folder = kind.folder,
                  .fileName = std::to_string(slot) + ".JPG",
                  .file = *file,
                  .horseName = horseName_};
    // Clears the message of an earlier attempt. The line exists here because upload_ is made only
    // for kinds whose slots get one.
    slots_[static_cast<std::size_t>(slot - 1)].line->setText("");
    // The permission gate runs only if the pipeline accepted the job.
    if (upload_->take(std::move(job))) app_.media().checkAuthorisation();
}

void PageSlotsScreen::getDownloadUrl_successHandler(const UploadJob& job, const std::string& url,
                                                    const std::string& datum) {
    if (!isSlot(job.slot)) return;
    // Only the display depends on the opening; the save below runs either way, since the file is
    // already stored and needs its record.
    if (openings_.current(job.opening)) {
        image_url_[static_cast<std::size_t>(job.slot - 1)] = url;
        Slot& s = slots_[static_cast<std::size_t>(job.slot - 1)];
        s.picture->load(url, job.opening);
        s.id->setText(std::to_string(job.slot));
    }
    SAVE_A_LO_PIX(job, url, datum);
}

void PageSlotsScreen::SAVE_A_LO_PIX(const UploadJob& job, const std::string& url, const std::string& datum) {
    const PageUploadKind& kind = *kind_.upload;
    const std::string who = kind.saveWho + std::to_string(job.slot);
    // Rights are checked again because they may have ended between the tap and the end of the
    // upload. The uploaded file then stays without a new record.
    if (!app_.accounts().admin_allowed()) {
        app_.platform().log.warn(who + ": not an administrator any more; nothing written");
        return;
    }
    // The record goes to the job's horse and slot, for example lovak/szerzodes/12/4 for contract
    // page 4 of horse 12.
    const auto place =
        app_.trouble().path(who, [&] { return paths::slotsOf(kind.folder, job.horse.value()) / job.slot; });
    if (!place) return;
    storage_url_ = job.file.str();
    const SlotImageRecord record{.idn = job.horse.value(),
                                 .kep_id = static_cast<double>(job.slot),
                                 .kep_url = url,
                                 .datum = datum,
                                 .nev = job.horseName,
                                 .storage_url = storage_url_};
    // The family selects the key order of the written record.
    app_.trouble().set(app_.platform().backend.database(), who, *place, record.toJson(kind.family));
}

void PageSlotsScreen::tell(const UploadJob& job, const std::string& line) {
    // Progress of an upload begun for an earlier opening is dropped, as its slot number now means
    // another horse's page.
    if (!openings_.current(job.opening) || !isSlot(job.slot)) return;
    if (Slot& s = slots_[static_cast<std::size_t>(job.slot - 1)]; s.line) s.line->setText(line);
}

}  // namespace hb::app::media
