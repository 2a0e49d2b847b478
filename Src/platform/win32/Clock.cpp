#include "platform/win32/Clock.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// 100-nanosecond units from 1601-01-01 to the Unix epoch 1970-01-01.
constexpr int64_t kUnixEpochFileTime = 116444736000000000;

constinit CRealClock g_RealClock;
constinit std::atomic<CClock*> g_pActiveClock{&g_RealClock};

}  // namespace

uint64_t CRealClock::MonotonicMs() {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

uint64_t CRealClock::UtcFileTime() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  const int64_t units =
      std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100 + kUnixEpochFileTime;
  return units > 0 ? static_cast<uint64_t>(units) : 0;
}

void CRealClock::Sleep(uint32_t ms) {
  if (ms == 0) {
    std::this_thread::yield();
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
}

void CRealClock::Spin() {}

void SetActiveClock(CClock* clock) { g_pActiveClock.store(clock != nullptr ? clock : &g_RealClock); }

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
