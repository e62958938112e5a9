#pragma once
// A database path: slash-separated literal node names and whole numbers.
//
// Every segment is checked as it is added: a name must be non-empty and free of
// / . # $ [ ] and control characters (so text taken from a record can never point
// a write at another node), and a number must be a finite whole number, written in plain decimals
// (42, never 42.0 or 4.2e1). A bad segment throws PathError.
//
// A file of the file store is named by a path too, whose segments follow the
// file-name rule: a name that may hold a dot inside it ("profil.jpg"), never
// at its start or end, never two in a row (so never ".."), and never a path separator
// (/ or \\), # $ [ ] or a control character. Such a path keeps its files inside
// the store's folder; the database refuses it.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace hb::backend {

class PathError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

class Path {
public:
    Path() = default;  // the root

    // "ids/uj_lo_id": each slash-separated segment is checked as a name; "" is the root.
    static Path parse(std::string_view text);
    // Whether `segment` may stand as one name segment.
    static bool validName(std::string_view segment);
    // "profil/42/profil.jpg": each segment checked by the file-name rule.
    static Path parseFile(std::string_view text);
    // Whether `segment` may stand as one segment of a file's path.
    static bool validFileName(std::string_view segment);

    Path child(std::string_view name) const;
    Path child(const char* name) const { return child(std::string_view(name)); }
    Path child(const std::string& name) const { return child(std::string_view(name)); }
    Path child(std::int64_t number) const;
    Path child(int number) const { return child(static_cast<std::int64_t>(number)); }
    // Throws unless `number` is finite and whole.
    Path child(double number) const;
    // A segment by the file-name rule ("img_3.jpg").
    Path file(std::string_view name) const;

    Path operator/(std::string_view name) const { return child(name); }
    Path operator/(const char* name) const { return child(std::string_view(name)); }
    Path operator/(const std::string& name) const { return child(std::string_view(name)); }
    Path operator/(std::int64_t number) const { return child(number); }
    Path operator/(int number) const { return child(number); }
    Path operator/(double number) const { return child(number); }

    const std::vector<std::string>& segments() const { return segments_; }
    bool isRoot() const { return segments_.empty(); }
    bool startsWith(const Path& prefix) const;
    // "lovak/adatlap/42"; "" for the root.
    std::string str() const;
    bool operator==(const Path& o) const { return segments_ == o.segments_; }
    bool operator<(const Path& o) const { return segments_ < o.segments_; }

private:
    static Path parseBy(std::string_view text, void (*require)(std::string_view));
    std::vector<std::string> segments_;
};

// Decimal text of a whole number for a path ("42"); throws PathError otherwise.
std::string wholeNumberText(double number);

}  // namespace hb::backend
