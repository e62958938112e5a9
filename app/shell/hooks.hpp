#pragma once
// The shell's services name no subsystem: what they ask of the level above
// is a hook that the application connects. A step with nothing connected
// does nothing; a question with nothing connected answers no.
#include <functional>

namespace hb::app::shell {

using Step = std::function<void()>;
using Question = std::function<bool()>;

inline void run(const Step& step) {
    if (step) step();
}

inline bool ask(const Question& question) { return question && question(); }

}  // namespace hb::app::shell
