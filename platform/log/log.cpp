#include "platform/log/log.hpp"

#include <algorithm>
#include <iostream>

namespace hb::log {

namespace {

constexpr std::string_view kMask = "<redacted>";

// Part of a word: an ASCII letter or digit, or a byte of a non-ASCII letter.
bool wordByte(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x80 || (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

// Whether `secret` stands at `pos` in `line` so that it is masked there. A short
// secret counts only as a word of its own: a one-letter password must not blank
// that letter in every line.
bool standsAt(std::string_view line, std::size_t pos, std::string_view secret) {
    if (line.compare(pos, secret.size(), secret) != 0) return false;
    if (secret.size() >= Log::kMaskAnywhereLength) return true;
    const bool openStart = pos == 0 || !wordByte(secret.front()) || !wordByte(line[pos - 1]);
    const std::size_t end = pos + secret.size();
    const bool openEnd = end == line.size() || !wordByte(secret.back()) || !wordByte(line[end]);
    return openStart && openEnd;
}

}  // namespace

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
    if (std::find(secrets_.begin(), secrets_.end(), secret) != secrets_.end()) return;
    secrets_.push_back(std::move(secret));
    // Longest first: where two secrets start at one place, the longer is masked whole.
    std::stable_sort(secrets_.begin(), secrets_.end(),
                     [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
}

std::string Log::masked(std::string_view line) const {
    std::string out;
    out.reserve(line.size());
    std::size_t pos = 0;
    while (pos < line.size()) {
        const auto secret = std::find_if(secrets_.begin(), secrets_.end(),
                                         [&](const std::string& s) { return standsAt(line, pos, s); });
        if (secret == secrets_.end()) {
            out += line[pos++];
        } else {
            // The search goes on after the secret: the mask itself is never searched.
            out += kMask;
            pos += secret->size();
        }
    }
    return out;
}

void Log::write(std::string line) {
    std::lock_guard lock(mutex_);
    if (!secrets_.empty()) line = masked(line);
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
