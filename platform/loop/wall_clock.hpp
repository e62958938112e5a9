#pragma once
// The local date and time, as stored dates need them. Injected, so tests fix
// the calendar while the manual clock moves.
#include <cstdint>

#include "platform/loop/clock.hpp"

namespace hb::loop {

struct LocalTime {
    int year = 1970, month = 1, day = 1;  // month 1..12
    int hour = 0, minute = 0, second = 0;
    // UTC minus local time in whole minutes (-60 for UTC+1).
    int utcMinusLocalMinutes = 0;
};

class WallClock {
public:
    virtual ~WallClock() = default;
    virtual LocalTime now() const = 0;
};

class SystemWallClock final : public WallClock {
public:
    LocalTime now() const override;
};

// A calendar that starts at `start` (seconds since 1970 UTC) and moves with
// `clock`, in a fixed zone.
class ManualWallClock final : public WallClock {
public:
    ManualWallClock(const Clock& clock, std::int64_t start, int utcMinusLocalMinutes)
        : clock_(clock), start_(start), offset_(utcMinusLocalMinutes) {}
    LocalTime now() const override;

private:
    const Clock& clock_;
    std::int64_t start_;
    int offset_;
};

// The calendar of a moment given in seconds since 1970, shifted into a zone.
LocalTime civilTime(std::int64_t secondsSince1970Utc, int utcMinusLocalMinutes);

}  // namespace hb::loop
