#pragma once
// Time source of the one thread. Seconds since an arbitrary origin.
#include <chrono>

namespace hb::loop {

class Clock {
public:
    virtual ~Clock() = default;
    virtual double now() const = 0;
};

class SystemClock final : public Clock {
public:
    SystemClock() : origin_(std::chrono::steady_clock::now()) {}
    double now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - origin_).count();
    }

private:
    std::chrono::steady_clock::time_point origin_;
};

// Moved only by tests (through Loop::advance), so every run is deterministic.
class ManualClock final : public Clock {
public:
    double now() const override { return now_; }
    void set(double t) {
        if (t > now_) now_ = t;
    }

private:
    double now_ = 0;
};

}  // namespace hb::loop
