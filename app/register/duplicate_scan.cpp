/*
 * Looks for horses already stored under the typed name or chip by walking the horse numbers with a
 * RecordWalk. start() clears the result and walks from 1; each answer goes through compare(), and
 * ended() either continues with numbers given out meanwhile or reports the result. The callbacks
 * are optional and are tested before each call.
 */
#include "app/register/duplicate_scan.hpp"

#include <cmath>

#include "app/common/values.hpp"
#include "app/register/register_paths.hpp"

namespace hb::app::horse_register {

// walk_ is built from the members of ports_, since the ports argument has been moved from; ports_
// must therefore stay declared before walk_.
DuplicateScan::DuplicateScan(ScanKind kind, ScanPorts ports)
    : kind_(kind), ports_(std::move(ports)), walk_(ports_.database, ports_.loop) {}

void DuplicateScan::start() {
    matched_ = false;
    position_ = 0;
    walkFrom(1);
}

std::int64_t DuplicateScan::boundNow() const {
    const double b = ports_.bound ? ports_.bound() : 0;
    // Written as a negation so that NaN, which fails every comparison, also gives 0.
    if (!(b >= 1)) return 0;
    // Beyond the counters' range the counter is damaged: nothing is read.
    if (b > static_cast<double>(backend::kMaxNumber)) {
        ports_.trouble.log().trace(kind_.name,
                                   "bound " + numberText(b) + " beyond the horse counter's range: nothing read");
        return 0;
    }
    // The range check above must come first: casting a double that does not fit the integer is
    // undefined. A bound of 12.7 gives 12.
    return static_cast<std::int64_t>(std::floor(b));
}

void DuplicateScan::walkFrom(std::int64_t first) {
    walk_.start({.first = first, .bound = boundNow(), .gap = Gap::PassesOver},
                {.place =
                     [this](std::int64_t n) {
                         position_ = n;
                         if (onProgress) onProgress(static_cast<double>(n));
                         return paths::horse(n);
                     },
                 .onRecord = [this](std::int64_t, const std::optional<backend::Json>& r) { return compare(r); },
                 .onEnd = [this](WalkEnd why, std::int64_t n) { ended(why, n); }});
}

WalkStep DuplicateScan::compare(const std::optional<backend::Json>& stored) {
    if (!stored || !stored->is_object()) return WalkStep::Next;
    const auto it = stored->find(kind_.comparedKey);
    const std::string typed = lowerCase(typedText ? typedText() : std::string());
    if (it != stored->end() && it->is_string() && it->get<std::string>() == typed) {
        matched_ = true;
        if (onMatch) onMatch(textField(*stored, "nev").value_or(""));
    }
    return WalkStep::Next;
}

// If the walk ends at 40 and the bound is now 42, a further walk reads 41 and 42. matched_ carries
// over, because only start() clears it.
void DuplicateScan::ended(WalkEnd why, std::int64_t number) {
    if (why == WalkEnd::NotIssued) {
        ports_.trouble.report(kind_.name, "read not issued at " + std::to_string(number));
        return;
    }
    // The walk reached its bound; the number given out may have grown meanwhile.
    if (position_ == number && number >= 1 && boundNow() > number) return walkFrom(number + 1);
    position_ = 0;
    if (onEnd) onEnd(matched_);
}

}  // namespace hb::app::horse_register
