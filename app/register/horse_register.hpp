#pragma once
// The horse register: horse and pedigree records, the new-horse wizard, the staff sheet.
#include "app/common/subsystem.hpp"

namespace hb::ui {
class Node;
}

namespace hb::app::horse_register {

class HorseRegister : Subsystem {
public:
    using Subsystem::Subsystem;

    // The staff's current horse; 0 until a list row, the wizard or the arrows choose one.
    double a_load_lo_selected_ID = 0;
    // The new horse's data sheet is saved and its pedigree not yet: the wizard
    // reopens on the pedigree step.
    bool uj_lo_adatlap_mentes = false;

    // --- The new-horse wizard's two openers: the page in view, its step
    // chosen, the header's title and save button set for it.
    void START_UJ_LO_ADATLAP();
    void START_UJ_LO_SZARMAZAS();

    // --- Input shields of the staff sheet and pedigree: while one is shown it
    // takes every tap over its form, so the form is read-only.
    ui::Node& sheetShield();
    ui::Node& pedigreeShield();
    // Both forms read-only again (an edit in progress ends unsaved).
    void shieldSheetAndPedigree();
};

}  // namespace hb::app::horse_register
