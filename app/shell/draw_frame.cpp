// The frame around every screen: background, header, footer, the error banner
// and the warning dialog.
//
// Every control stays inside its bar's design rectangle: a container's extent
// is the union of its visible children, and layout sizes a bar by scaling that
// extent, so a control reaching outside would change the bar's size whenever
// it is shown or hidden.
#include "app/common/builder.hpp"
#include "app/shell/drawings.hpp"
#include "app/shell/shell_texts.hpp"

namespace hb::app::shell {
namespace {

using build::ButtonLook;
using build::Icon;
using ui::Rect;

constexpr ui::Color kGoldLayer = ui::Color::rgb(0x4a3417);
constexpr ui::Color kGoldGlow = ui::Color::rgb(0x8a6330, 12);
constexpr ui::Color kDarkLayer = ui::Color::rgb(0x16120c);
constexpr ui::Color kDarkGlow = ui::Color::rgb(0x3a2e1c, 14);
constexpr ui::Color kEditBacking = ui::Color::rgb(0x2b2418);
constexpr ui::Color kClear = ui::Color::rgb(0x000000, 0);

// A full-size layer of the background, lit softly from the top.
void backgroundLayer(ui::Node& bg, const char* name, Rect full, ui::Color base, ui::Color glow) {
    auto& layer = build::group(bg, name);
    layer.setClip(full);
    build::panel(layer, "BASE", full, base, 0);
    // Nested faint ellipses stand in for a soft radial light.
    for (int i = 0; i < 12; ++i) {
        const double grow = 45.0 * i;
        layer.add(std::make_unique<ui::ShapeNode>(
            "GLOW", Rect{full.x - 160 - grow, full.y - 360 - grow, full.w + 320 + 2 * grow, full.h * 0.62 + 2 * grow},
            glow, 0, ui::ShapeNode::Form::Ellipse));
    }
}

// A single-line caption of `style`, centred vertically in `row`.
ui::TextNode& rowLabel(ui::Node& parent, std::string name, Rect row, std::string text, ui::TextStyle style) {
    const double h = style.size * 1.3;
    return build::label(parent, std::move(name), {row.x, row.y + (row.h - h) / 2, row.w, h}, std::move(text), style);
}

// A back button of the buyer side: the pill `BT_VISSZA.BT` with an arrow, and
// the caption `TX` over it.
void backButton(ui::Node& header, const char* name, Rect box) {
    auto& b = build::group(header, name);
    auto& back = build::group(b, "BT_VISSZA");
    build::panel(back, "BT", box, theme::groundLift, box.h / 2).setStroke(theme::goldDeep, 2);
    build::icon(back, "ICON", {box.x + 4, box.y, box.h, box.h}, Icon::Previous);
    ui::TextStyle style = theme::caption();
    style.size = 22;
    style.color = theme::gold;
    style.align = ui::Align::Left;
    rowLabel(b, "TX", {box.x + box.h + 4, box.y, box.w - box.h - 20, box.h}, "", style);
}

ui::Node& captionButton(ui::Node& parent, std::string name, Rect box, std::string caption, ButtonLook look) {
    return build::button(parent, std::move(name), box, std::move(caption), look);
}

}  // namespace

ui::Node& drawBackground(App&, ui::Node& root) {
    const Rect full{-320, -568, 640, 1136};
    auto& bg = build::group(root, "BG_MC");
    bg.setHitEnabled(false);  // taps reach nothing through it, and it takes none
    backgroundLayer(bg, "DARK_GOLD", full, kDarkLayer, kDarkGlow);
    backgroundLayer(bg, "BG_GOLD", full, kGoldLayer, kGoldGlow);
    bg.at("DARK_GOLD").setAlpha(0);
    return bg;
}

// Two rows on a 640 x 180 design, x from -320 to 320: the account buttons and
// the title above; the stepping arrows, the edit groups, the per-horse menu,
// the wizard's save and the buyer's back buttons below. Controls of one place
// are never shown together; the account buttons are drawn last so that
// nothing can cover them.
ui::Node& drawHeader(App&, ui::Node& root) {
    auto& h = build::topBar(root, "HEADER_MC", 640, 180);
    build::panel(h, "RULE", {-320, 178, 640, 2}, theme::goldDeep, 0);

    constexpr double top = 12, topH = 76;      // upper row
    constexpr double low = 98, lowH = 72;      // lower row
    constexpr double edit = 180;               // width of an edit-group button

    auto& backing = build::group(h, "BTBG");
    build::panel(backing, "FILL", {-320, low - 8, 640, 180 - (low - 8)}, kEditBacking, 0);
    build::panel(backing, "RULE", {-320, low - 8, 640, 2}, theme::goldDeep, 0);

    auto& title = build::group(h, "HEADER_MENU_NAME_MC");
    ui::TextStyle titleStyle = theme::title();
    titleStyle.size = 24;
    rowLabel(title, "TX", {-216, top, 340, topH}, "", titleStyle);

    auto& arrows = build::group(h, "LEPTETO_NYILAK");
    build::iconButton(arrows, "BT_VISSZA", {-308, low, lowH, lowH}, Icon::Previous);
    ui::TextStyle nameStyle = theme::body();
    nameStyle.size = 22;
    nameStyle.bold = true;
    nameStyle.align = ui::Align::Center;
    // One line sits a little above the row's middle, two lines a little below.
    build::label(arrows, "TX_nev", {-230, low + 16, 188, lowH - 16}, "", nameStyle);
    build::iconButton(arrows, "BT_ELORE", {-36, low, lowH, lowH}, Icon::Next);

    for (const char* prefix : {"A_A_", "A_SZ_"}) {
        const std::string p = prefix;
        captionButton(h, p + "SZERKESZT_BT", {46, low, edit, lowH}, "", ButtonLook::Quiet);
        captionButton(h, p + "MEGSE_BT", {-144, low, edit, lowH}, "", ButtonLook::Quiet);
        captionButton(h, p + "MENTES_BT", {46, low, edit, lowH}, "", ButtonLook::Gold);
    }
    captionButton(h, "UJ_LO_MENTES_BT_MC", {128, low, edit, lowH}, "", ButtonLook::Gold);
    build::iconButton(h, "A_LO_MENU", {236, low, lowH, lowH}, Icon::More);

    backButton(h, "ELADO_LO_L_BACK", {-308, low, 400, lowH});
    backButton(h, "ELADO_LO_A_BACK", {-308, low, 400, lowH});
    // Laid out but without an action; nothing ever shows them.
    captionButton(h, "MENU_ELADO_LO_BT", {-12, low, 150, lowH}, std::string(texts::captionHeaderForSale),
                  ButtonLook::Quiet).setVisible(false);
    captionButton(h, "MENU_AUKCIO_LO_BT", {148, low, 160, lowH}, std::string(texts::captionHeaderAuction),
                  ButtonLook::Quiet).setVisible(false);

    build::iconButton(h, "SIDE_MENU_ADMIN_BT", {-308, top, topH, topH}, Icon::Menu);
    build::iconButton(h, "LO_LISTA_BT", {136, top, topH, topH}, Icon::List);
    build::iconButton(h, "MENUK_USER_BT", {232, top, topH, topH}, Icon::Person);
    return h;
}

// A 900 x 170 design, x from -450 to 450 and y from -170 to 0: the brand's
// word mark in the middle, a menu button on either side.
ui::Node& drawFooter(App&, ui::Node& root) {
    auto& f = build::bottomBar(root, "FOOTER_MC", 900, 170);
    build::panel(f, "RULE", {-450, -170, 900, 2}, theme::goldDeep, 0);

    captionButton(f, "MENU_ELADO_LOVAK_BT", {-436, -135, 290, 100}, "", ButtonLook::Quiet);
    captionButton(f, "MENU_AUKCIO_BT", {146, -135, 290, 100}, "", ButtonLook::Quiet);

    auto& brand = build::group(f, "FOOTER_MENU_KESTROVA");
    build::panel(brand, "BT", {-140, -150, 280, 130}, kClear);
    ui::TextStyle mark = theme::title();
    mark.size = 40;
    mark.color = theme::gold;
    mark.align = ui::Align::Center;
    rowLabel(brand, "WORD_MARK", {-140, -150, 280, 130}, std::string(texts::brandWordMark), mark);
    for (double x : {-124.0, 84.0}) build::panel(brand, "RULE", {x, -86, 40, 2}, theme::goldDeep, 0);
    return f;
}

// A 640 x 180 design over the header's place: a gold edge, two lines and a
// close button.
ui::Node& drawErrorBanner(App&, ui::Node& root) {
    auto& e = build::topBar(root, "ERROR_MC", 640, 180);
    build::panel(e, "EDGE", {-320, 0, 8, 180}, theme::gold, 0);
    build::panel(e, "RULE", {-320, 178, 640, 2}, theme::goldDeep, 0);
    auto& ring = build::panel(e, "SIGNAL_RING", {-294, 54, 72, 72}, kClear, 36);
    ring.setStroke(theme::gold, 3);
    build::icon(e, "SIGNAL", {-294, 54, 72, 72}, Icon::Signal);

    ui::TextStyle first = theme::title();
    first.size = 28;
    build::label(e, "TX1", {-206, 42, 418, 36}, "", first);
    ui::TextStyle second = theme::body();
    second.size = 22;
    second.color = theme::textMuted;
    build::label(e, "TX2", {-206, 86, 418, 60}, "", second);

    build::iconButton(e, "BACK_BT", {228, 52, 76, 76}, Icon::Close);
    return e;
}

// A 640 x 640 design around its centre: a warning sign, the three lines the
// caller writes (title, the horse's name, the message) and the back button.
ui::Node& drawWarningDialog(App&, ui::Node& root) {
    auto& d = build::centredPanel(root, "FIGYELMEZTETES_MC", 640, 640);
    d.as<ui::ShapeNode>("FACE").setStroke(theme::goldDeep, 2);
    auto& ring = build::panel(d, "ALERT_RING", {-44, -284, 88, 88}, kClear, 44);
    ring.setStroke(theme::gold, 3);
    build::icon(d, "ALERT", {-44, -284, 88, 88}, Icon::Alert);

    ui::TextStyle title = theme::title();
    title.size = 30;
    title.align = ui::Align::Center;
    title.wrap = true;
    build::label(d, "TX1", {-280, -176, 560, 80}, "", title);
    ui::TextStyle name = theme::heading();
    name.align = ui::Align::Center;
    name.wrap = true;
    build::label(d, "TX2", {-280, -90, 560, 72}, "", name);
    ui::TextStyle message = theme::body();
    message.align = ui::Align::Center;
    build::label(d, "TX3", {-280, -8, 560, 180}, "", message);

    captionButton(d, "BACK_BT", {-150, 196, 300, 88}, std::string(texts::warningBack), ButtonLook::Gold);
    return d;
}

}  // namespace hb::app::shell
