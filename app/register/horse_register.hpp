#pragma once
// The horse register: horse and pedigree records, the new-horse wizard, the
// staff sheet and the per-horse menu.
//
// The subsystem object holds what several screens share: the wizard (its
// flags and the horse number it gave out) and the wizard's two pages and pick
// lists, which it draws into their screens. The current staff horse is the
// staff sheet's (StaffSheet::currentHorse()).
#include <memory>
#include <optional>
#include <string_view>

#include "app/common/subsystem.hpp"
#include "app/register/new_horse_screen.hpp"
#include "app/register/per_horse_menu.hpp"
#include "app/register/pick_list.hpp"

namespace hb::ui {
class Node;
}

namespace hb::app::horse_register {

class NewHorseWizard;
class NewHorseDataPage;
class NewHorsePedigreePage;
class StaffSheet;
class StaffPedigreeScreen;

class HorseRegister : Subsystem {
public:
    explicit HorseRegister(App& app);
    ~HorseRegister();

    // The new horse's data sheet is saved and its pedigree not yet: the wizard
    // reopens on the pedigree step.
    bool uj_lo_adatlap_mentes() const;

    // --- The screens: the wizard's screen with both pages, and its two pick lists.
    NewHorseScreen& newHorseScreen() { return *newHorse_; }
    PickList& colourList() { return *colours_; }
    PickList& skillList() { return *skills_; }
    // The staff sheet and its own colour and skill lists.
    StaffSheet& staffSheet() { return *sheet_; }
    PickList& staffColourList() { return *staffColours_; }
    PickList& staffSkillList() { return *staffSkills_; }
    // The per-horse menu, opened from the header over the sheet and the horse's other screens.
    PerHorseMenu& perHorseMenu() { return perHorseMenu_; }
    // The staff pedigree of the current horse.
    StaffPedigreeScreen& staffPedigree() { return *pedigree_; }

    // --- The new-horse wizard's two openers: the page in view, its step
    // chosen, the header's title and save button set for it.
    void START_UJ_LO_ADATLAP();
    void START_UJ_LO_SZARMAZAS();
    // The header's save button, and the two saves it chooses between.
    void UJ_LO_BT_MENTES_ADATLAP();
    void SAVE_UJ_LO_ADATLAP();
    void SAVE_UJ_LO_SZARMAZAS();
    // The staff sheet of the current staff horse.
    void START_A_LOAD_LO_ADATLAP();
    // The staff pedigree of the current staff horse, read-only.
    void START_A_LOAD_LO_SZARMAZAS();

    NewHorseWizard& wizard() { return *wizard_; }
    NewHorseDataPage& dataPage();
    NewHorsePedigreePage& pedigreePage();

    // --- Input shields of the staff sheet and pedigree: while one is shown it
    // takes every tap over its form, so the form is read-only.
    ui::Node& sheetShield();
    ui::Node& pedigreeShield();
    // Both forms read-only again (an edit in progress ends unsaved).
    void shieldSheetAndPedigree();

    // What every opener of a register screen does once as it brings its screen
    // in: the header's actions connected to the register's screens, and its
    // title set (none: the title stays as it is).
    void frontScreen(std::optional<std::string_view> title);

private:
    void wizardHeader(std::string_view title);
    void endWizard(double number);

    std::unique_ptr<NewHorseWizard> wizard_;
    std::unique_ptr<PickList> colours_, skills_, staffColours_, staffSkills_;
    std::unique_ptr<NewHorseScreen> newHorse_;
    std::unique_ptr<StaffSheet> sheet_;
    PerHorseMenu perHorseMenu_{app_};
    std::unique_ptr<StaffPedigreeScreen> pedigree_;
};

}  // namespace hb::app::horse_register
