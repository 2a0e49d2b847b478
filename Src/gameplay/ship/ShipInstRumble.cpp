/*
 * Shakes a ship by small random pixel offsets whose strength follows a fixed curve over time.
 * StartRumble resets the state, then UpdateRumble runs once a frame, moving both axes and adding
 * the frame time until the curve ends.
 */
#include "foundation/util/ZanRandom.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/motion/ShipMover.h"
#include "gameplay/ship/ShipInst.h"

namespace {

// The shaking amplitude in pixels after t ms; -1 once the rumble is over.
int32_t Amplitude(bool quick, uint32_t t) {
  if (quick) {
    if (t > 2000) {
      return -1;
    }
    return t < 1000 ? 1 : InterpolateIntOverTime(t, 1000, 2, 2000, 0);
  }
  if (t > 4500) {
    return -1;
  }
  if (t <= 1000) {
    return InterpolateIntOverTime(t, 0, 1, 1000, 3);
  }
  return t <= 3000 ? 3 : InterpolateIntOverTime(t, 3000, 3, 4500, 0);
}

void ShakeAxis(int32_t amplitude, int32_t* offset, int32_t* timer) {
  // The timer holds the milliseconds left, 0 to 50 when drawn. The 64-bit cast keeps the
  // comparison signed. With amplitude 3 the new offset is a remainder of 7 less 3, so -3 to 3.
  if (static_cast<int64_t>(g_dwFrameTime) >= *timer) {
    *offset = ZanRand() % (2 * amplitude + 1) - amplitude;
    *timer = ZanRand() % 51;
  } else {
    *timer -= static_cast<int32_t>(g_dwFrameTime);
  }
}

}  // namespace

void CShipInst::StartRumble() {
  // The quick flag is chosen before the start, so it must survive the reset.
  const bool quick = m_Rumble.bQuick;
  m_Rumble = Rumble{};
  m_Rumble.bActive = true;
  m_Rumble.bQuick = quick;
}

void CShipInst::UpdateRumble() {
  if (!m_Rumble.bActive) {
    return;
  }
  const int32_t amplitude = Amplitude(m_Rumble.bQuick, static_cast<uint32_t>(m_Rumble.nElapsed));
  if (amplitude < 0) {
    const bool quick = m_Rumble.bQuick;
    m_Rumble = Rumble{};
    m_Rumble.bQuick = quick;
    return;
  }
  ShakeAxis(amplitude, &m_Rumble.nOffsetX, &m_Rumble.nTimerX);
  ShakeAxis(amplitude, &m_Rumble.nOffsetY, &m_Rumble.nTimerY);
  m_Rumble.nElapsed += static_cast<int32_t>(g_dwFrameTime);
}
