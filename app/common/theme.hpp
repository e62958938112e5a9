#pragma once
// The one theme of every screen: a dark ground with a gold accent.
#include "platform/ui/types.hpp"

namespace hb::app::theme {

inline constexpr ui::Color ground = ui::Color::rgb(0x14171c);
inline constexpr ui::Color groundLift = ui::Color::rgb(0x1e232b);
inline constexpr ui::Color gold = ui::Color::rgb(0xc9a35b);
inline constexpr ui::Color goldDeep = ui::Color::rgb(0x8c6d33);
inline constexpr ui::Color text = ui::Color::rgb(0xf2efe8);
inline constexpr ui::Color textMuted = ui::Color::rgb(0xa9a49a);

}  // namespace hb::app::theme
