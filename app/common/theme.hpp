#pragma once
// The one theme of every screen: a dark ground with a gold accent, one font
// family (DejaVu Sans), sizes for a 640-unit-wide design. Text styles have
// names; a use that differs says how with the small modifiers below
// (theme::centred(theme::muted(), 20)) instead of copying a style and
// changing its fields.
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

// --- Modifiers: a style changed in one respect.
inline ui::TextStyle sized(ui::TextStyle s, double size) {
    s.size = size;
    return s;
}
inline ui::TextStyle coloured(ui::TextStyle s, ui::Color c) {
    s.color = c;
    return s;
}
inline ui::TextStyle aligned(ui::TextStyle s, ui::Align a) {
    s.align = a;
    return s;
}
inline ui::TextStyle centred(ui::TextStyle s) { return aligned(s, ui::Align::Center); }
inline ui::TextStyle centred(ui::TextStyle s, double size) { return centred(sized(s, size)); }
inline ui::TextStyle bold(ui::TextStyle s) {
    s.bold = true;
    return s;
}
inline ui::TextStyle oneLine(ui::TextStyle s) {
    s.wrap = false;
    return s;
}
inline ui::TextStyle wrapped(ui::TextStyle s) {
    s.wrap = true;
    return s;
}

// --- Named uses.
inline ui::TextStyle panelTitle() { return sized(heading(), 32); }       // a dialog's title
inline ui::TextStyle strong() { return bold(body()); }                   // a row's main line, a tick's caption
inline ui::TextStyle link() { return oneLine(aligned(coloured(sized(body(), 22), gold), ui::Align::Right)); }
inline ui::TextStyle refusal() { return centred(coloured(sized(body(), 20), danger)); }  // why a save was refused

}  // namespace hb::app::theme
