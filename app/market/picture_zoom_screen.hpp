#pragma once
// U_E_L_NAGYKEP_MC, the public sheet's picture zoom: one of the horse's
// pictures large (570 units high, centred), stepped right (the last slot
// wraps to 1) and left (1 stays 1). Each tap hides the picture shown and
// reads the slot afresh; a missing slot falls back to slot 1 once per tap.
// The screen slides in only once its picture has arrived.
//
// Each tap is an opening of its own: a read or picture of an earlier tap, or
// of an earlier opening of the sheet, never replaces the later picture.
#include <memory>
#include <optional>
#include <string>

#include "app/common/answer_guard.hpp"
#include "app/common/builder.hpp"
#include "app/common/record_number.hpp"
#include "app/common/screen.hpp"
#include "app/media/slot_picture.hpp"

namespace hb::app {
class App;
}

namespace hb::app::market {

class PictureZoomScreen : public Screen {
public:
    static constexpr int kSlots = 8;
    static constexpr double kPictureHeight = 570;

    explicit PictureZoomScreen(App& app);
    ~PictureZoomScreen() override;

    // A frame's zoom button (BT_NAGYIT_U_E_L_K_<n>): slot n of `horse`.
    void openOn(HorseNumber horse, int slot);
    // The sheet opened again: what is on its way for the sheet before is
    // dropped; the picture shown and the slot stay.
    void dropAnswers() { reads_.close(); }

    // --- Taps.
    void BT_NAGYIT_U_E_L_JOBB();
    void BT_NAGYIT_U_E_L_BAL();
    void BT_NAGYIT_KEPEK_X();

    double elado_lo_image_nagyitas_num() const { return elado_lo_image_nagyitas_num_; }
    const std::string& load_image_url_kepek_N() const { return load_image_url_kepek_N_; }

private:
    void build(ui::Node& page) override;
    // A new tap: the picture hidden, earlier reads dropped.
    void newTap();
    void LOAD_U_LO_ELADO_KEPEK_NAGYITAS();
    void completeHandler_NA_K();

    App& app_;
    std::optional<HorseNumber> horse_;
    double elado_lo_image_nagyitas_num_ = 0;
    std::string load_image_url_kepek_N_;
    bool fellBack_ = false;
    AnswerGuard reads_;
    std::unique_ptr<media::SlotPicture> picture_;
    build::Control right_, left_, close_;
};

}  // namespace hb::app::market
