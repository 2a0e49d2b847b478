#pragma once

#include <atomic>
#include <cstdint>

#include "platform/win32/Clock.h"

// A clock for tests: it stands still until told to move, and every wait moves it forward by the
// time waited instead of blocking (a Sleep(0) or a busy-wait spin by 1 ms), so loops that wait on
// the clock always end. UTC advances together with the monotonic reading.
class CFakeClock : public CClock {
public:
  uint64_t MonotonicMs() override { return m_nNowMs.load(); }
  uint64_t UtcFileTime() override;
  void Sleep(uint32_t ms) override { Advance(ms == 0 ? 1 : ms); }
  void Spin() override { Advance(1); }

  void SetNowMs(uint64_t ms) { m_nNowMs.store(ms); }
  void Advance(uint64_t ms) { m_nNowMs.fetch_add(ms); }
  // Sets UTC as of the current monotonic reading.
  void SetUtcFileTime(uint64_t units);

private:
  std::atomic<uint64_t> m_nNowMs{0};
  // UTC at monotonic reading 0; the default is 2001-01-01 00:00:00.
  std::atomic<uint64_t> m_nUtcAtZero{126227808000000000};
};
