/*
 * Reads a horse's slots one at a time, with each read a walk of its own that stops after one
 * record. The record goes to found_, and waiting_ then holds the chain until pictureShown() asks
 * for the next slot or pictureFailed() ends it.
 */
#include "app/market/sheet_strip_walk.hpp"

#include <utility>

#include "app/app.hpp"
#include "app/media/media_paths.hpp"

namespace hb::app::market {

// The counter is held by reference: its owner must outlive this object, and a value set there
// decides where the next start() begins.
SheetStripWalk::SheetStripWalk(App& app, StripWalkRules rules, double& counter)
    : app_(app), rules_(rules), counter_(counter), walk_(app.platform().backend.database(), app.platform().loop) {}

void SheetStripWalk::start(HorseNumber horse, Found found) {
    stop();
    const auto base =
        app_.trouble().path(rules_.who, [&] { return media::paths::slotsOf(rules_.family, horse.value()); });
    if (!base) return;
    base_ = *base;
    found_ = std::move(found);
    readFrom(counter_);
}

void SheetStripWalk::stop() {
    walk_.stop();
    waiting_ = false;
}

void SheetStripWalk::readFrom(double slot) {
    // With a last slot of 8, a counter of 0, 2.5 or 9 starts again at slot 1.
    const double from = isWholeNumber(slot) && slot >= 1 && slot <= rules_.last ? slot : 1;
    counter_ = from;
    walk_.start({static_cast<std::int64_t>(from), rules_.last, 1, Gap::Stops, 0, 0},
                {
                    .place = [this](std::int64_t n) { return base_ / n; },
                    .onRecord =
                        [this](std::int64_t n, const std::optional<backend::Json>& record) {
                            counter_ = static_cast<double>(n);
                            // One slot per read: the next waits for this one's picture.
                            waiting_ = record && found_(static_cast<int>(n), *record);
                            return WalkStep::Stop;
                        },
                    .onEnd =
                        [this](WalkEnd why, std::int64_t) {
                            if (why == WalkEnd::NotIssued) app_.trouble().report(rules_.who, "read not issued");
                        },
                });
}

void SheetStripWalk::pictureShown() {
    // Ignores a picture shown after stop() or after the walk has ended.
    if (!waiting_) return;
    waiting_ = false;
    // With a last slot of 8, slot 3 leads on to 4, while slot 8 puts the counter back to 1 and
    // reads nothing.
    if (counter_ >= rules_.last) {
        counter_ = 1;
        return;
    }
    readFrom(counter_ + 1);
}

}  // namespace hb::app::market
