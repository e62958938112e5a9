#pragma once
// BG_MC: the background behind every screen, two full-size layers (gold,
// then dark gold) drawn on a 640 x 1136 design around the centre. It takes no
// taps and lets them through.
#include "app/common/screen.hpp"
#include "platform/tween/tweener.hpp"

namespace hb::app::shell {

class Background : public Screen {
public:
    // Entering the application: the gold layer fades out, the dark one in.
    void crossFadeToDark(tween::Tweener& tweener);

private:
    void build(ui::Node& backing) override;
    ui::Node* gold_ = nullptr;
    ui::Node* dark_ = nullptr;
};

}  // namespace hb::app::shell
