/*
 * Checks how backend paths are built, parsed and compared, and which segments they refuse. A path
 * is a list of text segments: operator/ and child() add one checked segment at a time, parse()
 * splits a whole text by the same rules, and str() joins the segments with slashes. Numbers become
 * segments through wholeNumberText(), so 42 and "42" make equal paths. File paths have a looser
 * rule for dots, reached only through file() and parseFile(). A refused segment throws PathError,
 * while validName() and validFileName() answer the same question without throwing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/backend/path.hpp"

namespace {

using hb::backend::Path;
using hb::backend::PathError;
using hb::backend::wholeNumberText;

TEST(PathBuilding, SegmentsJoinWithSlashes) {
    EXPECT_EQ((Path() / "ids" / "uj_lo_id").str(), "ids/uj_lo_id");
    EXPECT_EQ((Path() / "lovak" / "adatlap" / 42).str(), "lovak/adatlap/42");
    EXPECT_EQ((Path() / "users" / std::string("u1") / "profil").str(), "users/u1/profil");
    EXPECT_EQ((Path() / "név" / "Villám").str(), "név/Villám");
    EXPECT_EQ(Path().str(), "");
    EXPECT_TRUE(Path().isRoot());
    EXPECT_FALSE((Path() / "a").isRoot());
}

struct NumberCase {
    double number;
    const char* text;
};

TEST(PathBuilding, WholeNumbersAreWrittenInPlainDecimals) {
    // -0.0 loses its sign. 1e20 is beyond the range of a 64-bit integer but is held exactly by a
    // double, so its digits cannot come from a cast to int64.
    const NumberCase cases[] = {
        {42.0, "42"},
        {0.0, "0"},
        {-0.0, "0"},
        {-3.0, "-3"},
        {1e15, "1000000000000000"},
        {9007199254740992.0, "9007199254740992"},
        {1e20, "100000000000000000000"},
        {-1e20, "-100000000000000000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(wholeNumberText(c.number), c.text);
        // The double overload must write the same text as the bare function: 42.0 gives "n/42",
        // with no ".0" and no exponent.
        EXPECT_EQ((Path() / "n" / c.number).str(), std::string("n/") + c.text);
    }
}

TEST(PathBuilding, IntegerSegmentsIncludingNegativeOnes) {
    EXPECT_EQ((Path() / 7).str(), "7");
    EXPECT_EQ((Path() / std::int64_t{-3}).str(), "-3");
    EXPECT_EQ((Path() / std::numeric_limits<std::int64_t>::max()).str(), "9223372036854775807");
    // The lowest value has no positive counterpart in int64, so writing it as a minus sign and a
    // negated number would overflow.
    EXPECT_EQ((Path() / std::numeric_limits<std::int64_t>::min()).str(), "-9223372036854775808");
}

TEST(PathBuilding, NumbersThatAreNotWholeAndFiniteAreRefused) {
    // 1e-300 must not be taken for 0, and infinity equals its own floor, so a test for wholeness
    // alone would let it through.
    const double refused[] = {1.5,
                              -0.25,
                              1e-300,
                              std::nan(""),
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity()};
    for (double d : refused) {
        SCOPED_TRACE(d);
        EXPECT_THROW(wholeNumberText(d), PathError);
        EXPECT_THROW(Path().child(d), PathError);
        EXPECT_THROW(Path() / "lovak" / d, PathError);
    }
}

TEST(PathBuilding, EveryForbiddenCharacterIsRefusedWhereverItStands) {
    // The NUL is built with a length because the literal "\0" would convert to an empty string,
    // which is a different case. The last two are U+0080 and U+009B, control characters that take
    // two bytes in UTF-8.
    const std::string forbidden[] = {"/", ".", "#", "$", "[", "]", "\n", "\t", std::string(1, '\0'), "\x7f",
                                     "\xC2\x80", "\xC2\x9B"};
    for (const auto& ch : forbidden) {
        // For "/" the names are "/", "a/", "/a" and "ab/cd": child() takes one segment and refuses
        // the slash instead of splitting at it.
        for (const std::string& name : {ch, "a" + ch, ch + "a", "ab" + ch + "cd"}) {
            SCOPED_TRACE(::testing::PrintToString(name));
            EXPECT_FALSE(Path::validName(name));
            EXPECT_THROW(Path().child(name), PathError);
        }
    }
}

TEST(PathBuilding, EmptySegmentIsRefused) {
    EXPECT_FALSE(Path::validName(""));
    EXPECT_THROW(Path() / "", PathError);
    // After a valid segment an empty one would otherwise give "a/", a text that parse() refuses.
    EXPECT_THROW(Path() / "a" / std::string(), PathError);
}

TEST(PathBuilding, OrdinaryNamesAreValid) {
    // "ő" is the bytes C5 91. Its second byte lies between 80 and 9F, where the forbidden control
    // characters have their code points, so the check has to look at whole characters and not at
    // single bytes.
    for (const char* name : {"a", "uj_lo_id", "42", "-3", "Ló név", "ő", "a-b_c~d", "@x", "u:1"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Path::validName(name));
        EXPECT_NO_THROW(Path() / name);
    }
}

TEST(PathParsing, SplitsIntoCheckedSegments) {
    const Path p = Path::parse("lovak/adatlap/42");
    EXPECT_EQ(p.segments(), (std::vector<std::string>{"lovak", "adatlap", "42"}));
    EXPECT_EQ(p, Path() / "lovak" / "adatlap" / 42);
    // Empty text means the root, not one empty segment, so the str() of a root path parses back to
    // the root.
    EXPECT_TRUE(Path::parse("").isRoot());
}

TEST(PathParsing, RefusesEmptyAndForbiddenSegments) {
    // "/" would split into two empty segments, and "a/" ends in one. Neither is quietly dropped.
    for (const char* text : {"/", "/a", "a/", "a//b", "a.b/c", "a/b#", "x/$y", "a/[0]"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Path::parse(text), PathError);
    }
}

TEST(PathRelations, StartsWithComparesWholeSegments) {
    const Path ab = Path::parse("a/b");
    EXPECT_TRUE(Path::parse("a/b/c").startsWith(ab));
    EXPECT_TRUE(ab.startsWith(ab));
    EXPECT_TRUE(ab.startsWith(Path()));
    // As plain text "a/bc" does begin with "a/b", but its second segment is "bc", so a comparison
    // of the joined strings would be wrong here.
    EXPECT_FALSE(Path::parse("a/bc").startsWith(ab));
    EXPECT_FALSE(Path::parse("a").startsWith(ab));
    EXPECT_FALSE(Path::parse("b/a").startsWith(Path::parse("a")));
}

TEST(PathRelations, OrderAndEqualityFollowSegments) {
    // A path sorts before the paths beneath it.
    EXPECT_LT(Path::parse("a"), Path::parse("a/b"));
    EXPECT_LT(Path::parse("a/b"), Path::parse("a/c"));
    EXPECT_NE(Path::parse("a/b"), Path::parse("a/bc"));
    EXPECT_EQ(Path::parse("a/b"), Path() / "a" / "b");
}

}  // namespace

namespace {

TEST(FilePaths, AFileNameMayHoldADotInsideButNeverAtItsEndsNorTwoInARow) {
    for (const std::string name : {"profil.jpg", "fej.jpg", "img_3.jpg", "7.JPG", "név.tar.gz", "a.b.c", "kep_1"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Path::validFileName(name));
        EXPECT_EQ((Path() / "profil" / 42).file(name).str(), "profil/42/" + name);
    }
    // The last name needs its length of 7: without it the string would end at the NUL and become
    // "a", which is a valid name.
    const std::string refused[] = {"",     ".",      "..",        ".hidden", "trailing.", "a..b", "a/b",
                                   "..\\x", "a\\b",  "a#b.jpg",  "a$b.jpg", "a[1].jpg",  "a]",   "a\nb.jpg",
                                   "\x7f.jpg", "a\xC2\x85.jpg", std::string("a\0b.jpg", 7)};
    for (const std::string& name : refused) {
        SCOPED_TRACE(::testing::PrintToString(name));
        EXPECT_FALSE(Path::validFileName(name));
        EXPECT_THROW(Path().file(name), PathError);
    }
}

TEST(FilePaths, AFilePathParsesByTheFileNameRuleAndADatabasePathStillRefusesDots) {
    EXPECT_EQ(Path::parseFile("profil/42/profil.jpg").segments(), (std::vector<std::string>{"profil", "42", "profil.jpg"}));
    EXPECT_EQ(Path::parseFile("rontgen/15/2/7.JPG").str(), "rontgen/15/2/7.JPG");
    for (const char* text : {"profil/../x.jpg", "profil/.x", "profil//x.jpg", "/profil/x.jpg", "profil/x.jpg/",
                             "a\\b/c.jpg"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Path::parseFile(text), PathError);
    }
    // The text parseFile() accepted above is refused here, so the looser dot rule does not leak
    // into database paths.
    EXPECT_THROW(Path::parse("profil/42/profil.jpg"), PathError);
    EXPECT_THROW(Path() / "profil.jpg", PathError);
}

}  // namespace
