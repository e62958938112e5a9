#pragma once
// The one-read-at-a-time walk over numbered records (a list's rows, a
// picture strip's slots, a scan for a grant): each answer is handled before
// the next number is read, so rows fill in order and never race.
//
//   RecordWalk walk(database, loop);
//   walk.start({.first = 1, .bound = 10}, {
//       .place = [](std::int64_t n) { return Path::parse("admin_jog") / n; },
//       .onRecord = [](std::int64_t n, const std::optional<Json>& r) { ...; return WalkStep::Next; },
//       .onEnd = [](WalkEnd why, std::int64_t n) { if (why == WalkEnd::NotIssued) banner(); },
//   });
//
// Rules: the walk reads `first`, then steps by `step` (+1 or -1) while the
// next number does not pass `bound`; a `first` already past the bound reads
// nothing. A missing record either ends the walk (Gap::Stops, the first gap)
// or is handed to onRecord as no value and passed over (Gap::PassesOver).
// onRecord may end the walk by returning WalkStep::Stop. The next read
// follows an answer after `delayAfterRecord` / `delayAfterGap` seconds (0:
// at once, inside the answer's turn).
//
// A start() or stop() ends the walk under way: its answers still on their way
// are dropped (the generation), its delayed next read never runs. onEnd runs
// once per walk that ends by itself, never for one ended by start() or stop().
// A read that cannot be issued ends the walk with WalkEnd::NotIssued, the
// caller's cue to raise the banner; number() then holds the number it tried.
#include <cstdint>
#include <functional>
#include <optional>

#include "app/common/values.hpp"
#include "platform/backend/database.hpp"
#include "platform/loop/loop.hpp"

namespace hb::app {

enum class Gap { Stops, PassesOver };
enum class WalkStep { Next, Stop };
enum class WalkEnd { BoundPassed, Gap, Stopped, NotIssued };

struct WalkRules {
    std::int64_t first = 1;
    std::int64_t bound = 1;  // the last number the walk may read
    int step = 1;            // +1 or -1
    Gap gap = Gap::PassesOver;
    double delayAfterRecord = 0;
    double delayAfterGap = 0;
};

struct WalkHooks {
    std::function<backend::Path(std::int64_t number)> place;
    // The answer for `number`: a record, or no value (passed-over gaps only).
    std::function<WalkStep(std::int64_t number, const std::optional<backend::Json>& record)> onRecord;
    std::function<void(WalkEnd why, std::int64_t number)> onEnd;  // optional
};

class RecordWalk {
public:
    RecordWalk(backend::Database& database, loop::Loop& loop) : database_(database), loop_(loop) {}
    RecordWalk(const RecordWalk&) = delete;
    RecordWalk& operator=(const RecordWalk&) = delete;
    ~RecordWalk() { stop(); }

    void start(const WalkRules& rules, WalkHooks hooks);
    void stop();
    bool running() const { return running_; }
    // The number last read or tried; `first` before any read.
    std::int64_t number() const { return number_; }
    std::uint64_t generation() const { return generation_.value(); }

private:
    void read(std::uint64_t generation);
    void answered(std::uint64_t generation, const std::optional<backend::Json>& record);
    void end(WalkEnd why);
    bool passes(std::int64_t number) const;

    backend::Database& database_;
    loop::Loop& loop_;
    WalkRules rules_;
    WalkHooks hooks_;
    WalkGeneration generation_;
    std::int64_t number_ = 0;
    bool running_ = false;
    std::optional<loop::TimerId> pending_;
};

}  // namespace hb::app
