/*
 * Shows the X-ray images of one folder and stores new ones. openFolder starts an opening, whose
 * ticket goes along with the record read, the image walk, the pictures and the uploads, so that a
 * late answer can be matched against the folder on screen. A stored photo comes back through
 * getDownloadUrl_successHandler_RONTGEN, which shows it if its opening is still current and writes
 * the image and folder records in either case. The folder save first reads the public flag and
 * compares it with the box writes noted by publicBoxWritten.
 */
#include "app/media/xray_images_screen.hpp"

#include "app/accounts/accounts.hpp"
#include "app/app.hpp"
#include "app/common/date_stamp.hpp"
#include "app/media/image_records.hpp"
#include "app/media/image_zoom_viewer.hpp"
#include "app/media/media.hpp"
#include "app/media/media_texts.hpp"
#include "app/media/slot_frames.hpp"

namespace hb::app::media {
namespace {

// Slots repeat every 450 + 80 = 530 units, so slot 3 starts 1060 below the first.
constexpr double kTop = frames::kFirstTop, kPictureH = 450, kBelowPicture = 80;
constexpr double kLineH = 72;
// Up to 24 photos of one pick, each loaded at most 1500 x 1125 as every slot picture.
constexpr UploadMember kRontgen{Pipeline::RONTGEN, "RONTGEN", 1, kXraySlots, 1500, 1125, xrayDateStamp};

// Packs horse and folder into one number, used both for openings and as the key of boxWrites_. The
// factor is one more than the highest folder, so pairs cannot collide: with 24 folders, horse 3
// folder 24 gives 99 and horse 4 folder 1 gives 101.
std::int64_t openingOf(HorseNumber horse, XrayFolderNumber folder) {
    return horse.segment() * (kXrayFolders + 1) + folder.value();
}

}  // namespace

XrayImagesScreen::XrayImagesScreen(App& app)
    : app_(app),
      walk_(app.platform().backend.database(), app.platform().loop),
      upload_(std::make_unique<SlotImageUpload>(
          app, kRontgen,
          SlotImageUpload::Ends{
              .stored = [this](const UploadJob& job, const std::string& url,
                               const std::string& datum) { getDownloadUrl_successHandler_RONTGEN(job, url, datum); },
              .tell = [this](const UploadJob& job, const std::string& line) { tell(job.slot, job.opening, line); },
              // The file stays stored without a record; the pick ends there.
              .urlFailed = {},
          })) {
    // The text "null" marks a slot that has had no address yet; it is a string, not an empty
    // value.
    image_url_rontgen_.fill("null");
}

XrayImagesScreen::~XrayImagesScreen() = default;

void XrayImagesScreen::build(ui::Node& backing) {
    follower_ = std::make_unique<ViewFollower>(app_, backing);
    for (int k = 0; k < kSlots; ++k) {
        Slot& s = slots_[static_cast<std::size_t>(k)];
        const int n = k + 1;
        auto& slot = build::group(backing, "RONTGEN_IMAGE_MC_" + std::to_string(n), 0,
                                  kTop + (kPictureH + kBelowPicture) * k);
        // The card is 526 high in a pitch of 530, which leaves a gap of 4 between slots.
        frames::card(slot, kPictureH + kBelowPicture - 4);
        frames::pictureFrame(slot, kPictureH);
        auto& holder = build::group(slot, "IMAGE_HOLDER_MC", 320, kPictureH / 2);
        // The holder's origin is the middle of the frame, so the clip is measured from there: it
        // runs from -225 to 225 in height.
        holder.setClip(ui::Rect{-frames::kWidth / 2, -kPictureH / 2, frames::kWidth, kPictureH});
        s.picture = std::make_unique<SlotPicture>(app_, holder, "IMAGE",
                                                  SlotFit{.extent = kPictureH,
                                                          .anchor = Anchor::Centred,
                                                          .failure = OnFailure::LogOnly,
                                                          .distant = Distant::LetGo});
        // The follower tracks the picture's distance from the drawing area; LetGo above lets it
        // drop the ones far away.
        follower_->add(*s.picture);
        // Over the picture's top-right corner, as the viewer's close button stands.
        s.zoom = build::captionedButton(slot, "BT_PIXNAGYITO", {420, 14, 186, 60}, texts::zoom);
        s.zoom.tap->onTap([this, n] { BT_NAGYIT_RK(n); });
        // Over the picture's foot, seen only while it holds a line.
        s.lineBand = &build::group(slot, "UPLOAD_LINE_MC");
        build::panel(*s.lineBand, "BAND", {frames::kLeft, kPictureH - kLineH, frames::kWidth, kLineH}, theme::ground, 0);
        s.line = &build::label(*s.lineBand, "UPLOAD_LINE_TX", {40, kPictureH - kLineH + 4, 560, kLineH - 8}, "",
                               theme::wrapped(theme::refusal()), ui::Fit::WrapShrinkThenEllipsis);
        s.lineBand->setVisible(false);
        auto& id = build::group(slot, "ID_MC");
        s.id = &frames::line(id, "idTX", {40, kPictureH + 4, 120, 68}, theme::heading());
        s.upload = build::captionedButton(slot, "BT_UPLOAD", {330, kPictureH + 4, 270, 68}, texts::upload);
        s.upload.tap->onTap([this, n] { BT_OPEN_GALLERY_RK(n); });
        s.upload.node->setVisible(false);
        // The staff side has no download: the button is laid out and never shown.
        s.download = build::captionedButton(slot, "BT_DOWNLOAD", {160, kPictureH + 4, 160, 68}, texts::download,
                                            build::ButtonLook::Quiet);
        s.download.node->setVisible(false);
    }
}

// Ends the current opening and leaves none in its place: with opened_ empty, the zoom, upload and
// load calls return at once. Uploads already taken go on, since each job carries its own copy of
// the horse's name.
void XrayImagesScreen::clearSlots(const std::string& horseName) {
    horseName_ = horseName;
    walk_.stop();
    openings_.close();
    opened_.reset();
    for (Slot& s : slots_) {
        s.id->setText("");
        s.line->setText("");
        s.lineBand->setVisible(false);
        s.download.node->setVisible(false);
        // The ticket is taken after close(), so the pictures no longer belong to the folder that
        // was open.
        s.picture->open(openings_.ticket());
    }
}

// clearSlots does not hide these buttons again: once shown, they stay for later folders.
void XrayImagesScreen::showUploadButtons() {
    for (Slot& s : slots_) s.upload.node->setVisible(true);
}

// The old walk is stopped and opened_ replaced before any new read starts, because both reads
// below take their horse and folder from opened_. The folder's record is read for a new folder
// too; only the image walk is left out.
void XrayImagesScreen::openFolder(HorseNumber horse, XrayFolderNumber folder, XrayOpening how) {
    walk_.stop();
    opened_ = Opened{horse, folder, false};
    const auto opening = openings_.open(openingOf(horse, folder));
    for (Slot& s : slots_) {
        s.id->setText("");
        s.line->setText("");
        s.lineBand->setVisible(false);
        s.picture->open(opening);
    }
    follower_->follow();
    if (how == XrayOpening::ExistingFolder) {
        load_rontgen_image_num_ = 1;
        LOAD_A_LO_IMG_RONTGEN();
    }
    LOAD_A_LO_RONTGEN_MAPPA_SELECT();
}

// Needs opened_ to be set, which openFolder sees to. The guard ties the answer to this opening;
// clearSlots closes the openings and empties opened_ together, so the callback does not meet an
// empty one. A missing record counts as not public.
void XrayImagesScreen::LOAD_A_LO_RONTGEN_MAPPA_SELECT() {
    const auto place = xrayFolderPlace(opened_->horse, opened_->folder);
    const bool issued = app_.platform().backend.database().readOnce(
        place, openings_.guard(openings_.ticket(), [this](std::optional<backend::Json> stored) {
            opened_->publikus = stored && XrayFolderRecord::fromJson(*stored).publikus;
        }));
    if (!issued) app_.trouble().report("LOAD_A_LO_RONTGEN_MAPPA_SELECT", "read not issued");
}

// Starts at load_rontgen_image_num_, or at 1 if that is not a whole number from 1 to the last
// slot.
void XrayImagesScreen::LOAD_A_LO_IMG_RONTGEN() {
    if (!opened_) return;
    const double from = isWholeNumber(load_rontgen_image_num_) && load_rontgen_image_num_ >= 1 &&
                                load_rontgen_image_num_ <= kSlots
                            ? load_rontgen_image_num_
                            : 1;
    // The walk gets its own copy, so its paths stay with this folder even if opened_ changes while
    // it runs.
    const Opened folder = *opened_;
    walk_.start({static_cast<std::int64_t>(from), kSlots, 1, Gap::Stops, 0.2, 0},
                {
                    .place = [folder](std::int64_t n) {
                        return xrayImagePlace(folder.horse, folder.folder, static_cast<int>(n));
                    },
                    .onRecord =
                        [this, opening = openings_.ticket()](std::int64_t n, const std::optional<backend::Json>& r) {
                            load_rontgen_image_num_ = static_cast<double>(n);
                            if (r) showRecord(static_cast<int>(n), *r, opening);
                            // Next is returned even without a record; ending at a gap is left to
                            // Gap::Stops.
                            return WalkStep::Next;
                        },
                    .onEnd =
                        [this](WalkEnd why, std::int64_t n) {
                            switch (why) {
                            // A full folder puts the counter back to 1. A gap leaves it on the
                            // first missing slot: with slots 1 to 3 stored it stays at 4, and
                            // another call would go on from there.
                            case WalkEnd::BoundPassed: load_rontgen_image_num_ = 1; break;
                            case WalkEnd::Gap: load_rontgen_image_num_ = static_cast<double>(n); break;
                            case WalkEnd::NotIssued:
                                app_.trouble().report("LOAD_A_LO_IMG_RONTGEN", "read not issued");
                                break;
                            case WalkEnd::Stopped: break;
                            }
                        },
                });
}

// Expects a slot from 1 to 24. The number is set before the address is looked at, so a record
// without a usable address still shows its number over an empty picture.
void XrayImagesScreen::showRecord(int slot, const backend::Json& stored, SlotOpening opening) {
    Slot& s = slots_[static_cast<std::size_t>(slot - 1)];
    s.id->setText(textField(stored, "kep_id").value_or(std::to_string(slot)));
    // Only a stored text is an address: a number or a list there is a damaged record, not a failed load.
    const auto url = stored.is_object() ? stored.find("kep_url") : stored.end();
    // The order of the tests matters: end() must not be dereferenced, and get_ref to a string
    // throws on any other type.
    if (url == stored.end() || !url->is_string() || url->get_ref<const std::string&>().empty()) return;
    image_url_rontgen_[static_cast<std::size_t>(slot - 1)] = SlotImageRecord::fromJson(stored).kep_url;
    s.picture->load(image_url_rontgen_[static_cast<std::size_t>(slot - 1)], opening);
}

void XrayImagesScreen::BT_NAGYIT_RK(int slot) {
    if (!opened_ || slot < 1 || slot > kSlots) return;
    load_rontgen_image_nagyitas_num_ = slot;
    const Opened folder = *opened_;
    // The first lambda borrows folder and slot by reference, so it may run only during this call.
    // The second captures just this and can be called later.
    app_.media().zoomViewer().zoomRecord(
        "LOAD_A_LO_IMG_RONTGEN_NAGYITAS", [&] { return xrayImagePlace(folder.horse, folder.folder, slot); },
        [this](const std::string& url) { image_url_rontgen_N_ = url; });
}

// Builds the whole job at the moment of the tap. Horse, folder, slot and files are copied into it,
// so opening another folder during the upload does not redirect the photos.
void XrayImagesScreen::BT_OPEN_GALLERY_RK(int slot) {
    if (!app_.accounts().admin_allowed() || !opened_ || slot < 1 || slot > kSlots) return;
    const Opened at = *opened_;
    const auto file = app_.trouble().path("BT_OPEN_GALLERY_RK", [&] {
        return slotImageFile(SlotImageFamily::Xray, at.horse.value(), slot, at.folder.value());
    });
    if (!file) return;
    UploadJob job{.member = Pipeline::RONTGEN,
                  .opening = openings_.ticket(),
                  .horse = at.horse,
                  .slot = slot,
                  .folder = "rontgen",
                  .fileName = std::to_string(slot) + ".JPG",
                  .file = *file,
                  .horseName = horseName_,
                  .xrayFolder = at.folder.value(),
                  .laterFiles = {}};
    // Lists the files for the further photos of the same pick: a tap on slot 22 adds those of 23
    // and 24, a tap on slot 24 adds none.
    for (int later = slot + 1; later <= kSlots; ++later)
        job.laterFiles.push_back(slotImageFile(SlotImageFamily::Xray, at.horse.value(), later, at.folder.value()));
    Slot& s = slots_[static_cast<std::size_t>(slot - 1)];
    s.line->setText("");
    // A line left by an earlier upload goes before the new one starts, so it cannot be taken for
    // the new one's answer.
    s.lineBand->setVisible(false);
    if (upload_->take(std::move(job))) app_.media().checkAuthorisation();
}

void XrayImagesScreen::getDownloadUrl_successHandler_RONTGEN(const UploadJob& job, const std::string& url,
                                                             const std::string& datum) {
    // Only the display depends on the opening. The two saves below run even when another folder is
    // on screen, otherwise the stored photo would have no record.
    if (openings_.current(job.opening)) {
        image_url_rontgen_[static_cast<std::size_t>(job.slot - 1)] = url;
        Slot& s = slots_[static_cast<std::size_t>(job.slot - 1)];
        s.id->setText(std::to_string(job.slot));
        s.picture->load(url, job.opening);
    }
    SAVE_A_LO_PIX_RONTGEN(job, url, datum);
    SAVE_A_LO_RONTGEN_MAPPA(job, datum);
}

// The grant is tested again here because the upload ran for a while after the tap, and the user
// may have lost it since.
void XrayImagesScreen::SAVE_A_LO_PIX_RONTGEN(const UploadJob& job, const std::string& url, const std::string& datum) {
    if (!app_.accounts().admin_allowed()) {
        app_.platform().log.warn("SAVE_A_LO_PIX_RONTGEN: not an administrator any more; nothing written");
        return;
    }
    const auto folder = XrayFolderNumber::of(job.xrayFolder);
    const auto place = app_.trouble().path("SAVE_A_LO_PIX_RONTGEN", [&] {
        // Thrown inside path(), so a bad folder number takes the same route as a place that cannot
        // be built.
        if (!folder) throw backend::PathError("no X-ray folder " + std::to_string(job.xrayFolder));
        return xrayImagePlace(job.horse, *folder, job.slot);
    });
    if (!place) return;
    storage_url_rontgen_ = job.file.str();
    const SlotImageRecord record{.idn = job.horse.value(),
                                 .kep_id = static_cast<double>(job.slot),
                                 .kep_url = url,
                                 .datum = datum,
                                 .nev = job.horseName,
                                 .storage_url = storage_url_rontgen_};
    app_.trouble().set(app_.platform().backend.database(), "SAVE_A_LO_PIX_RONTGEN", *place,
                       record.toJson(SlotImageFamily::Xray));
}

// Reads the folder's record, then writes it back with the photo's date. A tap on the public box
// may fall between the two, so the box count is noted when the read is issued and compared when
// the answer comes.
void XrayImagesScreen::SAVE_A_LO_RONTGEN_MAPPA(const UploadJob& job, const std::string& datum) {
    const auto folder = XrayFolderNumber::of(job.xrayFolder);
    if (!folder) return;
    // The flag as the folder's record holds it now, so that an image never
    // carries another folder's flag, nor one the public box has changed since.
    const bool issued = app_.platform().backend.database().readOnce(
        xrayFolderPlace(job.horse, *folder), [this, alive = std::weak_ptr<bool>(alive_), job, datum,
                                              since = boxWriteCount_](std::optional<backend::Json> stored) {
            // The answer may arrive after the screen is gone. alive_ is destroyed with it, so an
            // expired pointer means that no member may be touched; job and datum are copies for
            // the same reason.
            if (alive.expired()) return;
            bool publikus = stored && XrayFolderRecord::fromJson(*stored).publikus;
            const auto folder = XrayFolderNumber::of(job.xrayFolder);
            // With the count at 4 when the read went out, a box write in between gets number 5,
            // and its flag replaces the older one just read. An entry numbered 4 or less was made
            // before the read, so the stored flag stands.
            if (const auto box = boxWrites_.find(openingOf(job.horse, *folder));
                box != boxWrites_.end() && box->second.number > since)
                publikus = box->second.publikus;
            writeFolder(job, datum, publikus);
        });
    if (!issued) app_.trouble().report("SAVE_A_LO_RONTGEN_MAPPA", "read not issued; the folder's date not moved");
}

// Runs after a further wait for the read, hence another test of the grant. The caller has already
// checked that the folder number is valid, so it is dereferenced directly.
void XrayImagesScreen::writeFolder(const UploadJob& job, const std::string& datum, bool publikus) {
    if (!app_.accounts().admin_allowed()) {
        app_.platform().log.warn("SAVE_A_LO_RONTGEN_MAPPA: not an administrator any more; nothing written");
        return;
    }
    const auto folder = XrayFolderNumber::of(job.xrayFolder);
    const XrayFolderRecord record{.idn = static_cast<double>(job.xrayFolder), .datum = datum, .publikus = publikus};
    app_.trouble().set(app_.platform().backend.database(), "SAVE_A_LO_RONTGEN_MAPPA",
                       xrayFolderPlace(job.horse, *folder), record.toJson());
}

// One count runs over all folders, starting at 1, and the map keeps the latest write for each. The
// number gives the order of writes against reads, not the writes per folder.
void XrayImagesScreen::publicBoxWritten(HorseNumber horse, XrayFolderNumber folder, bool publikus) {
    boxWrites_[openingOf(horse, folder)] = {++boxWriteCount_, publikus};
}

// A line from an earlier opening is dropped, as the slot now belongs to another one. An empty line
// hides the band.
void XrayImagesScreen::tell(int slot, SlotOpening opening, const std::string& line) {
    if (!openings_.current(opening) || slot < 1 || slot > kSlots) return;
    Slot& s = slots_[static_cast<std::size_t>(slot - 1)];
    s.line->setText(line);
    s.lineBand->setVisible(!line.empty());
}

}  // namespace hb::app::media
