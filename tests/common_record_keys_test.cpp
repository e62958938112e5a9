// The key table that every stored record is declared with.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/common/record_keys.hpp"

namespace {

using hb::app::key;
using hb::app::RecordKey;
using Json = nlohmann::json;

// The names run from zeta to alpha, so an object that sorted its keys would fail the order check
// below. The defaults are what a fresh read leaves in a field that gets no value.
struct Sample {
    std::string zeta;
    double amount = 0;
    bool flag = false;
    std::string alpha;
};

// One table pairs a key's text with its member and serves writing, fresh reading and reading over,
// so its row order is also the order of the written keys.
const RecordKey<Sample> kSample[] = {
    key("zeta", &Sample::zeta),
    key("amount", &Sample::amount),
    key("flag", &Sample::flag),
    key("alpha", &Sample::alpha),
};

TEST(RecordKeys, WritesEveryKeyInTableOrderWithItsType) {
    Sample s{"z", 27, true, "a"};
    const auto out = hb::app::recordToJson<Sample>(s, kSample);
    std::vector<std::string> names;
    for (const auto& [k, v] : out.items()) names.push_back(k);
    EXPECT_EQ(names, (std::vector<std::string>{"zeta", "amount", "flag", "alpha"}));
    // The member is a double, yet 27 must come out as a JSON integer; otherwise the dump would say
    // 27.0.
    EXPECT_TRUE(out["amount"].is_number_integer());
    EXPECT_TRUE(out["flag"].is_boolean());
    EXPECT_EQ(out.dump(), R"({"zeta":"z","amount":27,"flag":true,"alpha":"a"})");

    s.amount = 337.5;
    EXPECT_TRUE(hb::app::recordToJson<Sample>(s, kSample)["amount"].is_number_float());
}

TEST(RecordKeys, RoundTripsAndReadsBadOrAbsentKeysWithoutStopping) {
    const Sample s{"Éva", 12.25, true, ""};
    // A plain json object sorts its keys, so the read back has to find them by name, not by
    // position.
    const Json back = hb::app::recordToJson<Sample>(s, kSample);
    const Sample r = hb::app::recordFromJson<Sample>(back, kSample);
    EXPECT_EQ(r.zeta, "Éva");
    EXPECT_EQ(r.amount, 12.25);
    EXPECT_TRUE(r.flag);

    // absentNumber is handed to the read as its third argument. NaN equals nothing, not even
    // itself, so amountIsNaN carries that expectation and amount is compared only when it is
    // false.
    struct Case {
        Json stored;
        double absentNumber;
        bool amountIsNaN;
        double amount;
    };
    // An array under "amount" leaves 0 and the read still goes on to "alpha", while the text "12"
    // is read as 12. A stored array or text in place of an object reads like an empty record.
    const Case cases[] = {
        {Json::object(), 0, false, 0},
        {Json::object(), NAN, true, 0},
        {Json{{"amount", Json::array({1})}, {"alpha", "kept"}}, 0, false, 0},
        {Json{{"amount", "12"}, {"alpha", "kept"}}, 0, false, 12},
        {Json::array({1, 2}), 0, false, 0},
        {Json("text"), 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.dump());
        const Sample got = hb::app::recordFromJson<Sample>(c.stored, kSample, c.absentNumber);
        EXPECT_EQ(std::isnan(got.amount), c.amountIsNaN);
        if (!c.amountIsNaN) {
            EXPECT_EQ(got.amount, c.amount);
        }
        EXPECT_FALSE(got.flag);
        EXPECT_EQ(got.zeta, "");
        if (c.stored.is_object() && c.stored.contains("alpha")) {
            EXPECT_EQ(got.alpha, "kept");
        }
    }
}

// Read over a record, only what the stored record holds readably replaces
// its values: an absent, null or unreadable key keeps the one before.
TEST(RecordKeys, ReadOverARecordKeepsWhatAKeyDoesNotGive) {
    // These values all differ from the defaults of Sample, so a field that was reset instead of
    // kept shows up.
    const Sample before{"z", 27, true, "a"};
    struct Case {
        Json stored;
        Sample expected;
    };
    // A stored 0 or empty text is a value and replaces 27 or "z", unlike null. Types are converted
    // where that works: "12.5" gives 12.5 and the number 5 gives "5", but "x" gives no number and
    // leaves 27.
    const Case cases[] = {
        {Json::object(), before},
        {Json{{"zeta", nullptr}, {"amount", nullptr}, {"flag", nullptr}}, before},
        {Json{{"amount", Json::array({1})}, {"alpha", "new"}}, {"z", 27, true, "new"}},
        {Json{{"amount", "x"}}, before},
        {Json{{"amount", 0}, {"zeta", ""}}, {"", 0, true, "a"}},
        {Json{{"amount", "12.5"}, {"zeta", 5}}, {"5", 12.5, true, "a"}},
        // A flag that is stored reads strictly: only the Boolean true sets it.
        {Json{{"flag", "true"}}, {"z", 27, false, "a"}},
        {Json{{"flag", false}}, {"z", 27, false, "a"}},
        {Json::array({1, 2}), before},
        {Json("text"), before},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.dump());
        // Reading over changes its target, so the cases must not share one.
        Sample got = before;
        hb::app::readOver<Sample>(got, c.stored, kSample);
        EXPECT_EQ(got.zeta, c.expected.zeta);
        EXPECT_EQ(got.amount, c.expected.amount);
        EXPECT_EQ(got.flag, c.expected.flag);
        EXPECT_EQ(got.alpha, c.expected.alpha);
    }
}

}  // namespace
