#pragma once
// E_L_KEPEK_MC, the public sheet's pictures block: its title and the strip
// E_L_KEPEK_LIST of eight frames, filled one slot after another from the
// horse's picture records (slot 1, the profile picture, first). Each found
// slot's frame comes in at once and slides to its place; its picture, 330
// units high and centred on the frame's holder, fades in, and then the next
// slot is read. The strip drags sideways (its own drag scroll) while a press
// on it reaches the sheet's vertical drag as well. A frame's zoom button
// opens the picture zoom on its slot.
#include <array>
#include <string>

#include "app/common/builder.hpp"
#include "app/common/record_number.hpp"
#include "app/market/sheet_strip.hpp"

namespace hb::app {
class App;
}

namespace hb::app::market {

class SheetPictureStrip {
public:
    static constexpr int kFrames = 8;
    static constexpr double kFrameStep = 230, kPictureHeight = 330;

    // Draws the block at (20, top) of the sheet.
    SheetPictureStrip(App& app, ui::Node& sheet, double top);

    // The sheet's opening: counters, addresses and drag state back to their
    // start, the strip back at rest and every frame hidden at its origin, the
    // title in `lang`; nothing is read until start().
    void reset(media::SlotOpening opening, HorseNumber horse, const std::string& lang);
    // LOAD_ELADO_LO_ADATLAP_KEPEK: the walk, for the opening reset() was given.
    void LOAD_ELADO_LO_ADATLAP_KEPEK();

    // Tap on frame n's zoom button: the zoom on slot n of the horse shown.
    void BT_NAGYIT_U_E_L_K(int n);

    double elado_lo_load_kep_thumb_num() const { return elado_lo_load_kep_thumb_num_; }
    double elado_lo_load_thumb_mc_num() const { return elado_lo_load_thumb_mc_num_; }
    const std::string& elado_lo_load_thumb_url() const { return elado_lo_load_thumb_url_; }
    bool walking() const { return strip_.walking(); }
    ui::Node& block() const { return strip_.block(); }

private:
    bool found(int slot, const backend::Json& record);
    void completeHandler(int slot);

    App& app_;
    double elado_lo_load_kep_thumb_num_ = 1, elado_lo_load_thumb_mc_num_ = 0;
    std::string elado_lo_load_thumb_url_;
    SheetStrip strip_;
    std::array<build::Control, kFrames> zoom_;
};

}  // namespace hb::app::market
