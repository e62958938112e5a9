// The permission scan after the profile read: slots 1 to 10 read one at a
// time until a grant of the signed-in address with a right is found; that
// grant decides the staff view for the rest of the run.
#include <optional>
#include <string>

#include "app/accounts/permission_login_entry.hpp"
#include "app/accounts/staff_dialogs.hpp"
#include "app/accounts/staff_records.hpp"
#include "app/app.hpp"

namespace hb::app::accounts {
namespace {

using backend::Json;

void showIfDrawn(ui::Node& screen, const char* path, bool shown) {
    if (ui::Node* n = screen.find(path)) n->setVisible(shown);
}

// Both views show the header's staff buttons; only the administrator's lets
// the first two side-menu entries and the staff list's controls work.
void showStaffView(App& app, bool administrator) {
    auto& screens = app.shell.screens;
    app.accounts.admin_allowed = administrator;
    screens.HEADER_MC->at("SIDE_MENU_ADMIN_BT").setVisible(true);
    screens.HEADER_MC->at("LO_LISTA_BT").setVisible(true);
    showIfDrawn(*screens.SIDE_MENU_MC, "ADMIN_MENU_LIST.ADMIN_MENU_1.BT", administrator);
    showIfDrawn(*screens.SIDE_MENU_MC, "ADMIN_MENU_LIST.ADMIN_MENU_2.BT", administrator);
    screens.ADMIN_LIST_MC->at("PLUS_BT").setVisible(administrator);
    screens.ADMIN_LIST_MC->at("ADMIN_LIST").setVisible(administrator);
}

}  // namespace

void Accounts::LOAD_ADMIN_ENGEDELY_ELLENORZES_LOOP() {
    // The caller sets the slot number to 0 to start; a new scan ends the one under way.
    if (admin_ellenorzes_load_id == 0) {
        permissionScan_.begin();
        admin_login_slot = 0;
    }
    if (!(admin_ellenorzes_load_id < kStaffSlots)) return;
    admin_ellenorzes_load_id += 1;
    LOAD_ADMIN_ENGEDELY_ELLENORZES();
}

void Accounts::LOAD_ADMIN_ENGEDELY_ELLENORZES() {
    const double slotNumber = admin_ellenorzes_load_id;
    if (!isWholeNumber(slotNumber) || slotNumber < 1 || slotNumber > kStaffSlots) {
        app_.platform().log.trace("LOAD_ADMIN_ENGEDELY_ELLENORZES", "no slot " + numberText(slotNumber));
        return;
    }
    const auto slot = static_cast<std::int64_t>(slotNumber);
    const auto scan = permissionScan_.value();
    const bool issued = app_.platform().backend.database().readOnce(
        staff_paths::grant(slot), [this, scan, slot](std::optional<Json> grant) {
            if (!permissionScan_.current(scan)) return;
            admin_ellenorzes_load_id = static_cast<double>(slot);
            // The address the service holds for the signed-in account, compared
            // exactly: no trimming, no case folding.
            const auto user = app_.platform().backend.auth().currentUser();
            const bool matches = grant && user && user_emailVerified && holdsRight(*grant) &&
                                 textField(*grant, "admin_email") == user->email;
            if (!matches) return LOAD_ADMIN_ENGEDELY_ELLENORZES_LOOP();
            admin_login_slot = static_cast<double>(slot);
            admin_login_jog_admin = flagField(*grant, "jog_admin");
            admin_login_jog_doktor = flagField(*grant, "jog_doktor");
            // The veterinarian's right wins over the administrator's.
            showStaffView(app_, !admin_login_jog_doktor);
            app_.platform().log.trace("LOAD_ADMIN_ENGEDELY_ELLENORZES",
                                      "slot " + std::to_string(slot) +
                                          (admin_login_jog_doktor ? ": veterinarian" : ": administrator"));
            SAVE_ADMIN_USER_DATA();
        });
    if (!issued) {
        app_.platform().log.trace("LOAD_ADMIN_ENGEDELY_ELLENORZES", "read of slot " + std::to_string(slot) +
                                                                         " not issued");
        app_.shell.ERROR_NO_INTERNET();
    }
}

void Accounts::SAVE_ADMIN_USER_DATA() {
    // Written for the grant this sign-in matched, the veterinarian's too, so it
    // is bound to that match rather than to the administrator flag.
    const double slot = admin_login_slot;
    if (!isWholeNumber(slot) || slot < 1 || slot > kStaffSlots) {
        return app_.platform().log.trace("SAVE_ADMIN_USER_DATA", "no grant matched at this sign-in");
    }
    StaffLoginEntry entry;
    entry.admin_name = load.user_name;
    entry.admin_email = load.user_email;
    entry.admin_login_date = loginDateText(app_.platform().wallClock.now());
    entry.admin_id = load.user_id;
    entry.admin_platform = app_.shell.PLATFORM;
    entry.admin_id_num = slot;
    entry.user_language = load.user_language;
    entry.admin_ugyfel_id = load.user_ugyfel_id;
    entry.admin_notificationID = load.user_notificationID;
    entry.admin_emailVerified = load.user_emailVerified;
    entry.jog_admin = admin_login_jog_admin;
    entry.jog_doktor = admin_login_jog_doktor;
    if (!writeStaffRecord(app_, "SAVE_ADMIN_USER_DATA", staff_paths::loginEntry(static_cast<std::int64_t>(slot)),
                          Json(entry.toJson())))
        app_.shell.ERROR_NO_INTERNET();
}

}  // namespace hb::app::accounts
