#pragma once
// Ties a read's answer to the opening and the record that asked for it. A
// screen opens on a record (a horse, a staff slot, a customer); each read it
// issues carries a ticket, and the answer is handled only while the screen is
// still in that opening on that record. An answer for another record, for an
// earlier opening of the same record, or one arriving after close() is dropped.
//
//   const auto ticket = guard_.open(slot);             // the screen opens on a record
//   db.readOnce(place, guard_.guard(ticket, [this](std::optional<Json> r) { show(r); }));
#include <cstdint>
#include <optional>
#include <utility>

namespace hb::app {

class AnswerGuard {
public:
    struct Ticket {
        std::uint64_t opening = 0;
        std::int64_t record = 0;
    };

    // A new opening on `record`: every ticket handed out before is stale.
    Ticket open(std::int64_t record) {
        record_ = record;
        return {++opening_, record};
    }
    // No answer is current until the next open().
    void close() {
        ++opening_;
        record_.reset();
    }
    // A ticket for a read asked now, in the opening under way.
    Ticket ticket() const { return {opening_, record_.value_or(0)}; }
    std::optional<std::int64_t> record() const { return record_; }
    bool current(const Ticket& t) const { return record_ && t.opening == opening_ && t.record == *record_; }

    // `handler`, run only when its ticket is still current at the answer.
    template <class Handler>
    auto guard(Ticket t, Handler handler) const {
        return [this, t, handler = std::move(handler)](auto&&... answer) mutable {
            if (current(t)) handler(std::forward<decltype(answer)>(answer)...);
        };
    }

private:
    std::uint64_t opening_ = 0;
    std::optional<std::int64_t> record_;
};

}  // namespace hb::app
