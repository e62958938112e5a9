#pragma once
// The hostile texts typed into the register's forms: ten thousand
// characters, emoji, the characters of a database path, numbers that are
// not numbers, a number with a comma, one beyond the largest, and one with
// blanks around it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace hb::testkit::reg {

// Ten thousand characters of Hungarian text (the emoji case is short: the
// text layer's measuring of long emoji runs is its own benchmark's matter).
inline std::string tenThousand() {
    std::string s;
    const std::string words = "Őszi Villám Ünnep ";
    while (s.size() < 10000) s += words;
    return s;
}

struct Hostile {
    const char* name;
    std::string value;
};
inline void PrintTo(const Hostile& h, std::ostream* os) { *os << h.name; }

inline auto hostileValues() {
    return ::testing::Values(Hostile{"TenThousandCharacters", tenThousand()}, Hostile{"Emoji", "🐎🏇🏼 ló 🇭🇺"},
                             Hostile{"PathCharacters", "lovak/adatlap/1 . # $ [ ]"}, Hostile{"NotANumber", "12abc"},
                             Hostile{"DecimalComma", "12,5"}, Hostile{"BeyondTheLargestNumber", "1e999"},
                             Hostile{"NumberWithBlanks", " 42.5 "});
}
inline std::string hostileName(const ::testing::TestParamInfo<Hostile>& info) { return info.param.name; }

}  // namespace hb::testkit::reg
