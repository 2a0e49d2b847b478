/*
 * Checks random numbers from a range and a bag that hands out each value of a range once per
 * round. Both draw on the generator seeded by ZanSeedRand, so fixed seeds make the runs
 * repeatable. A bag needs Init before it can give values; a draw from an empty bag returns the
 * caller's fallback or, if asked, starts a new round.
 */
#include "foundation/util/ZanRandomBag.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <set>

#include "foundation/util/ZanRandom.h"

namespace {

TEST(RandomRange, FirstDrawAfterSeedOne) {
  ZanSeedRand(1);
  EXPECT_EQ(RandomRange(0, 99), 41);
}

struct RangeCase {
  int32_t lo;
  int32_t hi;
  // 64 bits wide, so that the bounds themselves can't overflow.
  int64_t min;
  int64_t max;
};

TEST(RandomRange, ResultsStayInRangeWithoutOverflow) {
  const RangeCase cases[] = {
      {5, 5, 5, 5},
      {-3, 3, -3, 3},
      {0, 9, 0, 9},
      {INT_MAX - 2, INT_MAX, INT_MAX - 2, INT_MAX},
      {INT_MIN, INT_MIN + 1, INT_MIN, INT_MIN + 1},
      // A span of 2^32 - 1 overflows a signed 32-bit sum; only its first 32768 values come up.
      {INT_MIN, INT_MAX - 1, INT_MIN, int64_t{INT_MIN} + kZanRandMax},
      {-1, INT_MAX, -1, kZanRandMax - 1},
      // An empty range gives lo.
      {10, 0, 10, 10},
      {INT_MAX, INT_MIN + 1, INT_MAX, INT_MAX},
  };
  ZanSeedRand(7);
  for (const auto& c : cases) {
    for (int i = 0; i < 200; ++i) {
      const int32_t r = RandomRange(c.lo, c.hi);
      EXPECT_GE(r, c.min) << c.lo << ".." << c.hi;
      EXPECT_LE(r, c.max) << c.lo << ".." << c.hi;
    }
  }
}

// The range holds 2^32 values, a count that becomes 0 in 32 bits. The result is then one of the
// two ends, and both must turn up.
TEST(RandomRange, WholeRangeGivesAnEnd) {
  ZanSeedRand(3);
  std::set<int32_t> seen;
  for (int i = 0; i < 100; ++i) {
    seen.insert(RandomRange(INT_MIN, INT_MAX));
  }
  EXPECT_EQ(seen, (std::set<int32_t>{INT_MIN, INT_MAX}));
}

class ZanRandomBagTest : public ::testing::Test {
protected:
  void SetUp() override { ZanSeedRand(12345); }
  // The bag is 20 KB: keep it off the test's stack.
  std::unique_ptr<ZanRandomBag> m_pBag = std::make_unique<ZanRandomBag>();
};

TEST_F(ZanRandomBagTest, TenDrawsGiveEachValueOnceThenTheFallback) {
  // Init takes the high end first. A multiset keeps repeats, so a value drawn twice would show.
  ASSERT_TRUE(m_pBag->Init(10, 1));
  std::multiset<int32_t> drawn;
  for (int i = 0; i < 10; ++i) {
    drawn.insert(m_pBag->Draw(-1, false));
  }
  EXPECT_EQ(drawn, (std::multiset<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(m_pBag->Draw(-1, false), -1);
  EXPECT_EQ(m_pBag->Draw(-7, false), -7);
}

// Refilling is allowed on all draws but must wait until the bag is empty, or a round of four could
// repeat a value.
TEST_F(ZanRandomBagTest, RefillStartsANewRound) {
  ASSERT_TRUE(m_pBag->Init(4, 1));
  for (int round = 0; round < 3; ++round) {
    std::set<int32_t> drawn;
    for (int i = 0; i < 4; ++i) {
      drawn.insert(m_pBag->Draw(-1, true));
    }
    EXPECT_EQ(drawn, (std::set<int32_t>{1, 2, 3, 4})) << "round " << round;
  }
}

TEST_F(ZanRandomBagTest, SingleValueBag) {
  ASSERT_TRUE(m_pBag->Init(-5, -5));
  EXPECT_EQ(m_pBag->Draw(0, false), -5);
  EXPECT_EQ(m_pBag->Draw(0, false), 0);
  EXPECT_EQ(m_pBag->Draw(0, true), -5);
}

struct InitCase {
  int32_t hi;
  int32_t lo;
  bool ok;
};

// At most 4096 values fit: 0 to 4095 is accepted, 0 to 4096 is one too many. The extreme pairs
// need a wide subtraction; in 32 bits INT_MIN - INT_MAX + 1 wraps to 2 and would pass for a good
// count.
TEST_F(ZanRandomBagTest, InitLimits) {
  const InitCase cases[] = {
      {4095, 0, true},
      {4096, 0, false},
      {1, 10, false},
      {-1, 0, false},
      {INT_MAX, INT_MAX - 4095, true},
      {INT_MIN + 4095, INT_MIN, true},
      {INT_MAX, INT_MIN, false},
      {INT_MIN, INT_MAX, false},
  };
  for (const auto& c : cases) {
    // Gives a known bag of 1 to 3 before each case, against which a refusal is checked.
    ASSERT_TRUE(m_pBag->Init(3, 1));
    EXPECT_EQ(m_pBag->Init(c.hi, c.lo), c.ok) << c.lo << ".." << c.hi;
    if (c.ok) {
      EXPECT_EQ(m_pBag->GetCount(), static_cast<int32_t>(int64_t{c.hi} - c.lo + 1));
      const int32_t r = m_pBag->Draw(0, false);
      EXPECT_TRUE(r >= c.lo && r <= c.hi);
    } else {
      // A refused range leaves the bag as it was.
      EXPECT_EQ(m_pBag->GetCount(), 3);
      EXPECT_EQ(m_pBag->GetLo(), 1);
    }
  }
}

TEST_F(ZanRandomBagTest, FullDeckDrawsEveryValueOnce) {
  ASSERT_TRUE(m_pBag->Init(4095 + 100, 100));
  std::set<int32_t> drawn;
  for (int i = 0; i < ZanRandomBag::kMaxCount; ++i) {
    drawn.insert(m_pBag->Draw(-1, false));
  }
  // 4096 distinct results from 4096 draws leave no room for a repeat.
  EXPECT_EQ(drawn.size(), 4096u);
  EXPECT_EQ(*drawn.begin(), 100);
  EXPECT_EQ(*drawn.rbegin(), 4195);
  EXPECT_EQ(m_pBag->Draw(-1, false), -1);
}

TEST_F(ZanRandomBagTest, EmptyBagGivesTheFallback) {
  EXPECT_EQ(m_pBag->Draw(99, false), 99);
  ASSERT_TRUE(m_pBag->Init(3, 1));
  m_pBag->Clear();
  EXPECT_EQ(m_pBag->GetCount(), 0);
  // A cleared bag has no range left to refill from, so the fallback comes back even with refill
  // on.
  EXPECT_EQ(m_pBag->Draw(99, true), 99);
}

}  // namespace
