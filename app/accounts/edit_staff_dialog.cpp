/*
 * Runs the dialog that edits or removes the staff member in one slot of the staff list. Opening it
 * stores the slot and copies the row's texts and right into the shared dialog frame; the save and
 * delete handlers later read the slot back through openSlot. The chosen right lives in Accounts,
 * not here, so a save takes it from there. Both buttons go through closeWith, which parks the
 * dialog, runs the writes and schedules a new reading of the list.
 */
#include "app/accounts/edit_staff_dialog.hpp"

#include "app/accounts/accounts.hpp"
#include "app/accounts/staff_records.hpp"
#include "app/accounts/staff_texts.hpp"
#include "app/app.hpp"
#include "app/common/builder.hpp"
#include "app/shell/shell.hpp"

namespace hb::app::accounts {
namespace {

// The panel reaches 320 below its centre; the buttons end at 200 + 84 = 284.
constexpr double kButtonY = 200, kButtonH = 84;

}  // namespace

void EditStaffDialog::build(ui::Node& d) {
    // The frame must be drawn before its tap areas are asked for below.
    frame_.draw(d, staff_texts::editTitle);
    const auto remove = build::captionedButton(d, "BT_DELETE_ADMIN", {-280, kButtonY, 270, kButtonH},
                                 std::string(staff_texts::deleteButton), build::ButtonLook::Quiet, "L_BT");
    const auto save = build::captionedButton(d, "BT_SAVE_ADMIN", {10, kButtonY, 270, kButtonH}, std::string(staff_texts::saveButton),
                               build::ButtonLook::Gold, "L_BT");

    frame_.administratorTap().onTap([this] { ADMINS_EDIT_JOG_ADMIN(); });
    frame_.veterinarianTap().onTap([this] { ADMINS_EDIT_JOG_DOKI(); });
    frame_.closeTap().onTap([this] { EDIT_ADMINS_BACK(); });
    save.tap->onTap([this] { SAVE_EDIT_ADMIN_JOG(); });
    frame_.onSubmit([this] { SAVE_EDIT_ADMIN_JOG(); });
    remove.tap->onTap([this] { DELETE_ADMIN_JOG(); });
}

// The slot is kept as a double, so it is checked before it becomes part of a path: 3 gives slot 3,
// while 2.5 or the initial 0 gives nullopt and the caller writes nothing.
std::optional<std::int64_t> EditStaffDialog::openSlot() const {
    const double k = admin_engedely_select_id_;
    if (!isWholeNumber(k) || k < 1 || k > kStaffSlots) return std::nullopt;
    return static_cast<std::int64_t>(k);
}

void EditStaffDialog::openOn(int slot) {
    auto& accounts = app_.accounts();
    // Refused before the slot changes, so an earlier slot stays selected.
    if (!accounts.admin_allowed()) return refusedWithoutRight(app_, "EDIT_ADMIN");
    admin_engedely_select_id_ = slot;
    const auto row = accounts.staffList().rowTexts(slot);
    frame_.setName(row.name);
    frame_.setEmail(row.email);
    app_.shell().openScreen(node());
    // A row without a right keeps the choice the dialogs last had.
    if (row.right == staff_texts::markAdministrator) ADMINS_EDIT_JOG_ADMIN();
    if (row.right == staff_texts::markVeterinarian) ADMINS_EDIT_JOG_DOKI();
}

void EditStaffDialog::ADMINS_EDIT_JOG_ADMIN() { frame_.chooseRight(app_, true); }
void EditStaffDialog::ADMINS_EDIT_JOG_DOKI() { frame_.chooseRight(app_, false); }

void EditStaffDialog::EDIT_ADMINS_BACK() {
    // Parks the add dialog as well; nothing is written and the list is not read again.
    app_.shell().parkScreen(app_.accounts().addStaffDialog().node());
    app_.shell().parkScreen(node());
}

// The dialog's two buttons: the dialog closed, their writes, the list read again 2 s later.
template <class Writes>
void EditStaffDialog::closeWith(const char* who, Writes writes) {
    // A refusal leaves the dialog open. Parking does not reset the slot, so the writes can still
    // find it.
    if (!app_.accounts().admin_allowed()) return refusedWithoutRight(app_, who);
    app_.shell().parkScreen(node());
    writes();
    app_.accounts().staffList().restartWalkLater();
}

void EditStaffDialog::SAVE_EDIT_ADMIN_JOG() {
    closeWith("SAVE_EDIT_ADMIN_JOG", [this] {
        SAVE_EDITED_ADMIN_JOG_ID();
        DELETE_ADMIN_LISTA_ID();
    });
}

void EditStaffDialog::DELETE_ADMIN_JOG() {
    closeWith("DELETE_ADMIN_JOG", [this] {
        DELETE_ADMIN_LISTA_ID();
        DELETE_ADMIN_JOG_ID();
    });
}

void EditStaffDialog::SAVE_EDITED_ADMIN_JOG_ID() {
    auto& accounts = app_.accounts();
    // Checked again although closeWith did so, because this method is public and can be called
    // directly.
    if (!accounts.admin_allowed()) return refusedWithoutRight(app_, "SAVE_EDITED_ADMIN_JOG_ID");
    const auto slot = openSlot();
    if (!slot) return app_.platform().log.trace("SAVE_EDITED_ADMIN_JOG_ID", "no slot open");
    const backend::Json grant = grantRecord(frame_.name(), frame_.email(), *slot, accounts.admin_jog_adminisztrator(),
                                            accounts.admin_jog_allatorvos());
    // A failure raises the banner but does not stop SAVE_EDIT_ADMIN_JOG from going on to reset the
    // login entry.
    if (!writeStaffRecord(app_, "SAVE_EDITED_ADMIN_JOG_ID", staff_paths::grant(*slot), grant))
        app_.shell().banner().ERROR_NO_INTERNET();
}

void EditStaffDialog::DELETE_ADMIN_JOG_ID() {
    auto& accounts = app_.accounts();
    if (!accounts.admin_allowed()) return refusedWithoutRight(app_, "DELETE_ADMIN_JOG_ID");
    const auto slot = openSlot();
    if (!slot) return app_.platform().log.trace("DELETE_ADMIN_JOG_ID", "no slot open");
    // Cleared before the write and whatever its outcome. The grant is overwritten with a blank
    // record at the same path.
    accounts.clearStaffRight();
    // A failed delete is reported nowhere but the log.
    writeStaffRecord(app_, "DELETE_ADMIN_JOG_ID", staff_paths::grant(*slot), blankGrantRecord());
}

void EditStaffDialog::DELETE_ADMIN_LISTA_ID() {
    if (!app_.accounts().admin_allowed()) return refusedWithoutRight(app_, "DELETE_ADMIN_LISTA_ID");
    const auto slot = openSlot();
    if (!slot) return app_.platform().log.trace("DELETE_ADMIN_LISTA_ID", "no slot open");
    // Shared by save and delete: either one resets the slot's login entry.
    writeStaffRecord(app_, "DELETE_ADMIN_LISTA_ID", staff_paths::loginEntry(*slot), clearedLoginEntry());
}

}  // namespace hb::app::accounts
