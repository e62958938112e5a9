#include "app/media/videos_screen.hpp"

#include "app/app.hpp"
#include "app/media/media.hpp"
#include "app/media/media_paths.hpp"
#include "app/media/media_texts.hpp"
#include "app/media/slot_frames.hpp"

namespace hb::app::media {
namespace {

constexpr double kTop = frames::kFirstTop, kStep = 750, kCoverH = 338;

ui::TextNode& labelledInput(ui::Node& slot, const char* name, const char* caption, double y) {
    build::label(slot, std::string(name) + "_CAPTION", {40, y, 560, 28}, caption, theme::oneLine(theme::muted()));
    auto& holder = build::group(slot, name);
    return build::input(holder, "FIELD", "inputTX", {40, y + 32, 560, 72}, "");
}

}  // namespace

VideosScreen::VideosScreen(App& app, double& load_video_b_image_num)
    : app_(app),
      walk_(app, {"LOAD_A_LO_VID_BORITO", paths::kVideoCovers, kSlots, Gap::Stops, 0.5}, load_video_b_image_num) {}

VideosScreen::~VideosScreen() = default;

void VideosScreen::build(ui::Node& backing) {
    for (int k = 0; k < kSlots; ++k) {
        Slot& s = slots_[k];
        auto& slot = build::group(backing, "BORITO_H_MC_" + std::to_string(k + 1), 0, kTop + kStep * k);
        frames::card(slot, 730);
        frames::pictureFrame(slot, kCoverH);
        auto& holder = build::group(slot, "BORITO_MC", 320, kCoverH / 2);
        holder.setClip(ui::Rect{-frames::kWidth / 2, -kCoverH / 2, frames::kWidth, kCoverH});
        s.cover = std::make_unique<SlotPicture>(app_, holder, "IMG_MC", SlotFit{kCoverH});
        s.date = &frames::line(slot, "kep_upload_dateTX", {40, 350, 560, 36}, theme::muted());
        s.title = &labelledInput(slot, "TX_video_cim", texts::videoTitle, 396);
        s.link = &labelledInput(slot, "TX_video_link", texts::videoLink, 508);
        s.save = build::captionedButton(slot, "BT_MENTES", {40, 636, 270, 72}, texts::save);
        s.gallery = build::captionedButton(slot, "BT_OPEN_GALLERY", {330, 636, 270, 72}, texts::uploadPicture,
                                           build::ButtonLook::Quiet);
        s.gallery.tap->onTap([this] { app_.media().browse(); });
        s.save.node->setVisible(false);
        s.gallery.node->setVisible(false);
    }
}

void VideosScreen::clearSlots() {
    for (Slot& s : slots_) {
        s.cover->clear();
        for (ui::TextNode* t : {s.date, s.title, s.link}) t->setText("");
        s.coverUrl = kNoCover;
    }
}

void VideosScreen::showAdminControls() {
    for (Slot& s : slots_)
        for (ui::Node* n : {s.save.node, s.gallery.node}) n->setVisible(true);
}

void VideosScreen::LOAD_A_LO_VID_BORITO() {
    walk_.start(horse_, [this](int slot, const backend::Json& record) {
        Slot& s = slots_[slot - 1];
        const auto url = textField(record, "kep_url");
        if (url) s.coverUrl = *url;
        s.date->setText(textField(record, "datum").value_or(""));
        s.title->setText(textField(record, "video_cim").value_or(""));
        s.link->setText(textField(record, "video_url").value_or(""));
        if (url) s.cover->load(*url);
    });
}

}  // namespace hb::app::media
