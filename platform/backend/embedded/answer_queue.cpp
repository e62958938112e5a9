/*
 * Sends answers to the loop at once, or keeps them in arrival order while holding is on, so that
 * the caller chooses when and in which order they run.
 */
#include "platform/backend/embedded/answer_queue.hpp"

#include <stdexcept>

namespace hb::backend::embedded {

// Turning holding off releases nothing: later answers then overtake those still held.
void AnswerQueue::deliver(std::string what, loop::Task answer) {
    if (holding_)
        held_.push_back({std::move(what), std::move(answer)});
    else
        loop_.post(std::move(answer));
}

std::vector<std::string> AnswerQueue::heldDescriptions() const {
    std::vector<std::string> out;
    out.reserve(held_.size());
    for (const auto& h : held_) out.push_back(h.what);
    return out;
}

void AnswerQueue::release(std::size_t index) {
    if (index >= held_.size())
        throw std::out_of_range("no held answer at " + std::to_string(index) + " (" + std::to_string(held_.size()) +
                                " held)");
    // Moved out first, because the erase destroys the slot. With a, b, c held, release(1) posts b
    // and leaves a, c.
    loop::Task answer = std::move(held_[index].answer);
    held_.erase(held_.begin() + static_cast<std::ptrdiff_t>(index));
    loop_.post(std::move(answer));
}

void AnswerQueue::releaseAll() {
    // The list is emptied before posting; holding itself stays as it was.
    std::vector<Held> all;
    all.swap(held_);
    for (auto& h : all) loop_.post(std::move(h.answer));
}

}  // namespace hb::backend::embedded
