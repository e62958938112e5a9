#pragma once
// The record of a staff member's sign-in, written at admin_lista/<slot> for the
// slot whose grant matched. Nothing in the system reads it back.
#include <nlohmann/json.hpp>
#include <string>

#include "platform/loop/wall_clock.hpp"

namespace hb::app::accounts {

struct StaffLoginEntry {
    std::string admin_name;
    std::string admin_email;
    std::string admin_login_date;  // loginDateText, not a DateStamp
    std::string admin_id;          // the account id
    std::string admin_platform;
    double admin_id_num = 0;  // the matched slot
    std::string user_language;
    std::string admin_ugyfel_id;
    std::string admin_notificationID;
    bool admin_emailVerified = false;
    bool jog_admin = false;
    bool jog_doktor = false;

    // The twelve keys in this order.
    nlohmann::ordered_json toJson() const;
};

// The platform's default text of a local moment:
// "Thu Apr 1 09:05:07 GMT+0100 2021".
std::string loginDateText(const loop::LocalTime& t);

}  // namespace hb::app::accounts
