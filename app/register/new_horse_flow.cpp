// The new-horse wizard on its screen: the openers of its two pages, the
// header's save button and the wizard's end.
#include <algorithm>
#include <string>
#include <vector>

#include "app/accounts/accounts.hpp"
#include "app/app.hpp"
#include "app/common/builder.hpp"
#include "app/common/date_stamp.hpp"
#include "app/register/horse_register.hpp"
#include "app/register/horse_values.hpp"
#include "app/register/new_horse_data_page.hpp"
#include "app/register/new_horse_pedigree_page.hpp"
#include "app/register/new_horse_screen.hpp"
#include "app/register/new_horse_wizard.hpp"
#include "app/register/pick_list.hpp"
#include "app/register/staff_pedigree_screen.hpp"
#include "app/register/staff_sheet.hpp"
#include "app/shell/shell.hpp"
#include "app/shell/shell_texts.hpp"

namespace hb::app::horse_register {
namespace {

// Copies one column of a value table, picked by member pointer. Entry i comes from row i, so a
// position in the list also indexes the table, as NewHorseForm::pickColour does with
// values::colours.
std::vector<std::string> texts(auto const& table, auto field) {
    std::vector<std::string> out;
    for (const auto& row : table) out.emplace_back(row.*field);
    return out;
}

}  // namespace

// Builds the pick lists before the screen and the sheet that take them by reference.
HorseRegister::HorseRegister(App& app) : Subsystem(app) {
    auto& p = app_.platform();
    // The admin right and the date are lambdas, so the wizard gets their value at the moment it
    // asks, not the one at start-up.
    wizard_ = std::make_unique<NewHorseWizard>(WizardPorts{
        p.backend.database(), app_.trouble(), [this] { return app_.accounts().admin_allowed(); },
        [this] { return dateStamp(app_.platform().wallClock.now()); },
        [this](double n) { app_.accounts().horseNumberGivenOut(n); }});
    // The record passed in is ignored: the pedigree opener reads wizard_->saved() instead, so that
    // must already hold the new record when this callback runs.
    wizard_->onDataSaved = [this](const HorseRecord&) { START_UJ_LO_SZARMAZAS(); };
    wizard_->onPedigreeSaved = [this](double number) { endWizard(number); };
    colours_ = std::make_unique<PickList>(app_, PickList::Kind::SingleChoice, "SZIN_",
                                          texts(values::colours, &values::Colour::hu));
    skills_ = std::make_unique<PickList>(app_, PickList::Kind::CheckList, "KESZSEG_",
                                         texts(values::skills, &values::Skill::caption));
    newHorse_ = std::make_unique<NewHorseScreen>(app_, *colours_, *skills_);
    // A second pair from the same tables and prefixes, so the staff sheet and the wizard's screen
    // share no list object.
    staffColours_ = std::make_unique<PickList>(app_, PickList::Kind::SingleChoice, "SZIN_",
                                               texts(values::colours, &values::Colour::hu));
    staffSkills_ = std::make_unique<PickList>(app_, PickList::Kind::CheckList, "KESZSEG_",
                                              texts(values::skills, &values::Skill::caption));
    sheet_ = std::make_unique<StaffSheet>(app_, *staffColours_, *staffSkills_);
    pedigree_ = std::make_unique<StaffPedigreeScreen>(app_);
}

// Defined here, where the included headers complete the types that the unique_ptr members delete.
HorseRegister::~HorseRegister() = default;

bool HorseRegister::uj_lo_adatlap_mentes() const { return wizard_->uj_lo_adatlap_mentes(); }
NewHorseDataPage& HorseRegister::dataPage() { return newHorse_->dataPage(); }
NewHorsePedigreePage& HorseRegister::pedigreePage() { return newHorse_->pedigreePage(); }

// The header for a wizard step: its title, the save button (an
// administrator's only), and none of the staff horse screens' controls.
void HorseRegister::wizardHeader(std::string_view title) {
    auto& shell = app_.shell();
    frontScreen(title);
    // The right is read once, when the step opens; a later change does not reach the button until
    // a wizard step sets the header again.
    shell.header().showWizardSave(shell::texts::captionSave, app_.accounts().admin_allowed());
    shell.header().hidePerHorseMenu();
    shell.setSheetEditGroup(shell::EditGroup::Absent);
    shell.setPedigreeEditGroup(shell::EditGroup::Absent);
}

void HorseRegister::START_UJ_LO_ADATLAP() {
    wizardHeader(shell::texts::titleNewHorse);
    newHorse_->showDataPage();
    // Opened on every start of the wizard, before the screen slides in.
    dataPage().open();
    app_.shell().slide(newHorse_->node(), 0, 0);
}

void HorseRegister::START_UJ_LO_SZARMAZAS() {
    wizardHeader(shell::texts::titlePedigree);
    newHorse_->showPedigreePage();
    // Starts from the record the data step saved; open() takes over the name, level, sire, dam and
    // dam's sire and empties the rest.
    pedigreePage().open(wizard_->saved());
    app_.shell().slide(newHorse_->node(), 0, 0);
}

// One header button serves both steps. The wizard decides which save is due, and on Nothing the
// tap has no effect.
void HorseRegister::UJ_LO_BT_MENTES_ADATLAP() {
    switch (wizard_->UJ_LO_BT_MENTES_ADATLAP()) {
    case NewHorseWizard::Step::SaveData: SAVE_UJ_LO_ADATLAP(); break;
    case NewHorseWizard::Step::SavePedigree: SAVE_UJ_LO_SZARMAZAS(); break;
    case NewHorseWizard::Step::Nothing: break;
    }
}

void HorseRegister::SAVE_UJ_LO_ADATLAP() {
    // Asked again at the save itself, since the header looked at the right only when the step
    // opened.
    if (!app_.accounts().admin_allowed()) return;
    // A number field that is not a number shows its line; nothing is saved.
    if (const auto form = dataPage().formForSave()) wizard_->SAVE_UJ_LO_ADATLAP(*form);
}

void HorseRegister::SAVE_UJ_LO_SZARMAZAS() {
    if (!app_.accounts().admin_allowed()) return;
    // Unlike the data page's form, record() always yields a record, so there is no input check
    // here that could stop the save.
    wizard_->SAVE_UJ_LO_SZARMAZAS(pedigreePage().record());
}

// Runs once the wizard reports the pedigree saved, with the horse's number. Header and screen are
// put away whatever the number is; the staff sheet opens only if fromStored accepts it.
void HorseRegister::endWizard(double number) {
    auto& shell = app_.shell();
    shell.header().staffHeaderReset();  // the save button hidden, the title empty
    shell.parkScreen(newHorse_->node());
    if (const auto horse = HorseNumber::fromStored(number)) sheet_->openAfter(*horse, 1.0);
}

void HorseRegister::frontScreen(std::optional<std::string_view> title) {
    auto& header = app_.shell().header();
    // The pedigree handlers below capture this object itself, while the others go through `this`
    // at the tap. Replacing the object behind pedigree_ would leave them dangling until
    // frontScreen runs again.
    auto& pedigree = *pedigree_;
    header.connect({
        .sheet = {[this] { sheet_->A_ADATLAP_SZERKESZTES(); }, [this] { sheet_->A_ADATLAP_SZERKESZTES_MENTES(); },
                  [this] { sheet_->A_ADATLAP_SZERKESZTES_MEGSEM(); }},
        .pedigree = {[&pedigree] { pedigree.A_SZARMAZAS_SZERKESZTES(); },
                     [&pedigree] { pedigree.A_SZARMAZAS_SZERKESZTES_MENTES(); },
                     [&pedigree] { pedigree.A_SZARMAZAS_SZERKESZTES_MEGSEM(); }},
        .back = [this] { sheet_->A_LO_LEPTET_VISSZA(); },
        .forward = [this] { sheet_->A_LO_LEPTET_ELORE(); },
        .perHorseMenu = [this] { perHorseMenu_.A_LO_MENU_OPEN(); },
        .wizardSave = [this] { UJ_LO_BT_MENTES_ADATLAP(); },
    });
    // Without a title the header keeps the one it has; an empty title, by contrast, is set and
    // blanks it.
    if (title) header.setTitle(*title);
}

void HorseRegister::START_A_LOAD_LO_ADATLAP() { sheet_->START_A_LOAD_LO_ADATLAP(); }

void HorseRegister::START_A_LOAD_LO_SZARMAZAS() { pedigree_->START_A_LOAD_LO_SZARMAZAS(); }

}  // namespace hb::app::horse_register
