#pragma once
// The app shell: start-up and the runtime's events, the application state it
// owns, the screens and their layout and moves, the error banner and the
// warning dialog, the header, footer and background, and drag scrolling.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "app/common/subsystem.hpp"
#include "app/shell/drag_scroll.hpp"
#include "app/shell/screens.hpp"
#include "platform/tween/tweener.hpp"

namespace hb::app::shell {

enum class EditGroup { Absent, ReadOnly, Editing };

class Shell : Subsystem {
public:
    using Subsystem::Subsystem;
    ~Shell();

    // --- Start-up and lifecycle.
    void init_app();
    void handleActivate();
    void handleDeactivate();
    void onInvoke();
    void init_firebase();
    void init_auth();
    void init_storage();
    void startPhotoLibrary();
    void authState_changedHandler();

    // --- Application state owned by the shell.
    std::string PLATFORM;
    std::string select_LANG;
    bool menu_open_profilkep = false, menu_open_videok = false, menu_open_rontgen = false,
         menu_open_orvosiriport = false, menu_open_szerzodes = false;
    bool user_isSignedIn = false;
    static constexpr const char* SENT_SUCCESS = "Successful";
    static constexpr const char* SENT_FAILED = "Unsuccessful";

    // --- Screens, layout and moves.
    Screens screens;
    void drawScreens();  // once, at start-up, before the first layout
    void layoutScreens();
    void resizeListener();
    Area area() const;
    ui::Point parkedAt(const ui::Node& screen) const;
    ui::Point shownAt(const ui::Node& screen) const;
    // The move convention: both coordinates, quadratic ease-out, 0.5 s unless
    // told; a newer move of the screen replaces the one under way or waiting.
    void slide(ui::Node& screen, double x, double y, double seconds = 0.5, double delay = 0,
               std::function<void()> done = {});
    void openScreen(ui::Node& screen, double seconds = 0.5);  // to its shown position
    void parkScreen(ui::Node& screen, double delay = 0);      // to its parked position

    // --- Error banner and warning dialog.
    void ERROR_NO_INTERNET();
    void CONNECTED_INTERNET();
    void ERROR_BACK();
    void START_FIGYELMEZTETES();
    void FIGYELMEZTETES_BACK();

    // --- Header, footer and background.
    // Hides the staff group of the header and empties the title; for the
    // new-horse entry it keeps the wizard's save button and writes "ÚJ LÓ".
    void staffHeaderReset(bool forNewHorse = false);
    void setSheetEditGroup(EditGroup state);
    void setPedigreeEditGroup(EditGroup state);
    // Entering the application, steps done to the frame: the footer captions,
    // the background's cross-fade, and the bars sliding in.
    void enterFrame();

    // --- Staff side menu and the staff screen hider.
    void setUpSideMenu();  // start-up block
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
    void START_SIDE_MENU_LOVAK_BACK();
    void AdminMenus_ALLOUT();

    // --- Drag scrolling.
    DragScroll& drag(const std::string& state);

private:
    // --- Staff side menu: the steps every entry shares, and the parking of
    // the staff screens and dialogs; an entry's own screen is left where the
    // entry put it.
    void staffSwitch(const ui::Node* own, bool forNewHorse = false);
    void closeSideMenuAndResetStaffHeader(bool forNewHorse);
    void parkStaffElements(const ui::Node* except);
    void setUpBanner();
    void setUpHeaderAndFooter();
    void attachDragScrolls();
    // After a size change: brings back what was in view before it.
    void restoreView(const std::set<ui::Node*>& wasInView);

    std::optional<std::uint64_t> invokeListener_;
    std::optional<std::uint64_t> authListener_;
    std::map<std::string, std::unique_ptr<DragScroll>> drags_;
};

}  // namespace hb::app::shell
