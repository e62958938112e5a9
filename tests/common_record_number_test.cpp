// A record number is made from a stored value only when it is a positive
// whole number the counters can give out; what it gives the path builders.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <type_traits>

#include "app/common/record_number.hpp"
#include "app/register/register_paths.hpp"

using hb::app::CatalogueNumber;
using hb::app::HorseNumber;
using Json = nlohmann::json;

// The accepted range is 1 to 2147483647, both ends included, whether the JSON holds the number as
// an integer or as a double.
TEST(RecordNumber, MadeOnlyFromAPositiveWholeStoredNumberWithinTheCountersRange) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        Json stored;
        std::optional<std::int64_t> made;
    };
    // The neighbours of the limits matter most: the next double after 1.0 is refused, so no
    // rounding tolerance applies, and 2147483648.0 is one too many. Minus zero equals zero and so
    // is not positive. Text is refused even when it spells a number, as "3" does.
    const Case cases[] = {
        {"one", 1, 1},
        {"a whole double", 42.0, 42},
        {"the counters' largest", 2147483647, 2147483647},
        {"the counters' largest as a double", 2147483647.0, 2147483647},
        {"zero", 0, std::nullopt},
        {"minus zero", -0.0, std::nullopt},
        {"negative", -1, std::nullopt},
        {"a fraction", 1.5, std::nullopt},
        {"just above one", std::nextafter(1.0, 2.0), std::nullopt},
        {"NaN", kNaN, std::nullopt},
        {"infinity", kInf, std::nullopt},
        {"minus infinity", -kInf, std::nullopt},
        {"just beyond the counters' range", 2147483648.0, std::nullopt},
        {"the largest exact double", 9007199254740991.0, std::nullopt},
        {"2^53", 9007199254740992.0, std::nullopt},
        {"far beyond", 1e300, std::nullopt},
        {"unsigned beyond", std::numeric_limits<std::uint64_t>::max(), std::nullopt},
        {"a number as text", "3", std::nullopt},
        {"a text", "abc", std::nullopt},
        {"a flag", true, std::nullopt},
        {"null", nullptr, std::nullopt},
        {"an object", Json{{"idn", 3}}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto fromJson = HorseNumber::fromStored(c.stored);
        ASSERT_EQ(fromJson.has_value(), c.made.has_value());
        // The same value wrapped as {"idn": value} must give the same result, so reading by key
        // adds no rule of its own.
        const auto inRecord = HorseNumber::of(Json{{"idn", c.stored}}, "idn");
        EXPECT_EQ(inRecord, fromJson) << "as a record's key";
        // Numbers also go through the overload for double. The largest unsigned value is rounded
        // on the way, but stays far out of range, so the two results still agree.
        if (c.stored.is_number()) {
            EXPECT_EQ(HorseNumber::fromStored(c.stored.get<double>()), fromJson) << "as a double";
        }
        // The assertion above made both sides agree on having a number, so past this line fromJson
        // can be dereferenced.
        if (!c.made) continue;
        // The integer and the double form must carry the same number; a double holds whole numbers
        // of this size exactly.
        EXPECT_EQ(fromJson->segment(), *c.made);
        EXPECT_EQ(fromJson->value(), static_cast<double>(*c.made));
    }
}

TEST(RecordNumber, AMissingKeyOrARecordThatIsNoObjectMakesNone) {
    EXPECT_FALSE(HorseNumber::of(Json{{"nev", "Csillag"}}, "idn"));
    EXPECT_FALSE(HorseNumber::of(Json::array({3}), "idn"));
    EXPECT_FALSE(HorseNumber::of(Json(3), "idn"));
    // With two numbers in one record, the key decides: 5 comes from "kep_id", not 3 from "idn".
    EXPECT_EQ(HorseNumber::of(Json{{"idn", 3}, {"kep_id", 5}}, "kep_id"), HorseNumber::fromStored(5.0));
}

TEST(RecordNumber, GivesThePathItsSegmentAndKeepsItsKindApart) {
    // Ten digits are used on purpose: six-digit formatting of a double would give 2.14748e+09 in
    // the path. The integer and the double form must both lead to the same full text.
    const auto horse = HorseNumber::fromStored(Json(2147483647.0));
    ASSERT_TRUE(horse);
    EXPECT_EQ(hb::app::horse_register::paths::horse(horse->segment()).str(), "lovak/adatlap/2147483647");
    EXPECT_EQ(hb::app::horse_register::paths::horse(horse->value()).str(), "lovak/adatlap/2147483647");
    // The order is numeric; compared as text, "10" would come before "2".
    EXPECT_LT(*HorseNumber::fromStored(2.0), *HorseNumber::fromStored(10.0));
    // A horse number is no catalogue number, and a double is neither.
    static_assert(!std::is_convertible_v<HorseNumber, CatalogueNumber>);
    // A bare number cannot become a HorseNumber by construction, so the range check in fromStored
    // is not bypassed that way.
    static_assert(!std::is_constructible_v<HorseNumber, double>);
    static_assert(!std::is_constructible_v<HorseNumber, std::int64_t>);
}
