/*
 * Finds the folder to show and then fills the slots through a chain of single reads: a stored
 * image's address is loaded into its slot, and the picture's showing starts the read of the next
 * image. The running image number links these steps, so each one has to find it as the last one
 * left it. CLEAR_ELADO_LO_RONTGEN begins each opening by stopping both walks and taking a new
 * ticket, which the callbacks test before they change anything. A zoom reads its record beside the
 * walks and needs only the horse and the shown folder.
 */
#include "app/market/public_xray_screen.hpp"

#include "app/app.hpp"
#include "app/common/values.hpp"
#include "app/market/public_xray_texts.hpp"
#include "app/media/image_records.hpp"
#include "app/media/image_zoom_viewer.hpp"
#include "app/media/media.hpp"
#include "app/media/slot_frames.hpp"
#include "app/shell/shell.hpp"

namespace hb::app::market {
namespace {

namespace frames = media::frames;
// The step from slot to slot is 450 + 80 = 530, the 80 being the strip under the picture where the
// staff controls lie.
constexpr double kTop = frames::kFirstTop, kPictureH = 450, kBelowPicture = 80;
constexpr int kFolders = media::kXrayFolders;

}  // namespace

std::optional<std::string> storedPictureAddress(const backend::Json& stored) {
    if (!stored.is_object()) return std::nullopt;
    const auto url = stored.find("kep_url");
    // The order of the tests matters: the text is taken by reference only once it is known to be a
    // string. A record with 7 or an empty text under kep_url gives no address, just like one
    // without the field.
    if (url == stored.end() || !url->is_string() || url->get_ref<const std::string&>().empty()) return std::nullopt;
    return textField(stored, "kep_url");
}

PublicXrayScreen::PublicXrayScreen(App& app)
    : app_(app),
      folders_(app.platform().backend.database(), app.platform().loop),
      images_(app.platform().backend.database(), app.platform().loop) {}

PublicXrayScreen::~PublicXrayScreen() = default;

void PublicXrayScreen::build(ui::Node& backing) {
    for (int k = 0; k < kSlots; ++k) {
        Slot& s = slots_[static_cast<std::size_t>(k)];
        const int n = k + 1;
        // Names and handlers count from 1, slots_ from 0. Slot 3 has k = 2 and stands 2 * 530 =
        // 1060 below the first.
        auto& slot = build::group(backing, "RONTGEN_IMAGE_MC_" + std::to_string(n), 0,
                                  kTop + (kPictureH + kBelowPicture) * k);
        s.node = &slot;
        frames::card(slot, kPictureH + kBelowPicture - 4);
        frames::pictureFrame(slot, kPictureH);
        auto& holder = build::group(slot, "IMAGE_HOLDER_MC", 320, kPictureH / 2);
        // The holder's origin is the middle of the frame, so the clip reaches half the size to
        // each side and a centred picture that is too wide loses equally much left and right.
        holder.setClip(ui::Rect{-frames::kWidth / 2, -kPictureH / 2, frames::kWidth, kPictureH});
        s.picture = std::make_unique<media::SlotPicture>(
            app_, holder, "IMAGE", media::SlotFit{kPictureH, media::Anchor::Centred, media::OnFailure::LogOnly});
        // n is captured by value, as the handler runs long after the loop has moved on.
        s.picture->onShown([this, n] { completeHandler_U_E_L_RK(n); });
        // Over the picture's top-right corner, as on the staff screen.
        s.zoom = build::captionedButton(slot, "BT_PIXNAGYITO", {400, 14, 206, 60},
                                        std::string(document_texts::zoom.hu));
        s.zoom.tap->onTap([this, n] { BT_NAGYIT_U_E_L_RK(n); });
        // The staff layout's controls: drawn, never shown to a buyer.
        s.id = &build::group(slot, "ID_MC");
        frames::line(*s.id, "idTX", {40, kPictureH + 4, 120, 68}, theme::heading());
        s.upload = build::captionedButton(slot, "BT_UPLOAD", {470, kPictureH + 6, 130, 64},
                                          std::string(document_texts::upload.hu), build::ButtonLook::Quiet);
        s.download = build::captionedButton(slot, "BT_DOWNLOAD", {40, kPictureH + 6, 130, 64},
                                            std::string(document_texts::download.hu), build::ButtonLook::Quiet);
        s.id->setVisible(false);
        s.upload.node->setVisible(false);
        s.download.node->setVisible(false);
        // Shown by completeHandler_U_E_L_RK once the slot has a picture, so an empty frame is not
        // seen.
        slot.setVisible(false);
    }
    // Where the first image would stand: the line shows only when none does.
    noTX_ = &build::label(backing, "noTX", {40, kTop + 150, 560, 150}, "",
                          theme::wrapped(theme::centred(theme::heading())), ui::Fit::WrapShrinkThenEllipsis);
}

void PublicXrayScreen::CLEAR_ELADO_LO_RONTGEN(std::optional<HorseNumber> horse) {
    app_.shell().drag("aelront").zero();
    noTX_->setText("");
    // Both walks are stopped before the horse and folder change, so neither runs on beside the new
    // search.
    folders_.stop();
    images_.stop();
    horse_ = horse;
    shownFolder_.reset();
    // Without a horse the earlier opening is closed first and the ticket read after that, so the
    // slots are opened anew in this case too and do not keep the earlier ticket.
    const auto opening = horse ? openings_.open(horse->segment()) : (openings_.close(), openings_.ticket());
    const std::string zoomCaption =
        inLanguage(document_texts::zoom, app_.shell().select_LANG()).value_or(std::string(document_texts::zoom.hu));
    for (Slot& s : slots_) {
        s.node->setVisible(false);
        s.id->setVisible(false);
        s.upload.node->setVisible(false);
        s.download.node->setVisible(false);
        s.zoom.caption->setText(zoomCaption);
        s.picture->open(opening);
    }
    // The image walk starts from the stored image number: a 7 left by the last horse would skip
    // images 1 to 6 of this one.
    elado_lo_load_rontgen_image_num_ = elado_lo_select_rontgen_mappa_ID_ = elado_lo_load_rontgen_mappa_num_ = 1;
    if (horse) LOAD_U_LO_ELADO_RONTGEN_MAPPA_LISTA();
}

void PublicXrayScreen::LOAD_U_LO_ELADO_RONTGEN_MAPPA_LISTA() {
    const HorseNumber horse = *horse_;
    const auto opening = openings_.ticket();
    folders_.start({1, kFolders, 1, Gap::Stops, 0, 0},
                   {
                       .place = [horse](std::int64_t f) {
                           // of gives an optional; dereferencing it relies on the walk keeping f
                           // between 1 and kFolders.
                           return media::xrayFolderPlace(horse, *media::XrayFolderNumber::of(static_cast<int>(f)));
                       },
                       .onRecord =
                           [this, opening](std::int64_t f, const std::optional<backend::Json>& stored) {
                               if (!openings_.current(opening)) return WalkStep::Stop;
                               elado_lo_load_rontgen_mappa_num_ = static_cast<double>(f);
                               noTX_->setText("");
                               // With folders 1 and 2 not public and 3 public, two answers pass on
                               // here and the third goes below, where it ends the search.
                               if (!stored || !media::XrayFolderRecord::fromJson(*stored).publikus)
                                   return WalkStep::Next;
                               // Has to be set before the images are started, which return at once
                               // when no folder is shown.
                               shownFolder_ = media::XrayFolderNumber::of(static_cast<int>(f));
                               elado_lo_select_rontgen_mappa_ID_ = static_cast<double>(f);
                               LOAD_U_LO_ELADO_IMG_RONTGEN();
                               return WalkStep::Stop;
                           },
                       .onEnd =
                           [this, opening](WalkEnd why, std::int64_t f) {
                               if (!openings_.current(opening)) return;
                               elado_lo_load_rontgen_mappa_num_ = static_cast<double>(f);
                               // Only a gap brings the line. When the last folder has been passed
                               // without a public one, no text is written.
                               if (why == WalkEnd::Gap)
                                   noTX_->setText(inLanguage(document_texts::noXray, app_.shell().select_LANG())
                                                      .value_or(std::string(document_texts::noXray.hu)));
                               if (why == WalkEnd::NotIssued)
                                   app_.trouble().report("LOAD_U_LO_ELADO_RONTGEN_MAPPA_LISTA", "read not issued");
                           },
                   });
}

void PublicXrayScreen::LOAD_U_LO_ELADO_IMG_RONTGEN() {
    if (!horse_ || !shownFolder_) return;
    const auto from = static_cast<std::int64_t>(elado_lo_load_rontgen_image_num_);
    // Also keeps the indexing of slots_ within bounds, as the number goes on to slotPicture.
    if (from < 1 || from > kSlots) return;
    const HorseNumber horse = *horse_;
    const media::XrayFolderNumber folder = *shownFolder_;
    const auto opening = openings_.ticket();
    // One image at a time: each record's picture is awaited before the next read.
    images_.start({from, kSlots, 1, Gap::Stops, 0, 0},
                  {
                      .place = [horse, folder](std::int64_t n) {
                          return media::xrayImagePlace(horse, folder, static_cast<int>(n));
                      },
                      .onRecord =
                          [this, opening](std::int64_t n, const std::optional<backend::Json>& stored) {
                              // A stale opening or a missing record leaves the image number as it
                              // is.
                              if (!openings_.current(opening) || !stored) return WalkStep::Stop;
                              elado_lo_load_rontgen_image_num_ = static_cast<double>(n);
                              // Only a stored text is an address; anything else loads nothing and the walk ends.
                              if (const auto url = storedPictureAddress(*stored))
                                  slotPicture(static_cast<int>(n)).load(*url, opening);
                              // Stops after a single record although the range runs to kSlots. The
                              // next walk is started by completeHandler_U_E_L_RK: record 1 is
                              // read, picture 1 shows, the number becomes 2 and a new walk starts
                              // from 2. Without a picture that shows, the chain rests here.
                              return WalkStep::Stop;
                          },
                      .onEnd =
                          [this, opening](WalkEnd why, std::int64_t n) {
                              if (!openings_.current(opening)) return;
                              if (why == WalkEnd::Gap) elado_lo_load_rontgen_image_num_ = static_cast<double>(n);
                              if (why == WalkEnd::NotIssued)
                                  app_.trouble().report("LOAD_U_LO_ELADO_IMG_RONTGEN", "read not issued");
                          },
                  });
}

void PublicXrayScreen::completeHandler_U_E_L_RK(int n) {
    // The slot shows only pictures of its own opening: this one is current.
    slots_[static_cast<std::size_t>(n - 1)].node->setVisible(true);
    // Only the picture the chain waits for moves it on. With the number at 5, slot 2 showing again
    // would otherwise set it back to 3 and read those images anew.
    if (n != static_cast<int>(elado_lo_load_rontgen_image_num_)) return;
    // After the last slot the number stays at kSlots and no further read is started.
    if (n >= kSlots) return;
    elado_lo_load_rontgen_image_num_ = n + 1;
    LOAD_U_LO_ELADO_IMG_RONTGEN();
}

void PublicXrayScreen::BT_NAGYIT_U_E_L_RK(int n) {
    // Numbers outside the slots are dropped before they can become a record's path.
    if (n < 1 || n > kSlots) return;
    elado_lo_load_rontgen_image_nagyitas_num_ = n;
    LOAD_U_LO_ELADO_IMG_RONTGEN_NAGYITAS();
}

void PublicXrayScreen::LOAD_U_LO_ELADO_IMG_RONTGEN_NAGYITAS() {
    auto& viewer = app_.media().zoomViewer();
    // The picture of an earlier zoom is not seen again while this one loads.
    viewer.picture().clear(0.5);
    if (!horse_ || !shownFolder_) return;
    const int n = static_cast<int>(elado_lo_load_rontgen_image_nagyitas_num_);
    const auto place = media::xrayImagePlace(*horse_, *shownFolder_, n);
    // The counter gives each tap a key of its own, so a second zoom of the same slot also outdates
    // the first.
    const auto zoom = zooms_.open(++zoomCount_);
    // Two guards, one in the other: the answer needs both the same opening and the latest zoom.
    // After taps on slots 2 and 5 only the answer for 5 is shown, and after a new opening neither
    // is.
    const bool issued = app_.platform().backend.database().readOnce(
        place, openings_.guard(openings_.ticket(), zooms_.guard(zoom, [this](std::optional<backend::Json> stored) {
                                   const auto url = stored ? storedPictureAddress(*stored) : std::nullopt;
                                   if (!url) return;
                                   app_.media().zoomViewer().show(*url);
                               })));
    if (!issued) {
        // No answer will come for this zoom, so its ticket is closed; the viewer stays emptied.
        zooms_.close();
        app_.trouble().report("LOAD_U_LO_ELADO_IMG_RONTGEN_NAGYITAS", "read not issued");
    }
}

}  // namespace hb::app::market
