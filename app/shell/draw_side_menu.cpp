// The staff side menu: a panel of 400 x 960 design units, reference point
// top-left, with its close button at the top and ten entry places below.
//
// The entry places live in a list of their own units, 60 apart, scaled up in
// the panel so that an entry is a finger's height on a phone; the list clips
// what lies above its top, so folded entries are out of sight.
#include <array>
#include <string>

#include "app/common/builder.hpp"
#include "app/shell/drawings.hpp"

namespace hb::app::shell {
namespace {

using build::Icon;
using ui::Rect;

constexpr double kPanelW = 400, kPanelH = 960;
constexpr double kListTop = 170, kListScale = 1.6;
constexpr Rect kListClip{0, 0, kPanelW / kListScale, 400};  // list units

// An entry around its reference point, in list units: the tap area, the
// icon's place at the left and the label after it.
constexpr Rect kEntryArea{-26, -26, 230, 52};
constexpr Rect kIconBox{-15, -15, 30, 30};
// The shared builder's icons keep a margin inside their box; theirs is larger
// so that all six look the same size.
constexpr Rect kBuilderIconBox{-22, -22, 44, 44};
constexpr Rect kLabelBox{24, -8, 180, 17};
constexpr Rect kTextBackground{22, -17, 180, 34};
// Folded: above the list's top, the icon shifted to the right (the menu's set-up
// and closing put them there again).
constexpr ui::Point kEntryClosed{40, -30};
constexpr ui::Point kIconClosed{80, 0};

constexpr ui::Color kClear = ui::Color::rgb(0x000000, 0);

ui::ShapeNode& ring(ui::Node& g, Rect box, ui::Color color, double width) {
    auto& r = g.add(std::make_unique<ui::ShapeNode>("RING", box, kClear, 0, ui::ShapeNode::Form::Ellipse));
    r.setStroke(color, width);
    return r;
}

// The entries' own icons, drawn with shapes in the box, gold, letting taps through.
ui::Node& iconGroup(ui::Node& parent, std::string name) {
    auto& g = parent.addContainer(std::move(name));
    g.setHitEnabled(false);
    return g;
}

// Staff rights: a padlock.
void drawRightsIcon(ui::Node& parent, Rect b) {
    auto& g = iconGroup(parent, "icon_menu_admin");
    const double s = b.w, line = 0.09 * s;
    auto& shackle = g.addContainer("SHACKLE");
    shackle.setClip(Rect{b.x, b.y, s, 0.5 * s});
    ring(shackle, {b.x + 0.28 * s, b.y + 0.08 * s, 0.44 * s, 0.6 * s}, theme::gold, line);
    build::panel(g, "BODY", {b.x + 0.18 * s, b.y + 0.42 * s, 0.64 * s, 0.5 * s}, theme::gold, 0.08 * s);
    g.add(std::make_unique<ui::ShapeNode>("KEYHOLE", Rect{b.x + 0.43 * s, b.y + 0.56 * s, 0.14 * s, 0.14 * s},
                                          theme::groundLift, 0, ui::ShapeNode::Form::Ellipse));
}

// Taking a horse in: a plus in a ring.
void drawNewHorseIcon(ui::Node& parent, Rect b) {
    auto& g = iconGroup(parent, "icon_menu_uj_lo");
    const double s = b.w, line = 0.09 * s;
    ring(g, {b.x + 0.06 * s, b.y + 0.06 * s, 0.88 * s, 0.88 * s}, theme::gold, line);
    build::panel(g, "BAR", {b.x + 0.28 * s, b.y + 0.455 * s, 0.44 * s, line}, theme::gold, line / 2);
    build::panel(g, "BAR", {b.x + 0.455 * s, b.y + 0.28 * s, line, 0.44 * s}, theme::gold, line / 2);
}

// The register print page: a printer with its sheet.
void drawPrintIcon(ui::Node& parent, Rect b) {
    auto& g = iconGroup(parent, "icon_menu_print");
    const double s = b.w, line = 0.08 * s;
    build::panel(g, "SHEET_IN", {b.x + 0.28 * s, b.y + 0.08 * s, 0.44 * s, 0.3 * s}, kClear, 0.04 * s)
        .setStroke(theme::gold, line);
    build::panel(g, "BODY", {b.x + 0.06 * s, b.y + 0.34 * s, 0.88 * s, 0.36 * s}, theme::gold, 0.1 * s);
    build::panel(g, "SHEET_OUT", {b.x + 0.28 * s, b.y + 0.58 * s, 0.44 * s, 0.36 * s}, theme::groundLift, 0.04 * s)
        .setStroke(theme::gold, line);
    for (double fy : {0.70, 0.80}) build::panel(g, "LINE", {b.x + 0.36 * s, b.y + fy * s, 0.28 * s, 0.05 * s}, theme::gold, 0);
}

// Offers: a coin with the euro sign.
void drawOffersIcon(ui::Node& parent, Rect b) {
    auto& g = iconGroup(parent, "icon_menu_ajanlat");
    const double s = b.w;
    ring(g, {b.x + 0.06 * s, b.y + 0.06 * s, 0.88 * s, 0.88 * s}, theme::gold, 0.09 * s);
    ui::TextStyle sign{0.56 * s, theme::gold, true, ui::Align::Center, false};
    build::label(g, "SIGN", {b.x, b.y + 0.14 * s, s, 0.72 * s}, "€", sign);
}

void drawEntryIcon(ui::Node& icons, int k) {
    switch (k) {
    case 1: drawRightsIcon(icons, kIconBox); break;
    case 2: drawNewHorseIcon(icons, kIconBox); break;
    case 3: build::icon(icons, "icon_menu_lovak", kBuilderIconBox, Icon::List); break;
    case 4: drawPrintIcon(icons, kIconBox); break;
    case 5: drawOffersIcon(icons, kIconBox); break;
    case 6: build::icon(icons, "icon_menu_ugyfel", kBuilderIconBox, Icon::Person); break;
    default: break;  // places 7 to 10 stay empty
    }
}

void drawEntry(ui::Node& list, int k) {
    auto& e = build::group(list, "ADMIN_MENU_" + std::to_string(k), kEntryClosed.x, kEntryClosed.y);
    build::panel(e, "BT", kEntryArea, theme::ground, 10).setStroke(theme::goldDeep, 1.2);
    if (k == 1) {
        auto& highlight = build::panel(e, "TX_BG", kTextBackground, ui::Color::rgb(0xc9a35b, 70), 8);
        highlight.setHitEnabled(false);
    }
    auto& icons = build::group(e, "MENU_ICONS_MC", kIconClosed.x, kIconClosed.y);
    icons.setHitEnabled(false);
    drawEntryIcon(icons, k);
    auto& text = build::group(e, "MENU_ITEM_TX_MC");
    text.setHitEnabled(false);
    ui::TextStyle style{13, theme::text, false, ui::Align::Left, false};
    build::label(text, "menuTX", kLabelBox, "", style);
}

}  // namespace

ui::Node& drawSideMenu(App&, ui::Node& root) {
    auto& menu = build::leftPanel(root, "SIDE_MENU_MC", kPanelW, kPanelH);
    build::panel(menu, "EDGE", {kPanelW - 3, 0, 3, kPanelH}, theme::goldDeep, 0);

    ui::TextStyle heading = theme::heading();
    heading.size = 34;
    build::label(menu, "TITLE", {36, 62, 240, 48}, "MENÜ", heading);
    build::iconButton(menu, "BACK_BT", {296, 50, 76, 76}, Icon::Close);
    build::panel(menu, "RULE", {36, 150, kPanelW - 72, 2}, theme::goldDeep, 0);

    auto& list = build::group(menu, "ADMIN_MENU_LIST", 0, kListTop);
    list.setScale(kListScale, kListScale);
    list.setClip(kListClip);
    for (int k = 1; k <= 10; ++k) drawEntry(list, k);
    return menu;
}

}  // namespace hb::app::shell
