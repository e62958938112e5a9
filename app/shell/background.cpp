#include "app/shell/background.hpp"

#include <memory>

#include "app/common/builder.hpp"

namespace hb::app::shell {
namespace {

constexpr ui::Color kGoldLayer = ui::Color::rgb(0x4a3417);
constexpr ui::Color kGoldGlow = ui::Color::rgb(0x8a6330, 12);
constexpr ui::Color kDarkLayer = ui::Color::rgb(0x16120c);
constexpr ui::Color kDarkGlow = ui::Color::rgb(0x3a2e1c, 14);
constexpr ui::Rect kFull{-320, -568, 640, 1136};

// A full-size layer, lit softly from the top.
ui::Node& layer(ui::Node& bg, const char* name, ui::Color base, ui::Color glow) {
    auto& l = build::group(bg, name);
    l.setCachedLayer(true);  // painted once, then only faded
    l.setClip(kFull);
    build::panel(l, "BASE", kFull, base, 0);
    // Nested faint ellipses stand in for a soft radial light.
    for (int i = 0; i < 12; ++i) {
        const double grow = 45.0 * i;
        l.add(std::make_unique<ui::ShapeNode>(
            "GLOW", ui::Rect{kFull.x - 160 - grow, kFull.y - 360 - grow, kFull.w + 320 + 2 * grow, kFull.h * 0.62 + 2 * grow},
            glow, 0, ui::ShapeNode::Form::Ellipse));
    }
    return l;
}

}  // namespace

void Background::build(ui::Node& bg) {
    bg.setHitEnabled(false);  // taps reach nothing through it, and it takes none
    dark_ = &layer(bg, "DARK_GOLD", kDarkLayer, kDarkGlow);
    gold_ = &layer(bg, "BG_GOLD", kGoldLayer, kGoldGlow);
    dark_->setAlpha(0);
}

void Background::crossFadeToDark(tween::Tweener& tweener) {
    tweener.fadeTo(*gold_, 0, 0.5);
    tweener.fadeTo(*dark_, 1, 0.5);
}

}  // namespace hb::app::shell
