#include "app/market/sheet_video_strip.hpp"

#include "app/app.hpp"
#include "app/market/public_sheet_texts.hpp"
#include "app/media/media_paths.hpp"
#include "app/media/video_cover_record.hpp"
#include "app/register/site_links.hpp"
#include "app/shell/shell.hpp"

namespace hb::app::market {
namespace {

using ui::Rect;

// A frame on the sheet: 340 x 190, its cover holder at the centre drawn at
// half size, so a 16:9 cover fills it.
constexpr double kFrameW = 340, kFrameH = 190, kHolderScale = 0.5;
constexpr double kStripX = 0, kStripY = 40;
constexpr double kResetSeconds = 0.1, kSlideSeconds = 0.5;

}  // namespace

SheetVideoStrip::SheetVideoStrip(App& app, ui::Node& sheet, double top)
    : app_(app),
      walk_(app, {"LOAD_U_LO_ELADO_VID_BORITO", media::paths::kVideoCovers, kFrames}, elado_lo_load_video_thumb_num_) {
    block_ = &build::group(sheet, "E_L_VIDEOK_MC", 20, top);
    title_ = &build::label(*block_, "focimTX", {0, 0, 600, 36}, "", theme::oneLine(theme::sized(theme::heading(), 26)),
                           ui::Fit::ShrinkThenEllipsis);
    list_ = &build::group(*block_, "E_L_VIDEOK_LIST", kStripX, kStripY);
    for (int n = 1; n <= kFrames; ++n) {
        Frame& f = frames_[n - 1];
        f.node = &build::group(*list_, "E_L_VIDEO_P_" + std::to_string(n));
        build::panel(*f.node, "FRAME_ART", {0, 0, kFrameW, kFrameH}, theme::field).setStroke(theme::line, 2);
        auto& holder = build::group(*f.node, "BORITO_MC", kFrameW / 2, kFrameH / 2);
        holder.setScale(kHolderScale, kHolderScale);
        f.cover = std::make_unique<media::SlotPicture>(
            app_, holder, "IMG_MC",
            media::SlotFit{kCoverHeight, media::Anchor::Centred, media::OnFailure::LogOnly, media::FitSide::Height, 0, media::Parked::Kept});
        f.cover->holder().setClip(Rect{-kFrameW / kHolderScale / 2, -kFrameH / kHolderScale / 2,
                                       kFrameW / kHolderScale, kFrameH / kHolderScale});
        f.cover->onShown([this, n] { completeHandler(n); });
        f.cover->onFailed([this] { walk_.pictureFailed(); });
        f.play = build::roundIconButton(*f.node, "PLAY_ICON", {kFrameW / 2 - 44, kFrameH / 2 - 44, 88, 88},
                                        build::Icon::Next);
        f.play.tap->onTap([this, n] { BT_O_E_L_VIDEO_L(n); });
        f.play.node->setVisible(false);
        f.node->setVisible(false);
    }
}

void SheetVideoStrip::reset(media::SlotOpening opening, HorseNumber horse, const std::string& lang) {
    opening_ = opening;
    horse_ = horse;
    walk_.stop();
    elado_lo_load_video_thumb_num_ = 1;
    elado_lo_load_video_thumb_mc_num_ = 0;
    elado_lo_load_video_thumb_url_.clear();
    for (std::string& link : links_) link.clear();
    app_.shell().drag("lo_a_videok").zero();
    auto& tweener = app_.platform().tweener;
    tweener.moveTo(*list_, kStripX, kStripY, kResetSeconds);
    for (Frame& f : frames_) {
        f.node->setVisible(false);
        tweener.moveTo(*f.node, 0, 0, kResetSeconds);
        f.play.node->setVisible(false);
        f.cover->open(opening, kResetSeconds);
    }
    title_->setText(sheet_texts::pick(sheet_texts::videos, lang));
}

void SheetVideoStrip::LOAD_U_LO_ELADO_VID_BORITO() {
    if (!horse_) return;
    walk_.start(*horse_, [this](int slot, const backend::Json& record) { return found(slot, record); });
}

bool SheetVideoStrip::found(int slot, const backend::Json& record) {
    const media::VideoCoverRecord stored = media::VideoCoverRecord::fromJson(record);
    // Only a stored text names a cover; a number or a list there, or a slot
    // saved before any cover, ends the walk as a cover that does not load.
    const auto url = record.is_object() ? record.find("kep_url") : record.end();
    const bool address = url != record.end() && url->is_string() && stored.hasCover();
    elado_lo_load_video_thumb_url_ = address ? stored.kep_url : std::string();
    elado_lo_load_video_thumb_mc_num_ += 1;
    // A link is only a stored text; anything else is no link.
    const auto link = record.is_object() ? record.find("video_url") : record.end();
    links_[slot - 1] = link != record.end() && link->is_string() ? stored.video_url : std::string();
    app_.platform().tweener.moveTo(*frames_[slot - 1].node, kFrameStep * (slot - 1), 0, kSlideSeconds);
    if (!address) return false;
    frames_[slot - 1].cover->load(elado_lo_load_video_thumb_url_, opening_);
    return true;
}

void SheetVideoStrip::completeHandler(int slot) {
    const auto k = static_cast<int>(elado_lo_load_video_thumb_mc_num_);
    if (k >= 1 && k <= kFrames) {
        frames_[k - 1].node->setVisible(true);
        frames_[k - 1].play.node->setVisible(true);
    }
    if (k == slot) walk_.pictureShown();
}

void SheetVideoStrip::BT_O_E_L_VIDEO_L(int n) {
    if (n < 1 || n > kFrames) return;
    const std::string& link = links_[n - 1];
    if (link.empty()) return;
    // Handed over as stored, and only as an absolute web address.
    if (!horse_register::isAbsoluteWebAddress(link)) {
        app_.platform().log.trace("BT_O_E_L_VIDEO_L", "a stored video link that is no web address was not opened");
        return;
    }
    if (!app_.platform().opener.open(link)) app_.platform().log.trace("BT_O_E_L_VIDEO_L", "the system refused the link");
}

}  // namespace hb::app::market
