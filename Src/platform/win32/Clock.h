#pragma once

#include <cstdint>

// Windows' FILETIME: 100-nanosecond units since 1601-01-01 UTC, split in two 32-bit halves.
struct FILETIME {
  uint32_t dwLowDateTime;
  uint32_t dwHighDateTime;
};

// Windows' SYSTEMTIME: a calendar date and time of day (UTC from GetSystemTime).
struct SYSTEMTIME {
  uint16_t wYear;
  uint16_t wMonth;
  uint16_t wDayOfWeek;
  uint16_t wDay;
  uint16_t wHour;
  uint16_t wMinute;
  uint16_t wSecond;
  uint16_t wMilliseconds;
};

inline constexpr uint32_t TIMERR_NOERROR = 0;
inline constexpr uint32_t TIMERR_NOCANDO = 97;

// The source of every time reading and wait in the program. The real clock reads the system; tests
// install a CFakeClock so that time is theirs to set and no wait ever blocks.
class CClock {
public:
  virtual ~CClock() = default;
  // Milliseconds from a monotonic source with an arbitrary origin.
  virtual uint64_t MonotonicMs() = 0;
  // UTC in 100-nanosecond units since 1601-01-01; 0 when the system time cannot be read.
  virtual uint64_t UtcFileTime() = 0;
  virtual void Sleep(uint32_t ms) = 0;
  // Called between the readings of a busy wait.
  virtual void Spin() = 0;
};

// The clock over std::chrono's steady and system clocks.
class CRealClock : public CClock {
public:
  uint64_t MonotonicMs() override;
  uint64_t UtcFileTime() override;
  void Sleep(uint32_t ms) override;
  void Spin() override;
};

// Makes clock the one every reading goes to; null goes back to the real clock. The caller keeps
// the clock alive while it is active.
void SetActiveClock(CClock* clock);
CClock& GetActiveClock();
// Back to the real clock.
void ResetClockForTests();

// Milliseconds of the active clock, truncated to 32 bits (wraps after 49.7 days).
uint32_t timeGetTime();
void Sleep(uint32_t ms);
// Timer resolution requests; readings already have millisecond resolution, so these only check
// the period (0 cannot be granted).
uint32_t timeBeginPeriod(uint32_t period);
uint32_t timeEndPeriod(uint32_t period);
void GetSystemTimeAsFileTime(FILETIME* fileTime);
// UTC of the active clock as a calendar time.
void GetSystemTime(SYSTEMTIME* systemTime);
// False for a date or time that does not exist or lies before 1601 or after 30827.
bool SystemTimeToFileTime(const SYSTEMTIME* systemTime, FILETIME* fileTime);
