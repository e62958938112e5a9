/*
 * Runs six video slots through two asynchronous flows, a reading walk and a cover upload, that
 * meet in each slot's stored record and read flag. setHorse comes first: it renews the ticket that
 * later answers are compared with, so late ones leave the new horse's slots alone. The walk fills
 * slots and marks them read, or notes the gap where it stopped; saving and uploading are refused
 * until a slot is marked. A save goes through a transaction that keeps a newer cover, while a
 * finished upload writes the whole record. Both then call written, which resumes the walk after a
 * filled gap.
 */
#include "app/media/videos_screen.hpp"

#include <string_view>
#include <utility>

#include "app/accounts/accounts.hpp"
#include "app/app.hpp"
#include "app/media/media.hpp"
#include "app/media/media_paths.hpp"
#include "app/media/media_texts.hpp"
#include "app/media/slot_frames.hpp"
#include "app/media/video_texts.hpp"
#include "platform/device/system_opener.hpp"

namespace hb::app::media {
namespace {

constexpr double kTop = frames::kFirstTop, kStep = 790, kCardH = 772, kCoverH = 338, kPlay = 112;
// Covers are asked for at 1280 x 720, so each shows 600 x 338.
constexpr UploadMember kBorito{Pipeline::BORITO, "BORITO", 1, 1, 1280, 720};

// An absolute web address: http: or https: (any letter case) with a host,
// as the system browser is handed one.
bool isWebAddress(std::string_view link) {
    // Without a colon, find gives npos and the whole link counts as the scheme, so a bare "http"
    // passes the loop and is left to openableLink to judge.
    const auto scheme = link.substr(0, link.find(':'));
    // The length test also bounds the loop: at most five letters are compared with kHttps, and
    // four must match its first four, which spell http.
    if (scheme.size() != 4 && scheme.size() != 5) return false;
    constexpr std::string_view kHttps = "https";
    for (std::size_t i = 0; i < scheme.size(); ++i) {
        // Setting bit 0x20 lowers an ASCII capital, so H (0x48) becomes h (0x68) and HTTP: matches
        // http:.
        const char c = static_cast<char>(scheme[i] | 0x20);
        if (c != kHttps[i]) return false;
    }
    return device::openableLink(std::string(link));
}

// The caption inputnameTX and the input FIELD.inputTX of a slot's field.
ui::TextNode& labelledInput(ui::Node& slot, const char* name, const char* caption, double y) {
    auto& holder = build::group(slot, name);
    build::label(holder, "inputnameTX", {40, y, 560, 28}, caption, theme::oneLine(theme::muted()));
    return build::input(holder, "FIELD", "inputTX", {40, y + 32, 560, 72}, "");
}

}  // namespace

// The walk is given the same counter that counter_ refers to; written relies on this when it sets
// the counter to choose where readOn starts.
VideosScreen::VideosScreen(App& app, double& load_video_b_image_num)
    : app_(app),
      counter_(load_video_b_image_num),
      upload_(std::make_unique<SlotImageUpload>(
          app, kBorito,
          SlotImageUpload::Ends{
              .stored = [this](const UploadJob& job, const std::string& url,
                               const std::string& datum) { getDownloadUrl_successHandler_BORITO(job, url, datum); },
              .tell = [this](const UploadJob& job, const std::string& line) { tell(job, line); },
              .urlFailed = [this](const UploadJob& job) { tell(job, texts::coverUrlFailed); },
          })),
      walk_(app, {"LOAD_A_LO_VID_BORITO", paths::kVideoCovers, kSlots, Gap::Stops, 0.5}, load_video_b_image_num) {}

VideosScreen::~VideosScreen() = default;

void VideosScreen::build(ui::Node& backing) {
    for (int k = 0; k < kSlots; ++k) {
        Slot& s = slots_[k];
        const int n = k + 1;
        auto& slot = build::group(backing, "BORITO_H_MC_" + std::to_string(n), 0, kTop + kStep * k);
        frames::card(slot, kCardH);
        frames::pictureFrame(slot, kCoverH);
        auto& holder = build::group(slot, "BORITO_MC", 320, kCoverH / 2);
        // The holder's origin is the middle of the picture frame, so the clip reaches half the
        // frame to each side: from -169 to 169 in height for 338.
        holder.setClip(ui::Rect{-frames::kWidth / 2, -kCoverH / 2, frames::kWidth, kCoverH});
        s.cover = std::make_unique<SlotPicture>(app_, holder, "IMG_MC", SlotFit{kCoverH});
        s.play = build::roundIconButton(slot, "PLAY_ICON", {320 - kPlay / 2, (kCoverH - kPlay) / 2, kPlay, kPlay},
                                        build::Icon::Next);
        s.play.tap->onTap([this, n] { BT_OPEN_VIDEO_LINK(n); });
        s.date = &frames::line(slot, "kep_upload_dateTX", {40, 350, 560, 36}, theme::muted());
        s.title = &labelledInput(slot, "TX_video_cim", texts::videoTitleCaption, 396);
        s.link = &labelledInput(slot, "TX_video_link", texts::videoLinkCaption, 508);
        s.save = build::captionedButton(slot, "BT_MENTES", {40, 626, 270, 72}, texts::save);
        s.save.tap->onTap([this, n] { BT_MENTES_VIDEO(n); });
        s.gallery = build::captionedButton(slot, "BT_OPEN_GALLERY", {330, 626, 270, 72}, texts::uploadCover,
                                           build::ButtonLook::Quiet);
        s.gallery.tap->onTap([this, n] { BT_OPEN_VIDEO_GAL(n); });
        s.line = &build::label(slot, "SLOT_LINE_TX", {40, 704, 560, 60}, "", theme::wrapped(theme::refusal()),
                               ui::Fit::WrapShrinkThenEllipsis);
        // Only an administrator's opening shows them.
        s.save.node->setVisible(false);
        s.gallery.node->setVisible(false);
    }
}

void VideosScreen::setHorse(std::optional<HorseNumber> horse, std::string horseName) {
    horse_ = horse;
    horseName_ = std::move(horseName);
    // Opening or closing comes before the covers take their ticket below, so they get the new one,
    // and answers that hold the previous ticket no longer count as current.
    if (horse)
        openings_.open(horse->segment());
    else
        openings_.close();
    for (Slot& s : slots_) s.cover->open(openings_.ticket());
}

void VideosScreen::clearSlots() {
    for (Slot& s : slots_) {
        s.cover->clear();
        for (ui::TextNode* t : {s.date, s.title, s.link, s.line}) t->setText("");
        s.stored = {};
        s.read = false;
    }
    gapAt_.reset();
}

void VideosScreen::showAdminControls() {
    for (Slot& s : slots_)
        for (ui::Node* n : {s.save.node, s.gallery.node}) n->setVisible(true);
}

void VideosScreen::LOAD_A_LO_VID_BORITO() {
    // A walk from the first slot: no cover of an earlier horse stays behind.
    if (counter_ == 1)
        for (Slot& s : slots_) s.stored.kep_url = kNoCover;
    for (Slot& s : slots_) s.read = false;
    gapAt_.reset();
    readOn();
}

void VideosScreen::readOn() {
    // Both handlers keep this ticket by value and compare it when they run, so an answer that
    // comes after another horse was opened changes nothing.
    const auto opening = openings_.ticket();
    walk_.start(
        horse_,
        [this, opening](int slot, const backend::Json& stored) {
            if (!openings_.current(opening)) return;
            Slot& s = slots_[slot - 1];
            s.stored = VideoCoverRecord::fromJson(stored);
            s.read = true;
            s.date->setText(s.stored.datum);
            s.title->setText(s.stored.video_cim);
            s.link->setText(s.stored.video_url);
            // Only a stored text is an address: a number or a list there is a damaged record, not a failed load.
            const auto url = stored.is_object() ? stored.find("kep_url") : stored.end();
            // fromJson turns a number into text, so a kep_url of 5 would pass hasCover as "5"; the
            // raw value is therefore tested to be a string before loading.
            if (s.stored.hasCover() && url != stored.end() && url->is_string()) s.cover->load(s.stored.kep_url, opening);
        },
        [this, opening](int slot) {
            if (!openings_.current(opening)) return;
            slots_[slot - 1].read = true;  // no record: a slot to fill
            gapAt_ = slot;
        });
}

void VideosScreen::written(int slot) {
    // The slot the walk stopped at is filled now: the walk goes on past it.
    if (!gapAt_ || *gapAt_ != slot || walk_.running()) return;
    // With the gap at 3, saving slot 3 sets the counter to 4 and reads on; saving slot 2 changes
    // nothing, and a gap at 6 is cleared with nothing left to read.
    gapAt_.reset();
    if (slot == kSlots) return;
    counter_ = slot + 1;
    readOn();
}

// The order of the tests picks the reason: with a gap at 3 and the walk ended, slot 5 names slot
// 3, while an unread slot without a gap before it is reported as not read.
std::optional<std::string> VideosScreen::whyNotWritable(int slot) const {
    if (slots_[slot - 1].read) return std::nullopt;
    if (walk_.running()) return texts::slotStillReading;
    if (gapAt_ && *gapAt_ < slot) return texts::slotBeyondGap(*gapAt_);
    return texts::slotNotRead;
}

void VideosScreen::BT_OPEN_VIDEO_LINK(int slot) {
    if (slot < 1 || slot > kSlots) return;
    Slot& s = slots_[slot - 1];
    const std::string& link = s.link->text();
    if (link.empty()) return s.line->setText(texts::noVideoLink);
    if (!isWebAddress(link)) {
        app_.platform().log.trace("BT_OPEN_VIDEO_LINK", "not an absolute http(s) address; nothing opened");
        return s.line->setText(texts::notAWebAddress);
    }
    s.line->setText("");
    if (!app_.platform().opener.open(link)) app_.platform().log.trace("BT_OPEN_VIDEO_LINK", "the system refused the link");
}

void VideosScreen::BT_MENTES_VIDEO(int slot) {
    if (!app_.accounts().admin_allowed()) {
        app_.platform().log.warn("BT_MENTES_VIDEO: not an administrator; nothing written");
        return;
    }
    if (!horse_ || slot < 1 || slot > kSlots) return;
    Slot& s = slots_[slot - 1];
    if (const auto why = whyNotWritable(slot)) return s.line->setText(*why);
    s.line->setText("");
    VideoCoverRecord record = s.stored;
    record.idn = horse_->value();
    record.lo_nev = horseName_;
    record.video_cim = s.title->text();
    record.video_url = s.link->text();
    if (saveTexts(*horse_, slot, record)) written(slot);
}

// The title and link over the cover the store holds at the write: a cover
// uploaded since this slot was read (an upload of an earlier opening ending
// late) is kept, not written back over with the one read.
bool VideosScreen::saveTexts(HorseNumber horse, int slot, const VideoCoverRecord& record) {
    const char* who = "SAVE_A_LO_VID_BORITO";
    const auto place =
        app_.trouble().path(who, [&] { return paths::slotsOf(paths::kVideoCovers, horse.value()) / slot; });
    if (!place) return false;
    // The handler holds copies of place and record, so it does not depend on this call's locals
    // when it runs. The returned flag tells whether the transaction started, not how it ended.
    const bool issued = app_.platform().backend.database().transact(
        [place = *place, record](backend::Transaction& tx) -> std::optional<std::int64_t> {
            VideoCoverRecord saved = record;
            if (const auto stored = tx.read(place)) {
                const VideoCoverRecord now = VideoCoverRecord::fromJson(*stored);
                // Address and date move together, so the date stays with its cover. If the store
                // has no cover, the values from the screen's record are written.
                if (now.hasCover()) saved.kep_url = now.kep_url, saved.datum = now.datum;
            }
            tx.set(place, saved.toJson());
            return 0;
        },
        [](std::optional<std::int64_t>) {});
    if (!issued) {
        app_.trouble().report(who, place->str() + ": the write could not start");
        return false;
    }
    app_.platform().log.trace(who, place->str());
    return true;
}

void VideosScreen::BT_OPEN_VIDEO_GAL(int slot) {
    if (!app_.accounts().admin_allowed() || !horse_ || slot < 1 || slot > kSlots) return;
    Slot& s = slots_[slot - 1];
    // Tested before the job is taken: an upload ends in a whole-record write, which for an unread
    // slot would put empty texts over stored ones.
    if (const auto why = whyNotWritable(slot)) return s.line->setText(*why);
    const auto file = app_.trouble().path("BT_OPEN_VIDEO_GAL", [&] { return videoCoverFile(horse_->value(), slot); });
    if (!file) return;
    UploadJob job{.member = Pipeline::BORITO,
                  .opening = openings_.ticket(),
                  .horse = *horse_,
                  .slot = slot,
                  .folder = "borito",
                  .fileName = std::to_string(slot) + ".JPG",
                  .file = *file,
                  .horseName = horseName_};
    s.line->setText("");
    if (!upload_->take(std::move(job))) return;
    // Kept after take has accepted the job, so a refused tap leaves the texts of the upload under
    // way in place, and before authorisation is asked, so they stand when the picker opens.
    typedAtTap_ = TypedAtTap{openings_.ticket(), slot, s.title->text(), s.link->text()};
    app_.media().checkAuthorisation();
}

void VideosScreen::getDownloadUrl_successHandler_BORITO(const UploadJob& job, const std::string& url,
                                                        const std::string& datum) {
    // Rights are checked again here because loading and storing take time, and the session may
    // have changed since the tap.
    if (!app_.accounts().admin_allowed()) {
        app_.platform().log.warn("getDownloadUrl_successHandler_BORITO: not an administrator any more; nothing written");
        return;
    }
    VideoCoverRecord record;
    record.idn = job.horse.value();
    record.kep_url = url;
    record.datum = datum;
    record.lo_nev = job.horseName;
    // The job's own horse, slot and ticket decide where the result goes. The slot on the screen is
    // touched if its opening is still the job's; otherwise the record alone is built, from the
    // texts kept at the tap.
    const bool shown = openings_.current(job.opening);
    if (shown) {
        Slot& s = slots_[job.slot - 1];
        s.stored.kep_url = url;
        s.stored.datum = datum;
        s.date->setText(datum);
        s.cover->load(url, job.opening);
        // Whatever the slot holds now, saved or not.
        record.video_cim = s.title->text();
        record.video_url = s.link->text();
    } else if (typedAtTap_ && typedAtTap_->slot == job.slot && typedAtTap_->opening.opening == job.opening.opening) {
        // The screen moved on: the slot as it stood at the tap.
        record.video_cim = typedAtTap_->title;
        record.video_url = typedAtTap_->link;
    } else {
        app_.platform().log.warn("getDownloadUrl_successHandler_BORITO: the slot's texts at the tap are gone; nothing written");
        return;
    }
    // An upload that outlived its opening must not move the walk, since gapAt_ and the counter
    // belong to the horse now on the screen.
    if (SAVE_A_LO_VID_BORITO(job.horse, job.slot, record) && shown) written(job.slot);
}

// Writes the record as given, without reading the stored one, so the new cover replaces the old;
// the caller must have filled in the title and link first.
bool VideosScreen::SAVE_A_LO_VID_BORITO(HorseNumber horse, int slot, const VideoCoverRecord& record) {
    if (!app_.accounts().admin_allowed()) {
        app_.platform().log.warn("SAVE_A_LO_VID_BORITO: not an administrator any more; nothing written");
        return false;
    }
    const auto place = app_.trouble().path("SAVE_A_LO_VID_BORITO",
                                           [&] { return paths::slotsOf(paths::kVideoCovers, horse.value()) / slot; });
    if (!place) return false;
    return app_.trouble().set(app_.platform().backend.database(), "SAVE_A_LO_VID_BORITO", *place, record.toJson());
}

void VideosScreen::tell(const UploadJob& job, const std::string& line) {
    if (!openings_.current(job.opening) || job.slot < 1 || job.slot > kSlots) return;
    slots_[job.slot - 1].line->setText(line);
}

}  // namespace hb::app::media
