#pragma once
// HEADER_MC: the header, two rows on a 640 x 180 design, x from -320 to 320:
// the account buttons and the title above; the stepping arrows, the two edit
// groups of the staff horse screens, the per-horse menu, the wizard's save
// and the buyer's back buttons below. Controls of one place are never shown
// together. Every control stays inside the design rectangle: layout sizes the
// bar by its extent, so a control reaching outside would resize the bar
// whenever it is shown or hidden.
//
// The controls' visibility is the state: an edit group's state is read back
// from its buttons.
#include <functional>
#include <string_view>
#include <utility>

#include "app/common/builder.hpp"
#include "app/common/screen.hpp"
#include "app/shell/hooks.hpp"

namespace hb::app::shell {

class Shell;

enum class EditGroup { Absent, ReadOnly, Editing };

// What the header's action buttons run. The subsystem whose screens show them
// connects them as it brings one in; a button with nothing connected does
// nothing. The header names no screen of another subsystem.
struct HeaderActions {
    struct Group {
        std::function<void()> edit, save, cancel;
    };
    Group sheet, pedigree;  // the two edit groups
    std::function<void()> back, forward;  // the stepping arrows
    std::function<void()> perHorseMenu, wizardSave;
};

class HeaderBar : public Screen {
public:
    explicit HeaderBar(Shell& shell) : shell_(shell) {}

    // The start state: every control with an action hidden, the title empty,
    // the edit groups' captions written.
    void setUp();
    // The actions the buttons run from now on, all at once.
    void connect(HeaderActions actions) { actions_ = std::move(actions); }
    // The buyer's menu button, connected once; the screens' actions above
    // come and go without it.
    void connectBuyerMenu(Step open) { buyerMenuOpen_ = std::move(open); }
    // The market's two back buttons: to the catalogue (shown with the public
    // sheet) and to the sheet (shown with its X-ray and report screens).
    void connectMarketBack(Step toCatalogue, Step toSheet) {
        backToCatalogueAction_ = std::move(toCatalogue);
        backToSheetAction_ = std::move(toSheet);
    }
    // Hides the staff group and empties the title; for the new-horse entry it
    // keeps the wizard's save button and writes "ÚJ LÓ".
    void staffHeaderReset(bool forNewHorse = false);
    void setSheetEditGroup(EditGroup state);
    void setPedigreeEditGroup(EditGroup state);
    // Both groups at once, as the per-horse menu's entries leave them (never
    // Editing): the backdrop of the save and cancel buttons goes with those
    // buttons, the arrows stay as they are.
    void setEditGroups(EditGroup sheet, EditGroup pedigree);

    // What the other screens show and hide.
    void showStaffButtons(bool shown = true);  // the side-menu and horse-list buttons
    void showBuyerMenuButton();
    void hideSaleButtons();        // the buyer side's sale buttons and back buttons
    void hideBackButtons();        // the buyer side's back buttons
    // The two back buttons' captions, written when the public sheet opens.
    void setBackCaptions(std::string_view toCatalogue, std::string_view toSheet);
    // One back button shown, the other hidden.
    void showBackToCatalogue();
    void showBackToSheet();
    void setTitle(std::string_view title);
    void showWizardSave(std::string_view caption, bool shown);
    void hidePerHorseMenu();
    // The staff sheet's opening: for an administrator the edit button, the
    // per-horse menu and the arrows with an empty name; for anyone else none.
    void showSheetControls(bool admin);
    void setArrowName(std::string_view name);
    // Entering the application: the bar slides in at the top.
    void slideIn();

private:
    struct Group {
        build::Control edit, save, cancel;
    };
    void build(ui::Node& backing) override;
    void setEditGroup(const Group& g, EditGroup state);

    Shell& shell_;
    HeaderActions actions_;
    Step buyerMenuOpen_, backToCatalogueAction_, backToSheetAction_;
    build::Control sideMenu_, horseList_, buyerMenu_;
    ui::TextNode *title_ = nullptr, *arrowName_ = nullptr, *backToSheetCaption_ = nullptr,
                 *backToCatalogueCaption_ = nullptr;
    ui::Node *backing_ = nullptr, *arrows_ = nullptr, *perHorseMenu_ = nullptr;
    build::Control wizardSave_;
    Group sheet_{}, pedigree_{};
    ui::Node *backToCatalogue_ = nullptr, *backToSheet_ = nullptr, *forSale_ = nullptr, *auction_ = nullptr;
};

}  // namespace hb::app::shell
