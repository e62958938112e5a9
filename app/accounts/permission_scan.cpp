// The permission scan after the profile read: slots 1 to 10 read one at a
// time until a grant of the signed-in address with a right is found; that
// grant decides the staff view for the rest of the run.
#include <optional>
#include <string>

#include "app/accounts/accounts.hpp"
#include "app/accounts/permission_login_entry.hpp"
#include "app/accounts/staff_dialogs.hpp"
#include "app/accounts/staff_records.hpp"
#include "app/app.hpp"
#include "app/common/record_walk.hpp"
#include "app/shell/shell.hpp"

namespace hb::app::accounts {

using backend::Json;

// Both views show the header's staff buttons; only the administrator's lets
// the first two side-menu entries and the staff list's controls work.
void Accounts::showStaffView(bool administrator) {
    admin_allowed_ = administrator;
    app_.shell().header().showStaffButtons();
    app_.shell().sideMenu().showAdministratorEntries(administrator);
    staffList_.showAdministratorControls(administrator);
}

void Accounts::restartPermissionScan() {
    admin_ellenorzes_load_id_ = 0;
    LOAD_ADMIN_ENGEDELY_ELLENORZES_LOOP();
}

void Accounts::LOAD_ADMIN_ENGEDELY_ELLENORZES_LOOP() {
    const double from = admin_ellenorzes_load_id_;
    if (from == 0) admin_login_slot_ = 0;
    if (!(from < kStaffSlots)) return;
    if (!isWholeNumber(from) || from < 0) {
        app_.platform().log.trace("LOAD_ADMIN_ENGEDELY_ELLENORZES", "no slot " + numberText(from + 1));
        return;
    }
    WalkHooks hooks;
    hooks.place = [this](std::int64_t slot) {
        admin_ellenorzes_load_id_ = static_cast<double>(slot);
        return staff_paths::grant(slot);
    };
    hooks.onRecord = [this](std::int64_t slot, const std::optional<Json>& grant) {
        return LOAD_ADMIN_ENGEDELY_ELLENORZES(slot, grant);
    };
    hooks.onEnd = [this](WalkEnd why, std::int64_t slot) {
        if (why == WalkEnd::NotIssued)
            app_.trouble().report("LOAD_ADMIN_ENGEDELY_ELLENORZES", "read of slot " + std::to_string(slot) + " not issued");
    };
    permissionScan_.start({.first = static_cast<std::int64_t>(from) + 1, .bound = kStaffSlots, .gap = Gap::PassesOver},
                          std::move(hooks));
}

WalkStep Accounts::LOAD_ADMIN_ENGEDELY_ELLENORZES(std::int64_t slot, const std::optional<Json>& grant) {
    // The address the service holds for the signed-in account, compared
    // exactly: no trimming, no case folding.
    const auto user = app_.platform().backend.auth().currentUser();
    const GrantRights rights =
        grant ? readGrantRights(app_, "LOAD_ADMIN_ENGEDELY_ELLENORZES", slot, *grant) : GrantRights{};
    const bool matches = grant && user && user_emailVerified_ && rights.any() &&
                         textField(*grant, "admin_email") == user->email;
    if (!matches) return WalkStep::Next;
    admin_login_slot_ = static_cast<double>(slot);
    admin_login_jog_admin_ = rights.administrator;
    admin_login_jog_doktor_ = rights.veterinarian;
    // The veterinarian's right wins over the administrator's.
    showStaffView(!admin_login_jog_doktor_);
    app_.platform().log.trace("LOAD_ADMIN_ENGEDELY_ELLENORZES",
                              "slot " + std::to_string(slot) + (admin_login_jog_doktor_ ? ": veterinarian" : ": administrator"));
    SAVE_ADMIN_USER_DATA();
    return WalkStep::Stop;
}

void Accounts::endStaffRights() {
    permissionScan_.stop();  // the answers of a scan under way are dropped
    admin_login_slot_ = 0;
    admin_login_jog_admin_ = false;
    admin_login_jog_doktor_ = false;
    showStaffView(false);
    app_.shell().header().showStaffButtons(false);
}

void Accounts::SAVE_ADMIN_USER_DATA() {
    // Written for the grant this sign-in matched, the veterinarian's too, so it
    // is bound to that match rather than to the administrator flag.
    const double slot = admin_login_slot_;
    if (!isWholeNumber(slot) || slot < 1 || slot > kStaffSlots) {
        return app_.platform().log.trace("SAVE_ADMIN_USER_DATA", "no grant matched at this sign-in");
    }
    StaffLoginEntry entry;
    entry.admin_name = load_.user_name;
    entry.admin_email = load_.user_email;
    entry.admin_login_date = loginDateText(app_.platform().wallClock.now());
    entry.admin_id = load_.user_id;
    entry.admin_platform = app_.shell().PLATFORM();
    entry.admin_id_num = slot;
    entry.user_language = load_.user_language;
    entry.admin_ugyfel_id = load_.user_ugyfel_id;
    entry.admin_notificationID = load_.user_notificationID;
    entry.admin_emailVerified = load_.user_emailVerified;
    entry.jog_admin = admin_login_jog_admin_;
    entry.jog_doktor = admin_login_jog_doktor_;
    if (!writeStaffRecord(app_, "SAVE_ADMIN_USER_DATA", staff_paths::loginEntry(static_cast<std::int64_t>(slot)),
                          Json(entry.toJson())))
        app_.shell().banner().ERROR_NO_INTERNET();
}

}  // namespace hb::app::accounts
