#include "app/register/staff_sheet.hpp"

#include <cmath>
#include <string>

#include "app/app.hpp"
#include "app/common/date_stamp.hpp"
#include "app/register/new_horse_data_page.hpp"
#include "app/register/register_paths.hpp"
#include "app/shell/shell_texts.hpp"

namespace hb::app::horse_register {
namespace {

constexpr const char* kTitle = "ADATLAP";

// The sheet's captions where they differ from the new-horse page's.
constexpr std::pair<const char*, const char*> kOwnCaptions[] = {
    {"TX_lo_nev", ""},
    {"TX_anya_apa", "ANYAI APA"},
    {"TX_versenymagassag", "VERSENYZÉSI SZÍNTJE (1.60m sj)"},
};

bool counterKnown(double counter) { return std::isfinite(counter) && counter >= 1; }

}  // namespace

std::optional<double> steppedForward(double current, double counter) {
    if (!counterKnown(counter)) return std::nullopt;
    if (!(current >= 1) || current >= counter) return 1.0;
    return std::floor(current) + 1;
}

std::optional<double> steppedBack(double current, double counter) {
    if (!counterKnown(counter)) return std::nullopt;
    if (!(current > 1)) return std::floor(counter);
    return std::ceil(current) - 1;
}

StaffSheet::StaffSheet(App& app, PickList& colours, PickList& skills) : app_(app), colours_(colours), skills_(skills) {}

StaffSheet::~StaffSheet() = default;

void StaffSheet::build(ui::Node& backing) {
    page_ = std::make_unique<NewHorseDataPage>(app_, backing, colours_, skills_, NewHorseDataPage::Use::StaffSheet,
                                               "LO_ADATLAP");
    // The sheet's cover is the screen's own (over the page, drawn after it).
    page_->shield().setVisible(false);
    for (const auto& [node, caption] : kOwnCaptions) page_->setCaption(node, caption);
}

void StaffSheet::openStaffSheet(double number) {
    app_.horseRegister.a_load_lo_selected_ID = number;
    START_A_LOAD_LO_ADATLAP();
}

void StaffSheet::START_A_LOAD_LO_ADATLAP() {
    auto& shell = app_.shell;
    auto& reg = app_.horseRegister;
    const bool admin = app_.accounts.admin_allowed;
    app_.buyer.USER_ALLOUT();
    shell.header().staffHeaderReset();
    shell.header().showSheetControls(admin);
    shell.header().setTitle(kTitle);
    reg.shieldSheetAndPedigree();
    editing_ = false;
    answered_ = false;
    stored_.reset();
    page_->reset();
    shell.drag("a_lo_ads").zero();
    app_.accounts.LOAD_ELADO_LO_KATSZAM_ID();
    LOAD_LO_A_ADATLAP();
    shell.parkScreen(reg.newHorseScreen().node());
    shell.parkScreen(reg.colourList().node());
    shell.parkScreen(reg.skillList().node());
    shell.parkScreen(colours_.node());
    shell.parkScreen(skills_.node());
    if (auto* pedigree = shell.screens.A_L_LO_SZARMAZAS_MC) shell.parkScreen(*pedigree);
    if (auto* list = shell.screens.LOVAK_LISTA_MC) shell.parkScreen(*list);
    app_.buyer.UserMenus_ALLOUT();
    shell.slide(node(), 0, 0);
}

void StaffSheet::LOAD_LO_A_ADATLAP() {
    const double number = app_.horseRegister.a_load_lo_selected_ID;
    const auto place = app_.trouble().path("LOAD_LO_A_ADATLAP", [number] { return paths::horse(number); });
    // A number that makes no path opens nothing to edit: the read never answers.
    if (!place) return void(answers_.close());
    const auto ticket = answers_.open(static_cast<std::int64_t>(number));
    const bool issued = app_.platform().backend.database().readOnce(
        *place, answers_.guard(ticket, [this](std::optional<backend::Json> answer) {
            answered_ = true;
            if (!answer) return;
            stored_ = HorseRecord::fromJson(*answer);
            show(*stored_);
        }));
    if (!issued) {
        answers_.close();
        app_.trouble().report("LOAD_LO_A_ADATLAP", "read not issued");
    }
}

void StaffSheet::show(const HorseRecord& stored) {
    page_->fill(stored);
    if (app_.accounts.admin_allowed) app_.shell.header().setArrowName(stored.nev);
}

// --- Stepping.

void StaffSheet::step(std::optional<double> next) {
    if (!app_.accounts.admin_allowed) return;
    // The counter's answer serves the next tap; this one used the value before.
    app_.accounts.LOAD_UJ_LO_ID();
    if (!next) return;
    app_.horseRegister.a_load_lo_selected_ID = *next;
    START_A_LOAD_LO_ADATLAP();
}

void StaffSheet::A_LO_LEPTET_ELORE() {
    step(steppedForward(app_.horseRegister.a_load_lo_selected_ID, app_.accounts.uj_lo_ID));
}

void StaffSheet::A_LO_LEPTET_VISSZA() {
    step(steppedBack(app_.horseRegister.a_load_lo_selected_ID, app_.accounts.uj_lo_ID));
}

// --- Editing.

void StaffSheet::A_ADATLAP_SZERKESZTES() {
    if (!app_.accounts.admin_allowed || !answered_) return;
    editing_ = true;
    app_.horseRegister.sheetShield().setVisible(false);
    app_.shell.setSheetEditGroup(shell::EditGroup::Editing);
}

void StaffSheet::readOnly() {
    editing_ = false;
    app_.horseRegister.sheetShield().setVisible(true);
    app_.shell.setSheetEditGroup(shell::EditGroup::ReadOnly);
}

void StaffSheet::A_ADATLAP_SZERKESZTES_MEGSEM() {
    if (!editing_) return;
    readOnly();
}

void StaffSheet::A_ADATLAP_SZERKESZTES_MENTES() {
    if (!editing_) return;
    readOnly();
    SAVE_A_LO_ADATLAP();
}

void StaffSheet::SAVE_A_LO_ADATLAP() {
    auto& trouble = app_.trouble();
    if (!app_.accounts.admin_allowed) return trouble.log().trace("SAVE_A_LO_ADATLAP", "refused: no administrator right");
    if (!answered_) return trouble.log().trace("SAVE_A_LO_ADATLAP", "refused: the read has not answered");
    std::optional<HorseRecord> record = page_->formForSave();
    if (!record) return trouble.log().trace("SAVE_A_LO_ADATLAP", "refused: a number field is not a number");
    record->idn = app_.horseRegister.a_load_lo_selected_ID;
    record->refreshSearchCopies();
    record->aukcio_jelenlegi_ar = 0;
    record->tulajdonos_ugyfel_id = "";
    record->datum_modositva = dateStamp(app_.platform().wallClock.now());
    const auto place = trouble.path("SAVE_A_LO_ADATLAP", [&] { return paths::horse(record->idn); });
    if (!place) return;
    trouble.set(app_.platform().backend.database(), "SAVE_A_LO_ADATLAP", *place, record->toJson());
}

}  // namespace hb::app::horse_register
