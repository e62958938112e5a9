// The staff side menu and the staff screen hider.
//
// Navigation has no back stack: every entry brings its own screen in and puts
// every other staff screen and dialog, and every buyer screen, away. The staff
// screens and their parked places are one table, shared by the entries and by
// the hider that buyer-side openers run.
#include <array>
#include <string>

#include "app/app.hpp"
#include "app/common/builder.hpp"

namespace hb::app::shell {
namespace {

using Field = ui::Node* Screens::*;

// Where the menu and the hider park a staff element; computed from the
// drawing area's size at the moment of the move.
enum class Park { Below, BelowCentred, AboveCentred, FarLeft };

ui::Point placeOf(Park p, Area a) {
    switch (p) {
    case Park::Below: return {0, 3 * a.H};
    case Park::BelowCentred: return {a.W / 2, 3 * a.H};
    case Park::AboveCentred: return {a.W / 2, -2 * a.H};
    case Park::FarLeft: return {-3000, 0};
    }
    return {0, 3 * a.H};
}

struct StaffElement {
    Field screen;
    Park place;
};

// The 21 staff screens and dialogs. The horse list is parked straight below,
// not where the layout parks it.
constexpr std::array<StaffElement, 21> kStaffElements{{
    {&Screens::ADMIN_LIST_MC, Park::FarLeft},
    {&Screens::ADD_Admin_MC, Park::AboveCentred},
    {&Screens::EDIT_ADMIN_MC, Park::AboveCentred},
    {&Screens::UJ_LO_MC, Park::Below},
    {&Screens::A_L_LO_ADATLAP_MC, Park::Below},
    {&Screens::A_L_LO_SZARMAZAS_MC, Park::Below},
    {&Screens::A_LO_MENU_MC, Park::BelowCentred},
    {&Screens::A_LO_KEPEK_MC, Park::Below},
    {&Screens::A_KEP_NAGYITAS_MC, Park::Below},
    {&Screens::A_LO_VIDEOK_MC, Park::Below},
    {&Screens::A_LO_RONTGEN_MAPPAK_MC, Park::Below},
    {&Screens::A_LO_RONTGEN_KEPEK_MC, Park::Below},
    {&Screens::A_LO_ORVOSI_RIPORT_MC, Park::Below},
    {&Screens::A_LO_SZERZODES_MC, Park::Below},
    {&Screens::LOVAK_LISTA_MC, Park::Below},
    {&Screens::A_PRINT_MC, Park::Below},
    {&Screens::A_AJANLATOK_MC, Park::Below},
    {&Screens::A_AJANLATOK_LO_ID_MC, Park::Below},
    {&Screens::A_AJANLAT_USERADATOK_MC, Park::Below},
    {&Screens::A_UGYFEL_LISTA_MC, Park::Below},
    {&Screens::A_UGYFEL_ADATLAP_MC, Park::Below},
}};

// The six working entries, in the order of their places.
struct MenuEntry {
    const char* label;
    void (Shell::*tap)();
};
constexpr std::array<MenuEntry, 6> kEntries{{
    {"ADMINISZTRÁTOR", &Shell::SIDE_MENU_ADMINS},
    {"NYÍLVÁNTARTÁSBA VÉTEL", &Shell::SIDE_MENU_UJ_LO},
    {"LÓ NYÍLVÁNTARTÁS", &Shell::SIDE_MENU_LOVAK},
    {"NYOMTATÁS", &Shell::SIDE_MENU_NYOMTAT},
    {"AJÁNLATOK", &Shell::SIDE_MENU_ELADO_LO_AJANLATOK},
    {"ÜGYFELEK", &Shell::SIDE_MENU_A_UGYFELEK},
}};
constexpr int kEntryPlaces = 10;  // places 7 to 10 stay empty

// Entry places in the list's own units.
constexpr ui::Point kEntryClosed{40, -30};
ui::Point entryOpen(int k) { return {40, 30 + 60.0 * (k - 1)}; }
constexpr ui::Point kIconClosed{80, 0};

ui::Node& entry(ui::Node& menu, int k) { return menu.at("ADMIN_MENU_LIST.ADMIN_MENU_" + std::to_string(k)); }

// The back buttons of the four staff lists: hidden at start-up and never
// shown, since staff leave a list through another entry. The staff list draws
// its own; the others get one where their page has none yet.
struct ListBackButton {
    Field page;
    const char* holder;  // the container under the page that carries BACK_BT
    bool drawnByItsPage;
};
constexpr std::array<ListBackButton, 4> kListBackButtons{{
    {&Screens::ADMIN_LIST_MC, "", true},
    {&Screens::LOVAK_LISTA_MC, "LO_LISTA_NULL", false},
    {&Screens::A_AJANLATOK_MC, "", false},
    {&Screens::A_UGYFEL_LISTA_MC, "", false},
}};

// The controls that rest folded at (0, 30) of their holder.
void fold(Shell& shell, ui::Node& holder, const std::string& prefix, int count, double seconds) {
    for (int i = 1; i <= count; ++i)
        shell.slide(build::ensurePath(holder, prefix + std::to_string(i)), 0, 30, seconds);
}

}  // namespace

void Shell::setUpSideMenu() {
    ui::Node& menu = *screens.SIDE_MENU_MC;
    for (int k = 1; k <= kEntryPlaces; ++k) slide(entry(menu, k), kEntryClosed.x, kEntryClosed.y, 0.1);
    ui::Node& highlight = entry(menu, 1).at("TX_BG");
    auto& tweener = app_.platform().tweener;
    tweener.fadeTo(highlight, 0, 0.5);
    tweener.widthTo(highlight, 0, 0.5);

    for (int k = 1; k <= static_cast<int>(kEntries.size()); ++k) {
        const MenuEntry& e = kEntries[static_cast<std::size_t>(k - 1)];
        ui::Node& place = entry(menu, k);
        place.as<ui::TextNode>("MENU_ITEM_TX_MC.menuTX").setText(e.label);
        place.at("BT").onTap([this, tap = e.tap] { (this->*tap)(); });
    }
    menu.at("BACK_BT.BT").onTap([this] { SIDE_MENU_BACK(); });

    ui::Node& header = *screens.HEADER_MC;
    header.at("SIDE_MENU_ADMIN_BT.BT").onTap([this] { SIDE_MENU_ADMIn_OPEN(); });
    header.at("LO_LISTA_BT.BT").onTap([this] { HEADER_MENU_LOVAK(); });
    header.at("SIDE_MENU_ADMIN_BT").setVisible(false);
    header.at("LO_LISTA_BT").setVisible(false);

    for (const ListBackButton& b : kListBackButtons) {
        ui::Node& page = *(screens.*b.page);
        ui::Node& holder = *b.holder ? build::ensurePath(page, b.holder) : page;
        ui::Node* back = holder.child("BACK_BT");
        if (!back && !b.drawnByItsPage) back = &build::iconButton(holder, "BACK_BT", {24, 24, 88, 88}, build::Icon::Previous);
        if (back) back->setVisible(false);
    }
}

// No rights test: only staff see the header's button.
void Shell::SIDE_MENU_ADMIn_OPEN() {
    ui::Node& menu = *screens.SIDE_MENU_MC;
    slide(menu, 0, 0);
    // The entries drop in once the panel has arrived.
    for (int k = 1; k <= static_cast<int>(kEntries.size()); ++k) {
        ui::Node& place = entry(menu, k);
        const ui::Point open = entryOpen(k);
        slide(place, open.x, open.y, 0.5, 0.5);
        slide(place.at("MENU_ICONS_MC"), 0, 0, 0.5, 0.5);
    }
}

void Shell::SIDE_MENU_BACK() { START_SIDE_MENU_BACK(); }

void Shell::START_SIDE_MENU_BACK() {
    ui::Node& menu = *screens.SIDE_MENU_MC;
    // The entries fold away at once while the panel waits.
    slide(menu, -3000, 0, 0.5, 0.2);
    for (int k = 1; k <= static_cast<int>(kEntries.size()); ++k) {
        ui::Node& place = entry(menu, k);
        slide(place, kEntryClosed.x, kEntryClosed.y);
        slide(place.at("MENU_ICONS_MC"), kIconClosed.x, kIconClosed.y);
    }
    const ui::Point above = placeOf(Park::AboveCentred, area());
    slide(*screens.ADD_Admin_MC, above.x, above.y);
    slide(*screens.EDIT_ADMIN_MC, above.x, above.y);
}

void Shell::parkStaffElements(const ui::Node* except) {
    const Area a = area();
    for (const StaffElement& e : kStaffElements) {
        ui::Node* screen = screens.*e.screen;
        if (screen == except) continue;
        const ui::Point at = placeOf(e.place, a);
        slide(*screen, at.x, at.y);
    }
}

void Shell::closeSideMenuAndResetStaffHeader(bool forNewHorse) {
    START_SIDE_MENU_BACK();
    staffHeaderReset(forNewHorse);
    // An edit in progress on the staff sheet or pedigree ends unsaved.
    app_.horseRegister.shieldSheetAndPedigree();
}

void Shell::staffSwitch(const ui::Node* own, bool forNewHorse) {
    closeSideMenuAndResetStaffHeader(forNewHorse);
    parkStaffElements(own);
    app_.buyer.UserMenus_ALLOUT();
    app_.buyer.USER_ALLOUT();
}

void Shell::AdminMenus_ALLOUT() {
    closeSideMenuAndResetStaffHeader(false);
    parkStaffElements(nullptr);
}

// Entries 1 and 2 check the right themselves: a veterinarian sees them, and the
// panel stays open when they refuse.
void Shell::SIDE_MENU_ADMINS() {
    auto& accounts = app_.accounts;
    if (!accounts.admin_allowed) return;
    accounts.admin_engedely_load_id = 0;
    accounts.LOAD_ADMIN_ENGEDELY_LISTA_LOOP();
    openScreen(*screens.ADMIN_LIST_MC);
    staffSwitch(screens.ADMIN_LIST_MC);
}

void Shell::SIDE_MENU_UJ_LO() {
    if (!app_.accounts.admin_allowed) return;
    auto& wizard = app_.horseRegister;
    if (wizard.uj_lo_adatlap_mentes)
        wizard.START_UJ_LO_SZARMAZAS();
    else
        wizard.START_UJ_LO_ADATLAP();
    // After the wizard's own header: the title becomes "ÚJ LÓ", its save button stays.
    staffSwitch(screens.UJ_LO_MC, true);
}

void Shell::SIDE_MENU_LOVAK() { START_SIDE_MENU_LOVAK(); }

void Shell::HEADER_MENU_LOVAK() { START_SIDE_MENU_LOVAK(); }

void Shell::START_SIDE_MENU_LOVAK() {
    auto& list = app_.horseList;
    list.lo_lista_mc_clear_num = 0;
    list.LO_LISTA_CLEAR_LOOP();
    drag("alo_lis").zero();
    ui::Node& page = *screens.LOVAK_LISTA_MC;
    slide(page.at("LO_LISTA"), 0, 0);
    slide(page, 0, 0);
    staffSwitch(&page);
}

void Shell::SIDE_MENU_NYOMTAT() { START_SIDE_MENU_NYOMTAT(); }

void Shell::START_SIDE_MENU_NYOMTAT() {
    openScreen(*screens.A_PRINT_MC);
    staffSwitch(screens.A_PRINT_MC);
    app_.horseList.resetPrintToStock();
    app_.horseList.LO_LISTA_CLEAR_PRINT();
}

void Shell::SIDE_MENU_ELADO_LO_AJANLATOK() {
    auto& offers = app_.offers;
    offers.ajanlatok_global_lista_mc_clear_num = 1;
    offers.ajanlatok_global_lista_load_mc_num = 0;
    offers.ajanlatok_global_lista_load_process = false;
    offers.AJANLATOK_GLOBAL_LISTA_CLEAR();
    openScreen(*screens.A_AJANLATOK_MC);
    staffSwitch(screens.A_AJANLATOK_MC);
}

void Shell::SIDE_MENU_A_UGYFELEK() {
    ui::Node& page = *screens.A_UGYFEL_LISTA_MC;
    openScreen(page);
    slide(build::ensurePath(page, "KERESO_INPUT_MC"), 0, 30, 0.1);
    fold(*this, page, "KERESO_SZURO_", 3, 0.1);
    auto& offers = app_.offers;
    offers.ugyfel_kereso_szuro_Osszes = true;
    offers.ugyfel_kereso_szuro_Nev = offers.ugyfel_kereso_szuro_Email = offers.ugyfel_kereso_szuro_Telefon = false;
    offers.ugyfel_lista_mc_clear_num = 1;
    offers.ugyfel_lista_mc_load_num = 0;
    offers.ugyfel_lista_load_id = 1;
    offers.ugyfelo_lista_load_process = true;
    offers.A_UGYFELEK_LISTA_CLEAR();
    staffSwitch(&page);
}

// Neither closes the panel nor touches the header: a list row's tap, which
// runs it, has done both.
void Shell::START_SIDE_MENU_LOVAK_BACK() {
    app_.horseList.lo_lista_load_process = false;
    ui::Node& page = *screens.LOVAK_LISTA_MC;
    const ui::Point below = placeOf(Park::Below, area());
    slide(page, below.x, below.y);
    slide(page.at("LO_LISTA"), 0, 0);
    ui::Node& holder = build::ensurePath(page, "LO_LISTA_NULL");
    fold(*this, holder, "LISTA_SZURO_", 12, 0.5);
    slide(build::ensurePath(holder, "KERESO_INPUT_MC"), 0, 30);
    fold(*this, holder, "KERESO_SZURO_", 7, 0.5);
}

}  // namespace hb::app::shell
