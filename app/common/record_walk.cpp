/*
 * Reading is a loop spread over callbacks: read() issues one request, answered() hands its result
 * to the hook, then either ends the walk or steps the number and calls read() again, directly or
 * from a timer. The generation taken in start() travels through each callback. Since stop() and
 * start() both begin a new one, a late callback sees it is stale and leaves the shared number and
 * hooks alone.
 */
#include "app/common/record_walk.hpp"

#include <utility>

namespace hb::app {

bool RecordWalk::passes(std::int64_t number) const {
    return rules_.step > 0 ? number > rules_.bound : number < rules_.bound;
}

void RecordWalk::start(const WalkRules& rules, WalkHooks hooks) {
    stop();
    rules_ = rules;
    hooks_ = std::move(hooks);
    number_ = rules.first;
    running_ = true;
    const auto generation = generation_.begin();
    if (passes(number_)) return end(WalkEnd::BoundPassed);
    read(generation);
}

void RecordWalk::stop() {
    generation_.begin();
    running_ = false;
    if (pending_) loop_.cancel(*pending_);
    pending_.reset();
}

void RecordWalk::end(WalkEnd why) {
    running_ = false;
    // The hook may start a new walk; it must find this one ended.
    if (auto onEnd = hooks_.onEnd) onEnd(why, number_);
}

void RecordWalk::read(std::uint64_t generation) {
    // A timer that led here has fired, so its id is dropped before stop() could cancel it.
    pending_.reset();
    const bool issued = database_.readOnce(hooks_.place(number_), [this, generation](std::optional<backend::Json> r) {
        answered(generation, r);
    });
    if (!issued) end(WalkEnd::NotIssued);
}

void RecordWalk::answered(std::uint64_t generation, const std::optional<backend::Json>& record) {
    if (!running_ || !generation_.current(generation)) return;
    if (!record && rules_.gap == Gap::Stops) return end(WalkEnd::Gap);
    // The hook may start or stop walks: only a walk still current goes on.
    const auto onRecord = hooks_.onRecord;
    // Runs a copy, because a start() inside the hook replaces hooks_ during the call.
    const WalkStep step = onRecord(number_, record);
    if (!generation_.current(generation)) return;
    if (step == WalkStep::Stop) return end(WalkEnd::Stopped);
    // Tested before stepping, so onEnd gets the last number read: with bound 10 and step 1, 11
    // passes and 10 is reported.
    if (passes(number_ + rules_.step)) return end(WalkEnd::BoundPassed);
    const double delay = record ? rules_.delayAfterRecord : rules_.delayAfterGap;
    auto next = [this, generation] {
        number_ += rules_.step;
        read(generation);
    };
    if (delay <= 0) return next();
    pending_ = loop_.after(delay, [this, generation, next] {
        if (generation_.current(generation)) next();
    });
}

}  // namespace hb::app
