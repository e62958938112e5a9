#include "app/register/staff_sheet.hpp"

#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "app/accounts/accounts.hpp"
#include "app/app.hpp"
#include "app/common/date_stamp.hpp"
#include "app/common/form.hpp"
#include "app/common/opening_read.hpp"
#include "app/common/values.hpp"
#include "app/media/media.hpp"
#include "app/register/horse_register.hpp"
#include "app/register/horse_values.hpp"
#include "app/register/mare_block.hpp"
#include "app/register/new_horse_data_page.hpp"
#include "app/register/register_paths.hpp"
#include "app/register/sale_catalogue.hpp"
#include "app/shell/shell.hpp"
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

StaffSheet::StaffSheet(App& app, PickList& colours, PickList& skills) : app_(app), colours_(colours), skills_(skills) {
    catalogue_ = std::make_unique<SaleCatalogue>(CataloguePorts{
        app_.platform().backend.database(), app_.trouble(), [this] { return app_.accounts().admin_allowed(); },
        [this](std::optional<std::int64_t> number) { numbered(number); }});
    // A list left open by a cancel stays open, but only an edit takes its picks.
    colours_.takesPicks = skills_.takesPicks = [this] { return editing_; };
}

StaffSheet::~StaffSheet() = default;

StaffSheet::Showing StaffSheet::showing() const {
    const HorseRecord& state = page_->form().draft();
    return {typed_.name->text(),   typed_.birthYear->text(), typed_.breed->text(), typed_.height->text(),
            typed_.level->text(), state.szine_en,           state.neme_en};
}

void StaffSheet::build(ui::Node& backing) {
    page_ = std::make_unique<NewHorseDataPage>(app_, backing, colours_, skills_, NewHorseDataPage::Use::StaffSheet,
                                               "LO_ADATLAP");
    // The sheet's cover is the screen's own (over the page, drawn after it).
    page_->shield().setVisible(false);
    for (const auto& [node, caption] : kOwnCaptions) page_->setCaption(node, caption);
    // The boxes whose taps differ from the new-horse page's.
    for (const StaffBoxRule& rule : staffBoxRules())
        page_->boxTapArea(rule.node).onTap([this, box = rule.box] { tapStatus(box); });
    for (std::size_t row = 0; row < values::sexes.size(); ++row)
        page_->boxTapArea(values::sexes[row].box).onTap([this, row] { chooseSex(row); });
    std::array<ui::Node*, kMareBlockSize> members{};
    for (std::size_t i = 0; i < kMareBlockSize; ++i) members[i] = &page_->control(mareBlockMembers()[i]);
    mareBlock_ = std::make_unique<MareBlock>(page_->page(), members);
    catalogueField_ = &page_->input("TX_katalogus_szam");
    ui::Node& p = page_->page();
    horseNumber_ = &p.as<ui::TextNode>("TX_lo_nev.idTX");
    typed_ = {&p.as<ui::TextNode>("TX_lo_nev.inputTX"), &p.as<ui::TextNode>("TX_szuletesi_datum.TX_EV_IN.TX_EV"),
              &p.as<ui::TextNode>("TX_fajta.inputTX"), &p.as<ui::TextNode>("TX_magassag.inputTX"),
              &p.as<ui::TextNode>("TX_versenymagassag.inputTX")};
}

void StaffSheet::open(HorseNumber number) {
    a_load_lo_selected_ID = number;
    START_A_LOAD_LO_ADATLAP();
}

void StaffSheet::openAfter(HorseNumber number, double seconds) {
    a_load_lo_selected_ID = number;
    app_.platform().loop.after(seconds, [this, number] { open(number); });
}

