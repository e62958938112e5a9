// Decoding stored text: valid UTF-8 passes unchanged, each ill-formed part
// becomes one U+FFFD, and a message shows control characters and bad bytes
// escaped.
#include <gtest/gtest.h>

#include <string>

#include "platform/utf8/utf8.hpp"

namespace {

namespace utf8 = hb::utf8;
const std::string kFffd = "\xEF\xBF\xBD";

struct RepairCase {
    const char* what;
    std::string bytes;
    // A byte offset, not a count of characters.
    std::size_t firstInvalid;  // npos: valid
    std::string repaired;
};

// GoogleTest finds this by the parameter's type, so it must stay in the same namespace; a failure
// then shows the case in words.
void PrintTo(const RepairCase& c, std::ostream* os) { *os << c.what; }

class Repair : public ::testing::TestWithParam<RepairCase> {};

TEST_P(Repair, FindsTheFirstBadByteAndReplacesEachIllFormedPartOnce) {
    const RepairCase& c = GetParam();
    EXPECT_EQ(utf8::firstInvalid(c.bytes), c.firstInvalid);
    EXPECT_EQ(utf8::repaired(c.bytes), c.repaired);
    EXPECT_TRUE(utf8::valid(utf8::repaired(c.bytes)));
}

constexpr auto npos = std::string::npos;

// The count of replacements depends on how far a sequence was well formed. E2 82 is a proper start
// of a three-byte character, so cut short it becomes one U+FFFD. C0 can start nothing, and ED may
// not be followed by A0, so there each byte is replaced by itself: ED A0 80 gives three.
INSTANTIATE_TEST_SUITE_P(
    Bytes, Repair,
    ::testing::Values(RepairCase{"empty", "", npos, ""},
                      RepairCase{"every length of sequence", "aá€🐎", npos, "aá€🐎"},
                      RepairCase{"the last code point", "\xF4\x8F\xBF\xBF", npos, "\xF4\x8F\xBF\xBF"},
                      RepairCase{"a lone continuation byte", "a\x80z", 1, "a" + kFffd + "z"},
                      RepairCase{"Latin-1", "Vill\xE1m", 4, "Vill" + kFffd + "m"},
                      RepairCase{"a cut sequence is one part", "\xE2\x82z", 0, kFffd + "z"},
                      RepairCase{"a cut sequence at the end", "ok\xF0\x9F\x90", 2, "ok" + kFffd},
                      RepairCase{"an overlong form is byte by byte", "\xC0\xAF", 0, kFffd + kFffd},
                      RepairCase{"a surrogate half", "\xED\xA0\x80", 0, kFffd + kFffd + kFffd},
                      RepairCase{"beyond U+10FFFF", "\xF4\x90\x80\x80", 0, kFffd + kFffd + kFffd + kFffd},
                      RepairCase{"FE and FF", "\xFE\xFF", 0, kFffd + kFffd}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(Printable, ControlCharactersAndBadBytesShowEscapedAndTheRestAsItIs) {
    EXPECT_EQ(utf8::printable("Villám\n\t\x1b[2J\x7f\xC2\x85\xC3"), "Villám\\n\\t\\x1B[2J\\x7F\\u0085\\xC3");
    EXPECT_EQ(utf8::printable("plain / text"), "plain / text");
    const std::string shown = utf8::printable("a\x01\xFF");
    // This holds because a backslash is passed through and not doubled.
    EXPECT_EQ(utf8::printable(shown), shown) << "showing again changes nothing";
}

TEST(Printable, LongTextIsCutWithAnEllipsis) {
    // The limit counts the text kept; the ellipsis comes on top of it.
    EXPECT_EQ(utf8::printable(std::string(100, 'x'), 10), std::string(10, 'x') + "…");
    EXPECT_EQ(utf8::printable("short", 10), "short");
}

}  // namespace
