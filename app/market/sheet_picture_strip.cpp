#include "app/market/sheet_picture_strip.hpp"

#include "app/app.hpp"
#include "app/market/market.hpp"
#include "app/market/public_sheet_texts.hpp"
#include "app/media/media_paths.hpp"
#include "app/shell/shell.hpp"

namespace hb::app::market {
namespace {

using ui::Rect;

// A frame on the sheet: 220 x 165, its holder at the centre drawn at half
// size, so a 4:3 picture fills it.
constexpr double kFrameW = 220, kFrameH = 165, kHolderScale = 0.5;
constexpr double kStripX = 0, kStripY = 40;
constexpr double kResetSeconds = 0.1, kSlideSeconds = 0.5;

}  // namespace

SheetPictureStrip::SheetPictureStrip(App& app, ui::Node& sheet, double top)
    : app_(app),
      walk_(app, {"LOAD_ELADO_LO_ADATLAP_KEPEK", media::paths::kPictures, kFrames}, elado_lo_load_kep_thumb_num_) {
    block_ = &build::group(sheet, "E_L_KEPEK_MC", 20, top);
    title_ = &build::label(*block_, "focimTX", {0, 0, 600, 36}, "", theme::oneLine(theme::sized(theme::heading(), 26)),
                           ui::Fit::ShrinkThenEllipsis);
    list_ = &build::group(*block_, "E_L_KEPEK_LIST", kStripX, kStripY);
    for (int n = 1; n <= kFrames; ++n) {
        Frame& f = frames_[n - 1];
        f.node = &build::group(*list_, "E_L_KEP_FRAME_" + std::to_string(n));
        build::panel(*f.node, "FRAME_ART", {0, 0, kFrameW, kFrameH}, theme::field).setStroke(theme::line, 2);
        auto& centre = build::group(*f.node, "HOLDER", kFrameW / 2, kFrameH / 2);
        centre.setScale(kHolderScale, kHolderScale);
        f.picture = std::make_unique<media::SlotPicture>(
            app_, centre, "IMAGE_MC",
            media::SlotFit{kPictureHeight, media::Anchor::Centred, media::OnFailure::LogOnly, media::FitSide::Height, 0, media::Parked::Kept});
        // A wider picture stays inside its frame.
        f.picture->holder().setClip(Rect{-kFrameW / kHolderScale / 2, -kFrameH / kHolderScale / 2,
                                         kFrameW / kHolderScale, kFrameH / kHolderScale});
        f.picture->onShown([this, n] { completeHandler(n); });
        f.picture->onFailed([this] { walk_.pictureFailed(); });
        f.zoom = build::roundIconButton(*f.node, "BT_PIXNAGYITO", {kFrameW - 76, kFrameH - 76, 72, 72},
                                        build::Icon::More);
        f.zoom.tap->onTap([this, n] { BT_NAGYIT_U_E_L_K(n); });
        f.node->setVisible(false);
    }
}

void SheetPictureStrip::reset(media::SlotOpening opening, HorseNumber horse, const std::string& lang) {
    opening_ = opening;
    horse_ = horse;
    walk_.stop();
    elado_lo_load_kep_thumb_num_ = 1;
    elado_lo_load_thumb_mc_num_ = 0;
    elado_lo_load_thumb_url_.clear();
    app_.shell().drag("lo_a_kepek").zero();
    auto& tweener = app_.platform().tweener;
    tweener.moveTo(*list_, kStripX, kStripY, kResetSeconds);
    for (Frame& f : frames_) {
        f.node->setVisible(false);
        tweener.moveTo(*f.node, 0, 0, kResetSeconds);
        f.picture->open(opening, kResetSeconds);
    }
    title_->setText(sheet_texts::pick(sheet_texts::pictures, lang));
}

void SheetPictureStrip::LOAD_ELADO_LO_ADATLAP_KEPEK() {
    if (!horse_) return;
    walk_.start(*horse_, [this](int slot, const backend::Json& record) { return found(slot, record); });
}

bool SheetPictureStrip::found(int slot, const backend::Json& record) {
    // Only a stored text is an address: anything else ends the walk as a
    // picture that does not load would.
    const auto url = record.is_object() ? record.find("kep_url") : record.end();
    const bool address = url != record.end() && url->is_string();
    elado_lo_load_thumb_url_ = address ? url->get<std::string>() : std::string();
    elado_lo_load_thumb_mc_num_ += 1;
    Frame& f = frames_[slot - 1];
    f.node->setVisible(true);
    app_.platform().tweener.moveTo(*f.node, kFrameStep * (slot - 1), 0, kSlideSeconds);
    if (!address || elado_lo_load_thumb_url_.empty()) return false;
    f.picture->load(elado_lo_load_thumb_url_, opening_);
    return true;
}

void SheetPictureStrip::completeHandler(int slot) {
    // The slot's picture is fitted and fading in (SlotPicture): the frame
    // the found-counter names is shown, and the walk reads on.
    const auto k = static_cast<int>(elado_lo_load_thumb_mc_num_);
    if (k >= 1 && k <= kFrames) frames_[k - 1].node->setVisible(true);
    if (k == slot) walk_.pictureShown();
}

void SheetPictureStrip::BT_NAGYIT_U_E_L_K(int n) {
    if (!horse_) return;
    app_.market().pictureZoom().openOn(*horse_, n);
}

}  // namespace hb::app::market
