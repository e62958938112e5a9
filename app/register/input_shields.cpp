// The input shields of the staff sheet and pedigree. A page whose form is not
// drawn yet gets a bare shield over its whole design extent.
#include "app/app.hpp"
#include "app/register/horse_register.hpp"
#include "app/register/staff_sheet.hpp"
#include "app/shell/shell.hpp"

namespace hb::app::horse_register {
namespace {

constexpr const char* kShield = "PAJZS_MC";

ui::Node& shieldOf(ui::Node& page) {
    if (ui::Node* drawn = page.child(kShield)) return *drawn;
    // Sized to the page's backing, so the page keeps its extent; drawn last, so
    // it lies over the whole form. Clear, yet it takes the taps.
    const ui::Rect extent = page.localBounds();
    auto& shield = page.addContainer(kShield);
    shield.add(std::make_unique<ui::ShapeNode>("AREA", extent, ui::Color::rgb(0x000000, 0)));
    return shield;
}

}  // namespace

ui::Node& HorseRegister::sheetShield() { return shieldOf(*app_.shell().screens().A_L_LO_ADATLAP_MC); }

ui::Node& HorseRegister::pedigreeShield() { return shieldOf(*app_.shell().screens().A_L_LO_SZARMAZAS_MC); }

void HorseRegister::shieldSheetAndPedigree() {
    sheet_->dropEdit();
    sheetShield().setVisible(true);
    pedigreeShield().setVisible(true);
}

}  // namespace hb::app::horse_register
