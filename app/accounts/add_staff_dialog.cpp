/*
 * Runs the dialog that adds a staff grant, from opening and resetting it to writing the record. A
 * save is a chain of back-end answers: read the slot counter, raise it for a number, read that
 * slot, then write the grant or try the next number. Every answer first compares its save number
 * with save_, so closing or reopening the dialog silently ends the chain. saving_ blocks a second
 * save meanwhile, and the right to administer is checked again at each entry point.
 */
#include "app/accounts/add_staff_dialog.hpp"

#include <optional>

#include "app/accounts/accounts.hpp"
#include "app/accounts/counters.hpp"
#include "app/accounts/staff_records.hpp"
#include "app/accounts/staff_texts.hpp"
#include "app/app.hpp"
#include "app/common/builder.hpp"
#include "app/shell/shell.hpp"

namespace hb::app::accounts {
namespace {

using backend::Json;

constexpr ui::Rect kRefusalBox{-280, 122, 560, 64};
constexpr ui::Rect kButtonBox{-200, 200, 400, 84};

}  // namespace

void AddStaffDialog::build(ui::Node& d) {
    frame_.draw(d, staff_texts::addTitle);
    refusal_ = &build::label(d, "refusalTX", kRefusalBox, "", theme::refusal(), ui::Fit::WrapShrinkThenEllipsis);
    const auto grant = build::captionedButton(d, "BT_ADD_ADMIN", kButtonBox, "", build::ButtonLook::Gold, "L_BT");
    grantCaption_ = grant.caption;

    frame_.nameTap().onTap([this] { add_admin_nev_focusInHandler(); });
    frame_.emailTap().onTap([this] { add_admin_mail_focusInHandler(); });
    frame_.administratorTap().onTap([this] { ADMINS_PLUS_JOG_ADMIN(); });
    frame_.veterinarianTap().onTap([this] { ADMINS_PLUS_JOG_DOKI(); });
    frame_.closeTap().onTap([this] { ADD_ADMINS_BACK(); });
    grant.tap->onTap([this] { ADD_ADMINS_SAVE(); });
    frame_.onSubmit([this] { ADD_ADMINS_SAVE(); });
}

void AddStaffDialog::SIDE_MENU_ADMINS_PLUS() {
    auto& accounts = app_.accounts();
    if (!accounts.admin_allowed()) return refusedWithoutRight(app_, "SIDE_MENU_ADMINS_PLUS");
    // Late answers of an earlier save now stop at their save_.current check and no longer reset
    // saving_, so it has to be cleared here as well.
    save_.begin();
    saving_ = false;
    // The same call as a tap on the administrator right, so a grant is an administrator's unless
    // the veterinarian is tapped.
    frame_.chooseRight(app_, true);
    frame_.setName(std::string(staff_texts::namePlaceholder));
    frame_.setEmail(std::string(staff_texts::mailPlaceholder));
    grantCaption_->setText(std::string(staff_texts::grantButton));
    refusal_->setText("");
    app_.shell().openScreen(node());
    accounts.LOAD_ADMIN_LISTA_ID();
}

void AddStaffDialog::add_admin_nev_focusInHandler() { frame_.setName(""); }
void AddStaffDialog::add_admin_mail_focusInHandler() { frame_.setEmail(""); }

void AddStaffDialog::ADMINS_PLUS_JOG_ADMIN() { frame_.chooseRight(app_, true); }
void AddStaffDialog::ADMINS_PLUS_JOG_DOKI() { frame_.chooseRight(app_, false); }

void AddStaffDialog::ADD_ADMINS_BACK() {
    // A save still waiting for its slot is dropped with the dialog.
    save_.begin();
    saving_ = false;
    app_.shell().parkScreen(node());
}

void AddStaffDialog::ADD_ADMINS_SAVE() {
    if (!app_.accounts().admin_allowed()) return refusedWithoutRight(app_, "ADD_ADMINS_SAVE");
    // Checked before the inputs are copied: the save under way still reads admin_name and
    // admin_email when it finally writes its grant.
    if (saving_) return;  // a second tap while the slot is being found
    // Taken as they stand: an untouched input gives its placeholder.
    admin_name = frame_.name();
    admin_email = frame_.email();
    refusal_->setText("");
    SAVE_ADMIN_ENGEDELY();
}

void AddStaffDialog::saveFailed(const std::string& what) {
    saving_ = false;
    app_.trouble().report("SAVE_ADMIN_ENGEDELY", what);
}

void AddStaffDialog::SAVE_ADMIN_ENGEDELY() {
    if (!app_.accounts().admin_allowed()) return refusedWithoutRight(app_, "SAVE_ADMIN_ENGEDELY");
    if (saving_) return;
    saving_ = true;
    const auto save = save_.begin();
    // The counter is read first, so that a full list is refused without
    // raising the counter for a number nobody could use.
    const bool issued = app_.platform().backend.database().readOnce(
        counter_paths::staffGrantSlots(), [this, save](std::optional<Json> counter) {
            if (!save_.current(save)) return;
            const double idn = counter ? numberField(*counter, "idn") : 0;
            if (!isWholeNumber(idn)) return saveFailed("the slot counter is not a whole number");
            app_.accounts().noteStaffSlotCounter(idn);
            // idn is the last slot given out, so with ten slots a stored 9 still leaves slot 10,
            // while a stored 10 is refused. A missing counter counts as 0.
            if (idn >= kStaffSlots) return refuseNewStaffGrant();
            takeFreeStaffSlot(save);
        });
    if (!issued) saveFailed("counter read not issued");
}

void AddStaffDialog::takeFreeStaffSlot(std::uint64_t save) {
    const bool started = giveOutNumber(app_, counter_paths::staffGrantSlots(), [this, save](std::int64_t slot) {
        if (!save_.current(save)) return;
        app_.accounts().noteStaffSlotCounter(static_cast<double>(slot));
        // Checked again because another device may have raised the counter since it was read. Here
        // the number is the slot itself, hence > and not >=: 10 is usable, 11 is refused.
        if (slot > kStaffSlots) return refuseNewStaffGrant();
        // A grant written outside the dialog (the first administrator's, from
        // the console) may stand on a number the counter has not given out.
        const bool issued = app_.platform().backend.database().readOnce(
            staff_paths::grant(slot), [this, save, slot](std::optional<Json> stored) {
                if (!save_.current(save)) return;
                // A stored record with neither right counts as free and is overwritten by the new
                // grant.
                if (stored && readGrantRights(app_, "SAVE_ADMIN_ENGEDELY", slot, *stored).any()) {
                    app_.platform().log.trace("SAVE_ADMIN_ENGEDELY", "slot " + std::to_string(slot) + " is taken");
                    // The taken number stays spent and the counter is raised again, so the search
                    // moves upwards until a free slot or the refusal. From a counter at 0 with
                    // slots 1 and 2 taken, it writes to slot 3.
                    return takeFreeStaffSlot(save);
                }
                writeNewStaffGrant(save, slot);
            });
        if (!issued) saveFailed("slot read not issued");
    });
    if (!started) saving_ = false;  // giveOutNumber has shown the banner
}

void AddStaffDialog::writeNewStaffGrant(std::uint64_t save, std::int64_t slot) {
    if (!save_.current(save)) return;
    // Cleared before the write, so that a write that fails leaves the dialog open with its inputs
    // and ready for another try, which then draws a new number.
    saving_ = false;
    auto& accounts = app_.accounts();
    const Json grant =
        grantRecord(admin_name, admin_email, slot, accounts.admin_jog_adminisztrator(),
                    accounts.admin_jog_allatorvos());
    if (!writeStaffRecord(app_, "SAVE_ADMIN_ENGEDELY", staff_paths::grant(slot), grant)) {
        app_.shell().banner().ERROR_NO_INTERNET();
        return;
    }
    app_.shell().parkScreen(node());
    // Giving out the slot has raised the stored counter already; this call brings admin_id and the
    // local copy in line with it.
    accounts.SAVE_ADMIN_LISTA_ID(static_cast<double>(slot));
    accounts.staffList().restartWalkLater();
}

void AddStaffDialog::refuseNewStaffGrant() {
    saving_ = false;
    app_.platform().log.trace("SAVE_ADMIN_ENGEDELY", "refused: all " + std::to_string(kStaffSlots) + " slots are used");
    refusal_->setText(std::string(staff_texts::slotsFull));
}

}  // namespace hb::app::accounts
