// Decoding text. The store: valid UTF-8 passes unchanged, each ill-formed part
// becomes one U+FFFD, and a message shows control characters and bad bytes
// escaped. The display list: each byte that starts no valid sequence is one
// U+FFFD of one byte, counting and cutting by code points never splits a
// sequence, and a pasted text becomes one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "platform/utf8/utf8.hpp"

namespace {

namespace utf8 = hb::utf8;
using namespace std::string_literals;
// U+FFFD as its three UTF-8 bytes, the replacement expected in the repaired and single-line texts.
const std::string kFffd = "\xEF\xBF\xBD";

struct RepairCase {
    const char* what;
    std::string bytes;
    // A byte offset, not a count of characters.
    std::size_t firstInvalid;  // npos: valid
    std::string repaired;
};

// GoogleTest finds this overload through the type's namespace and prints the case's name instead
// of the raw fields, whose bytes are often no valid text.
void PrintTo(const RepairCase& c, std::ostream* os) { *os << c.what; }

class Repair : public ::testing::TestWithParam<RepairCase> {};

TEST_P(Repair, FindsTheFirstBadByteAndReplacesEachIllFormedPartOnce) {
    const RepairCase& c = GetParam();
    EXPECT_EQ(utf8::firstInvalid(c.bytes), c.firstInvalid);
    EXPECT_EQ(utf8::repaired(c.bytes), c.repaired);
    // Whatever came in, the repaired text must itself pass the validity check, so repairing it
    // again would have nothing to replace.
    EXPECT_TRUE(utf8::valid(utf8::repaired(c.bytes)));
}

constexpr auto npos = std::string::npos;

// A sequence that began well and was cut is one part: E2 82 before z gives one replacement. A byte
// that can't follow its lead ends the part at once: A0 is not allowed after ED, so ED, A0 and 80
// give three. C0 starts nothing, so C0 AF gives two. The names are "case" and the index because
// GoogleTest names can't hold the spaces and signs of the descriptions.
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
    // The first pass leaves backslashes in the text. They are not escaped in their turn, or each
    // further pass would make the text longer.
    EXPECT_EQ(utf8::printable(shown), shown) << "showing again changes nothing";
}

TEST(Printable, LongTextIsCutWithAnEllipsis) {
    // The limit counts the text that is kept; the ellipsis comes on top of it. A text below the
    // limit gets none.
    EXPECT_EQ(utf8::printable(std::string(100, 'x'), 10), std::string(10, 'x') + "…");
    EXPECT_EQ(utf8::printable("short", 10), "short");
}

// --- The display list's decoding ---

struct Step {
    char32_t code;
    std::size_t length;
    // Both fields count: a replacement of one byte differs from a written U+FFFD of three, though
    // the code is the same.
    bool operator==(const Step&) const = default;
};

// The cast is needed because C++20 deletes the stream operator for char32_t on a narrow stream.
// The length is printed in hex too, which looks the same for lengths of 1 to 4.
void PrintTo(const Step& s, std::ostream* os) { *os << "U+" << std::hex << unsigned(s.code) << "/" << s.length; }

const Step kBad{utf8::kReplacement, 1};

// Every step a caret takes through the text, from its first byte to its end.
std::vector<Step> steps(std::string_view s) {
    std::vector<Step> out;
    for (std::size_t i = 0; i < s.size();) {
        const utf8::Decoded d = utf8::decode(s, i);
        out.push_back({d.code, d.length});
        // The step of length zero is already in the list, so a stuck decoder shows up as a failed
        // comparison instead of a hanging test.
        if (d.length == 0) break;  // a decoder that does not move would loop forever
        i += d.length;
    }
    return out;
}

struct DecodeCase {
    const char* what;
    std::string bytes;
    std::vector<Step> steps;
};

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.what; }

