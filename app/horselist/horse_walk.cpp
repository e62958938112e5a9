/*
 * Adapts the general record walk to the stored horses by supplying the path of each number and
 * wrapping the caller's two callbacks. The wrappers report the connection or the failed read
 * first, then pass control on, so the caller's own handling runs last.
 */
#include "app/horselist/horse_walk.hpp"

#include <string>

#include "app/app.hpp"
#include "app/shell/shell.hpp"

namespace hb::app::horselist {

HorseWalk::HorseWalk(App& app, const char* name)
    : app_(app), name_(name), walk_(app.platform().backend.database(), app.platform().loop) {}

void HorseWalk::start(std::int64_t first, std::int64_t bound, OnHorse onHorse, OnEnd onEnd) {
    const WalkRules rules{.first = first, .bound = bound, .gap = Gap::Stops};
    walk_.start(rules, {
        .place = [](std::int64_t n) { return backend::Path::parse("lovak/adatlap") / n; },
        .onRecord =
            [this, onHorse = std::move(onHorse)](std::int64_t n, const std::optional<backend::Json>& record) {
                app_.shell().banner().CONNECTED_INTERNET();
                return onHorse(n, *record);  // a walk that stops at gaps is handed records only
            },
        .onEnd =
            [this, onEnd = std::move(onEnd)](WalkEnd why, std::int64_t n) {
                // The read that found the free number was answered too, but onRecord is not run
                // for it, so the connection is reported here.
                if (why == WalkEnd::Gap) app_.shell().banner().CONNECTED_INTERNET();
                if (why == WalkEnd::NotIssued)
                    app_.trouble().report(name_, "read of horse " + std::to_string(n) + " not issued");
                if (onEnd) onEnd(why, n);
            },
    });
}

}  // namespace hb::app::horselist
