/*
 * Judges a link by its text alone and keeps a record of the answers. Each URL given to the
 * recorder lands in asked_ and then in one of opened_ or refused_, so the last two together hold
 * as many entries as the first.
 */
#include "platform/device/system_opener.hpp"

#include <cctype>
#include <string_view>

namespace hb::device {

namespace {

bool sameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values other than EOF, so the bytes go through
        // unsigned char.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

}  // namespace

bool openableLink(const std::string& url) {
    for (const char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;  // controls and blanks
    }
    // The first colon splits the URL: "tel:12" gives "tel" and "12", while "mailto:" leaves
    // nothing after it and is refused.
    const auto colon = url.find(':');
    if (colon == std::string::npos) return false;
    const std::string_view scheme(url.data(), colon);
    const std::string_view rest = std::string_view(url).substr(colon + 1);
    if (rest.empty()) return false;
    if (sameLetters(scheme, "tel") || sameLetters(scheme, "mailto")) return true;
    if (sameLetters(scheme, "https") || sameLetters(scheme, "http")) {
        // A web page needs a host: "https://x...", not "https:x" or "https:///x".
        return rest.size() > 2 && rest.substr(0, 2) == "//" && rest[2] != '/';
    }
    return false;
}

bool RecordingOpener::open(const std::string& url) {
    asked_.push_back(url);
    const bool ok = openableLink(url);
    (ok ? opened_ : refused_).push_back(url);
    return ok;
}

void RecordingOpener::clear() {
    asked_.clear();
    opened_.clear();
    refused_.clear();
}

}  // namespace hb::device
