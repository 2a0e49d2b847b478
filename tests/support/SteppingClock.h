#pragma once

#include <cstdint>

#include "platform/win32/FakeClock.h"

// A fake clock that, while stepping, moves a few ms at every reading, so loops that wait for a time
// to pass while they keep drawing (screen transitions) end without real waiting.
class CSteppingClock : public CFakeClock {
public:
  static constexpr uint64_t kStepMs = 25;

  uint64_t MonotonicMs() override {
    if (m_bStepping) {
      Advance(kStepMs);
    }
    return CFakeClock::MonotonicMs();
  }
  void SetStepping(bool stepping) { m_bStepping = stepping; }

private:
  bool m_bStepping = true;
};