class Decode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Decode, ReadsEachValidSequenceWholeAndEachOtherByteAsOneReplacement) {
    const DecodeCase& c = GetParam();
    EXPECT_EQ(steps(c.bytes), c.steps);
}

// The store joins a cut sequence into one replacement and the display list takes it byte by byte,
// but both must agree where the trouble starts. For "ok" and F0 9F 90 the expected steps o and k
// bring the offset to 2, the answer firstInvalid must give. The offset comes from the table, not
// from decode, so the two functions are tested apart.
TEST_P(Decode, TheFirstBadStepIsWhereTheStoreFindsTheFirstInvalidByte) {
    const DecodeCase& c = GetParam();
    std::size_t at = 0, firstBad = npos;
    for (const Step& step : c.steps) {
        // A written U+FFFD has length 3 and is not equal to kBad, so valid text containing one
        // still expects npos.
        if (step == kBad) {
            firstBad = at;
            break;
        }
        at += step.length;
    }
    EXPECT_EQ(utf8::firstInvalid(c.bytes), firstBad);
}

TEST_P(Decode, CodePointsCountTheSteps) {
    const DecodeCase& c = GetParam();
    EXPECT_EQ(utf8::codePoints(c.bytes), c.steps.size());
}

TEST_P(Decode, APrefixOfNCodePointsEndsAfterTheNthStepAndCutsNoSequence) {
    const DecodeCase& c = GetParam();
    const std::string_view s = c.bytes;
    std::size_t end = 0;
    // Goes one past the number of steps, since asking for more code points than there are must
    // give the whole text. For "aá€🐎" the expected cuts are 0, 1, 3, 6, 10 and 10.
    for (std::size_t n = 0; n <= c.steps.size() + 1; ++n) {
        SCOPED_TRACE("n = " + std::to_string(n));
        const std::size_t cut = utf8::prefixBytes(s, n);
        EXPECT_EQ(cut, end);
        EXPECT_EQ(utf8::codePoints(s.substr(0, cut)), std::min(n, c.steps.size()));
        EXPECT_EQ(utf8::codePoints(s.substr(0, cut)) + utf8::codePoints(s.substr(cut)), c.steps.size());
        // Reading the two parts one after the other must give the same steps as the whole, even
        // when the cut falls between bad bytes. This holds because a bad byte is a step of its own
        // and is not joined to its neighbours.
        std::vector<Step> joined = steps(s.substr(0, cut));
        for (const Step& step : steps(s.substr(cut))) joined.push_back(step);
        EXPECT_EQ(joined, c.steps) << "the two parts read as the whole";
        // Moved on after the checks, so that in round n it is the sum of the first n lengths. The
        // condition also keeps the index inside the steps in the last two rounds.
        if (n < c.steps.size()) end += c.steps[n].length;
    }
}

