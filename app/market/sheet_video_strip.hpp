#pragma once
// E_L_VIDEOK_MC, the public sheet's videos block: its title and the strip
// E_L_VIDEOK_LIST of six frames, filled one slot after another from the
// horse's video records. A found slot keeps its link and slides its frame to
// its place; the frame and its play icon show once the cover, 338 units high
// and centred on its holder, has loaded, and then the next slot is read. The
// play icon opens the link in the system browser when it is an absolute web
// address. The strip drags sideways while a press on it reaches the sheet's
// vertical drag as well.
#include <array>
#include <string>

#include "app/common/builder.hpp"
#include "app/common/record_number.hpp"
#include "app/market/sheet_strip.hpp"

namespace hb::app {
class App;
}

namespace hb::app::market {

class SheetVideoStrip {
public:
    static constexpr int kFrames = 6;
    static constexpr double kFrameStep = 370, kCoverHeight = 338;

    // Draws the block at (20, top) of the sheet.
    SheetVideoStrip(App& app, ui::Node& sheet, double top);

    // The sheet's opening: counters, links and drag state back to their
    // start, the strip at rest, every frame and play icon hidden, the title
    // in `lang`.
    void reset(media::SlotOpening opening, HorseNumber horse, const std::string& lang);
    // LOAD_U_LO_ELADO_VID_BORITO: the walk, for the opening reset() was given.
    void LOAD_U_LO_ELADO_VID_BORITO();

    // Tap on frame n's play icon.
    void BT_O_E_L_VIDEO_L(int n);

    double elado_lo_load_video_thumb_num() const { return elado_lo_load_video_thumb_num_; }
    double elado_lo_load_video_thumb_mc_num() const { return elado_lo_load_video_thumb_mc_num_; }
    const std::string& elado_lo_load_video_thumb_url() const { return elado_lo_load_video_thumb_url_; }
    // elado_lo_load_video_url_<n>, n = 1 to 6.
    const std::string& elado_lo_load_video_url(int n) const { return links_.at(static_cast<std::size_t>(n - 1)); }
    bool walking() const { return strip_.walking(); }
    ui::Node& block() const { return strip_.block(); }

private:
    bool found(int slot, const backend::Json& record);
    void completeHandler(int slot);

    App& app_;
    double elado_lo_load_video_thumb_num_ = 1, elado_lo_load_video_thumb_mc_num_ = 0;
    std::string elado_lo_load_video_thumb_url_;
    std::array<std::string, kFrames> links_;
    SheetStrip strip_;
    std::array<build::Control, kFrames> play_;
};

}  // namespace hb::app::market
