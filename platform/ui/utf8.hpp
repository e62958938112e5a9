#pragma once
// UTF-8 as the display list stores it: every function survives malformed
// input, reading each byte that starts no valid sequence as one U+FFFD.
#include <cstddef>
#include <string>
#include <string_view>

namespace hb::ui::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// The code point that starts at byte `at` (< s.size()), and its length in bytes.
struct Decoded {
    char32_t code = kReplacement;
    std::size_t length = 1;
};
Decoded decode(std::string_view s, std::size_t at);

void append(std::string& out, char32_t code);

std::size_t codePoints(std::string_view s);
// The byte length of the first `n` code points of s (all of s when it has fewer).
std::size_t prefixBytes(std::string_view s, std::size_t n);

// Text fit for one line of an input field: each line break (CR LF counts as
// one) becomes a space, other control characters are dropped, malformed bytes
// become U+FFFD.
std::string singleLine(std::string_view s);

}  // namespace hb::ui::utf8