// The limits come in pairs: after E0 the second byte starts at A0, after F0 at 90, and it ends at
// 9F after ED and at 8F after F4; one beyond each is bad throughout. Some literals are split, as
// in "\xF0\x9F" "a", because a hex escape swallows every hex digit that follows and would take the
// letter in. The NUL case needs the s suffix, as a plain literal would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Bytes, Decode,
    ::testing::Values(
        DecodeCase{"empty", "", {}},
        DecodeCase{"one of each length", "aá€🐎", {{'a', 1}, {0xE1, 2}, {0x20AC, 3}, {0x1F40E, 4}}},
        DecodeCase{"NUL is a code point", "a\0b"s, {{'a', 1}, {0, 1}, {'b', 1}}},
        DecodeCase{"the first and last of two bytes", "\xC2\x80\xDF\xBF", {{0x80, 2}, {0x7FF, 2}}},
        DecodeCase{"the first and last of three bytes", "\xE0\xA0\x80\xEF\xBF\xBF", {{0x800, 3}, {0xFFFF, 3}}},
        DecodeCase{"around the surrogates", "\xED\x9F\xBF\xEE\x80\x80", {{0xD7FF, 3}, {0xE000, 3}}},
        DecodeCase{"the first and last of four bytes", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", {{0x10000, 4}, {0x10FFFF, 4}}},
        DecodeCase{"a written U+FFFD is three bytes", "\xEF\xBF\xBD", {{0xFFFD, 3}}},
        DecodeCase{"a stray continuation byte", "a\x80z", {{'a', 1}, kBad, {'z', 1}}},
        DecodeCase{"continuation bytes after a whole sequence", "\xC3\xA1\xBF\x80", {{0xE1, 2}, kBad, kBad}},
        DecodeCase{"Latin-1", "Vill\xE1m", {{'V', 1}, {'i', 1}, {'l', 1}, {'l', 1}, kBad, {'m', 1}}},
        DecodeCase{"a lead byte at the end", "ok\xC3", {{'o', 1}, {'k', 1}, kBad}},
        DecodeCase{"three of four bytes at the end", "ok\xF0\x9F\x90", {{'o', 1}, {'k', 1}, kBad, kBad, kBad}},
        DecodeCase{"two of three bytes at the end", "\xE2\x82", {kBad, kBad}},
        DecodeCase{"a cut sequence before a whole one", "\xE2\x82\xE2\x82\xAC", {kBad, kBad, {0x20AC, 3}}},
        DecodeCase{"a cut sequence before ASCII", "\xF0\x9F" "a", {kBad, kBad, {'a', 1}}},
        DecodeCase{"overlong two bytes", "\xC0\xAF\xC1\xBF", {kBad, kBad, kBad, kBad}},
        DecodeCase{"overlong three bytes", "\xE0\x80\xAF\xE0\x9F\xBF", {kBad, kBad, kBad, kBad, kBad, kBad}},
        DecodeCase{"overlong four bytes", "\xF0\x80\x80\xAF\xF0\x8F\xBF\xBF",
                   {kBad, kBad, kBad, kBad, kBad, kBad, kBad, kBad}},
        DecodeCase{"the first surrogate", "\xED\xA0\x80", {kBad, kBad, kBad}},
        DecodeCase{"the last surrogate", "\xED\xBF\xBF", {kBad, kBad, kBad}},
        DecodeCase{"a surrogate pair", "\xED\xA0\xBD\xED\xB0\x8E", {kBad, kBad, kBad, kBad, kBad, kBad}},
        DecodeCase{"just above U+10FFFF", "\xF4\x90\x80\x80", {kBad, kBad, kBad, kBad}},
        DecodeCase{"F5 and after", "\xF5\x80\x80\x80", {kBad, kBad, kBad, kBad}},
        DecodeCase{"the bytes that start nothing", "\xF5\xF7\xF8\xFB\xFC\xFD\xFE\xFF",
                   {kBad, kBad, kBad, kBad, kBad, kBad, kBad, kBad}},
        DecodeCase{"bad bytes between text", "\xFF" "a\xFE" "á", {kBad, {'a', 1}, kBad, {0xE1, 2}}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

struct AppendCase {
    char32_t code;
    std::string bytes;
};

void PrintTo(const AppendCase& c, std::ostream* os) { *os << "U+" << std::hex << unsigned(c.code); }

class Append : public ::testing::TestWithParam<AppendCase> {};

TEST_P(Append, WritesTheShortestFormWhichDecodesBackWhole) {
    const AppendCase& c = GetParam();
    // Starting with a letter shows that append adds to what is there, and makes decode begin at an
    // offset other than zero.
    std::string out = "x";
    utf8::append(out, c.code);
    EXPECT_EQ(out, "x" + c.bytes);
    EXPECT_TRUE(utf8::valid(out));
    const utf8::Decoded back = utf8::decode(out, 1);
    EXPECT_EQ(back.code, c.code);
    EXPECT_EQ(back.length, c.bytes.size());
}

// Each pair stands where the length grows: 7F and 80, 7FF and 800, FFFF and 10000. D7FF and E000
// are the neighbours of the surrogates, and 10FFFF is the last code point. U+FFFD must read back
// as three bytes, unlike the one-byte replacement for a bad byte.
INSTANTIATE_TEST_SUITE_P(Boundaries, Append,
                         ::testing::Values(AppendCase{0x7F, "\x7F"}, AppendCase{0x80, "\xC2\x80"},
                                           AppendCase{0x7FF, "\xDF\xBF"}, AppendCase{0x800, "\xE0\xA0\x80"},
                                           AppendCase{0xD7FF, "\xED\x9F\xBF"}, AppendCase{0xE000, "\xEE\x80\x80"},
                                           AppendCase{0xFFFD, "\xEF\xBF\xBD"}, AppendCase{0xFFFF, "\xEF\xBF\xBF"},
                                           AppendCase{0x10000, "\xF0\x90\x80\x80"},
                                           AppendCase{0x10FFFF, "\xF4\x8F\xBF\xBF"}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

struct SingleLineCase {
    const char* what;
    std::string pasted;
    std::string line;
};

void PrintTo(const SingleLineCase& c, std::ostream* os) { *os << c.what; }

class SingleLine : public ::testing::TestWithParam<SingleLineCase> {};

TEST_P(SingleLine, BreaksAndTabsBecomeSpacesOtherControlsGoBadBytesBecomeReplacements) {
    const SingleLineCase& c = GetParam();
    const std::string line = utf8::singleLine(c.pasted);
    EXPECT_EQ(line, c.line);
    EXPECT_TRUE(utf8::valid(line));
    // So the result holds nothing that the function would still change: no break, tab, control
    // character or bad byte.
    EXPECT_EQ(utf8::singleLine(line), line) << "a line pasted again stays as it is";
}

// CR LF gives one space, but LF CR gives two, and so does CR LF with a bad byte between them,
// around the replacement. U+0085 becomes a space as a line break, while its neighbours among the
// C1 controls vanish. Only the ESC of a terminal sequence goes; its "[2J" stays as ordinary text.
// The overlong C0 8D is not read as a CR, so it leaves two replacements and no space.
INSTANTIATE_TEST_SUITE_P(
    Pasted, SingleLine,
    ::testing::Values(SingleLineCase{"empty", "", ""},
                      SingleLineCase{"text stays as it is", "Villám 🐎 €\xC2\xA0" "5", "Villám 🐎 €\xC2\xA0" "5"},
                      SingleLineCase{"LF", "a\nb", "a b"},
                      SingleLineCase{"CR", "a\rb", "a b"},
                      SingleLineCase{"CR LF is one break", "a\r\nb", "a b"},
                      SingleLineCase{"LF CR is two", "a\n\rb", "a  b"},
                      SingleLineCase{"an empty line between", "a\r\n\r\nb\n\nc", "a  b  c"},
                      SingleLineCase{"breaks at the ends", "\r\na\r", " a "},
                      SingleLineCase{"Unicode's line breaks", "a\xC2\x85" "b\xE2\x80\xA8" "c\xE2\x80\xA9" "d", "a b c d"},
                      SingleLineCase{"a tab", "a\tb\t", "a b "},
                      SingleLineCase{"C0 controls and DEL", "\x01" "a\0b\x1B[2J\x7F\x1F"s, "ab[2J"},
                      SingleLineCase{"C1 controls", "a\xC2\x80" "b\xC2\x9F", "ab"},
                      SingleLineCase{"bad bytes", "a\xFF" "b\xE2\x82", "a" + kFffd + "b" + kFffd + kFffd},
                      SingleLineCase{"a bad byte inside CR LF", "a\r\x80\nb", "a " + kFffd + " b"},
                      SingleLineCase{"an encoded CR is no break", "a\xC0\x8D" "b", "a" + kFffd + kFffd + "b"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace
