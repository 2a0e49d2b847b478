/*
 * Supplies Windows-style time functions on top of a replaceable clock. The free functions ask the
 * active clock, reached through an atomic pointer that is never null, so installing another clock
 * changes time readings and sleeps together. Calendar conversions work in whole days and
 * milliseconds since 1601 and use std::chrono for the date arithmetic.
 */
#include "platform/win32/Clock.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// 100-nanosecond units from 1601-01-01 to the Unix epoch 1970-01-01.
constexpr int64_t kUnixEpochFileTime = 116444736000000000;

// Both objects are initialised at compile time, so static constructors in other sources can
// already read the clock.
constinit CRealClock g_RealClock;
constinit std::atomic<CClock*> g_pActiveClock{&g_RealClock};

}  // namespace

uint64_t CRealClock::MonotonicMs() {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

uint64_t CRealClock::UtcFileTime() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  const int64_t units = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100 +
                        kUnixEpochFileTime;
  // A system time before 1601 would be negative and wrap to a huge unsigned value, so it becomes
  // 0.
  return units > 0 ? static_cast<uint64_t>(units) : 0;
}

void CRealClock::Sleep(uint32_t ms) {
  // A zero wait only gives up the rest of the time slice, as on Windows.
  if (ms == 0) {
    std::this_thread::yield();
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
}

// Nothing to do: real time moves on by itself during a busy wait.
void CRealClock::Spin() {}

void SetActiveClock(CClock* clock) {
  g_pActiveClock.store(clock != nullptr ? clock : &g_RealClock);
}

CClock& GetActiveClock() { return *g_pActiveClock.load(); }

void ResetClockForTests() { SetActiveClock(nullptr); }

uint32_t timeGetTime() { return static_cast<uint32_t>(GetActiveClock().MonotonicMs()); }

void Sleep(uint32_t ms) { GetActiveClock().Sleep(ms); }

uint32_t timeBeginPeriod(uint32_t period) { return period == 0 ? TIMERR_NOCANDO : TIMERR_NOERROR; }

uint32_t timeEndPeriod(uint32_t period) { return period == 0 ? TIMERR_NOCANDO : TIMERR_NOERROR; }

void GetSystemTimeAsFileTime(FILETIME* fileTime) {
  if (fileTime == nullptr) {
    return;
  }
  const uint64_t units = GetActiveClock().UtcFileTime();
  fileTime->dwLowDateTime = static_cast<uint32_t>(units);
  fileTime->dwHighDateTime = static_cast<uint32_t>(units >> 32);
}

namespace {

constexpr uint64_t kUnitsPerMs = 10000;
constexpr uint64_t kMsPerDay = 86400000;

std::chrono::sys_days FileTimeEpoch() {
  return std::chrono::sys_days{std::chrono::year{1601} / std::chrono::January / 1};
}

}  // namespace

void GetSystemTime(SYSTEMTIME* systemTime) {
  if (systemTime == nullptr) {
    return;
  }
  const uint64_t ms = GetActiveClock().UtcFileTime() / kUnitsPerMs;
  const auto days = std::chrono::days{static_cast<int64_t>(ms / kMsPerDay)};
  const std::chrono::sys_days date = FileTimeEpoch() + days;
  const std::chrono::year_month_day ymd{date};
  // c_encoding counts from Sunday as 0, the numbering wDayOfWeek uses.
  const std::chrono::weekday weekday{date};
  // The time of day is split by division: 3723004 ms gives 1 h, 2 min, 3 s and 4 ms.
  const uint64_t inDay = ms % kMsPerDay;
  *systemTime = {static_cast<uint16_t>(static_cast<int>(ymd.year())),
                 static_cast<uint16_t>(static_cast<unsigned>(ymd.month())),
                 static_cast<uint16_t>(weekday.c_encoding()),
                 static_cast<uint16_t>(static_cast<unsigned>(ymd.day())),
                 static_cast<uint16_t>(inDay / 3600000),
                 static_cast<uint16_t>(inDay / 60000 % 60),
                 static_cast<uint16_t>(inDay / 1000 % 60),
                 static_cast<uint16_t>(inDay % 1000)};
}

bool SystemTimeToFileTime(const SYSTEMTIME* systemTime, FILETIME* fileTime) {
  if (systemTime == nullptr || fileTime == nullptr) {
    return false;
  }
  const SYSTEMTIME& t = *systemTime;
  // Building the date does not validate it; ok() below turns down dates such as 30 February. The
  // given wDayOfWeek is ignored.
  const std::chrono::year_month_day ymd{std::chrono::year{t.wYear},
                                        std::chrono::month{t.wMonth},
                                        std::chrono::day{t.wDay}};
  if (t.wYear < 1601 || t.wYear > 30827 || !ymd.ok() || t.wHour > 23 || t.wMinute > 59 ||
      t.wSecond > 59 || t.wMilliseconds > 999) {
    return false;
  }
  // The year check above keeps this difference from going negative. For 1601-01-02 00:00:01 it is
  // 1 day, so ms is 86401000 and units 864010000000.
  const auto days = static_cast<uint64_t>((std::chrono::sys_days{ymd} - FileTimeEpoch()).count());
  const uint64_t ms = days * kMsPerDay + t.wHour * 3600000ull + t.wMinute * 60000ull +
                      t.wSecond * 1000ull + t.wMilliseconds;
  const uint64_t units = ms * kUnitsPerMs;
  fileTime->dwLowDateTime = static_cast<uint32_t>(units);
  fileTime->dwHighDateTime = static_cast<uint32_t>(units >> 32);
  return true;
}
