#pragma once
// The conversions every subsystem needs between texts, numbers, flags and the
// values of stored records, written once.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace hb::app {

// Shortest decimal that reads back as the same number, in fixed notation and
// without grouping: 1500 -> "1500", 337.5 -> "337.5", 1e6 -> "1000000";
// not-a-number -> "NaN".
std::string numberText(double value);

// A text read into a number field: blanks around it are ignored, "" gives 0,
// anything that is not a whole decimal number gives not-a-number.
double textNumber(std::string_view text);
// Whether a typed number field holds a decimal number with a point: an
// optional minus, digits and at most one point, blanks around it ignored;
// "" (no entry) passes. No sign "+", exponent, comma, hex, inf or nan.
bool isDecimalNumber(std::string_view text);

// Fields of a record read from the back end. An absent key reads as
// not-a-number (number), false (flag) or no value (text, unlike ""). Stored
// bytes never make a read fail: a text comes out as valid UTF-8, with U+FFFD
// for each ill-formed part.
double numberField(const nlohmann::json& record, std::string_view key);
std::optional<std::string> textField(const nlohmann::json& record, std::string_view key);
// A field whose record gives it the Boolean type: true only when it is stored
// as the boolean true; anything else (absent, null, the text "false" or "true",
// a number) reads as false: the one reader of flags.
bool booleanField(const nlohmann::json& record, std::string_view key);
// Whether the key is there (not null) with a value that is not a boolean.
bool notABoolean(const nlohmann::json& record, std::string_view key);

// Whether a number is a whole number that fits a record's numbering.
bool isWholeNumber(double value);

// Lower case by Unicode's mapping, every script (Ő, Σ, Ж ...); the
// platform's text service does it.
std::string lowerCase(std::string_view utf8);
// Whether `needle` stands in `haystack`, both lower-cased.
bool containsIgnoringCase(std::string_view haystack, std::string_view needle);

// A chain of reads or picture loads carries the generation of the opening that
// started it; an answer of an older generation is dropped, so a late answer
// never fills a newer screen.
class WalkGeneration {
public:
    std::uint64_t begin() { return ++current_; }
    bool current(std::uint64_t generation) const { return generation == current_; }
    std::uint64_t value() const { return current_; }

private:
    std::uint64_t current_ = 0;
};

}  // namespace hb::app
