#include "app/market/sheet_video_strip.hpp"

#include "app/app.hpp"
#include "app/market/public_sheet_texts.hpp"
#include "app/media/media_paths.hpp"
#include "app/media/video_cover_record.hpp"
#include "app/register/site_links.hpp"

namespace hb::app::market {
namespace {

// A frame on the sheet: 340 x 190, so a 16:9 cover fills it.
constexpr double kFrameW = 340, kFrameH = 190;

}  // namespace

SheetVideoStrip::SheetVideoStrip(App& app, ui::Node& sheet, double top)
    : app_(app),
      strip_(app, sheet, top,
             {"E_L_VIDEOK_MC", "E_L_VIDEOK_LIST", "E_L_VIDEO_P_", "BORITO_MC", "IMG_MC", "lo_a_videok", kFrames,
              kFrameW, kFrameH, kFrameStep, kCoverHeight},
             {"LOAD_U_LO_ELADO_VID_BORITO", media::paths::kVideoCovers, kFrames}, elado_lo_load_video_thumb_num_) {
    for (int n = 1; n <= kFrames; ++n) {
        strip_.picture(n).onShown([this, n] { completeHandler(n); });
        build::Control& play = play_[static_cast<std::size_t>(n - 1)];
        play = build::roundIconButton(strip_.frame(n), "PLAY_ICON", {kFrameW / 2 - 44, kFrameH / 2 - 44, 88, 88},
                                      build::Icon::Next);
        play.tap->onTap([this, n] { BT_O_E_L_VIDEO_L(n); });
        play.node->setVisible(false);
    }
}

void SheetVideoStrip::reset(media::SlotOpening opening, HorseNumber horse, const std::string& lang) {
    strip_.reset(opening, horse, sheet_texts::pick(sheet_texts::videos, lang));
    elado_lo_load_video_thumb_num_ = 1;
    elado_lo_load_video_thumb_mc_num_ = 0;
    elado_lo_load_video_thumb_url_.clear();
    for (std::string& link : links_) link.clear();
    for (build::Control& play : play_) play.node->setVisible(false);
}

void SheetVideoStrip::LOAD_U_LO_ELADO_VID_BORITO() {
    strip_.walk([this](int slot, const backend::Json& record) { return found(slot, record); });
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
    strip_.slideIn(slot);
    if (!address) return false;
    strip_.load(slot, elado_lo_load_video_thumb_url_);
    return true;
}

void SheetVideoStrip::completeHandler(int slot) {
    const auto k = static_cast<int>(elado_lo_load_video_thumb_mc_num_);
    if (k >= 1 && k <= kFrames) {
        strip_.frame(k).setVisible(true);
        play_[static_cast<std::size_t>(k - 1)].node->setVisible(true);
    }
    if (k == slot) strip_.pictureShown();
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
