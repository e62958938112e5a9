#include "platform/log/log.hpp"

#include <iostream>

namespace hb::log {

void Log::setSink(Sink sink) {
    std::lock_guard lock(mutex_);
    sink_ = std::move(sink);
}

void Log::keep(std::size_t n) {
    std::lock_guard lock(mutex_);
    keep_ = n;
}

std::vector<std::string> Log::lines() const {
    std::lock_guard lock(mutex_);
    return kept_;
}

void Log::trace(std::string_view method, std::string_view values) {
    std::string line(method);
    if (!values.empty()) {
        line += ' ';
        line += values;
    }
    write(std::move(line));
}

void Log::warn(std::string_view what) { write("WARNING " + std::string(what)); }

void Log::forget(std::string secret) {
    if (secret.empty()) return;
    std::lock_guard lock(mutex_);
    secrets_.push_back(std::move(secret));
}

void Log::write(std::string line) {
    std::lock_guard lock(mutex_);
    for (const auto& s : secrets_) {
        for (auto pos = line.find(s); pos != std::string::npos; pos = line.find(s, pos)) {
            line.replace(pos, s.size(), "<redacted>");
        }
    }
    if (keep_ > 0) {
        kept_.push_back(line);
        if (kept_.size() > keep_) kept_.erase(kept_.begin());
    }
    if (sink_) {
        sink_(line);
    } else {
        std::cerr << line << '\n';
    }
}

}  // namespace hb::log
