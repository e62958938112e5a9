#pragma once
// The one-read-at-a-time walk over the stored horses lovak/adatlap/<n> that
// the list and the print page run: each walk carries the generation of its
// start, and an answer reaches the walk only while that walk is the current
// one, so a restart drops every answer to a read issued before it.
//
// An answer that reaches its walk reports the connection (CONNECTED_INTERNET);
// a read that cannot be issued shows the error banner at once and the walk
// stalls there. A read that never answers reports nothing.
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/common/values.hpp"

namespace hb::app {
class App;
}

namespace hb::app::horselist {

class HorseReads {
public:
    using Answer = std::function<void(std::optional<nlohmann::json> record)>;

    HorseReads(App& app, const char* walkName) : app_(app), name_(walkName) {}

    // A new walk: answers of the reads issued so far are dropped.
    void restart() { generation_.begin(); }
    // Issues the read of horse `number`; false (and the banner) when it could not be issued.
    bool read(double number, Answer answer);

private:
    App& app_;
    const char* name_;
    WalkGeneration generation_;
};

}  // namespace hb::app::horselist
