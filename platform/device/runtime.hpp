#pragma once
// Events of the application runtime: the application came to the front
// (activate), went to the back (deactivate), or was invoked from outside.
// The front end fires them; listeners run on the loop thread.
#include <cstdint>
#include <functional>
#include <vector>

namespace hb::device {

enum class RuntimeEvent { Activate, Deactivate, Invoke };

class Runtime {
public:
    using Listener = std::function<void(RuntimeEvent)>;
    std::uint64_t on(RuntimeEvent kind, Listener l) {
        listeners_.push_back({next_, kind, std::move(l)});
        return next_++;
    }
    void off(std::uint64_t id) { std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; }); }
    void fire(RuntimeEvent kind) {
        // A listener may remove itself (the invoke handler does).
        auto copy = listeners_;
        for (auto& e : copy)
            if (e.kind == kind) e.listener(kind);
    }
    std::size_t listenerCount(RuntimeEvent kind) const {
        std::size_t n = 0;
        for (auto& e : listeners_) n += e.kind == kind;
        return n;
    }

private:
    struct Entry {
        std::uint64_t id;
        RuntimeEvent kind;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    std::uint64_t next_ = 1;
};

}  // namespace hb::device
