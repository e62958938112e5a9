#include "app/media/pictures_screen.hpp"

#include "app/app.hpp"
#include "app/media/media.hpp"
#include "app/media/media_paths.hpp"
#include "app/media/media_texts.hpp"
#include "app/media/slot_frames.hpp"

namespace hb::app::media {
namespace {

constexpr const char* kSlotNames[PicturesScreen::kSlots] = {"image_PROFIL", "image_HEAD", "image_3", "image_4",
                                                            "image_5",      "image_6",    "image_7", "image_8"};
// Each title card has its save button below it.
constexpr double kCardsTop = frames::kFirstTop, kCardGap = TitleCards::kButtonRoom + 16;
constexpr double kSlotsTop = 1140, kSlotStep = 650, kPictureH = 450;

}  // namespace

PicturesScreen::PicturesScreen(App& app, double& load_profil_image_num)
    : app_(app),
      walk_(app, {"LOAD_A_LO_PIX_PROFIL", paths::kPictures, kSlots, Gap::Stops, 0.2}, load_profil_image_num) {}

PicturesScreen::~PicturesScreen() = default;

void PicturesScreen::build(ui::Node& backing) {
    const double cardH = frames::kWidth * 1080 / 1920;
    cards_ = std::make_unique<TitleCards>(app_, backing, kCardsTop, kCardsTop + cardH + kCardGap, frames::kLeft,
                                          frames::kWidth);
    for (int k = 0; k < kSlots; ++k) {
        Slot& s = slots_[k];
        s.node = &build::group(backing, kSlotNames[k], 0, kSlotsTop + kSlotStep * k);
        frames::card(*s.node, 630);
        frames::pictureFrame(*s.node, kPictureH);
        auto& holder = build::group(*s.node, "IMAGE_HOLDER_MC", 320, kPictureH / 2);
        holder.setClip(ui::Rect{-frames::kWidth / 2, -kPictureH / 2, frames::kWidth, kPictureH});
        s.picture = std::make_unique<SlotPicture>(app_, holder, "IMAGE", SlotFit{kPictureH});
        s.date = &frames::line(*s.node, "kep_upload_dateTX", {40, 462, 560, 36}, theme::muted());
        s.name = &frames::line(*s.node, "lo_nevTX", {40, 502, 560, 40}, theme::strong());
        s.gallery = build::captionedButton(*s.node, "BT_OPEN_GALLERY", {160, 552, 320, 68}, texts::uploadPicture,
                                           build::ButtonLook::Quiet);
        s.gallery.tap->onTap([this] { app_.media().browse(); });
        // Only an administrator's opening shows the profile and head slots' buttons.
        if (k < 2) s.gallery.node->setVisible(false);
    }
}

void PicturesScreen::clearSlots(const std::string& name) {
    for (Slot& s : slots_) {
        s.date->setText("");
        s.name->setText(name);
        s.picture->clear();
    }
}

void PicturesScreen::showGalleryButtons() {
    for (Slot& s : slots_) s.gallery.node->setVisible(true);
}

void PicturesScreen::hideProfileAndHead() {
    for (int k = 0; k < 2; ++k) slots_[k].picture->clear(0.5);
}

void PicturesScreen::LOAD_A_LO_PIX_PROFIL() {
    walk_.start(horse_, [this](int slot, const backend::Json& record) {
        Slot& s = slots_[slot - 1];
        s.date->setText(textField(record, "datum").value_or(""));
        const auto url = textField(record, "kep_url");
        if (!url) return;
        s.picture->load(*url);
        if (slot == 1) cards_->videoPicture().load(*url);
    });
}

}  // namespace hb::app::media
