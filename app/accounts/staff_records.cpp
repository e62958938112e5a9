/*
 * Builds the paths and JSON values of a staff slot and reads the two rights back from a stored
 * grant. It only returns values and leaves reading and writing the database to its callers.
 */
#include "app/accounts/staff_records.hpp"

#include "app/common/values.hpp"
#include "platform/backend/email_address.hpp"

namespace hb::app::accounts {

namespace staff_paths {
backend::Path grant(std::int64_t slot) { return backend::Path::parse("admin_jog") / slot; }
backend::Path loginEntry(std::int64_t slot) { return backend::Path::parse("admin_lista") / slot; }
}  // namespace staff_paths

nlohmann::ordered_json grantRecord(const std::string& name, const std::string& email, std::int64_t slot,
                                   bool administrator, bool veterinarian) {
    nlohmann::ordered_json r;
    r["admin_name"] = name;
    r["admin_email"] = backend::normalizedEmail(email);
    r["admin_id"] = slot;
    r["admin_saved"] = "true";
    r["jog_admin"] = administrator;
    r["jog_doktor"] = veterinarian;
    return r;
}

nlohmann::ordered_json blankGrantRecord() {
    nlohmann::ordered_json r;
    r["admin_name"] = "";
    r["admin_email"] = "";
    // Empty text here, while grantRecord stores the slot as a number, so a reader of admin_id must
    // cope with both types.
    r["admin_id"] = "";
    r["jog_admin"] = false;
    r["jog_doktor"] = false;
    return r;
}

// An object with one key, whose value is the text "null" and not a JSON null.
nlohmann::json clearedLoginEntry() { return {{"delete", "null"}}; }

GrantRights grantRights(const nlohmann::json& record) {
    GrantRights rights{booleanField(record, "jog_admin"), booleanField(record, "jog_doktor"), ""};
    // The comma goes in only before a second name, so a bad jog_doktor alone gives "jog_doktor".
    for (const char* key : {"jog_admin", "jog_doktor"})
        if (notABoolean(record, key)) rights.notBoolean += (rights.notBoolean.empty() ? "" : ", ") + std::string(key);
    return rights;
}

}  // namespace hb::app::accounts
