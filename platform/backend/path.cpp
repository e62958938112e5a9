/*
 * Builds paths segment by segment and refuses a bad segment with a PathError before it is added.
 * parse and parseFile split their text through the same parseBy and differ only in the rule they
 * pass in, for node names or for file names. child and file add one segment to a copy and leave
 * the path they are called on as it was; numbers become plain decimal text on the way.
 */
#include "platform/backend/path.hpp"

#include <cmath>
#include <cstdio>
#include <limits>

namespace hb::backend {

namespace {

bool forbiddenChar(unsigned char c) {
    switch (c) {
        case '/':
        case '.':
        case '#':
        case '$':
        case '[':
        case ']':
            return true;
        default:
            // Control characters are refused by the hosted tree too.
            return c < 0x20 || c == 0x7f;
    }
}

// A forbidden byte, or a C1 control character (U+0080 to U+009F, written C2 80 to C2 9F).
bool holdsForbidden(std::string_view segment) {
    for (std::size_t i = 0; i < segment.size(); ++i) {
        // Where plain char is signed, a byte such as C2 would be negative and never equal the 0xC2
        // below.
        const auto c = static_cast<unsigned char>(segment[i]);
        if (forbiddenChar(c)) return true;
        if (c == 0xC2 && i + 1 < segment.size() && static_cast<unsigned char>(segment[i + 1]) < 0xA0 &&
            static_cast<unsigned char>(segment[i + 1]) >= 0x80)
            return true;
    }
    return false;
}

// The file-name rule: a dot is allowed inside a name, but never leads it nor
// follows another; some systems drop a trailing one (so two names would be one
// file) and take a backslash as a separator.
bool holdsForbiddenInFileName(std::string_view segment) {
    // front and back need a segment that is not empty; both callers test for that first.
    if (segment.front() == '.' || segment.back() == '.' || segment.find("..") != std::string_view::npos) return true;
    if (segment.find('\\') != std::string_view::npos) return true;
    // holdsForbidden refuses a dot, so it is given the parts between the dots: "profil" and "jpg"
    // for "profil.jpg".
    for (std::size_t start = 0;;) {
        const std::size_t dot = segment.find('.', start);
        if (holdsForbidden(segment.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start)))
            return true;
        if (dot == std::string_view::npos) return false;
        start = dot + 1;
    }
}

void requireFileName(std::string_view segment) {
    if (segment.empty()) throw PathError("empty path segment");
    if (holdsForbiddenInFileName(segment))
        throw PathError("file name \"" + std::string(segment) +
                        "\" may not start with a dot, hold two dots in a row, a separator, # $ [ ] or a control "
                        "character");
}

void requireName(std::string_view segment) {
    if (segment.empty()) throw PathError("empty path segment");
    if (holdsForbidden(segment))
        throw PathError("path segment \"" + std::string(segment) +
                        "\" holds a character that a node name may not have (/ . # $ [ ] or a control character)");
}

}  // namespace

bool Path::validName(std::string_view segment) { return !segment.empty() && !holdsForbidden(segment); }

bool Path::validFileName(std::string_view segment) {
    return !segment.empty() && !holdsForbiddenInFileName(segment);
}

Path Path::parse(std::string_view text) { return parseBy(text, requireName); }

Path Path::parseFile(std::string_view text) { return parseBy(text, requireFileName); }

Path Path::parseBy(std::string_view text, void (*require)(std::string_view)) {
    Path p;
    // Empty text is the root; in the loop it would count as an empty segment and throw, as "/a",
    // "a/" and "a//b" do.
    if (text.empty()) return p;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = text.find('/', start);
        const std::string_view name = text.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (name.empty()) throw PathError("path \"" + std::string(text) + "\" has an empty segment");
        require(name);
        p.segments_.emplace_back(name);
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return p;
}

Path Path::file(std::string_view name) const {
    requireFileName(name);
    Path p = *this;
    p.segments_.emplace_back(name);
    return p;
}

Path Path::child(std::string_view name) const {
    requireName(name);
    Path p = *this;
    p.segments_.emplace_back(name);
    return p;
}

// Digits and a minus sign are allowed in a name, so this text needs no check.
Path Path::child(std::int64_t number) const {
    Path p = *this;
    p.segments_.push_back(std::to_string(number));
    return p;
}

Path Path::child(double number) const {
    Path p = *this;
    p.segments_.push_back(wholeNumberText(number));
    return p;
}

// Compares whole segments, so "a/b" is a prefix of "a/b/c" but not of "a/bc"; a path starts with
// itself and with the root.
bool Path::startsWith(const Path& prefix) const {
    if (prefix.segments_.size() > segments_.size()) return false;
    for (std::size_t i = 0; i < prefix.segments_.size(); ++i)
        if (segments_[i] != prefix.segments_[i]) return false;
    return true;
}

std::string Path::str() const {
    std::string out;
    for (const auto& s : segments_) {
        if (!out.empty()) out += '/';
        out += s;
    }
    return out;
}

std::string wholeNumberText(double number) {
    // Infinity equals its own trunc, so the test for a whole number below would let it through.
    if (!std::isfinite(number)) throw PathError("a path number must be finite");
    if (std::trunc(number) != number) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.17g", number);
        throw PathError(std::string("a path number must be whole, not ") + buf);
    }
    if (number == 0) return "0";  // also -0
    // Whole doubles inside the 64-bit range go through the integer, the rest through
    // fixed notation, which prints a whole double exactly and never in exponent form.
    if (number >= -9223372036854775808.0 && number < 9223372036854775808.0)
        return std::to_string(static_cast<std::int64_t>(number));
    // Reached from 9223372036854775808.0 up, the first value too large for std::int64_t, and below
    // that type's minimum. The largest double has 309 digits, so 400 bytes also hold the sign and
    // the ending zero.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.0f", number);
    return buf;
}

}  // namespace hb::backend
