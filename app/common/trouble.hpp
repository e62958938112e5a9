#pragma once
// What a handler does when a step cannot start (a bad path, a read or write
// that is not issued): one log line under the handler's name, and the error
// banner. With it, handlers need no try blocks:
//
//   const auto place = trouble.path("SAVE_USER_DATA", [&] { return Path::parse("users") / uid / "profil"; });
//   if (!place) return;  // logged, banner raised
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/backend/database.hpp"
#include "platform/log/log.hpp"

namespace hb::app {

class Trouble {
public:
    Trouble(log::Log& log, std::function<void()> raiseBanner)
        : log_(log), raiseBanner_(std::move(raiseBanner)) {}

    // Logs `who: what` and raises the banner.
    void report(std::string_view who, std::string_view what) const;

    // The path `make` builds, or no value when it throws PathError (reported).
    template <class Make>
    std::optional<backend::Path> path(std::string_view who, Make&& make) const {
        try {
            return std::forward<Make>(make)();
        } catch (const backend::PathError& e) {
            report(who, e.what());
            return std::nullopt;
        }
    }

    // Replaces the value at `place`; false (reported) when the write cannot start.
    bool set(backend::Database& database, std::string_view who, const backend::Path& place,
             const backend::Json& value) const;

    log::Log& log() const { return log_; }

private:
    log::Log& log_;
    std::function<void()> raiseBanner_;
};

}  // namespace hb::app
