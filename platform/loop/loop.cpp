/*
 * Keeps tasks in a map ordered by due time and sequence number, with byId_ leading from an id to
 * its key for cancel(). The two maps have no lock and belong to the loop thread; posted_,
 * outstanding_ and wakeup_ are shared under mutex_. importPosted() carries work from the shared
 * side to the maps.
 */
#include "platform/loop/loop.hpp"

#include <chrono>
#include <limits>

namespace hb::loop {

WorkTicket::WorkTicket(WorkTicket&& other) noexcept : loop_(other.loop_) { other.loop_ = nullptr; }

WorkTicket& WorkTicket::operator=(WorkTicket&& other) noexcept {
    if (this != &other) {
        // The ticket being overwritten gives back its count first, or outstanding_ would stay
        // above zero.
        if (loop_) loop_->workDone(std::nullopt);
        loop_ = other.loop_;
        other.loop_ = nullptr;
    }
    return *this;
}

WorkTicket::~WorkTicket() {
    if (loop_) loop_->workDone(std::nullopt);
}

void WorkTicket::finish(Task task) {
    if (!loop_) return;
    Loop* loop = loop_;
    // Cleared so that the destructor or a second finish() does not count the work done twice.
    loop_ = nullptr;
    loop->workDone(std::move(task));
}

Loop::Loop(Clock& clock) : clock_(clock) {}

void Loop::post(Task task) {
    std::function<void()> wake;
    {
        std::lock_guard lock(mutex_);
        posted_.push_back(std::move(task));
        wake = wakeup_;
    }
    // Called after the lock is released, because a wakeup that posts or asks nextDue() would lock
    // mutex_ again.
    if (wake) wake();
}

TimerId Loop::after(double seconds, Task task) {
    // Earlier posts get their sequence numbers first, so after(0) does not overtake them.
    importPosted();
    return schedule(clock_.now() + (seconds > 0 ? seconds : 0), std::move(task));
}

TimerId Loop::schedule(double due, Task task) {
    const TimerId id = ++seq_;
    const Key key{due, id};
    timers_.emplace(key, std::move(task));
    byId_.emplace(id, key);
    std::function<void()> wake;
    {
        std::lock_guard lock(mutex_);
        wake = wakeup_;
    }
    if (wake) wake();
    return id;
}

void Loop::cancel(TimerId id) {
    auto it = byId_.find(id);
    if (it == byId_.end()) return;
    timers_.erase(it->second);
    byId_.erase(it);
}

WorkTicket Loop::startWork() {
    std::lock_guard lock(mutex_);
    ++outstanding_;
    return WorkTicket(this);
}

int Loop::outstandingWork() const {
    std::lock_guard lock(mutex_);
    return outstanding_;
}

void Loop::workDone(std::optional<Task> task) {
    std::function<void()> wake;
    {
        // The result is queued and the count lowered under one lock, so settle() cannot see the
        // work finished and its task missing.
        std::lock_guard lock(mutex_);
        if (task) posted_.push_back(std::move(*task));
        --outstanding_;
        wake = wakeup_;
    }
    workCv_.notify_all();
    if (wake) wake();
}

// Posted tasks join the timer list as due "now", behind what is already due,
// so everything runs in one order: due time, then scheduling order.
void Loop::importPosted() {
    std::vector<Task> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(posted_);
    }
    const double now = clock_.now();
    for (auto& t : batch) {
        const TimerId id = ++seq_;
        const Key key{now, id};
        timers_.emplace(key, std::move(t));
        byId_.emplace(id, key);
    }
}

bool Loop::runOne() {
    importPosted();
    return runFirstBefore(Key{clock_.now(), std::numeric_limits<std::uint64_t>::max()});
}

bool Loop::runFirstBefore(const Key& end) {
    if (timers_.empty()) return false;
    auto it = timers_.begin();
    if (end < it->first) return false;
    Task task = std::move(it->second);
    // Both entries go before the task runs, so it may freely schedule or cancel, even its own id.
    byId_.erase(it->first.seq);
    timers_.erase(it);
    task();
    return true;
}

// If seq_ is 7 at the start, a task calling after(0) gets 8, which sorts behind the end key even
// on a standing clock.
std::size_t Loop::runTurn() {
    importPosted();
    // What is scheduled from here on has a higher sequence number.
    const Key end{clock_.now(), seq_};
    std::size_t n = 0;
    while (runFirstBefore(end)) ++n;
    return n;
}

std::size_t Loop::runDue() {
    std::size_t n = 0;
    while (std::size_t ran = runTurn()) n += ran;
    return n;
}

std::optional<double> Loop::nextDue() const {
    {
        std::lock_guard lock(mutex_);
        if (!posted_.empty()) return clock_.now();
    }
    if (timers_.empty()) return std::nullopt;
    return timers_.begin()->first.due;
}

void Loop::setWakeup(std::function<void()> wakeup) {
    std::lock_guard lock(mutex_);
    wakeup_ = std::move(wakeup);
}

bool Loop::settle(double timeoutSeconds) {
    // One deadline covers all rounds; tasks run in a round may start more work.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    bool ok = true;
    for (;;) {
        runDue();
        std::unique_lock lock(mutex_);
        if (outstanding_ == 0 && posted_.empty()) break;
        if (outstanding_ > 0 &&
            !workCv_.wait_until(lock, deadline, [this] { return outstanding_ == 0 || !posted_.empty(); })) {
            ok = false;
            break;
        }
    }
    runDue();
    return ok;
}

void Loop::advance(ManualClock& clock, double seconds) {
    const double target = clock.now() + (seconds > 0 ? seconds : 0);
    for (;;) {
        settle();
        auto due = nextDue();
        if (!due || *due > target) break;
        // The clock stops at each due time, so delays count from there: advancing from 0 to 5, a
        // task at 2 that calls after(1) has its follow-up run at 3.
        clock.set(*due);
        runOne();
    }
    clock.set(target);
    settle();
}

}  // namespace hb::loop
