#pragma once
// The staff grant records at admin_jog/<slot> and the reset of a slot's login
// entry at admin_lista/<slot>: their paths and their stored forms.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/backend/path.hpp"

namespace hb::app::accounts {

// Slots 1 to this are read by the staff list and by the sign-in check; a grant
// anywhere else would be read by nothing.
inline constexpr std::int64_t kStaffSlots = 10;

namespace staff_paths {
backend::Path grant(std::int64_t slot);       // admin_jog/<slot>
backend::Path loginEntry(std::int64_t slot);  // admin_lista/<slot>
}  // namespace staff_paths

// A grant as the dialogs write it: admin_name, admin_email (in the form the
// authentication service keeps addresses, backend::normalizedEmail, since the
// sign-in check compares it with the service's address exactly), admin_id (the
// slot), admin_saved "true", jog_admin, jog_doktor.
nlohmann::ordered_json grantRecord(const std::string& name, const std::string& email, std::int64_t slot,
                                   bool administrator, bool veterinarian);
// A deleted grant: empty texts, neither right, no admin_saved.
nlohmann::ordered_json blankGrantRecord();
// What a slot's login entry becomes when its grant is edited or deleted.
nlohmann::json clearedLoginEntry();

// The two rights of a stored grant. They are booleans: a right counts only
// when it is stored as the boolean true; an absent key is no right, and so is
// any other value (the text "false" too), which `notBoolean` names for the
// caller's log line ("jog_admin, jog_doktor"; empty when both are in order).
struct GrantRights {
    bool administrator = false;
    bool veterinarian = false;
    std::string notBoolean;
    bool any() const { return administrator || veterinarian; }
};
GrantRights grantRights(const nlohmann::json& record);

}  // namespace hb::app::accounts
