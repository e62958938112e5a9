// The new-horse wizard on its screen: the openers of its two pages, the
// header's save button and the wizard's end.
#include <algorithm>

#include "app/app.hpp"
#include "app/common/builder.hpp"
#include "app/common/date_stamp.hpp"
#include "app/register/new_horse_data_page.hpp"
#include "app/register/new_horse_pedigree_page.hpp"
#include "app/register/new_horse_wizard.hpp"
#include "app/shell/shell_texts.hpp"

namespace hb::app::horse_register {
namespace {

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

HorseRegister::HorseRegister(App& app) : Subsystem(app) {}
HorseRegister::~HorseRegister() = default;

bool HorseRegister::uj_lo_adatlap_mentes() const { return wizard_ && wizard_->uj_lo_adatlap_mentes(); }

ui::Node& HorseRegister::drawNewHorseScreen(ui::Node& root) {
    auto& p = app_.platform();
    trouble_ = std::make_unique<Trouble>(p.log, [this] { app_.shell.ERROR_NO_INTERNET(); });
    wizard_ = std::make_unique<NewHorseWizard>(WizardPorts{
        p.backend.database(), *trouble_, [this] { return app_.accounts.admin_allowed; },
        [this] { return dateStamp(app_.platform().wallClock.now()); },
        [this](double n) { app_.accounts.uj_lo_ID = std::max(app_.accounts.uj_lo_ID, n); }});
    wizard_->onDataSaved = [this](const HorseRecord&) {
        START_UJ_LO_SZARMAZAS();
    };
    wizard_->onPedigreeSaved = [this](double number) { endWizard(number); };

    auto& screen = build::page(root, "UJ_LO_MC", 7000);
    dataPage_ = std::make_unique<NewHorseDataPage>(app_, screen);
    pedigreePage_ = std::make_unique<NewHorsePedigreePage>(app_, screen);
    pedigreePage_->page().setVisible(false);
    return screen;
}

ui::Node& HorseRegister::drawColourList(ui::Node& root) { return dataPage_->drawColourList(root); }
ui::Node& HorseRegister::drawSkillList(ui::Node& root) { return dataPage_->drawSkillList(root); }

void HorseRegister::setUpNewHorseWizard() {
    app_.shell.screens.HEADER_MC->at("UJ_LO_MENTES_BT_MC.BT").onTap([this] { UJ_LO_BT_MENTES_ADATLAP(); });
}

void HorseRegister::START_UJ_LO_ADATLAP() {
    auto& shell = app_.shell;
    setWizardHeader(app_, shell::texts::titleNewHorse);
    hideHorseHeaderControls(app_);
    dataPage_->page().setVisible(true);
    pedigreePage_->page().setVisible(false);
    dataPage_->open();
    shell.slide(*shell.screens.UJ_LO_MC, 0, 0);
}

void HorseRegister::START_UJ_LO_SZARMAZAS() {
    auto& shell = app_.shell;
    setWizardHeader(app_, shell::texts::titlePedigree);
    hideHorseHeaderControls(app_);
    dataPage_->page().setVisible(false);
    pedigreePage_->page().setVisible(true);
    pedigreePage_->open(wizard_->saved());
    shell.slide(*shell.screens.UJ_LO_MC, 0, 0);
}

void HorseRegister::UJ_LO_BT_MENTES_ADATLAP() {
    switch (wizard_->UJ_LO_BT_MENTES_ADATLAP()) {
    case NewHorseWizard::Step::SaveData: SAVE_UJ_LO_ADATLAP(); break;
    case NewHorseWizard::Step::SavePedigree: SAVE_UJ_LO_SZARMAZAS(); break;
    case NewHorseWizard::Step::Nothing: break;
    }
}

void HorseRegister::SAVE_UJ_LO_ADATLAP() {
    if (!app_.accounts.admin_allowed) return;
    // A number field that is not a number shows its line; nothing is saved.
    if (const auto form = dataPage_->formForSave()) wizard_->SAVE_UJ_LO_ADATLAP(*form);
}

void HorseRegister::SAVE_UJ_LO_SZARMAZAS() {
    if (!app_.accounts.admin_allowed) return;
    wizard_->SAVE_UJ_LO_SZARMAZAS(pedigreePage_->record());
}

void HorseRegister::endWizard(double number) {
    auto& shell = app_.shell;
    ui::Node& header = *shell.screens.HEADER_MC;
    header.at("UJ_LO_MENTES_BT_MC").setVisible(false);
    header.as<ui::TextNode>("HEADER_MENU_NAME_MC.TX").setText("");
    shell.parkScreen(*shell.screens.UJ_LO_MC);
    a_load_lo_selected_ID = number;
    app_.platform().loop.after(1.0, [this] { START_A_LOAD_LO_ADATLAP(); });
}

void HorseRegister::START_A_LOAD_LO_ADATLAP() {
    auto& shell = app_.shell;
    shell.parkScreen(*shell.screens.UJ_LO_MC);
    shell.openScreen(*shell.screens.A_L_LO_ADATLAP_MC);
}

}  // namespace hb::app::horse_register
