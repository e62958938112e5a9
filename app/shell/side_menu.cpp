#include "app/shell/side_menu.hpp"

#include <memory>
#include <string>

#include "app/common/builder.hpp"
#include "app/shell/parking.hpp"
#include "app/shell/shell.hpp"

namespace hb::app::shell {
namespace {

using build::Icon;
using ui::Rect;

// --- The drawing. The entry places live in a list of their own units, 60
// apart, scaled up in the panel so that an entry is a finger's height on a
// phone; the list clips what lies above its top, so folded entries are out
// of sight.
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
// Folded: above the list's top, the icon shifted to the right.
constexpr ui::Point kEntryClosed{40, -30};
constexpr ui::Point kIconClosed{80, 0};
ui::Point entryOpen(int k) { return {40, 30 + 60.0 * (k - 1)}; }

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
    build::label(g, "SIGN", {b.x, b.y + 0.14 * s, s, 0.72 * s}, "€",
                 ui::TextStyle{0.56 * s, theme::gold, true, ui::Align::Center, false});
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

// --- The six working entries, in the order of their places.
struct MenuEntry {
    const char* label;
    void (SideMenu::*tap)();
};
constexpr std::array<MenuEntry, 6> kEntries{{
    {"ADMINISZTRÁTOR", &SideMenu::SIDE_MENU_ADMINS},
    {"NYÍLVÁNTARTÁSBA VÉTEL", &SideMenu::SIDE_MENU_UJ_LO},
    {"LÓ NYÍLVÁNTARTÁS", &SideMenu::SIDE_MENU_LOVAK},
    {"NYOMTATÁS", &SideMenu::SIDE_MENU_NYOMTAT},
    {"AJÁNLATOK", &SideMenu::SIDE_MENU_ELADO_LO_AJANLATOK},
    {"ÜGYFELEK", &SideMenu::SIDE_MENU_A_UGYFELEK},
}};
constexpr int kWorkingEntries = static_cast<int>(kEntries.size());

// The back buttons of the four staff lists: hidden at start-up and never
// shown, since staff leave a list through another entry. The staff list draws
// its own; the others get one where their page has none yet.
struct ListBackButton {
    ui::Node* Screens::*page;
    const char* holder;  // the container under the page that carries BACK_BT
};
constexpr std::array<ListBackButton, 4> kListBackButtons{{
    {&Screens::ADMIN_LIST_MC, ""},
    {&Screens::LOVAK_LISTA_MC, "LO_LISTA_NULL"},
    {&Screens::A_AJANLATOK_MC, ""},
    {&Screens::A_UGYFEL_LISTA_MC, ""},
}};

}  // namespace

void SideMenu::build(ui::Node& menu) {
    build::panel(menu, "EDGE", {kPanelW - 3, 0, 3, kPanelH}, theme::goldDeep, 0);
    build::label(menu, "TITLE", {36, 62, 240, 48}, "MENÜ", theme::sized(theme::heading(), 34));
    build::roundIconButton(menu, "BACK_BT", {296, 50, 76, 76}, Icon::Close).tap->onTap([this] { SIDE_MENU_BACK(); });
    build::panel(menu, "RULE", {36, 150, kPanelW - 72, 2}, theme::goldDeep, 0);

    auto& list = build::group(menu, "ADMIN_MENU_LIST", 0, kListTop);
    list.setScale(kListScale, kListScale);
    list.setClip(kListClip);
    for (int k = 1; k <= kEntryPlaces; ++k) {
        Entry& e = entries_[static_cast<std::size_t>(k - 1)];
        e.place = &build::group(list, "ADMIN_MENU_" + std::to_string(k), kEntryClosed.x, kEntryClosed.y);
        auto& area = build::panel(*e.place, "BT", kEntryArea, theme::ground, 10);
        area.setStroke(theme::goldDeep, 1.2);
        e.tap = &area;
        if (k == 1) {
            highlight_ = &build::panel(*e.place, "TX_BG", kTextBackground, ui::Color::rgb(0xc9a35b, 70), 8);
            highlight_->setHitEnabled(false);
        }
        e.icons = &build::group(*e.place, "MENU_ICONS_MC", kIconClosed.x, kIconClosed.y);
        e.icons->setHitEnabled(false);
        drawEntryIcon(*e.icons, k);
        auto& text = build::group(*e.place, "MENU_ITEM_TX_MC");
        text.setHitEnabled(false);
        e.label = &build::label(text, "menuTX", kLabelBox, "", ui::TextStyle{13, theme::text, false, ui::Align::Left, false});
        if (k <= kWorkingEntries)
            area.onTap([this, tap = kEntries[static_cast<std::size_t>(k - 1)].tap] { (this->*tap)(); });
    }
}

void SideMenu::setUp() {
    for (const Entry& e : entries_) shell_.slide(*e.place, kEntryClosed.x, kEntryClosed.y, 0.1);
    tweener_.fadeTo(*highlight_, 0, 0.5);
    tweener_.widthTo(*highlight_, 0, 0.5);
    for (int k = 1; k <= kWorkingEntries; ++k)
        entries_[static_cast<std::size_t>(k - 1)].label->setText(kEntries[static_cast<std::size_t>(k - 1)].label);

    for (const ListBackButton& b : kListBackButtons) {
        ui::Node& page = *(shell_.screens().*b.page);
        ui::Node& holder = *b.holder ? build::ensurePath(page, b.holder) : page;
        ui::Node* back = holder.child("BACK_BT");
        if (!back) back = &build::iconButton(holder, "BACK_BT", {24, 24, 88, 88}, Icon::Previous);
        back->setVisible(false);
    }
}

void SideMenu::showAdministratorEntries(bool shown) {
    entries_[0].tap->setVisible(shown);
    entries_[1].tap->setVisible(shown);
}

void SideMenu::SIDE_MENU_ADMIn_OPEN() {
    auto& shell = shell_;
    shell.slide(node(), 0, 0);
    // The entries drop in once the panel has arrived.
    for (int k = 1; k <= kWorkingEntries; ++k) {
        const Entry& e = entries_[static_cast<std::size_t>(k - 1)];
        const ui::Point open = entryOpen(k);
        shell.slide(*e.place, open.x, open.y, 0.5, 0.5);
        shell.slide(*e.icons, 0, 0, 0.5, 0.5);
    }
}

void SideMenu::SIDE_MENU_BACK() { START_SIDE_MENU_BACK(); }

void SideMenu::START_SIDE_MENU_BACK() {
    auto& shell = shell_;
    // The entries fold away at once while the panel waits.
    shell.slide(node(), -3000, 0, 0.5, 0.2);
    for (int k = 1; k <= kWorkingEntries; ++k) {
        const Entry& e = entries_[static_cast<std::size_t>(k - 1)];
        shell.slide(*e.place, kEntryClosed.x, kEntryClosed.y);
        shell.slide(*e.icons, kIconClosed.x, kIconClosed.y);
    }
    const ui::Point above = placeOf(Park::AboveCentred, shell.area());
    shell.slide(*shell.screens().ADD_Admin_MC, above.x, above.y);
    shell.slide(*shell.screens().EDIT_ADMIN_MC, above.x, above.y);
}

void SideMenu::SIDE_MENU_ADMINS() {
    if (!ask(hooks_.adminAllowed)) return;
    run(hooks_.staffList);
    shell_.staffSwitch(shell_.screens().ADMIN_LIST_MC);
}

void SideMenu::SIDE_MENU_UJ_LO() {
    if (!ask(hooks_.adminAllowed)) return;
    run(hooks_.newHorse);
    // After the wizard's own header: the title becomes "ÚJ LÓ", its save button
    // stays; the per-horse menu is left where it is.
    shell_.staffSwitch(shell_.screens().UJ_LO_MC, true, shell_.screens().A_LO_MENU_MC);
}

void SideMenu::SIDE_MENU_LOVAK() { START_SIDE_MENU_LOVAK(); }

void SideMenu::HEADER_MENU_LOVAK() { START_SIDE_MENU_LOVAK(); }

void SideMenu::START_SIDE_MENU_LOVAK() {
    run(hooks_.horseList);
    shell_.staffSwitch(shell_.screens().LOVAK_LISTA_MC);
}

void SideMenu::SIDE_MENU_NYOMTAT() { START_SIDE_MENU_NYOMTAT(); }

void SideMenu::START_SIDE_MENU_NYOMTAT() {
    auto& shell = shell_;
    shell.openScreen(*shell.screens().A_PRINT_MC);
    shell.staffSwitch(shell.screens().A_PRINT_MC);
    run(hooks_.printPage);
}

void SideMenu::SIDE_MENU_ELADO_LO_AJANLATOK() {
    auto& shell = shell_;
    run(hooks_.offerList);
    shell.openScreen(*shell.screens().A_AJANLATOK_MC);
    // Over the horse list, which stays where it is.
    shell.staffSwitch(shell.screens().A_AJANLATOK_MC, false, shell.screens().LOVAK_LISTA_MC);
}

void SideMenu::SIDE_MENU_A_UGYFELEK() {
    auto& shell = shell_;
    shell.openScreen(*shell.screens().A_UGYFEL_LISTA_MC);
    run(hooks_.customerList);
    shell.staffSwitch(shell.screens().A_UGYFEL_LISTA_MC, false, shell.screens().LOVAK_LISTA_MC);
}

void SideMenu::START_SIDE_MENU_LOVAK_BACK() { run(hooks_.horseListAway); }

}  // namespace hb::app::shell
