#pragma once
// The app shell: start-up and the runtime's events, the application state it
// owns, the screen table's screens with their layout and moves, drag
// scrolling, the staff screen hider, and its own screens (background,
// header, footer, error banner, warning dialog, staff side menu).
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "app/common/subsystem.hpp"
#include "app/platform_services.hpp"
#include "app/shell/background.hpp"
#include "app/shell/drag_scroll.hpp"
#include "app/shell/error_banner.hpp"
#include "app/shell/footer_bar.hpp"
#include "app/shell/header_bar.hpp"
#include "app/shell/hooks.hpp"
#include "app/shell/screens.hpp"
#include "app/shell/side_menu.hpp"
#include "app/shell/warning_dialog.hpp"
#include "platform/tween/tweener.hpp"

namespace hb::app::shell {

// The accounts' part of the start-up, and the end of the staff rights when
// the sign-in ends.
struct SessionSteps {
    Step setUpLoginPanel, signOut, loadStoredLogin;
    Step endStaffRights;
};

// What the staff screen hider asks of the screens it puts away.
struct StaffHiderSteps {
    Step endStaffEdits;  // an edit of the staff sheet or pedigree ends unsaved
    Step buyerMenusAway, buyerScreensAway;
    Step horseListParked;  // the horse list parked, its rows at their top
};

class Shell : Subsystem {
public:
    // The shell runs on the platform the application lends it and draws, lays
    // out and moves the table's rows; `app` only reaches each row's screen object.
    Shell(App& app, PlatformServices& platform, const ScreenTable& table);
    ~Shell();

    // --- Start-up and lifecycle.
    // The start-up: init_first_frame then init_rest (see App::init_app).
    void init_first_frame();
    void init_rest();
    void connect(SessionSteps steps) { session_ = std::move(steps); }
    void connect(StaffHiderSteps steps) { staffHider_ = std::move(steps); }
    void handleActivate();
    void handleDeactivate();
    void onInvoke();
    void init_firebase();
    void init_auth();
    void init_storage();
    void startPhotoLibrary();
    void authState_changedHandler();

    // --- Application state owned by the shell.
    const std::string& PLATFORM() const { return PLATFORM_; }
    // The language every buyer-side text is chosen by: "hu", "en" or "de".
    const std::string& select_LANG() const { return select_LANG_; }
    void chooseLanguage(std::string code) { select_LANG_ = std::move(code); }
    // Whether a user is signed in, as the door and the service last reported it.
    bool user_isSignedIn() const { return user_isSignedIn_; }
    void setSignedIn(bool signedIn) { user_isSignedIn_ = signedIn; }
    static constexpr const char* SENT_SUCCESS = "Successful";
    static constexpr const char* SENT_FAILED = "Unsuccessful";

    // --- Screens, layout and moves.
    // The screen table's backings, each set once when its row is drawn.
    const Screens& screens() const { return screens_; }
    // The table's rows not drawn yet, in order, up to the first row of
    // another kind than `only` (all of them without it); each once.
    void drawScreens(std::optional<ScreenKind> only = std::nullopt);
    // The screens drawn so far.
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

    // --- The shell's screens.
    Background& background() { return background_; }
    HeaderBar& header() { return header_; }
    FooterBar& footer() { return footer_; }
    ErrorBanner& banner() { return banner_; }
    WarningDialog& warning() { return warning_; }
    SideMenu& sideMenu() { return sideMenu_; }

    // Entering the application, steps done to the frame: the footer captions,
    // the background's cross-fade, and the bars sliding in.
    void enterFrame();
    // The staff horse screens' edit groups in the header.
    void setSheetEditGroup(EditGroup state) { header_.setSheetEditGroup(state); }
    void setPedigreeEditGroup(EditGroup state) { header_.setPedigreeEditGroup(state); }

    // --- The staff screen hider. A side-menu entry's own part: the side menu
    // closed, the staff header reset, every staff screen but `own` (and
    // `alsoLeft`, which the entry leaves where it is) and every buyer screen
    // put away.
    void staffSwitch(const ui::Node* own, bool forNewHorse = false, const ui::Node* alsoLeft = nullptr);
    // What every staff opener does once, the side-menu entries (in
    // staffSwitch) and the staff sheet's: the staff header reset (see
    // HeaderBar::staffHeaderReset), an edit of the sheet or pedigree ended
    // unsaved, the buyer side put away.
    void staffFront(bool forNewHorse = false);
    // Every staff screen put away, and the side menu closed.
    void AdminMenus_ALLOUT();
    // The horse list parked with its rows back at their top, its walk going on.
    void parkHorseList() { run(staffHider_.horseListParked); }
    // The buyer's screens put away (the buyer menu closed, its forms and
    // offer list parked), for the screens below the buyer's subsystem.
    void buyerScreensAway() { run(staffHider_.buyerScreensAway); }

    // --- Drag scrolling.
    DragScroll& drag(const std::string& state);
    // A field that Tab or Enter reached slides into sight between the bars
    // with the drag scroll that holds it.
    void bringIntoSight(const ui::TextNode& field);

private:
    void resetStaffHeader(bool forNewHorse);
    void parkStaffElements(std::initializer_list<const ui::Node*> except);
    void attachDragScrolls();
    // After a size change: brings back what was in view before it.
    void restoreView(const std::set<ui::Node*>& wasInView);

    PlatformServices& platform_;
    Background background_;
    HeaderBar header_;
    FooterBar footer_;
    ErrorBanner banner_;
    WarningDialog warning_;
    SideMenu sideMenu_;

    SessionSteps session_;
    StaffHiderSteps staffHider_;
    std::string PLATFORM_;
    const ScreenTable& table_;
    Screens screens_;
    std::string select_LANG_;
    bool user_isSignedIn_ = false;

    // The move of a node under way or waiting out its delay, as slide() started
    // it, so that a size change can send a screen's entrance to the new place.
    struct Move {
        std::uint64_t id = 0;
        ui::Point target;
        double startsAt = 0, seconds = 0;
        std::function<void()> done;
    };
    void moveEnded(const ui::Node& node, std::uint64_t id);
    std::map<const ui::Node*, Move> moves_;
    std::uint64_t lastMove_ = 0;

    std::optional<std::uint64_t> invokeListener_;
    std::optional<std::uint64_t> authListener_;
    std::map<std::string, std::unique_ptr<DragScroll>> drags_;
};

}  // namespace hb::app::shell
