/*
 * Brings a typed address to the one form that is stored and compared, and judges the shape of an
 * address in that form. The domain test takes no ASCII capitals, so an address is normalized
 * before it is checked.
 */
#include "platform/backend/email_address.hpp"

#include <cstring>

#include "platform/utf8/utf8.hpp"

namespace hb::backend {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

bool wellFormedLocal(std::string_view local) {
    if (local.empty() || local.size() > 64) return false;
    if (local.front() == '.' || local.back() == '.' || local.find("..") != std::string_view::npos) return false;
    for (unsigned char c : local) {
        // Runs before strchr below, which would match its own terminator on a zero byte.
        if (c <= 0x20 || c == 0x7f) return false;
        if (c < 0x80 && std::strchr("()<>,;:\\\"[]@", c)) return false;
    }
    return true;
}

bool wellFormedLabel(std::string_view label) {
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
    for (unsigned char c : label) {
        // Bytes from 0x80 up let non-ASCII domain names through; wellFormedEmail has already
        // checked that they form valid UTF-8.
        const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c >= 0x80;
        if (!ok) return false;
    }
    return true;
}

}  // namespace

std::string normalizedEmail(std::string_view typed) {
    while (!typed.empty() && isSpace(typed.front())) typed.remove_prefix(1);
    while (!typed.empty() && isSpace(typed.back())) typed.remove_suffix(1);
    std::string out(typed);
    // The explicit A to Z range does not depend on the locale and leaves the bytes of UTF-8
    // letters alone.
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool wellFormedEmail(std::string_view address) {
    if (!utf8::valid(address)) return false;
    const std::size_t at = address.find('@');
    if (at == std::string_view::npos || address.find('@', at + 1) != std::string_view::npos) return false;
    if (address.size() > 254) return false;
    if (!wellFormedLocal(address.substr(0, at))) return false;
    std::string_view domain = address.substr(at + 1);
    int labels = 0;
    for (;;) {
        const std::size_t dot = domain.find('.');
        // Without a further dot, substr takes the whole rest. "stable.cz" gives two labels and
        // passes, "localhost" gives one and fails below, "a..cz" fails here on its empty label.
        if (!wellFormedLabel(domain.substr(0, dot))) return false;
        ++labels;
        if (dot == std::string_view::npos) break;
        domain.remove_prefix(dot + 1);
    }
    return labels >= 2;
}

}  // namespace hb::backend
