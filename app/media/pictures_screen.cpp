/*
 * Builds one horse's pictures screen and carries data between its eight slots and the database in
 * both directions. setHorse() renews the ticket and hands it to the slots; reads and uploads keep
 * the ticket they began with, and it is compared before their picture is shown. Reading runs
 * through walk_, whose callback fills a slot from each record. Uploading runs from a tap through
 * upload_ to the success handler, which shows the result if the ticket is still current and passes
 * it on for saving either way. Slot numbers start at 1, while slots_ and the tables start at 0.
 */
#include "app/media/pictures_screen.hpp"

#include "app/accounts/accounts.hpp"
#include "app/app.hpp"
#include "app/media/image_records.hpp"
#include "app/media/media.hpp"
#include "app/media/media_paths.hpp"
#include "app/media/media_texts.hpp"
#include "app/media/slot_frames.hpp"

namespace hb::app::media {
namespace {

constexpr const char* kSlotNames[PicturesScreen::kSlots] = {"image_PROFIL", "image_HEAD", "image_3", "image_4",
                                                            "image_5",      "image_6",    "image_7", "image_8"};
constexpr const char* kSlotLabels[PicturesScreen::kSlots] = {"1. PROFILKÉP", "2.FEJ FOTÓ", "3.", "4.",
                                                             "5.",           "6.",         "7.", "8."};
// Each title card has its save button below it.
constexpr double kCardsTop = frames::kFirstTop, kCardGap = TitleCards::kButtonRoom + 16;
// Slot k stands at 1140 + 730 * k, so the last of the eight begins at 6250. The step exceeds the
// card height by 20 units, which is the gap between cards; a taller kCardH needs a larger
// kSlotStep or the cards overlap.
constexpr double kSlotsTop = 1140, kSlotStep = 730, kCardH = 710, kPictureH = 450;
// Each slot's picture as the pictures screen shows it: 450 units high, so a
// 1500 x 1125 upload comes out 600 x 450.
constexpr UploadMember kProfil{Pipeline::PROFIL, "PROFIL", 1, 1, 1500, 1125};

}  // namespace

// Slot 3 reads kNames[2], img_3.jpg. A number outside 1 to kSlots gets an empty text instead of an
// index past the table.
const char* PicturesScreen::fileNameOf(int slot) {
    static const char* const kNames[kSlots] = {"profil.jpg", "fej.jpg",   "img_3.jpg", "img_4.jpg",
                                               "img_5.jpg",  "img_6.jpg", "img_7.jpg", "img_8.jpg"};
    return slot >= 1 && slot <= kSlots ? kNames[slot - 1] : "";
}

// The upload's callbacks capture this and write to slots_ and openings_. Both are declared before
// upload_, so they are destroyed after it; keep that order.
PicturesScreen::PicturesScreen(App& app, double& load_profil_image_num)
    : app_(app),
      upload_(std::make_unique<SlotImageUpload>(
          app, kProfil,
          SlotImageUpload::Ends{
              .stored = [this](const UploadJob& job, const std::string& url,
                               const std::string& datum) { getDownloadUrl_successHandler_PROFIL(job, url, datum); },
              .tell = [this](const UploadJob& job, const std::string& line) { tell(job, line); },
              .urlFailed =
                  [this](const UploadJob& job) {
                      app_.trouble().report("getDownloadUrl_errorHandler_PROFIL", "no download URL for " + job.file.str());
                  },
          })),
      walk_(app, {"LOAD_A_LO_PIX_PROFIL", paths::kPictures, kSlots, Gap::Stops, 0.2}, load_profil_image_num) {}

PicturesScreen::~PicturesScreen() = default;

void PicturesScreen::build(ui::Node& backing) {
    // A 16:9 card: 600 units wide gives 337.5 high, and the second card starts that height plus
    // kCardGap below the first.
    const double cardH = frames::kWidth * 1080 / 1920;
    cards_ = std::make_unique<TitleCards>(app_, backing, kCardsTop, kCardsTop + cardH + kCardGap, frames::kLeft,
                                          frames::kWidth);
    for (int k = 0; k < kSlots; ++k) {
        Slot& s = slots_[k];
        const int slot = k + 1;
        s.node = &build::group(backing, kSlotNames[k], 0, kSlotsTop + kSlotStep * k);
        frames::card(*s.node, kCardH);
        frames::pictureFrame(*s.node, kPictureH);
        auto& holder = build::group(*s.node, "IMAGE_HOLDER_MC", 320, kPictureH / 2);
        // The holder's origin is the middle of the 600 x 450 frame (320 = 20 + 600 / 2), so the
        // clip runs from -300 to 300 across and -225 to 225 down. A 1600 x 900 picture drawn 450
        // high is 800 wide and is cut at the frame's edge.
        holder.setClip(ui::Rect{-frames::kWidth / 2, -kPictureH / 2, frames::kWidth, kPictureH});
        s.picture = std::make_unique<SlotPicture>(app_, holder, "IMAGE", SlotFit{kPictureH});
        build::label(*s.node, "kep_nameTX", {40, 462, 160, 36}, kSlotLabels[k], theme::oneLine(theme::heading()),
                     ui::Fit::ShrinkThenEllipsis);
        s.date = &frames::line(*s.node, "kep_upload_dateTX", {210, 462, 390, 36}, theme::muted());
        s.name = &frames::line(*s.node, "lo_nevTX", {40, 504, 560, 40}, theme::strong());
        s.gallery = build::captionedButton(*s.node, "BT_OPEN_GALLERY", {160, 554, 320, 72}, texts::upload,
                                           build::ButtonLook::Quiet, "L_BT");
        // The slot number is captured by value, because the loop's variables are gone by the time
        // of a tap.
        s.gallery.tap->onTap([this, slot] { BT_OPEN_GALLERY(slot); });
        s.line = &build::label(*s.node, "UPLOAD_LINE_TX", {40, 634, 560, 64}, "", theme::wrapped(theme::refusal()),
                               ui::Fit::WrapShrinkThenEllipsis);
        // Only an administrator's opening shows the profile and head slots' buttons.
        if (k < 2) s.gallery.node->setVisible(false);
    }
}

// The guard is opened or closed before the slots take its ticket, so that each SlotPicture turns
// down loads of earlier openings from here on. Without a horse, taps on the upload buttons do
// nothing.
void PicturesScreen::setHorse(std::optional<HorseNumber> horse) {
    horse_ = horse;
    if (horse)
        openings_.open(horse->segment());
    else
        openings_.close();
    for (Slot& s : slots_) s.picture->open(openings_.ticket());
    if (cards_) cards_->videoPicture().open(openings_.ticket(), 0.5);
}

// The name is kept as well as shown: a later tap copies it into its job, and from there it is
// stored as the record's nev. It therefore has to be set for the new horse before an upload is
// tapped.
void PicturesScreen::clearSlots(const std::string& name) {
    horseName_ = name;
    for (Slot& s : slots_) {
        s.date->setText("");
        s.name->setText(name);
        s.line->setText("");
    }
}

void PicturesScreen::showGalleryButtons() {
    for (Slot& s : slots_) s.gallery.node->setVisible(true);
}

// The ticket stays the same, so a load of the present opening can still fill these two slots
// afterwards.
void PicturesScreen::hideProfileAndHead() {
    for (int k = 0; k < 2; ++k) slots_[k].picture->clear(0.5);
}

void PicturesScreen::LOAD_A_LO_PIX_PROFIL() {
    // The ticket is copied when the walk starts, not read in the callback: a picture address
    // arriving after another setHorse() then still carries the old ticket, and SlotPicture::load()
    // drops it.
    walk_.start(horse_, [this, opening = openings_.ticket()](int slot, const backend::Json& stored) {
        const ProfileImageRecord record = ProfileImageRecord::fromJson(stored);
        load_image_url_profil_ = record.kep_url;
        Slot& s = slots_[slot - 1];
        // Set before the address is checked, so a record without a usable address still shows its
        // date.
        s.date->setText(record.datum);
        // Only a stored text is an address: a number or a list there is a damaged record, not a failed load.
        const auto stored_url = stored.is_object() ? stored.find("kep_url") : stored.end();
        if (record.kep_url.empty() || stored_url == stored.end() || !stored_url->is_string()) return;
        s.picture->load(record.kep_url, opening);
        if (slot == 1) cards_->videoPicture().load(record.kep_url, opening);
    });
}

// Everything the upload needs later is copied into the job now, so changing the horse on the
// screen cannot redirect it. A slot out of range, or a file path that cannot be formed, ends the
// tap without a job.
void PicturesScreen::BT_OPEN_GALLERY(int slot) {
    if (!app_.accounts().admin_allowed() || !horse_ || slot < 1 || slot > kSlots) return;
    const auto file = app_.trouble().path("BT_OPEN_GALLERY", [&] { return profilePictureFile(horse_->value(), slot); });
    if (!file) return;
    UploadJob job{.member = Pipeline::PROFIL,
                  .opening = openings_.ticket(),
                  .horse = *horse_,
                  .slot = slot,
                  .folder = "profil",
                  .fileName = fileNameOf(slot),
                  .file = *file,
                  .horseName = horseName_};
    // Emptied before take(), so that a line left through tell() during that call is not wiped.
    // Authorisation is checked only for a job that was taken.
    slots_[slot - 1].line->setText("");
    if (upload_->take(std::move(job))) app_.media().checkAuthorisation();
}

// With a tap in slot 3 of horse 12 and the screen since opened on horse 15, the slots stay
// untouched, yet record 3 of horse 12 is still saved.
void PicturesScreen::getDownloadUrl_successHandler_PROFIL(const UploadJob& job, const std::string& url,
                                                          const std::string& datum) {
    if (openings_.current(job.opening)) {
        image_url_profil_ = url;
        Slot& s = slots_[job.slot - 1];
        s.date->setText(datum);
        s.picture->load(url, job.opening);
        // The video title card follows a new profile picture at once.
        if (job.slot == 1) cards_->videoPicture().load(url, job.opening);
    }
    SAVE_A_LO_PIX_PROFIL(job, url, datum);
}

// The right to write is asked again because it may have ended while the upload ran. Path and idn
// come from the job, since horse_ may by now be another horse.
void PicturesScreen::SAVE_A_LO_PIX_PROFIL(const UploadJob& job, const std::string& url, const std::string& datum) {
    if (!app_.accounts().admin_allowed()) {
        app_.platform().log.warn("SAVE_A_LO_PIX_PROFIL: not an administrator any more; nothing written");
        return;
    }
    const auto place = app_.trouble().path("SAVE_A_LO_PIX_PROFIL", [&] {
        return paths::slotsOf(paths::kPictures, job.horse.value()) / job.slot;
    });
    if (!place) return;
    const ProfileImageRecord record{.idn = job.horse.value(), .kep_url = url, .datum = datum, .nev = job.horseName};
    app_.trouble().set(app_.platform().backend.database(), "SAVE_A_LO_PIX_PROFIL", *place, record.toJson());
}

// A line for an earlier opening is dropped, not kept for later, and the range is checked before
// slots_ is indexed.
void PicturesScreen::tell(const UploadJob& job, const std::string& line) {
    if (!openings_.current(job.opening) || job.slot < 1 || job.slot > kSlots) return;
    slots_[job.slot - 1].line->setText(line);
}

}  // namespace hb::app::media
