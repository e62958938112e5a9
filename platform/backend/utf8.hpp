#pragma once
// UTF-8 as the store keeps it. Every text and key the store accepts is valid
// UTF-8: shortest forms only, no surrogate halves, nothing above U+10FFFF.
// Readers of stored data get text that was written elsewhere too (an older
// store, another client), so they decode it with repaired() and never fail on
// bytes.
#include <cstddef>
#include <string>
#include <string_view>

namespace hb::backend::utf8 {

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

}  // namespace hb::backend::utf8
