/*
 * Checks how the base class turns the double result of a derived function into the int32_t,
 * int64_t and float forms.
 */
#include "foundation/util/ZanFuncBase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Answers a fixed value whatever it is asked.
class Constant : public CZanFuncBaseDouble {
public:
  explicit Constant(double value) : m_fValue(value) {}
  using CZanFuncBaseDouble::Evaluate;
  // Overriding this one overload would hide the inherited ones, so the using-declaration above
  // keeps them callable.
  double Evaluate(double) override { return m_fValue; }
  double m_fValue;
};

// Fractions are cut toward zero, so -2.9 gives -2. 1e12 fits 64 bits but stops at the 32-bit
// maximum, and NaN gives 0.
TEST(FuncBaseTest, IntegerFormsTruncateAndSaturate) {
  struct Case {
    double value;
    int32_t as32;
    int64_t as64;
  };
  const Case cases[] = {
      {2.9, 2, 2},
      {-2.9, -2, -2},
      {1e12, std::numeric_limits<int32_t>::max(), 1'000'000'000'000},
      {-1e30, std::numeric_limits<int32_t>::min(), std::numeric_limits<int64_t>::min()},
      {std::nan(""), 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Constant func(c.value);
    EXPECT_EQ(func.Evaluate(int32_t{0}), c.as32);
    EXPECT_EQ(func.Evaluate(int64_t{0}), c.as64);
  }
  EXPECT_FLOAT_EQ(Constant(0.1).Evaluate(0.0f), 0.1f);
}

}  // namespace
