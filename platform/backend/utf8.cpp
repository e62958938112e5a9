/*
 * Checks, repairs and shows text that may not be well-formed UTF-8. firstInvalid, repaired and
 * printable walk the bytes with stepAt, which tells how many bytes belong together and whether
 * they are valid; its length is at least 1, so each walk comes to an end.
 */
#include "platform/backend/utf8.hpp"

#include <cstdio>

namespace hb::backend::utf8 {

namespace {

struct Step {
    std::size_t length;  // of the valid sequence, or of the ill-formed part to replace
    bool valid;
};

// The sequence starting at `i`, by the well-formed byte ranges of Unicode's table 3-7.
Step stepAt(std::string_view s, std::size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) return {1, true};
    int trailing = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the first trailing byte
    // C0 and C1 could only begin overlong forms, F5 and up would pass U+10FFFF, and 80 to BF
    // cannot begin a sequence, so these fall to the last branch.
    if (c >= 0xC2 && c <= 0xDF) {
        trailing = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
        trailing = 2;
        if (c == 0xE0) low = 0xA0;   // no overlong forms
        if (c == 0xED) high = 0x9F;  // no surrogate halves
    } else if (c >= 0xF0 && c <= 0xF4) {
        trailing = 3;
        if (c == 0xF0) low = 0x90;
        if (c == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return {1, false};
    }
    std::size_t n = 1;
    // The narrowed range is for the first trailing byte alone, so the loop resets it. A bad byte
    // is not counted in: E2 82 41 gives length 2, and the 41 is read next as an "A".
    for (int k = 0; k < trailing; ++k, low = 0x80, high = 0xBF, ++n) {
        if (i + n >= s.size()) return {n, false};
        const auto b = static_cast<unsigned char>(s[i + n]);
        if (b < low || b > high) return {n, false};
    }
    return {n, true};
}

std::string hexEscape(const char* format, unsigned value) {
    char buf[8];
    std::snprintf(buf, sizeof buf, format, value);
    return buf;
}

}  // namespace

std::size_t firstInvalid(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const Step step = stepAt(text, i);
        if (!step.valid) return i;
        i += step.length;
    }
    return std::string_view::npos;
}

std::string repaired(std::string_view text) {
    if (valid(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size();) {
        const Step step = stepAt(text, i);
        if (step.valid)
            out.append(text.substr(i, step.length));
        else
            out += "\xEF\xBF\xBD";
        i += step.length;
    }
    return out;
}

std::string printable(std::string_view text, std::size_t maxBytes) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        // Tested before each piece, so the result may pass maxBytes by the rest of one piece and
        // the ellipsis; text that ends exactly at the limit gets no ellipsis.
        if (out.size() >= maxBytes) {
            out += "…";
            break;
        }
        const Step step = stepAt(text, i);
        const auto c = static_cast<unsigned char>(text[i]);
        if (!step.valid) {
            out += hexEscape("\\x%02X", c);  // byte by byte: each one shows
            ++i;
            continue;
        }
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            out += hexEscape("\\x%02X", c);
        } else if (c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
            out += hexEscape("\\u%04X", static_cast<unsigned char>(text[i + 1]));  // a C1 control
        } else {
            out.append(text.substr(i, step.length));
        }
        i += step.length;
    }
    return out;
}

}  // namespace hb::backend::utf8
