#pragma once
// The one theme of every screen: a dark ground with a gold accent, one font
// family (DejaVu Sans), sizes for a 640-unit-wide design.
#include "platform/ui/node.hpp"

namespace hb::app::theme {

inline constexpr ui::Color ground = ui::Color::rgb(0x14171c);      // pages
inline constexpr ui::Color groundLift = ui::Color::rgb(0x1e232b);  // cards, rows, dialogs
inline constexpr ui::Color field = ui::Color::rgb(0x2a303a);       // input fields
inline constexpr ui::Color line = ui::Color::rgb(0x3a414d);
inline constexpr ui::Color gold = ui::Color::rgb(0xc9a35b);
inline constexpr ui::Color goldDeep = ui::Color::rgb(0x8c6d33);
inline constexpr ui::Color darkGold = ui::Color::rgb(0x2b2418);
inline constexpr ui::Color text = ui::Color::rgb(0xf2efe8);
inline constexpr ui::Color textMuted = ui::Color::rgb(0xa9a49a);
inline constexpr ui::Color onGold = ui::Color::rgb(0x1a1408);
inline constexpr ui::Color danger = ui::Color::rgb(0xc0564a);
inline constexpr ui::Color success = ui::Color::rgb(0x5aa46a);

inline constexpr double radius = 14;
inline constexpr double tapHeight = 72;  // smallest control a finger hits on a 640-wide design

inline ui::TextStyle title() { return {34, text, true, ui::Align::Left, false}; }
inline ui::TextStyle heading() { return {28, gold, true, ui::Align::Left, false}; }
inline ui::TextStyle body() { return {24, text, false, ui::Align::Left, true}; }
inline ui::TextStyle muted() { return {22, textMuted, false, ui::Align::Left, true}; }
inline ui::TextStyle caption() { return {24, onGold, true, ui::Align::Center, false}; }
inline ui::TextStyle inputText() { return {26, text, false, ui::Align::Left, false}; }

}  // namespace hb::app::theme
