// The new-horse wizard's openers. The steps' forms are not drawn yet: the
// openers choose the step, set the header for it and bring the page in.
#include "app/app.hpp"
#include "app/common/builder.hpp"
#include "app/shell/shell_texts.hpp"

namespace hb::app::horse_register {
namespace {

constexpr const char* kDataStep = "UJ_LO_ADATLAP";
constexpr const char* kPedigreeStep = "UJ_LO_SZARMAZAS";

void showStep(ui::Node& wizard, const char* shown) {
    for (const char* step : {kDataStep, kPedigreeStep}) build::ensurePath(wizard, step).setVisible(step == shown);
}

// The header's title and save caption for a wizard step; only an
// administrator gets the save button.
void setWizardHeader(App& app, std::string_view title) {
    ui::Node& header = *app.shell.screens.HEADER_MC;
    header.as<ui::TextNode>("HEADER_MENU_NAME_MC.TX").setText(std::string(title));
    header.as<ui::TextNode>("UJ_LO_MENTES_BT_MC.TX").setText(std::string(shell::texts::captionSave));
    if (app.accounts.admin_allowed) header.at("UJ_LO_MENTES_BT_MC").setVisible(true);
}

// The staff horse screens' controls have no place in the wizard.
void hideHorseHeaderControls(App& app) {
    auto& shell = app.shell;
    shell.screens.HEADER_MC->at("A_LO_MENU").setVisible(false);
    shell.setSheetEditGroup(shell::EditGroup::Absent);
    shell.setPedigreeEditGroup(shell::EditGroup::Absent);
}

}  // namespace

void HorseRegister::START_UJ_LO_ADATLAP() {
    auto& shell = app_.shell;
    // The duplicate scans of the data step end at the horse counter, so it is read afresh.
    app_.accounts.LOAD_UJ_LO_ID();
    ui::Node& wizard = *shell.screens.UJ_LO_MC;
    showStep(wizard, kDataStep);
    setWizardHeader(app_, shell::texts::titleDataSheet);
    hideHorseHeaderControls(app_);
    shell.drag("a_ujloas").zero();
    shell.slide(wizard, 0, 0);
}

void HorseRegister::START_UJ_LO_SZARMAZAS() {
    auto& shell = app_.shell;
    setWizardHeader(app_, shell::texts::titlePedigree);
    hideHorseHeaderControls(app_);
    ui::Node& wizard = *shell.screens.UJ_LO_MC;
    showStep(wizard, kPedigreeStep);
    shell.slide(wizard, 0, 0);
}

}  // namespace hb::app::horse_register
