#pragma once
// The one thread of the application.
//
// Everything the application does runs as a task of this loop: taps, back-end
// answers, picture-load completions, tween frames and ends, delayed calls.
// Tasks and delayed calls run in due order; tasks due at the same moment run in
// the order they were scheduled. A task posted with post() is due "now".
//
// The loop runs in turns: a turn runs the tasks due when it begins, and what
// they schedule for now waits for the next turn. A front end yields to its own
// input and painting between turns, so a chain of posts (a walk of reads, one
// answer a turn) never holds a frame.
//
// Worker threads hand results back only through post() (thread-safe). Work that
// runs on a worker is announced with startWork(), so that a test can wait for it
// to come back before it moves the manual clock (settle()).
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/loop/clock.hpp"

namespace hb::loop {

using Task = std::function<void()>;
using TimerId = std::uint64_t;

class Loop;

// A promise of one post() from a worker thread. finish() posts the result task;
// a ticket dropped without finish() still counts the work as done.
class WorkTicket {
public:
    WorkTicket() = default;
    WorkTicket(WorkTicket&& other) noexcept;
    WorkTicket& operator=(WorkTicket&& other) noexcept;
    WorkTicket(const WorkTicket&) = delete;
    WorkTicket& operator=(const WorkTicket&) = delete;
    ~WorkTicket();

    void finish(Task task);

private:
    friend class Loop;
    explicit WorkTicket(Loop* loop) : loop_(loop) {}
    Loop* loop_ = nullptr;
};

class Loop {
public:
    explicit Loop(Clock& clock);
    Loop(const Loop&) = delete;
    Loop& operator=(const Loop&) = delete;

    Clock& clock() const { return clock_; }
    double now() const { return clock_.now(); }

    // Any thread.
    void post(Task task);
    // Loop thread only.
    TimerId after(double seconds, Task task);
    void cancel(TimerId id);

    WorkTicket startWork();
    int outstandingWork() const;

    // One turn: runs the tasks due at clock().now() when it begins, not the
    // ones they schedule. Returns how many ran.
    std::size_t runTurn();
    // Turns until nothing is due at clock().now(). Returns how many tasks ran.
    std::size_t runDue();
    // Runs the single earliest task if it is due. Returns whether one ran.
    bool runOne();
    std::optional<double> nextDue() const;

    // Called (from any thread) whenever something was posted or scheduled,
    // so that a front end can wake up and run the loop.
    void setWakeup(std::function<void()> wakeup);

    // Waits (real time) until no worker is outstanding or the timeout passes;
    // then runs what is due. Returns false on timeout.
    bool settle(double timeoutSeconds = 10.0);

    // Tests: moves a manual clock forward by `seconds`, running in due order
    // every task that falls due; settles worker results at each step.
    void advance(ManualClock& clock, double seconds);

private:
    friend class WorkTicket;
    void workDone(std::optional<Task> task);
    void importPosted();
    TimerId schedule(double due, Task task);

    struct Key {
        double due;
        std::uint64_t seq;
        bool operator<(const Key& o) const { return due < o.due || (due == o.due && seq < o.seq); }
    };
    // Runs the earliest task if it does not come after `end`.
    bool runFirstBefore(const Key& end);

    Clock& clock_;
    std::map<Key, Task> timers_;
    std::map<TimerId, Key> byId_;
    std::uint64_t seq_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable workCv_;
    std::vector<Task> posted_;
    int outstanding_ = 0;
    std::function<void()> wakeup_;
};

}  // namespace hb::loop
