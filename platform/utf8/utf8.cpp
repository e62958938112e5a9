/*
 * Every function here that reads UTF-8 relies on sequenceAt, which judges the bytes at one offset
 * and tells how far they reach. firstInvalid, repaired and printable use its answer directly,
 * while codePoints, prefixBytes and singleLine go through decode, which steps over bad bytes one
 * at a time. The two groups therefore count damage differently: E2 82 before an "A" becomes one
 * U+FFFD in repaired and two in singleLine. No state is kept between calls.
 */
#include "platform/utf8/utf8.hpp"

#include <cstdio>

namespace hb::utf8 {

namespace {

// The length is at least 1 even for an ill-formed part, which is what lets the callers' loops end.
struct Sequence {
    std::size_t length;  // of the valid sequence, or of the ill-formed part to replace
    bool valid;
    char32_t code;  // when valid
};

// The sequence starting at `i`, by the well-formed byte ranges of Unicode's table 3-7.
Sequence sequenceAt(std::string_view s, std::size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) return {1, true, c};
    int trailing = 0;
    char32_t code = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the first trailing byte
    // C0 and C1 could only start overlong forms of ASCII, so they fall to the last branch together
    // with stray trailing bytes.
    if (c >= 0xC2 && c <= 0xDF) {
        trailing = 1, code = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        trailing = 2, code = c & 0x0F;
        if (c == 0xE0) low = 0xA0;   // no overlong forms
        if (c == 0xED) high = 0x9F;  // no surrogate halves
    } else if (c >= 0xF0 && c <= 0xF4) {
        trailing = 3, code = c & 0x07;
        if (c == 0xF0) low = 0x90;
        if (c == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return {1, false, kReplacement};
    }
    std::size_t n = 1;
    // Only the first trailing byte can have a narrowed range; the step widens it to 80..BF again
    // for the rest.
    for (int k = 0; k < trailing; ++k, low = 0x80, high = 0xBF, ++n) {
        if (i + n >= s.size()) return {n, false, kReplacement};
        const auto b = static_cast<unsigned char>(s[i + n]);
        // The offending byte is not counted, so the caller meets it again as a possible start: in
        // E2 41 only E2 is bad and the "A" survives.
        if (b < low || b > high) return {n, false, kReplacement};
        // For E2 82 AC the code grows from 0x02 to 0x82 to 0x20AC.
        code = (code << 6) | (b & 0x3F);
    }
    return {n, true, code};
}

std::string hexEscape(const char* format, unsigned value) {
    char buf[8];
    std::snprintf(buf, sizeof buf, format, value);
    return buf;
}

bool lineBreak(char32_t c) { return c == '\n' || c == '\r' || c == 0x85 || c == 0x2028 || c == 0x2029; }

bool control(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

}  // namespace

std::size_t firstInvalid(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const Sequence sequence = sequenceAt(text, i);
        if (!sequence.valid) return i;
        i += sequence.length;
    }
    return std::string_view::npos;
}

std::string repaired(std::string_view text) {
    if (valid(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size();) {
        const Sequence sequence = sequenceAt(text, i);
        if (sequence.valid)
            out.append(text.substr(i, sequence.length));
        else
            out += "\xEF\xBF\xBD";
        i += sequence.length;
    }
    return out;
}

std::string printable(std::string_view text, std::size_t maxBytes) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        // Tested before each piece and not inside one, so a character or an escape stays whole and
        // the result may pass maxBytes. A text used up exactly at the limit gets no "…".
        if (out.size() >= maxBytes) {
            out += "…";
            break;
        }
        const Sequence sequence = sequenceAt(text, i);
        const auto c = static_cast<unsigned char>(text[i]);
        if (!sequence.valid) {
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
            // U+0080 to U+009F are encoded as C2 80 to C2 9F, so the second byte is the code point
            // itself.
            out += hexEscape("\\u%04X", static_cast<unsigned char>(text[i + 1]));  // a C1 control
        } else {
            out.append(text.substr(i, sequence.length));
        }
        i += sequence.length;
    }
    return out;
}

Decoded decode(std::string_view s, std::size_t at) {
    const Sequence sequence = sequenceAt(s, at);
    // The defaults (U+FFFD, length 1) stand in for the ill-formed part's own length, so a caller
    // goes on at the very next byte.
    if (!sequence.valid) return {};
    return {sequence.code, sequence.length};
}

void append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::size_t codePoints(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); i += decode(s, i).length) ++n;
    return n;
}

std::size_t prefixBytes(std::string_view s, std::size_t n) {
    std::size_t i = 0;
    for (; i < s.size() && n > 0; --n) i += decode(s, i).length;
    return i;
}

std::string singleLine(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const Decoded d = decode(s, i);
        const bool crlf = d.code == '\r' && i + 1 < s.size() && s[i + 1] == '\n';
        i += d.length + (crlf ? 1 : 0);
        // This must come before control(), which would drop tabs, CR and LF instead of leaving a
        // space.
        if (lineBreak(d.code) || d.code == '\t')
            out += ' ';
        else if (!control(d.code))
            append(out, d.code);
    }
    return out;
}

}  // namespace hb::utf8
