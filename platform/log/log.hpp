#pragma once
// The developer log: trace lines, a method name and values. It never carries a
// password, a credential or a token: callers pass those through redact(), and
// every text registered with forget() is masked as "<redacted>" in each later
// line. Masking goes once through a line and never searches a mask again, so
// it always ends. A secret of kMaskAnywhereLength bytes or more is masked
// wherever it stands; a shorter one only where it stands as a word of its own
// (no letter or digit glued to it), so that a one-letter password does not
// blank that letter in every line.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace hb::log {

class Log {
public:
    using Sink = std::function<void(const std::string& line)>;

    // Lines go to stderr unless a sink is set.
    void setSink(Sink sink);
    // Keep the last `n` lines in memory as well (tests read them back).
    void keep(std::size_t n);
    std::vector<std::string> lines() const;

    void trace(std::string_view method, std::string_view values = {});
    void warn(std::string_view what);

    static constexpr std::size_t kMaskAnywhereLength = 8;

    // A secret that must never reach the log: later lines holding it are masked.
    // An empty text is no secret and is ignored.
    void forget(std::string secret);

private:
    void write(std::string line);
    std::string masked(std::string_view line) const;
    mutable std::mutex mutex_;
    Sink sink_;
    std::size_t keep_ = 0;
    std::vector<std::string> kept_;
    std::vector<std::string> secrets_;
};

// The shown form of a secret: its presence, never its content.
inline std::string redact(std::string_view secret) {
    return secret.empty() ? "<empty>" : "<redacted>";
}

}  // namespace hb::log