void StaffSheet::START_A_LOAD_LO_ADATLAP() {
    auto& shell = app_.shell();
    auto& reg = app_.horseRegister();
    shell.staffFront();
    shell.header().showSheetControls(app_.accounts().admin_allowed());
    reg.frontScreen(kTitle);
    editing_ = false;
    answered_ = false;
    stored_.reset();
    page_->reset();
    cleared_ = page_->form().draft();
    form::showText(*horseNumber_, "");
    mareBlock_->hide();
    catalogue_->open(a_load_lo_selected_ID ? a_load_lo_selected_ID->value() : 0);
    shell.drag("a_lo_ads").zero();
    app_.accounts().LOAD_ELADO_LO_KATSZAM_ID();
    LOAD_LO_A_ADATLAP();
    shell.parkScreen(reg.newHorseScreen().node());
    shell.parkScreen(reg.colourList().node());
    shell.parkScreen(reg.skillList().node());
    shell.parkScreen(colours_.node());
    shell.parkScreen(skills_.node());
    if (auto* pedigree = shell.screens().A_L_LO_SZARMAZAS_MC) shell.parkScreen(*pedigree);
    // Whatever opened the sheet, the list's rows are back at their top.
    shell.parkHorseList();
    app_.media().parkScreens();
    shell.slide(node(), 0, 0);
}

void StaffSheet::LOAD_LO_A_ADATLAP() {
    // With no horse chosen there is nothing to edit: no read, so no answer.
    if (!a_load_lo_selected_ID) return answers_.close();
    readForOpening(app_.platform().backend.database(), app_.trouble(), answers_, "LOAD_LO_A_ADATLAP",
                   a_load_lo_selected_ID->value(), [](double n) { return paths::horse(n); },
                   [this, number = *a_load_lo_selected_ID](std::optional<backend::Json> answer) {
                       answered_ = true;
                       if (!answer) return;
                       // A key the record lacks keeps what the opening cleared.
                       stored_ = HorseRecord::fromJson(*answer, cleared_);
                       show(number, *stored_);
                   });
}

void StaffSheet::show(HorseNumber number, const HorseRecord& stored) {
    showRead(stored);
    // The number this sheet was opened on, not the record's copy of it.
    form::showText(*horseNumber_, std::to_string(number.segment()));
    if (app_.accounts().admin_allowed()) app_.shell().header().setArrowName(stored.nev);
}

void StaffSheet::showRead(const HorseRecord& read) {
    page_->fill(read);
    if (mareBlockShownFor(read))
        mareBlock_->show();
    else
        mareBlock_->hide();
}

// --- Stepping.

void StaffSheet::step(std::optional<double> next) {
    if (!app_.accounts().admin_allowed()) return;
    // The counter's answer serves the next tap; this one used the value before.
    app_.accounts().LOAD_UJ_LO_ID();
    if (!next) return;
    if (const auto number = HorseNumber::fromStored(*next)) open(*number);
}

double StaffSheet::currentForSteps() const { return a_load_lo_selected_ID ? a_load_lo_selected_ID->value() : 0; }

void StaffSheet::A_LO_LEPTET_ELORE() { step(steppedForward(currentForSteps(), app_.accounts().uj_lo_ID())); }

void StaffSheet::A_LO_LEPTET_VISSZA() { step(steppedBack(currentForSteps(), app_.accounts().uj_lo_ID())); }

// --- Editing.

void StaffSheet::A_ADATLAP_SZERKESZTES() {
    if (!app_.accounts().admin_allowed() || !answered_) return;
    editing_ = true;
    catalogue_->beginEdit();
    app_.horseRegister().sheetShield().setVisible(false);
    app_.shell().setSheetEditGroup(shell::EditGroup::Editing);
}

void StaffSheet::readOnly() {
    editing_ = false;
    app_.horseRegister().sheetShield().setVisible(true);
    app_.shell().setSheetEditGroup(shell::EditGroup::ReadOnly);
}

void StaffSheet::A_ADATLAP_SZERKESZTES_MEGSEM() {
    if (!editing_) return;
    dropEdit();
    readOnly();
    // Edits left on a read-only sheet would look saved: it shows the store's again.
    showRead(stored_ ? *stored_ : cleared_);
}

void StaffSheet::dropEdit() {
    if (!editing_) return;
    editing_ = false;
    // The sheet shows no listing that the catalogue no longer holds.
    if (catalogue_->cancelEdit()) {
        page_->changeState([](HorseRecord& state) { state.elado = false; });
        withdrawnFromStore();
    }
}

void StaffSheet::withdrawnFromStore() {
    // The withdrawal unlists the stored record too: a refill shows it so.
    if (stored_) stored_->elado = false;
}

