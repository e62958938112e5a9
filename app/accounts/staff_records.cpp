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
    r["admin_id"] = "";
    r["jog_admin"] = false;
    r["jog_doktor"] = false;
    return r;
}

nlohmann::json clearedLoginEntry() { return {{"delete", "null"}}; }

bool holdsRight(const nlohmann::json& record) {
    return flagField(record, "jog_admin") || flagField(record, "jog_doktor");
}

}  // namespace hb::app::accounts
