/*
 * Shows the pedigree of the staff sheet's current horse in two passes: a clear to the sheet's name
 * and level, then a fill once the database read answers. That answer sets answered_, which both
 * editing and saving test, while number_ keeps the horse it was asked for. The shield's visibility
 * is the one edit flag, so cancel and save put it back before they refill or store. read_ follows
 * the screen through opening, answer and successful save. build() must run before an opening,
 * since it makes page_ and shield_.
 */
#include "app/register/staff_pedigree_screen.hpp"

#include <cmath>
#include <optional>
#include <string>

#include "app/accounts/accounts.hpp"
#include "app/app.hpp"
#include "app/common/opening_read.hpp"
#include "app/common/values.hpp"
#include "app/register/horse_register.hpp"
#include "app/register/new_horse_data_page.hpp"
#include "app/register/new_horse_pedigree_page.hpp"
#include "app/register/pedigree_record.hpp"
#include "app/register/register_paths.hpp"
#include "app/register/staff_sheet.hpp"
#include "app/shell/shell.hpp"
#include "app/shell/shell_texts.hpp"

namespace hb::app::horse_register {
namespace {

constexpr const char* kShield = "PAJZS_MC";

}  // namespace

StaffPedigreeScreen::StaffPedigreeScreen(App& app) : app_(app) {}

// Defined here because the header only forward-declares NewHorsePedigreePage, and unique_ptr needs
// the complete type to delete it.
StaffPedigreeScreen::~StaffPedigreeScreen() = default;

void StaffPedigreeScreen::build(ui::Node& backing) {
    page_ = std::make_unique<NewHorsePedigreePage>(app_, backing, NewHorsePedigreePage::Use::StaffPedigree,
                                                   "LO_SZARMAZAS");
    // Over the inputs only, drawn after the page: it takes their taps while
    // shown, and a press on it still reaches the screen's drag.
    shield_ = &backing.addContainer(kShield);
    // Counted up before use, so the first area is AREA_1.
    int part = 0;
    for (const ui::Rect& area : page_->inputAreas())
        shield_->add(std::make_unique<ui::ShapeNode>("AREA_" + std::to_string(++part), area, ui::Color::rgb(0, 0)));
}

// Also false before build(), when there is no shield yet.
bool StaffPedigreeScreen::editing() const { return shield_ && !shield_->visible(); }

void StaffPedigreeScreen::START_A_LOAD_LO_SZARMAZAS() {
    auto& shell = app_.shell();
    auto& reg = app_.horseRegister();
    shield_->setVisible(true);
    const bool admin = app_.accounts().admin_allowed();
    reg.frontScreen(admin ? std::optional<std::string_view>(shell::texts::titlePedigree) : std::nullopt);
    if (admin) shell.setPedigreeEditGroup(shell::EditGroup::ReadOnly);
    const StaffSheet::Showing sheet = reg.staffSheet().showing();
    PedigreeRecord taken;
    taken.nev = sheet.name;
    taken.versenymagassag = sheet.level;
    page_->clearTo(taken);
    // Read back from the page, so a cancel after an empty answer restores what the controls held.
    read_ = page_->record();
    // Reset before the load starts: the previous horse's answer would otherwise keep edit and save
    // enabled while this read is under way.
    answered_ = false;
    LOAD_A_LO_SZARMAZAS();
    shell.drag("a_lo_adszs").zero();
    shell.slide(node(), 0, 0);
    shell.parkScreen(reg.staffSheet().node());
    for (PickList* list : {&reg.colourList(), &reg.skillList(), &reg.staffColourList(), &reg.staffSkillList()})
        shell.parkScreen(list->node());
}

void StaffPedigreeScreen::LOAD_A_LO_SZARMAZAS() {
    number_ = app_.horseRegister().staffSheet().currentHorse();
    // With no horse chosen there is nothing to edit: no read, so no answer.
    if (!number_) return answers_.close();
    readForOpening(app_.platform().backend.database(), app_.trouble(), answers_, "LOAD_A_LO_SZARMAZAS",
                   number_->value(),
                   [](double n) { return paths::pedigree(n); }, [this](std::optional<backend::Json> answer) {
                       answered_ = true;
                       if (answer) show(*answer);
                   });
}

void StaffPedigreeScreen::show(const backend::Json& stored) {
    // A number that is not finite leaves the record number blank.
    const double idn = numberField(stored, "idn");
    page_->setRecordNumber(std::isfinite(idn) ? numberText(idn) : "");
    // Over what the opening left, so that a key the record lacks keeps it;
    // the horse's own level stays the staff sheet's.
    const PedigreeRecord opened = page_->record();
    PedigreeRecord shown = PedigreeRecord::fromJson(stored, opened);
    // With "1.40" stored and "1.20" on the sheet, fromJson takes 1.40 and this line puts 1.20
    // back.
    shown.versenymagassag = opened.versenymagassag;
    page_->fill(shown);
    read_ = shown;
}

// --- Editing.

void StaffPedigreeScreen::A_SZARMAZAS_SZERKESZTES() {
    auto& log = app_.trouble().log();
    if (!app_.accounts().admin_allowed()) return log.trace("A_SZARMAZAS_SZERKESZTES", "refused: no administrator right");
    if (!answered_) return log.trace("A_SZARMAZAS_SZERKESZTES", "refused: the read has not answered");
    shield_->setVisible(false);
    app_.shell().setPedigreeEditGroup(shell::EditGroup::Editing);
}

// Ends the edit for cancel and save alike; a second tap on either then returns at once, as
// editing() is false.
void StaffPedigreeScreen::readOnly() {
    shield_->setVisible(true);
    app_.shell().setPedigreeEditGroup(shell::EditGroup::ReadOnly);
}

void StaffPedigreeScreen::A_SZARMAZAS_SZERKESZTES_MEGSEM() {
    if (!editing()) return;
    readOnly();
    // Edits left on the read-only screen would look saved: it shows what was read.
    page_->fill(read_);
}

void StaffPedigreeScreen::A_SZARMAZAS_SZERKESZTES_MENTES() {
    if (!editing()) return;
    // The save reads the page and not the shield, so closing the edit first loses no typed field.
    readOnly();
    SAVE_A_LO_SZARMAZAS();
}

// Repeats the edit tap's checks because it is callable without an edit, and the right may have
// changed since one began.
void StaffPedigreeScreen::SAVE_A_LO_SZARMAZAS() {
    auto& trouble = app_.trouble();
    const char* who = "SAVE_A_LO_SZARMAZAS";
    if (!app_.accounts().admin_allowed()) return trouble.log().trace(who, "refused: no administrator right");
    if (!answered_) return trouble.log().trace(who, "refused: the read has not answered");
    const auto horse = app_.horseRegister().staffSheet().currentHorse();
    // Read for 12 with the sheet now on 13: refused, so 12's pedigree never lands under 13. The
    // first test is needed because two empty numbers compare equal.
    if (!horse || horse != number_) return trouble.log().trace(who, "refused: another horse than the one read");
    const double number = horse->value();
    PedigreeRecord record = page_->record();
    // Set from the sheet's horse, so the record and its path carry the same number.
    record.idn = number;
    const auto place = trouble.path(who, [number] { return paths::pedigree(number); });
    if (!place) return;
    // A later cancel in this opening shows what this save stored.
    if (trouble.set(app_.platform().backend.database(), who, *place, record.toJson())) read_ = page_->record();
}

// --- Tabs and site buttons: the page's own, on this screen.

void StaffPedigreeScreen::A_LO_BT_PEDIGREE_HU() { page_->UJ_LO_BT_PEDIGREE_HU(); }
void StaffPedigreeScreen::A_LO_BT_PEDIGREE_EN() { page_->UJ_LO_BT_PEDIGREE_EN(); }
void StaffPedigreeScreen::A_LO_BT_PEDIGREE_DE() { page_->UJ_LO_BT_PEDIGREE_DE(); }
void StaffPedigreeScreen::A_LO_OPEN_HORSETELEX() { page_->UJ_LO_OPEN_HORSETELEX(); }
void StaffPedigreeScreen::A_LO_OPEN_HIPPOMUNDO() { page_->UJ_LO_OPEN_HIPPOMUNDO(); }

}  // namespace hb::app::horse_register
