#pragma once
// UTF-8 as the platform keeps it: shortest forms only, no surrogate halves,
// nothing above U+10FFFF. The store accepts nothing else; its readers get text
// that was written elsewhere too (an older store, another client), so they
// decode it with repaired() and never fail on bytes. The display list survives
// malformed text as well, reading each byte that starts no valid sequence as
// one U+FFFD, so that a caret steps over bad bytes one at a time.
#include <cstddef>
#include <string>
#include <string_view>

namespace hb::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// The byte offset of the first byte that starts no valid sequence; npos when
// the whole text is valid.
std::size_t firstInvalid(std::string_view text);
inline bool valid(std::string_view text) { return firstInvalid(text) == std::string_view::npos; }

// The text with each ill-formed part (the longest start of a sequence that
// cannot be completed, at least one byte) replaced by U+FFFD.
std::string repaired(std::string_view text);

// A text fit for a one-line message: control characters (C0, DEL, C1) and
// ill-formed bytes shown as \n, \t, \xNN or \u00NN, everything else as it is;
// cut after about `maxBytes` bytes with "…". Showing an uncut shown text
// again changes nothing, so a message may be shown whole after its parts were.
std::string printable(std::string_view text, std::size_t maxBytes = std::string_view::npos);

// The code point that starts at byte `at` (< s.size()), and its length in
// bytes: a byte that starts no valid sequence is one U+FFFD of one byte.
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
// one) and each tab becomes a space, other control characters are dropped,
// malformed bytes become U+FFFD.
std::string singleLine(std::string_view s);

}  // namespace hb::utf8
