/*
 * Waits by polling the millisecond timer and reads the system's UTC clock in three units.
 */
#include "foundation/util/ZanTime.h"

#include "platform/win32/Clock.h"

void BusyWaitMs(uint64_t ms) {
  timeBeginPeriod(1);
  uint32_t last = timeGetTime();
  uint64_t elapsed = 0;
  while (elapsed < ms) {
    GetActiveClock().Spin();
    const uint32_t now = timeGetTime();
    // Unsigned subtraction carries across the wrap: from 0xFFFFFFFE to 3 adds 5.
    elapsed += static_cast<uint32_t>(now - last);
    last = now;
  }
  // Each timeBeginPeriod needs a matching timeEndPeriod, so an early return must not skip this.
  timeEndPeriod(1);
}

uint64_t GetUtcFileTime() {
  FILETIME fileTime{};
  GetSystemTimeAsFileTime(&fileTime);
  return (static_cast<uint64_t>(fileTime.dwHighDateTime) << 32) | fileTime.dwLowDateTime;
}

uint64_t GetUtcTimeSeconds() { return GetUtcFileTime() / 10000000u; }

uint64_t GetUtcTimeMs() { return GetUtcFileTime() / 10000u; }
