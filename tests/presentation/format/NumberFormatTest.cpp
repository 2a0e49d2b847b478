/*
 * Pins the text of grouped numbers, times and money, and the arithmetic that scales money before
 * it is printed. The formatters write into a string the caller owns, while separator, currency
 * symbol and scale come from the global g_NumberFormat. Tests change that global in place, so
 * later assertions in a test depend on the settings made above them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "presentation/format/NumberFormat.h"

namespace {

class NumberFormatTest : public ::testing::Test {
protected:
  // Puts the defaults back, since one test's separator or currency scale would otherwise change
  // the next test's texts.
  void TearDown() override { g_NumberFormat = NumberFormatParameters{}; }
};

TEST_F(NumberFormatTest, NumbersGroupedByThree) {
  // The -5000 row fixes that a negative number gets no separator, while 1000 does.
  const std::pair<int64_t, const char*> cases[] = {{0, "0"},
                                                   {999, "999"},
                                                   {1000, "1,000"},
                                                   {-5000, "-5000"},
                                                   {1234567, "1,234,567"},
                                                   {100000, "100,000"},
                                                   {INT64_MAX, "9,223,372,036,854,775,807"}};
  for (const auto& [value, text] : cases) {
    std::string out;
    ASSERT_TRUE(FormatNumber64Separated(&out, value, nullptr));
    EXPECT_EQ(out, text) << value;
  }
  std::string out;
  // The same string is passed again and again, so each call must replace the old text and not
  // append to it.
  FormatNumber64Separated(&out, 1234567, " ");
  EXPECT_EQ(out, "1 234 567");
  FormatNumber64Separated(&out, 1234567, "ab");
  EXPECT_EQ(out, "1ba234ba567") << "a longer separator comes out reversed";
  g_NumberFormat.sThousandsSeparator = ".";
  FormatNumberSeparated(1000000, &out);
  EXPECT_EQ(out, "1.000.000");
  // 2^63 is one more than INT64_MAX and fits only the unsigned formatter.
  FormatUnsigned64Separated(&out, uint64_t{1} << 63, ",");
  EXPECT_EQ(out, "9,223,372,036,854,775,808") << "the magnitude of the most negative value";
}

TEST_F(NumberFormatTest, TimesAndMoney) {
  // Milliseconds are cut off, not rounded, so 59999 is still 00:59. Hours appear from 3600000 on
  // and are not padded. 36061000 is 10 hours plus 61 seconds, giving 10:01:01.
  const std::pair<uint32_t, const char*> times[] = {{0, "00:00"},         {59999, "00:59"},
                                                    {60000, "01:00"},     {3599999, "59:59"},
                                                    {3600000, "1:00:00"}, {36061000, "10:01:01"}};
  for (const auto& [ms, text] : times) {
    std::string out;
    FormatTimeMs(&out, ms);
    EXPECT_EQ(out, text) << ms;
  }
  std::string money;
  FormatCurrency(&money, 1500);
  EXPECT_EQ(money, "$1,500");
  g_NumberFormat.sCurrencySymbol = " EUR";
  g_NumberFormat.bCurrencySymbolAtEnd = true;
  g_NumberFormat.nCurrencyMultiplier = 3;
  g_NumberFormat.nCurrencyDivisor = 2;
  // 1000 * 3 / 2 is 1500, grouped after scaling. The space before EUR belongs to the symbol.
  FormatCurrency(&money, 1000);
  EXPECT_EQ(money, "1,500 EUR");
}

TEST_F(NumberFormatTest, MoneyScalesWithoutOverflowOrDivisionByZero) {
  g_NumberFormat.nCurrencyMultiplier = 100000;
  g_NumberFormat.nCurrencyDivisor = 3;
  EXPECT_EQ(ScaleCurrency(INT64_MAX), INT64_MAX) << "saturated, not wrapped";
  EXPECT_EQ(ScaleCurrency(INT64_MIN), INT64_MIN);
  EXPECT_EQ(ScaleCurrency(int64_t{3} << 40), int64_t{100000} << 40);
  g_NumberFormat.nCurrencyMultiplier = 2;
  g_NumberFormat.nCurrencyDivisor = 4;
  // Twice INT64_MAX does not fit 64 bits, but a quarter of it does, so only the final result may
  // be limited, not the product.
  EXPECT_EQ(ScaleCurrency(INT64_MAX), INT64_MAX / 2) << "the product is kept past 64 bits";
  g_NumberFormat.nCurrencyDivisor = 0;
  EXPECT_EQ(ScaleCurrency(-77), -77) << "a divisor of 0 leaves the amount unscaled";
}

}  // namespace
