/*
 * Checks the busy wait and the UTC time units against a fake clock, which moves on while the wait
 * polls it.
 */
#include "foundation/util/ZanTime.h"

#include <gtest/gtest.h>

#include "platform/win32/Clock.h"
#include "platform/win32/FakeClock.h"

namespace {

class ZanTimeTest : public ::testing::Test {
protected:
  void SetUp() override { SetActiveClock(&m_Clock); }
  void TearDown() override { ResetClockForTests(); }
  CFakeClock m_Clock;
};

TEST_F(ZanTimeTest, BusyWaitLastsItsTime) {
  for (uint64_t ms : {0u, 1u, 37u}) {
    const uint64_t start = m_Clock.MonotonicMs();
    BusyWaitMs(ms);
    EXPECT_EQ(m_Clock.MonotonicMs() - start, ms);
  }
}

TEST_F(ZanTimeTest, BusyWaitRunsAcrossTheTimerWrap) {
  // Six milliseconds before the 32-bit timer wraps: 20 - 6 = 14 is its reading afterwards, while
  // the 64-bit clock runs on.
  m_Clock.SetNowMs(0xFFFFFFFFull - 5);
  BusyWaitMs(20);
  EXPECT_EQ(m_Clock.MonotonicMs(), 0xFFFFFFFFull - 5 + 20);
  EXPECT_EQ(timeGetTime(), 14u);
}

TEST_F(ZanTimeTest, UtcUnits) {
  // 2024-01-01 00:00:00.123 UTC, plus 4567 units of 100 ns.
  const uint64_t units = 133485408001234567ull;
  m_Clock.SetUtcFileTime(units);
  EXPECT_EQ(GetUtcFileTime(), units);
  // Dividing by 10^7 for seconds and 10^4 for milliseconds drops the remainder.
  EXPECT_EQ(GetUtcTimeSeconds(), 13348540800ull);
  EXPECT_EQ(GetUtcTimeMs(), 13348540800123ull);
}

}  // namespace
