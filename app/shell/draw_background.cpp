#include "app/common/theme.hpp"
#include "app/shell/shell.hpp"

namespace hb::app::shell {

// Design 640 x 1136, centred on its reference point; stretched to the drawing area.
ui::Node& drawBackground(ui::Node& parent) {
    auto& bg = parent.addContainer("BG_MC");
    bg.add(std::make_unique<ui::ShapeNode>("BG_1", ui::Rect{-320, -568, 640, 1136}, theme::ground));
    auto& lift = bg.add(std::make_unique<ui::ShapeNode>("BG_2", ui::Rect{-320, -568, 640, 1136}, theme::groundLift));
    lift.setAlpha(0);
    bg.setHitEnabled(false);
    return bg;
}

}  // namespace hb::app::shell
