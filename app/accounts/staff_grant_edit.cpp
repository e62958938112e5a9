// The edit dialog: opened on the slot of a list row, it rewrites or blanks
// that slot's grant and resets the slot's login entry.
#include <optional>
#include <string>

#include "app/accounts/staff_dialogs.hpp"
#include "app/accounts/staff_records.hpp"
#include "app/accounts/staff_texts.hpp"
#include "app/app.hpp"

namespace hb::app::accounts {
namespace {

// The slot open in the dialog, when it is one that the list shows.
std::optional<std::int64_t> openSlot(const Accounts& a) {
    // The field is a double, so the range is checked before the cast: 10 gives slot 10, while 0
    // and 11 give nothing and the callers below write nothing.
    const double k = a.admin_engedely_select_id;
    if (!isWholeNumber(k) || k < 1 || k > kStaffSlots) return std::nullopt;
    return static_cast<std::int64_t>(k);
}

}  // namespace

// Fills the dialog from the texts of the list row, not from a new database read, so it shows what
// the list last loaded. The slot stored here is the one that a later save or delete writes to.
void Accounts::openStaffEdit(int slot) {
    if (!admin_allowed) return refusedWithoutRight(app_, "EDIT_ADMIN");
    admin_engedely_select_id = slot;
    ui::Node& row = app_.shell.screens.ADMIN_LIST_MC->at("ADMIN_LIST.ADMIN_LIST_ITEM_" + std::to_string(slot));
    ui::Node& edit = *app_.shell.screens.EDIT_ADMIN_MC;
    setStaffInput(edit, "TEXT_INPUT_NAME.nameTX", row.as<ui::TextNode>("nameTX").text());
    setStaffInput(edit, "TEXT_INPUT_MAIL.mailTX", row.as<ui::TextNode>("emailTX").text());
    app_.shell.openScreen(edit);
    // A row without a right keeps the choice the dialogs last had.
    const std::string& right = row.as<ui::TextNode>("hideTX").text();
    // hideTX holds the right as a word, compared with the same mark texts that the list uses. An
    // empty text matches neither line.
    if (right == staff_texts::markAdministrator) chooseStaffRight(app_, edit, true);
    if (right == staff_texts::markVeterinarian) chooseStaffRight(app_, edit, false);
}

// One handler without arguments for each row, because the tap table in setUpStaffList holds
// pointers to members of that shape.
void Accounts::EDIT_ADMIN_1() { openStaffEdit(1); }
void Accounts::EDIT_ADMIN_2() { openStaffEdit(2); }
void Accounts::EDIT_ADMIN_3() { openStaffEdit(3); }
void Accounts::EDIT_ADMIN_4() { openStaffEdit(4); }
void Accounts::EDIT_ADMIN_5() { openStaffEdit(5); }
void Accounts::EDIT_ADMIN_6() { openStaffEdit(6); }
void Accounts::EDIT_ADMIN_7() { openStaffEdit(7); }
void Accounts::EDIT_ADMIN_8() { openStaffEdit(8); }
void Accounts::EDIT_ADMIN_9() { openStaffEdit(9); }
void Accounts::EDIT_ADMIN_10() { openStaffEdit(10); }

void Accounts::ADMINS_EDIT_JOG_ADMIN() { chooseStaffRight(app_, *app_.shell.screens.EDIT_ADMIN_MC, true); }
void Accounts::ADMINS_EDIT_JOG_DOKI() { chooseStaffRight(app_, *app_.shell.screens.EDIT_ADMIN_MC, false); }

void Accounts::EDIT_ADMINS_BACK() {
    app_.shell.parkScreen(*app_.shell.screens.ADD_Admin_MC);
    app_.shell.parkScreen(*app_.shell.screens.EDIT_ADMIN_MC);
}

// Rewrites the grant, then resets the slot's login entry, then has the list read again. The dialog
// is parked before SAVE_EDITED_ADMIN_JOG_ID reads its inputs, so parking must leave their texts in
// place.
void Accounts::SAVE_EDIT_ADMIN_JOG() {
    if (!admin_allowed) return refusedWithoutRight(app_, "SAVE_EDIT_ADMIN_JOG");
    app_.shell.parkScreen(*app_.shell.screens.EDIT_ADMIN_MC);
    SAVE_EDITED_ADMIN_JOG_ID();
    DELETE_ADMIN_LISTA_ID();
    restartStaffListWalkLater();
}

void Accounts::DELETE_ADMIN_JOG() {
    if (!admin_allowed) return refusedWithoutRight(app_, "DELETE_ADMIN_JOG");
    app_.shell.parkScreen(*app_.shell.screens.EDIT_ADMIN_MC);
    // Both writes find their slot through admin_engedely_select_id, so nothing between them may
    // change it.
    DELETE_ADMIN_LISTA_ID();
    DELETE_ADMIN_JOG_ID();
    restartStaffListWalkLater();
}

// Checks the administrator grant again, so the rule also holds when this step is called from
// somewhere other than the save button.
void Accounts::SAVE_EDITED_ADMIN_JOG_ID() {
    if (!admin_allowed) return refusedWithoutRight(app_, "SAVE_EDITED_ADMIN_JOG_ID");
    const auto slot = openSlot(*this);
    if (!slot) return app_.platform().log.trace("SAVE_EDITED_ADMIN_JOG_ID", "no slot open");
    ui::Node& edit = *app_.shell.screens.EDIT_ADMIN_MC;
    // Name and address come from the inputs as they stand now, the rights from the two flags
    // shared with the add dialog.
    const backend::Json grant = grantRecord(staffInput(edit, "TEXT_INPUT_NAME.nameTX").text(),
                                   staffInput(edit, "TEXT_INPUT_MAIL.mailTX").text(), *slot, admin_jog_adminisztrator,
                                   admin_jog_allatorvos);
    if (!writeStaffRecord(app_, "SAVE_EDITED_ADMIN_JOG_ID", staff_paths::grant(*slot), grant))
        app_.shell.ERROR_NO_INTERNET();
}

void Accounts::DELETE_ADMIN_JOG_ID() {
    if (!admin_allowed) return refusedWithoutRight(app_, "DELETE_ADMIN_JOG_ID");
    const auto slot = openSlot(*this);
    if (!slot) return app_.platform().log.trace("DELETE_ADMIN_JOG_ID", "no slot open");
    // Cleared only once a slot is known. A row without a right that is opened next then starts
    // from neither right, not from that of the deleted grant.
    admin_jog_adminisztrator = false;
    admin_jog_allatorvos = false;
    // A failed delete is reported nowhere but the log.
    writeStaffRecord(app_, "DELETE_ADMIN_JOG_ID", staff_paths::grant(*slot), blankGrantRecord());
}

// Shared by save and delete: both reset the login entry of the open slot. A write that cannot be
// started leaves a log line and no banner.
void Accounts::DELETE_ADMIN_LISTA_ID() {
    if (!admin_allowed) return refusedWithoutRight(app_, "DELETE_ADMIN_LISTA_ID");
    const auto slot = openSlot(*this);
    if (!slot) return app_.platform().log.trace("DELETE_ADMIN_LISTA_ID", "no slot open");
    writeStaffRecord(app_, "DELETE_ADMIN_LISTA_ID", staff_paths::loginEntry(*slot), clearedLoginEntry());
}

}  // namespace hb::app::accounts
