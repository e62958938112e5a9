/*
 * Checks the small conversions between stored values and what is shown: numbers to text and back,
 * fields taken from a JSON record, lower-casing, date stamps, and the counter that tells an older
 * walk's answers from the current one's. The reading of text as a number returns in the record
 * fields, where "27" gives 27, an empty text 0 and a word NaN. The tests share no state and can
 * run in any order. Time comes from a manual clock with a fixed zone, so the results do not depend
 * on the machine's calendar.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/common/date_stamp.hpp"
#include "app/common/values.hpp"

using namespace hb::app;

TEST(NumberText, ShortestRoundTripDecimalInFixedNotation) {
    struct Case {
        double value;
        const char* text;
    };
    // No exponent is used even for 1e21, which takes 22 digits, and minus zero loses its sign.
    for (Case c : {Case{1500, "1500"}, Case{337.5, "337.5"}, Case{1000000, "1000000"}, Case{0.1, "0.1"},
                   Case{-0.0, "0"}, Case{42.0, "42"}, Case{1e21, "1000000000000000000000"}, Case{-7.25, "-7.25"},
                   Case{NAN, "NaN"}})
        EXPECT_EQ(numberText(c.value), c.text) << c.text;
}

TEST(TextNumber, EmptyIsZeroAndJunkIsNotANumber) {
    struct Case {
        const char* text;
        double value;  // NaN: not a number expected
    };
    // Blanks around a number are ignored, but what lies between them must be a number as a whole:
    // "12abc" does not give 12, and the comma in "1,5" is no decimal sign.
    for (Case c : {Case{"", 0}, Case{"  ", 0}, Case{"12", 12}, Case{" 12 ", 12}, Case{"+5", 5}, Case{"-3.5", -3.5},
                   Case{"1e3", 1000}, Case{"12abc", NAN}, Case{"abc", NAN}, Case{"1 2", NAN}, Case{"1,5", NAN}}) {
        const double v = textNumber(c.text);
        // NaN is unequal to itself, so it needs its own check before the comparison by value.
        if (std::isnan(c.value)) EXPECT_TRUE(std::isnan(v)) << c.text;
        else EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
}

TEST(RecordFields, AbsentKeysReadAsNotANumberFalseOrNoValue) {
    const nlohmann::json record = {{"ar", 1500}, {"afa", "27"}, {"nev", "Villám"}, {"elado", true},
                                   {"ures", ""},  {"semmi", nullptr}};
    EXPECT_DOUBLE_EQ(numberField(record, "ar"), 1500);
    EXPECT_DOUBLE_EQ(numberField(record, "afa"), 27);
    EXPECT_TRUE(std::isnan(numberField(record, "nincs")));
    // A key that is there but holds a word gives NaN just like an absent key, while the empty text
    // further down gives 0.
    EXPECT_TRUE(std::isnan(numberField(record, "nev")));
    EXPECT_DOUBLE_EQ(numberField(record, "ures"), 0);
    EXPECT_TRUE(booleanField(record, "elado"));
    EXPECT_FALSE(booleanField(record, "nincs"));
    EXPECT_FALSE(booleanField(record, "semmi"));
    EXPECT_EQ(textField(record, "nev"), "Villám");
    EXPECT_EQ(textField(record, "ar"), "1500");
    EXPECT_EQ(textField(record, "ures"), "");
    EXPECT_EQ(textField(record, "nincs"), std::nullopt) << "no value differs from the empty text";
    EXPECT_EQ(textField(nlohmann::json::array(), "x"), std::nullopt);
}

TEST(WholeNumbers, OnlyFiniteWholeNumbersCount) {
    // 9007199254740991 is 2^53 - 1, the top of the range where doubles tell neighbouring whole
    // numbers apart. 1e300 has no fraction either, yet does not count.
    for (double v : {0.0, 42.0, -3.0, 9007199254740991.0}) EXPECT_TRUE(isWholeNumber(v)) << v;
    for (double v : {1.5, double(NAN), double(INFINITY), 1e300}) EXPECT_FALSE(isWholeNumber(v)) << v;
}

TEST(LowerCase, EveryScriptByUnicodesMapping) {
    struct Case {
        const char* script;
        const char* text;
        const char* lowered;
    };
    // Letters are mapped one by one without regard to their place: the last Σ of ΠΗΓΑΣΟΣ becomes
    // σ, not the final form ς. The sign × lies among the accented capitals in Unicode, so adding a
    // fixed offset to that range would wrongly turn it into ÷.
    const Case cases[] = {
        {"Hungarian", "ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP", "árvíztűrő tükörfúrógép"},
        {"German, the sign × kept", "ÄÖÜ Straße ×", "äöü straße ×"},
        {"Latin Extended-A", "Łódź ŽĎČ", "łódź žďč"},
        {"Latin Extended-B and Additional", "ǄǇ ƁƊ ẀỲẠ", "ǆǉ ɓɗ ẁỳạ"},
        {"Greek", "ΑΘΗΝΑ ΠΗΓΑΣΟΣ Ω", "αθηνα πηγασοσ ω"},
        {"Cyrillic", "МОСКВА ЁЖ ЇҐ", "москва ёж їґ"},
        {"Armenian", "ԵՐԵՎԱՆ", "երեվան"},
        {"Georgian", "ᲗᲑᲘᲚᲘᲡᲘ", "თბილისი"},
        {"full-width Latin", "ＡＢＣ", "ａｂｃ"},
        {"Deseret, beyond the first plane", "𐐀𐐁", "𐐨𐐩"},
        {"caseless scripts and signs unchanged", "東京 مرحبا 123 🐴", "東京 مرحبا 123 🐴"},
    };
    for (const Case& c : cases) EXPECT_EQ(lowerCase(c.text), c.lowered) << c.script;
    EXPECT_TRUE(containsIgnoringCase("Пегас Ἄρης", "ПЕГ"));
    EXPECT_TRUE(containsIgnoringCase("ΠΗΓΑΣΟΣ", "γασ"));
    EXPECT_TRUE(containsIgnoringCase("Villám Őrző", "őRZ"));
    // Only case is ignored, not accents: á and a stay different letters.
    EXPECT_FALSE(containsIgnoringCase("Villám", "villam"));
    EXPECT_TRUE(containsIgnoringCase("anything", ""));
}

TEST(DateStamp, NoLeadingZerosAndTheXrayForm) {
    // The last field is UTC minus local time in minutes, so -60 stands for UTC+1.
    const hb::loop::LocalTime t{2021, 4, 1, 9, 5, 7, -60};
    EXPECT_EQ(dateStamp(t), "2021.4.1. 9:5:7");
    EXPECT_EQ(xrayDateStamp(t), "2021.4.1. - 9:5:7");
}

TEST(WallClock, ACalendarMovingWithTheManualClockInAFixedZone) {
    hb::loop::ManualClock clock;
    // 2021-03-31 23:59:50 UTC, shown in UTC+1.
    hb::loop::ManualWallClock wall(clock, 1617235190, -60);
    auto t = wall.now();
    EXPECT_EQ(dateStamp(t), "2021.4.1. 0:59:50");
    EXPECT_EQ(t.utcMinusLocalMinutes, -60);
    // The clock's seconds are added to the wall's start: 366 days and 15 s after 2021.4.1. 0:59:50
    // is 2022.4.2. 1:0:5.
    clock.set(3600 * 24 * 366 + 15);
    EXPECT_EQ(dateStamp(wall.now()), "2022.4.2. 1:0:5");
    EXPECT_EQ(dateStamp(hb::loop::civilTime(951782400, 0)), "2000.2.29. 0:0:0") << "a leap day";
}

TEST(WalkGeneration, AnswersOfAnOlderOpeningAreDropped) {
    WalkGeneration g;
    const auto first = g.begin();
    const auto second = g.begin();
    // Beginning again makes the earlier number stale at once; nothing has to be cancelled.
    EXPECT_FALSE(g.current(first));
    EXPECT_TRUE(g.current(second));
}
