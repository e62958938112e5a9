/*
 * Serialises a staff sign-in record through one key table, and separately formats a local time as
 * the text that record carries as its date. The two meet only in the caller, which stores the text
 * in admin_login_date before calling toJson. The date text works out its weekday from the calendar
 * date alone.
 */
#include "app/accounts/permission_login_entry.hpp"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <iterator>

#include "app/common/record_keys.hpp"

namespace hb::app::accounts {
namespace {

// 0 for Sunday; after H. Hinnant's days-from-civil.
int weekday(int year, int month, int day) {
    // Years are counted from March, so a leap day falls at the end and shifts no later month.
    const std::int64_t y = year - (month <= 2 ? 1 : 0);
    // Rounds down for negative years too, which keeps yoe within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Day of the March-based year from 0: 1 April gives (153 * 1 + 2) / 5 + 1 - 1 = 31.
    const std::int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const std::int64_t days = era * 146097 + doe - 719468;  // since 1970-01-01, a Thursday
    // The second modulo keeps days before 1970 in range: -1 gives 3, Wednesday.
    return static_cast<int>(((days + 4) % 7 + 7) % 7);
}

std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

using E = StaffLoginEntry;
// The order here is the order of the written keys.
const RecordKey<StaffLoginEntry> kKeys[] = {
    key("admin_name", &E::admin_name),
    key("admin_email", &E::admin_email),
    key("admin_login_date", &E::admin_login_date),
    key("admin_id", &E::admin_id),
    key("admin_platform", &E::admin_platform),
    key("admin_id_num", &E::admin_id_num),
    key("user_language", &E::user_language),
    key("admin_ugyfel_id", &E::admin_ugyfel_id),
    key("admin_notificationID", &E::admin_notificationID),
    key("admin_emailVerified", &E::admin_emailVerified),
    key("jog_admin", &E::jog_admin),
    key("jog_doktor", &E::jog_doktor),
};
static_assert(std::size(kKeys) == 12);

}  // namespace

nlohmann::ordered_json StaffLoginEntry::toJson() const { return recordToJson<StaffLoginEntry>(*this, kKeys); }

std::string loginDateText(const loop::LocalTime& t) {
    static constexpr std::array<const char*, 7> days{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::array<const char*, 12> months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The offset is kept as UTC minus local time; the text gives local minus UTC.
    const int ahead = -t.utcMinusLocalMinutes;
    // The sign is taken off before splitting: -90 becomes "-0130", while dividing the negative
    // value would give twoDigits negative parts.
    const int minutes = std::abs(ahead);
    const std::string zone = std::string("GMT") + (ahead < 0 ? "-" : "+") + twoDigits(minutes / 60) +
                             twoDigits(minutes % 60);
    // A month out of range is named "Jan" so the index stays inside the array.
    const int month = (t.month >= 1 && t.month <= 12) ? t.month : 1;
    return std::string(days[static_cast<std::size_t>(weekday(t.year, t.month, t.day))]) + " " +
           months[static_cast<std::size_t>(month - 1)] + " " + std::to_string(t.day) + " " + twoDigits(t.hour) + ":" +
           twoDigits(t.minute) + ":" + twoDigits(t.second) + " " + zone + " " + std::to_string(t.year);
}

}  // namespace hb::app::accounts
