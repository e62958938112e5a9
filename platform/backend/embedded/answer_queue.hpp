#pragma once
// Where the answers of the back end go: posted to the loop, or, while answers are
// held (a test control), kept with a description until a test releases them.
#include <string>
#include <vector>

#include "platform/loop/loop.hpp"

namespace hb::backend::embedded {

class AnswerQueue {
public:
    explicit AnswerQueue(loop::Loop& loop) : loop_(loop) {}

    void deliver(std::string what, loop::Task answer);
    // State-change notices are never held: they go to the loop at once.
    void post(loop::Task task) { loop_.post(std::move(task)); }

    void hold(bool on) { holding_ = on; }
    std::vector<std::string> heldDescriptions() const;
    // Posts that answer; the ones behind it move up by one. Throws std::out_of_range.
    void release(std::size_t index);
    void releaseAll();

private:
    struct Held {
        std::string what;
        loop::Task answer;
    };
    loop::Loop& loop_;
    bool holding_ = false;
    std::vector<Held> held_;
};

}  // namespace hb::backend::embedded
