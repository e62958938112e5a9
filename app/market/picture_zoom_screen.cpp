#include "app/market/picture_zoom_screen.hpp"

#include "app/app.hpp"
#include "app/media/media_paths.hpp"
#include "app/shell/shell.hpp"

namespace hb::app::market {
namespace {

using ui::Rect;

// The picture's centre on the page and the scale it is drawn at, so that a
// 4:3 picture stands within the page's width.
constexpr double kCentreX = 320, kCentreY = 600, kHolderScale = 0.8;
constexpr double kArrowTop = 900, kButton = 88;
constexpr double kHideSeconds = 0.1;

}  // namespace

PictureZoomScreen::PictureZoomScreen(App& app) : app_(app) {}
PictureZoomScreen::~PictureZoomScreen() = default;

void PictureZoomScreen::build(ui::Node& page) {
    auto& centre = build::group(page, "PICTURE_AREA", kCentreX, kCentreY);
    centre.setScale(kHolderScale, kHolderScale);
    picture_ = std::make_unique<media::SlotPicture>(
        app_, centre, "IMAGE_MC", media::SlotFit{kPictureHeight, media::Anchor::Centred, media::OnFailure::LogOnly});
    // A picture wider than the page stays within it.
    picture_->holder().setClip(Rect{-kCentreX / kHolderScale, -kPictureHeight / 2, 640 / kHolderScale, kPictureHeight});
    picture_->onShown([this] { completeHandler_NA_K(); });

    auto& leftArrow = build::group(page, "U_E_NYIL_L", 60, kArrowTop);
    left_ = build::roundIconButton(leftArrow, "BT_VISSZA", {0, 0, kButton, kButton}, build::Icon::Previous);
    left_.tap->onTap([this] { BT_NAGYIT_U_E_L_BAL(); });
    auto& rightArrow = build::group(page, "U_E_NYIL_R", 640 - 60 - kButton, kArrowTop);
    right_ = build::roundIconButton(rightArrow, "BT_VISSZA", {0, 0, kButton, kButton}, build::Icon::Next);
    right_.tap->onTap([this] { BT_NAGYIT_U_E_L_JOBB(); });
    close_ = build::roundIconButton(page, "BT_X", {640 - 40 - kButton, 200, kButton, kButton}, build::Icon::Close);
    close_.tap->onTap([this] { BT_NAGYIT_KEPEK_X(); });
}

void PictureZoomScreen::openOn(HorseNumber horse, int slot) {
    if (slot < 1 || slot > kSlots) return;
    horse_ = horse;
    newTap();
    elado_lo_image_nagyitas_num_ = slot;
    LOAD_U_LO_ELADO_KEPEK_NAGYITAS();
}

void PictureZoomScreen::newTap() {
    reads_.open(horse_ ? horse_->segment() : 0);
    fellBack_ = false;
    picture_->open(reads_.ticket(), kHideSeconds);
}

void PictureZoomScreen::BT_NAGYIT_U_E_L_JOBB() {
    if (!horse_) return;
    newTap();
    const double n = elado_lo_image_nagyitas_num_;
    elado_lo_image_nagyitas_num_ = n >= kSlots || n < 1 ? 1 : n + 1;
    LOAD_U_LO_ELADO_KEPEK_NAGYITAS();
}

void PictureZoomScreen::BT_NAGYIT_U_E_L_BAL() {
    if (!horse_) return;
    newTap();
    const double n = elado_lo_image_nagyitas_num_;
    elado_lo_image_nagyitas_num_ = n <= 1 || n > kSlots ? 1 : n - 1;
    LOAD_U_LO_ELADO_KEPEK_NAGYITAS();
}

void PictureZoomScreen::BT_NAGYIT_KEPEK_X() {
    // A picture still on its way would bring the screen back after the close.
    reads_.close();
    picture_->open(reads_.ticket(), kHideSeconds);
    app_.shell().parkScreen(node());
}

void PictureZoomScreen::LOAD_U_LO_ELADO_KEPEK_NAGYITAS() {
    const auto place = app_.trouble().path("LOAD_U_LO_ELADO_KEPEK_NAGYITAS", [&] {
        return media::paths::slotsOf(media::paths::kPictures, horse_->value()) / elado_lo_image_nagyitas_num_;
    });
    if (!place) return;
    const auto ticket = reads_.ticket();
    const bool issued = app_.platform().backend.database().readOnce(
        *place, reads_.guard(ticket, [this, ticket](std::optional<backend::Json> stored) {
            if (!stored) {
                // Once per tap: slot 1 instead; a missing slot 1 ends it quietly.
                if (fellBack_ || elado_lo_image_nagyitas_num_ == 1) return;
                fellBack_ = true;
                elado_lo_image_nagyitas_num_ = 1;
                return LOAD_U_LO_ELADO_KEPEK_NAGYITAS();
            }
            const auto url = stored->is_object() ? stored->find("kep_url") : stored->end();
            // Only a stored text is an address; anything else changes nothing.
            if (url == stored->end() || !url->is_string() || url->get_ref<const std::string&>().empty()) return;
            load_image_url_kepek_N_ = url->get<std::string>();
            picture_->load(load_image_url_kepek_N_, ticket);
        }));
    if (!issued) app_.trouble().report("LOAD_U_LO_ELADO_KEPEK_NAGYITAS", "read not issued");
}

void PictureZoomScreen::completeHandler_NA_K() { app_.shell().openScreen(node()); }

}  // namespace hb::app::market
