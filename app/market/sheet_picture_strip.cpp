#include "app/market/sheet_picture_strip.hpp"

#include "app/app.hpp"
#include "app/market/market.hpp"
#include "app/market/public_sheet_texts.hpp"
#include "app/media/media_paths.hpp"

namespace hb::app::market {
namespace {

// A frame on the sheet: 220 x 165, so a 4:3 picture fills it.
constexpr double kFrameW = 220, kFrameH = 165;

}  // namespace

SheetPictureStrip::SheetPictureStrip(App& app, ui::Node& sheet, double top)
    : app_(app),
      strip_(app, sheet, top,
             {"E_L_KEPEK_MC", "E_L_KEPEK_LIST", "E_L_KEP_FRAME_", "HOLDER", "IMAGE_MC", "lo_a_kepek", kFrames, kFrameW,
              kFrameH, kFrameStep, kPictureHeight},
             {"LOAD_ELADO_LO_ADATLAP_KEPEK", media::paths::kPictures, kFrames}, elado_lo_load_kep_thumb_num_) {
    for (int n = 1; n <= kFrames; ++n) {
        strip_.picture(n).onShown([this, n] { completeHandler(n); });
        build::Control& zoom = zoom_[static_cast<std::size_t>(n - 1)];
        zoom = build::roundIconButton(strip_.frame(n), "BT_PIXNAGYITO", {kFrameW - 76, kFrameH - 76, 72, 72},
                                      build::Icon::More);
        zoom.tap->onTap([this, n] { BT_NAGYIT_U_E_L_K(n); });
    }
}

void SheetPictureStrip::reset(media::SlotOpening opening, HorseNumber horse, const std::string& lang) {
    strip_.reset(opening, horse, sheet_texts::pick(sheet_texts::pictures, lang));
    elado_lo_load_kep_thumb_num_ = 1;
    elado_lo_load_thumb_mc_num_ = 0;
    elado_lo_load_thumb_url_.clear();
}

void SheetPictureStrip::LOAD_ELADO_LO_ADATLAP_KEPEK() {
    strip_.walk([this](int slot, const backend::Json& record) { return found(slot, record); });
}

bool SheetPictureStrip::found(int slot, const backend::Json& record) {
    // Only a stored text is an address: anything else ends the walk as a
    // picture that does not load would.
    const auto url = record.is_object() ? record.find("kep_url") : record.end();
    const bool address = url != record.end() && url->is_string();
    elado_lo_load_thumb_url_ = address ? url->get<std::string>() : std::string();
    elado_lo_load_thumb_mc_num_ += 1;
    strip_.frame(slot).setVisible(true);
    strip_.slideIn(slot);
    if (!address || elado_lo_load_thumb_url_.empty()) return false;
    strip_.load(slot, elado_lo_load_thumb_url_);
    return true;
}

void SheetPictureStrip::completeHandler(int slot) {
    // The slot's picture is fitted and fading in (SlotPicture): the frame
    // the found-counter names is shown, and the walk reads on.
    const auto k = static_cast<int>(elado_lo_load_thumb_mc_num_);
    if (k >= 1 && k <= kFrames) strip_.frame(k).setVisible(true);
    if (k == slot) strip_.pictureShown();
}

void SheetPictureStrip::BT_NAGYIT_U_E_L_K(int n) {
    if (const auto& horse = strip_.horse()) app_.market().pictureZoom().openOn(*horse, n);
}

}  // namespace hb::app::market
