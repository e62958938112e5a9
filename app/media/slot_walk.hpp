#pragma once
// The loader of one family of a horse's numbered media slots
// (lovak/<family>/<horse>/<n>): one read at a time from the walk counter's
// value up to the last slot, the next read a set delay after each answer.
//
// Stop rules: Gap::Stops ends the walk at the first missing slot and leaves
// the counter on it; Gap::PassesOver skips it. After the last slot the
// counter goes back to 1. A read that cannot be issued, or a horse number
// that makes no path, raises the banner and ends the walk.
//
// A new start ends the walk under way: its answers still on their way are
// dropped and its delayed read never runs, so a late answer of an earlier
// opening never fills a slot of a newer one.
#include <cstdint>
#include <functional>
#include <optional>

#include "app/common/record_number.hpp"
#include "app/common/record_walk.hpp"

namespace hb::app {
class App;
}

namespace hb::app::media {

struct SlotWalkRules {
    const char* who;     // the loader's name, for the log
    const char* family;  // the record family under lovak/
    std::int64_t last;
    Gap gap;
    double afterRecord;
    double afterGap = 0;
};

class SlotWalk {
public:
    using Show = std::function<void(int slot, const backend::Json& record)>;
    using GapReached = std::function<void(int slot)>;

    SlotWalk(App& app, SlotWalkRules rules, double& counter);

    // The walk for `horse`, from the counter's value; none: nothing is read.
    void start(std::optional<HorseNumber> horse, Show show, GapReached gapReached = {});
    bool running() const { return walk_.running(); }

private:
    App& app_;
    SlotWalkRules rules_;
    double& counter_;
    RecordWalk walk_;
};

}  // namespace hb::app::media
