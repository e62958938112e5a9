/*
 * Resolves a horse and a family to a storage path and lets a RecordWalk read the numbered children
 * under it, passing the records found to the caller's show function. The counter belongs to the
 * caller and is held by reference: start() takes the first slot from it, and the walk's callbacks
 * write its progress back.
 */
#include "app/media/slot_walk.hpp"

#include <utility>

#include "app/app.hpp"
#include "app/media/media_paths.hpp"

namespace hb::app::media {

SlotWalk::SlotWalk(App& app, SlotWalkRules rules, double& counter)
    : app_(app),
      rules_(rules),
      counter_(counter),
      walk_(app.platform().backend.database(), app.platform().loop) {}

void SlotWalk::start(std::optional<HorseNumber> horse, Show show, GapReached gapReached) {
    // Stopped before the horse is checked, so a start without a horse also ends the walk of the
    // previous one.
    walk_.stop();
    // With no horse chosen there is nothing to walk.
    if (!horse) return;
    const auto base =
        app_.trouble().path(rules_.who, [&] { return paths::slotsOf(rules_.family, horse->value()); });
    if (!base) return;
    // A fractional counter or one below 1 starts over: 3 begins at slot 3, but 0 or 2.5 at slot 1.
    const double from = isWholeNumber(counter_) && counter_ >= 1 ? counter_ : 1;
    WalkRules rules{static_cast<std::int64_t>(from), rules_.last, 1, rules_.gap, rules_.afterRecord, rules_.afterGap};
    walk_.start(rules, {
        .place = [base = *base](std::int64_t n) { return base / n; },
        .onRecord =
            [this, show = std::move(show)](std::int64_t n, const std::optional<backend::Json>& record) {
                // Written before show runs, so show already finds the counter on its own slot.
                counter_ = static_cast<double>(n);
                if (record) show(static_cast<int>(n), *record);
                return WalkStep::Next;
            },
        .onEnd =
            [this, gapReached = std::move(gapReached)](WalkEnd why, std::int64_t n) {
                switch (why) {
                case WalkEnd::BoundPassed: counter_ = 1; break;
                case WalkEnd::Gap:
                    counter_ = static_cast<double>(n);
                    if (gapReached) gapReached(static_cast<int>(n));
                    break;
                case WalkEnd::NotIssued: app_.trouble().report(rules_.who, "read not issued"); break;
                case WalkEnd::Stopped: break;
                }
            },
    });
}

}  // namespace hb::app::media
