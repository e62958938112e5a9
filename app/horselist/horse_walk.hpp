#pragma once
// The walk of the list and of the print page over the stored horses
// lovak/adatlap/<n>: one read at a time from `first` up to `bound`, ending at
// the first number without a horse (RecordWalk). A restart drops every answer
// of the walk before it. Every answer that reaches the walk reports the
// connection (CONNECTED_INTERNET) before it is handed on; a read that cannot
// be issued shows the error banner and the walk stalls there.
#include <cstdint>
#include <functional>

#include "app/common/record_walk.hpp"

namespace hb::app {
class App;
}

namespace hb::app::horselist {

class HorseWalk {
public:
    using OnHorse = std::function<WalkStep(std::int64_t number, const backend::Json& record)>;
    // After the walk's own handling: the free number, the bound, a stop, a read not issued.
    using OnEnd = std::function<void(WalkEnd why, std::int64_t number)>;

    HorseWalk(App& app, const char* name);

    void start(std::int64_t first, std::int64_t bound, OnHorse onHorse, OnEnd onEnd);

private:
    App& app_;
    const char* name_;
    RecordWalk walk_;
};

}  // namespace hb::app::horselist
