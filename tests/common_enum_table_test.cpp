// The check that a table follows its enum: the enum's count, and the tables
// it takes and refuses, at compile time as the application's tables use it.
#include "app/common/enum_table.hpp"

#include <gtest/gtest.h>

#include <utility>

namespace {

using hb::app::followsEnum;
using hb::app::kEnumCount;

namespace deep::er {
enum class Three { A, B, C };
enum class Byte : unsigned char { A, B };
enum class Gap { A, B = 5 };
enum class One { Only };
enum class Digits { Row1, Row2, Row30 };
}  // namespace deep::er
using deep::er::Three;

static_assert(kEnumCount<Three> == 3);
static_assert(kEnumCount<deep::er::Byte> == 2);
static_assert(kEnumCount<deep::er::One> == 1);
static_assert(kEnumCount<deep::er::Digits> == 3, "names that end in digits are names");
static_assert(kEnumCount<deep::er::Gap> == 0, "an enum with a gap is refused, not counted short");

struct Row {
    Three key;
    int value;
};
constexpr std::array<Row, 3> kInOrder{{{Three::A, 1}, {Three::B, 2}, {Three::C, 3}}};
constexpr std::array<Row, 3> kSwapped{{{Three::B, 1}, {Three::A, 2}, {Three::C, 3}}};
constexpr std::array<Row, 2> kShort{{{Three::A, 1}, {Three::B, 2}}};
constexpr std::array<Row, 4> kLong{{{Three::A, 1}, {Three::B, 2}, {Three::C, 3}, {Three::C, 4}}};
// A row left out of a sized table is value-initialised: its key is the first value.
constexpr std::array<Row, 3> kRowMissing{{{Three::A, 1}, {Three::B, 2}}};

static_assert(followsEnum(kInOrder, &Row::key));
static_assert(!followsEnum(kSwapped, &Row::key));
static_assert(!followsEnum(kShort, &Row::key));
static_assert(!followsEnum(kLong, &Row::key));
static_assert(!followsEnum(kRowMissing, &Row::key));

TEST(EnumTable, EverySwapOfTwoRowsIsRefused) {
    for (std::size_t i = 0; i < kInOrder.size(); ++i)
        for (std::size_t j = i + 1; j < kInOrder.size(); ++j) {
            std::array<Row, 3> rows = kInOrder;
            std::swap(rows[i], rows[j]);
            EXPECT_FALSE(followsEnum(rows, &Row::key)) << "rows " << i << " and " << j << " swapped";
        }
}

}  // namespace
