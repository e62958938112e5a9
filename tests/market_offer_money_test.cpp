// The money of an offer: the amount field read as cents, the horse's rate as
// hundredths of a per cent, the VAT rounded half up to the cent and the total,
// and their texts. No binary rounding may move a cent.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "app/market/offer_money.hpp"

namespace {

using namespace hb::app::market;

struct FigureCase {
    const char* amount;
    double rate;
    bool chargeVat;
    const char* vat;    // shown, two decimals
    const char* total;  // shown, two decimals
    const char* plainVat;
    const char* plainTotal;
};

TEST(OfferMoney, TheVatIsRoundedHalfUpToTheCentAndTheTotalAddsThatVat) {
    const FigureCase cases[] = {
        {"1000", 27, true, "270.00", "1270.00", "270", "1270"},
        {"1001", 27, true, "270.27", "1271.27", "270.27", "1271.27"},
        {"250", 27, true, "67.50", "317.50", "67.5", "317.5"},
        {"0.01", 27, true, "0.00", "0.01", "0", "0.01"},          // 0.0027 rounds down
        {"0.02", 27, true, "0.01", "0.03", "0.01", "0.03"},       // 0.0054 rounds up
        {"0.10", 5, true, "0.01", "0.11", "0.01", "0.11"},        // 0.005: the half goes up
        {"12345.67", 5, true, "617.28", "12962.95", "617.28", "12962.95"},
        {"99.99", 0, true, "0.00", "99.99", "0", "99.99"},
        {"1000", 27, false, "0.00", "1000.00", "0", "1000"},      // a company in an EU member state
        {"1000000000", 27, true, "270000000.00", "1270000000.00", "270000000", "1270000000"},
        {"100", 5.5, true, "5.50", "105.50", "5.5", "105.5"},
    };
    for (const FigureCase& c : cases) {
        SCOPED_TRACE(std::string(c.amount) + " at " + std::to_string(c.rate) + (c.chargeVat ? "" : " (no VAT)"));
        const auto amount = offerAmount(c.amount);
        const auto rate = vatRateFromStored(c.rate);
        ASSERT_TRUE(amount && rate);
        const OfferFigures f = offerFigures(*amount, *rate, c.chargeVat);
        EXPECT_EQ(centsFixed(f.vat), c.vat);
        EXPECT_EQ(centsFixed(f.total), c.total);
        EXPECT_EQ(centsPlain(f.vat), c.plainVat);
        EXPECT_EQ(centsPlain(f.total), c.plainTotal);
        EXPECT_EQ(f.total, f.amount + f.vat);
        EXPECT_EQ(f.rateApplied, c.chargeVat ? *rate : 0);
    }
    // The stored numbers read back as the shown ones.
    const OfferFigures f = offerFigures(*offerAmount("1001"), *vatRateFromStored(27), true);
    EXPECT_EQ(centsValue(f.vat), 270.27);
    EXPECT_EQ(centsValue(f.total), 1271.27);
}

TEST(OfferMoney, OnlyAPlainNumberAboveZeroWithAtMostTwoDecimalsIsAnAmount) {
    struct Case {
        const char* text;
        long long cents;  // -1: none
    };
    const Case cases[] = {
        {"1000", 100000}, {" 1000.5 ", 100050}, {"1000.05", 100005}, {".5", 50}, {"7.", 700},
        {"0", -1}, {"0.00", -1}, {"", -1}, {"   ", -1}, {"-5", -1}, {"+5", -1}, {"1,5", -1},
        {"1 000", -1}, {"1e3", -1}, {"inf", -1}, {"nan", -1}, {"0x10", -1}, {"1.234", -1}, {".", -1},
        {"12a", -1}, {"１２", -1}, {"😀", -1}, {"/.#$[]", -1}, {"1000000000.01", -1},
        {"1000000000", 100000000000LL}, {"99999999999999999999999", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        const auto amount = offerAmount(c.text);
        if (c.cents < 0)
            EXPECT_FALSE(amount.has_value()) << *amount;
        else
            EXPECT_EQ(amount, c.cents);
    }
    EXPECT_FALSE(offerAmount(std::string(10000, '9')).has_value());
    // The window's passes read an empty field as 0, and nothing else differently.
    EXPECT_EQ(amountInField(""), 0);
    EXPECT_EQ(amountInField("0"), 0);
    EXPECT_FALSE(amountInField("1,5").has_value());
}

TEST(OfferMoney, AStoredRateIsARateFromZeroToAHundredWithAtMostTwoDecimals) {
    struct Case {
        double stored;
        long long hundredths;  // -1: none
    };
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {{27, 2700}, {0, 0}, {5, 500}, {5.5, 550}, {100, 10000}, {7.25, 725},
                          {-1, -1}, {100.01, -1}, {1e300, -1}, {nan, -1}, {inf, -1}, {27.001, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const auto rate = vatRateFromStored(c.stored);
        if (c.hundredths < 0)
            EXPECT_FALSE(rate.has_value());
        else
            EXPECT_EQ(rate, c.hundredths);
    }
    EXPECT_EQ(rateText(2700), "27");
    EXPECT_EQ(rateText(550), "5.5");
    EXPECT_EQ(rateText(725), "7.25");
}

}  // namespace
