/*
 * Gives local calendar time either from the system zone through localtime_r or from a fixed start
 * plus elapsed clock time, which civilTime turns into a date by arithmetic alone.
 */
#include "platform/loop/wall_clock.hpp"

#include <cmath>
#include <ctime>

namespace hb::loop {

LocalTime SystemWallClock::now() const {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_gmtoff counts seconds east of UTC, so 3600 becomes -60.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
            static_cast<int>(-local.tm_gmtoff / 60)};
}

LocalTime ManualWallClock::now() const {
    return civilTime(start_ + static_cast<std::int64_t>(std::floor(clock_.now())), offset_);
}

// Days to civil date (proleptic Gregorian), after H. Hinnant's algorithm.
LocalTime civilTime(std::int64_t secondsSince1970Utc, int utcMinusLocalMinutes) {
    const std::int64_t local = secondsSince1970Utc - static_cast<std::int64_t>(utcMinusLocalMinutes) * 60;
    std::int64_t days = local / 86400, rest = local % 86400;
    // Division truncates toward zero; second -1 gives day 0, rest -1, corrected here to day -1,
    // 23:59:59.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // Counts from 1 March of year 0, so a leap day ends its year. Day 0 becomes 719468: era 4, yoe
    // 369, doy 306, mp 10, hence 1 January 1970.
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t doe = days - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yoe + era * 400 + (month <= 2));
    return {year, month, day, static_cast<int>(rest / 3600), static_cast<int>(rest % 3600 / 60),
            static_cast<int>(rest % 60), utcMinusLocalMinutes};
}

}  // namespace hb::loop