void StaffSheet::A_ADATLAP_SZERKESZTES_MENTES() {
    if (!editing_) return;
    // A refused save keeps the edit open, and with it the edit's listing.
    std::optional<HorseRecord> record = recordForSave();
    if (!record) return;
    const AnswerGuard::Ticket opening = answers_.ticket();
    if (!catalogue_->numberPending()) {
        if (write(*record, opening)) readOnly();
        return;
    }
    readOnly();
    saveAwaitsNumber_ = true;
    // Built now, for this horse, and written with the number once it comes,
    // whatever is opened meanwhile.
    catalogue_->afterNumber(
        [this, opening, record = std::move(*record)](std::optional<std::int64_t> given) mutable {
            saveAwaitsNumber_ = false;
            if (given)
                record.katalogus_szam = numberText(static_cast<double>(*given));
            else
                record.elado = false;  // the listing got no number
            write(record, opening);
        });
}

// --- Status boxes: the rule, then the catalogue step it asks for.

void StaffSheet::tapStatus(StaffBox box) {
    if (!editing_ || !app_.accounts().admin_allowed()) return;
    const std::string now = dateStamp(app_.platform().wallClock.now());
    CatalogueStep step = CatalogueStep::None;
    page_->changeState([&](HorseRecord& state) { step = tapStaffBox(state, box, now); });
    if (step == CatalogueStep::Listing) catalogue_->list();
    if (step == CatalogueStep::Withdrawal && catalogue_->withdraw()) withdrawnFromStore();
}

void StaffSheet::numbered(std::optional<std::int64_t> number) {
    // Not over a sheet a cancel has filled again from the store.
    const bool shows = editing_ || saveAwaitsNumber_;
    // Without a number no save may store the horse for sale.
    if (!number) {
        if (shows) page_->changeState([](HorseRecord& state) { state.elado = false; });
        return;
    }
    app_.accounts().catalogueNumberGivenOut(static_cast<double>(*number));
    // The listing wrote the number into the stored record as well, so a
    // sheet refilled by a cancel shows it too.
    const std::string text = numberText(static_cast<double>(*number));
    if (stored_) stored_->katalogus_szam = text;
    if (shows || stored_) catalogueField_->setText(text);
}

// --- Sex boxes: the new-horse rule (no scan on the sheet), then the MareBlock.

void StaffSheet::chooseSex(std::size_t row) {
    if (!editing_) return;
    page_->chooseSex(row);
    if (mareBlockShownForSex(row))
        mareBlock_->show();
    else
        mareBlock_->hide();
}

void StaffSheet::SAVE_A_LO_ADATLAP() {
    if (auto record = recordForSave()) write(*record, answers_.ticket());
}

std::optional<HorseRecord> StaffSheet::recordForSave() {
    auto refused = [this](const char* why) {
        app_.trouble().log().trace("SAVE_A_LO_ADATLAP", std::string("refused: ") + why);
        return std::nullopt;
    };
    if (!app_.accounts().admin_allowed()) return refused("no administrator right");
    if (!answered_ || !a_load_lo_selected_ID) return refused("the read has not answered");
    std::optional<HorseRecord> record = page_->formForSave();
    if (!record) return refused("a number field is not a number");
    record->idn = a_load_lo_selected_ID->value();
    record->refreshSearchCopies();
    record->aukcio_jelenlegi_ar = 0;
    record->tulajdonos_ugyfel_id = "";
    record->datum_modositva = dateStamp(app_.platform().wallClock.now());
    return record;
}

bool StaffSheet::write(const HorseRecord& record, AnswerGuard::Ticket opening) {
    auto& trouble = app_.trouble();
    const auto place = trouble.path("SAVE_A_LO_ADATLAP", [&] { return paths::horse(record.idn); });
    if (!place) return false;
    if (!trouble.set(app_.platform().backend.database(), "SAVE_A_LO_ADATLAP", *place, record.toJson())) return false;
    // A later cancel in the same opening shows what this save stored.
    if (answers_.current(opening)) stored_ = record;
    return true;
}

}  // namespace hb::app::horse_register
