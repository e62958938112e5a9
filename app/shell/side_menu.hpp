#pragma once
// SIDE_MENU_MC: the staff side menu, a panel of 400 x 960 design units,
// reference point top-left, with its close button at the top and ten entry
// places below; six entries work, places 7 to 10 stay empty.
//
// Navigation has no back stack: every entry brings its own screen in and puts
// every other staff screen and dialog, and every buyer screen, away (the
// shell's staff switch), except that the offers and customers entries leave
// the horse list and the new-horse entry the per-horse menu where they are.
// Entries 1 and 2 check the right themselves: a
// veterinarian sees them, and the panel stays open when they refuse.
#include <array>
#include <utility>

#include "app/common/screen.hpp"
#include "app/shell/hooks.hpp"
#include "platform/tween/tweener.hpp"

namespace hb::app::shell {

class Shell;

// What the entries run besides the staff switch: each opens its own screen's
// content, and the first two ask for the administrator's right first.
struct SideMenuEntries {
    Question adminAllowed;
    Step staffList, newHorse, horseList, printPage, offerList, customerList;
    // The horse list's own back step.
    Step horseListAway;
};

class SideMenu : public Screen {
public:
    SideMenu(Shell& shell, tween::Tweener& tweener) : shell_(shell), tweener_(tweener) {}

    // The start-up block: entries folded, the first one's highlight faded,
    // the labels written, the staff lists' back buttons hidden.
    void setUp();
    void connect(SideMenuEntries entries) { hooks_ = std::move(entries); }
    // The permission scan's view: entries 1 and 2 answer an administrator only.
    void showAdministratorEntries(bool shown);

    void SIDE_MENU_ADMIn_OPEN();
    void SIDE_MENU_BACK();
    void START_SIDE_MENU_BACK();
    void SIDE_MENU_ADMINS();
    void SIDE_MENU_UJ_LO();
    void SIDE_MENU_LOVAK();
    void SIDE_MENU_NYOMTAT();
    void SIDE_MENU_ELADO_LO_AJANLATOK();
    void SIDE_MENU_A_UGYFELEK();
    void HEADER_MENU_LOVAK();
    void START_SIDE_MENU_LOVAK();
    void START_SIDE_MENU_NYOMTAT();
    // Neither closes the panel nor touches the header: a list row's tap, which
    // runs it, has done both.
    void START_SIDE_MENU_LOVAK_BACK();

    static constexpr int kEntryPlaces = 10;

private:
    struct Entry {
        ui::Node* place = nullptr;
        ui::Node* tap = nullptr;
        ui::Node* icons = nullptr;
        ui::TextNode* label = nullptr;
    };
    void build(ui::Node& backing) override;

    Shell& shell_;
    tween::Tweener& tweener_;
    SideMenuEntries hooks_;
    std::array<Entry, kEntryPlaces> entries_{};
    ui::Node* highlight_ = nullptr;
};

}  // namespace hb::app::shell
