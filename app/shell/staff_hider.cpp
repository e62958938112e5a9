// The staff screen hider: what every side-menu entry does besides bringing
// its own screen in, and what the buyer side's openers run to put the staff
// side away. The staff screens and their parked places are one table.
#include <algorithm>
#include <array>
#include <initializer_list>

#include "app/shell/parking.hpp"
#include "app/shell/shell.hpp"

namespace hb::app::shell {
namespace {

struct StaffElement {
    ui::Node* Screens::*screen;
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

}  // namespace

void Shell::parkStaffElements(std::initializer_list<const ui::Node*> except) {
    const Area a = area();
    for (const StaffElement& e : kStaffElements) {
        ui::Node* screen = screens_.*e.screen;
        if (std::find(except.begin(), except.end(), screen) != except.end()) continue;
        const ui::Point at = placeOf(e.place, a);
        slide(*screen, at.x, at.y);
    }
}

void Shell::resetStaffHeader(bool forNewHorse) {
    header_.staffHeaderReset(forNewHorse);
    // An edit in progress on the staff sheet or pedigree ends unsaved.
    run(staffHider_.endStaffEdits);
}

void Shell::staffFront(bool forNewHorse) {
    resetStaffHeader(forNewHorse);
    run(staffHider_.buyerMenusAway);
    run(staffHider_.buyerScreensAway);
}

void Shell::staffSwitch(const ui::Node* own, bool forNewHorse, const ui::Node* alsoLeft) {
    sideMenu_.START_SIDE_MENU_BACK();
    staffFront(forNewHorse);
    parkStaffElements({own, alsoLeft});
}

void Shell::AdminMenus_ALLOUT() {
    sideMenu_.START_SIDE_MENU_BACK();
    resetStaffHeader(false);
    parkStaffElements({});
}

}  // namespace hb::app::shell
