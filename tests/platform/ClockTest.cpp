/*
 * Checks the Win32 time calls against whichever clock is active, first a fake one moved by hand
 * and then the real one. The active clock is shared by the whole process, so the fixture installs
 * its fake before each test and resets it afterwards, and the first real-clock test resets it
 * before reading.
 */
#include "platform/win32/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "platform/win32/FakeClock.h"

namespace {

uint64_t ReadFileTime() {
  FILETIME ft{};
  GetSystemTimeAsFileTime(&ft);
  return (static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

class ClockTest : public ::testing::Test {
protected:
  void SetUp() override { SetActiveClock(&m_Fake); }
  // The fake is a member of the fixture, so it must be uninstalled before it is destroyed.
  void TearDown() override { ResetClockForTests(); }
  CFakeClock m_Fake;
};

TEST_F(ClockTest, TimeGetTimeTruncatesTo32Bits) {
  m_Fake.SetNowMs(0x1'0000'0005ull);
  EXPECT_EQ(timeGetTime(), 5u);
  // 0x1'0000'0005 + 0xFFFF'FFFF is 0x2'0000'0004, whose low 32 bits are 4.
  m_Fake.Advance(0xFFFF'FFFFull);
  EXPECT_EQ(timeGetTime(), 4u);
}

TEST_F(ClockTest, WaitsAdvanceTheFakeInsteadOfBlocking) {
  m_Fake.SetNowMs(1000);
  Sleep(250);
  EXPECT_EQ(timeGetTime(), 1250u);
  // A yielding Sleep(0) in a polling loop must still move time, or the loop never ends.
  Sleep(0);
  EXPECT_EQ(timeGetTime(), 1251u);
  GetActiveClock().Spin();
  EXPECT_EQ(timeGetTime(), 1252u);
}

TEST_F(ClockTest, FakeUtcFollowsTheMonotonicReading) {
  m_Fake.SetUtcFileTime(130000000000000000ull);
  EXPECT_EQ(ReadFileTime(), 130000000000000000ull);
  Sleep(3);
  // 3 ms are 30,000 units of 100 ns.
  EXPECT_EQ(ReadFileTime(), 130000000000030000ull);
}

TEST_F(ClockTest, NullRestoresTheRealClock) {
  SetActiveClock(nullptr);
  EXPECT_NE(&GetActiveClock(), &m_Fake);
}

TEST(RealClock, ReadingsAreMonotonicAndUtcIsAfter2020) {
  ResetClockForTests();
  const uint32_t first = timeGetTime();
  Sleep(2);
  // Subtracting in 32 bits stays right when the counter wraps: from 0xFFFFFFFF to 1 gives 2.
  EXPECT_GE(static_cast<uint32_t>(timeGetTime() - first), 2u);
  // 2020-01-01 00:00:00 UTC in 100-nanosecond units since 1601.
  EXPECT_GT(ReadFileTime(), 132223104000000000ull);
}

TEST(RealClock, FileTimeEpochIs1601) {
  CRealClock real;
  const uint64_t units = real.UtcFileTime();
  // Unix seconds derived from the file time match the system's own reading within a second.
  const auto unixNow = static_cast<int64_t>(std::time(nullptr));
  // Ten million units make a second, and 11644473600 seconds lie between 1601 and 1970.
  const auto fromFileTime = static_cast<int64_t>(units / 10000000ull) - 11644473600ll;
  EXPECT_LE(std::llabs(fromFileTime - unixNow), 1);
}

TEST(TimerPeriod, ZeroCannotBeGranted) {
  EXPECT_EQ(timeBeginPeriod(1), TIMERR_NOERROR);
  EXPECT_EQ(timeEndPeriod(1), TIMERR_NOERROR);
  EXPECT_EQ(timeBeginPeriod(0), TIMERR_NOCANDO);
  EXPECT_EQ(timeEndPeriod(0), TIMERR_NOCANDO);
}

}  // namespace
