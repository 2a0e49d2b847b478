/*
 * Moves a set of values (position, rotation, scale and transparency) from a start to an end, each
 * over its own window of game time. Start stores the flight, and Advance works out the current
 * values from the clock alone, so skipped frames do no harm. Restart shifts the stored windows to
 * play the same flight again from now.
 */
#include "gameplay/motion/ShipMover.h"

#include <algorithm>
#include <initializer_list>

#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/common/SaveCursor.h"

int32_t InterpolateIntOverTime(uint32_t now, uint32_t t0, int32_t start, uint32_t t1,
                                int32_t end) {
  // Past these two tests t0 < now < t1 holds, so the window is never zero, even if it was given
  // empty or reversed.
  if (now >= t1) {
    return end;
  }
  if (now <= t0) {
    return start;
  }
  // The product of the elapsed time and the change can pass 63 bits: split the change by the
  // window first. n < window, so the remainder's product stays below 2^64.
  const int64_t change = static_cast<int64_t>(end) - start;
  const uint64_t window = t1 - t0;
  const uint64_t elapsed = now - t0;
  const uint64_t magnitude =
      change < 0 ? static_cast<uint64_t>(-change) : static_cast<uint64_t>(change);
  // Going from 0 to 255 between 1000 and 1400, at 1100 the sum is 255 / 400 * 100 + 255 * 100 /
  // 400 = 0 + 63. The division drops the fraction, so the value lags towards the start; from 255
  // to 0 it gives 192.
  const uint64_t step = magnitude / window * elapsed + magnitude % window * elapsed / window;
  const int64_t signedStep = change < 0 ? -static_cast<int64_t>(step) : static_cast<int64_t>(step);
  return static_cast<int32_t>(start + signedStep);
}

bool CShipMover::Start(const Values& start, const Values& end, Window position, Window rotation,
                       Window scale, Window transparency) {
  m_Start = start;
  m_Current = start;
  m_End = end;
  m_Position = position;
  m_Rotation = rotation;
  m_Scale = scale;
  m_Transparency = transparency;
  m_bArmed = true;
  return true;
}

void CShipMover::Restart() {
  // The transparency window does not count towards the earliest start, but moves by the same
  // shift. With starts at 1000 and 1200 and a clock of 5000, the shift is 4000 and they become
  // 5000 and 5200. The gaps between windows are kept, and unsigned wrapping also makes a shift
  // back in time come out right.
  const uint32_t began = std::min({m_Position.t0, m_Rotation.t0, m_Scale.t0});
  const uint32_t shift = g_dwGameTime - began;
  for (Window* window : {&m_Position, &m_Rotation, &m_Scale, &m_Transparency}) {
    window->t0 += shift;
    window->t1 += shift;
  }
  m_Current = m_Start;
  m_bArmed = true;
}

// Does not look at m_bArmed or clear it; that is left to the caller.
void CShipMover::Advance() {
  const uint32_t now = g_dwGameTime;
  // The game's float interpolation over time, on the game clock's milliseconds.
  const auto overTime = [now](uint32_t t0, float v0, uint32_t t1, float v1) {
    return LerpClamped(static_cast<float>(t0), static_cast<float>(t1), v0, v1,
                       static_cast<float>(now));
  };
  m_Current.fX = overTime(m_Position.t0, m_Start.fX, m_Position.t1, m_End.fX);
  m_Current.fY = overTime(m_Position.t0, m_Start.fY, m_Position.t1, m_End.fY);
  m_Current.fRotation = overTime(m_Rotation.t0, m_Start.fRotation, m_Rotation.t1, m_End.fRotation);
  m_Current.fScale = overTime(m_Scale.t0, m_Start.fScale, m_Scale.t1, m_End.fScale);
  m_Current.nTransparency = InterpolateIntOverTime(now, m_Transparency.t0, m_Start.nTransparency,
                                                    m_Transparency.t1, m_End.nTransparency);
}

namespace {

void SaveValues(SaveWriter& out, const CShipMover::Values& values) {
  out.Float(values.fX);
  out.Float(values.fY);
  out.Float(values.fRotation);
  out.Float(values.fScale);
  out.Int(values.nTransparency);
}

void LoadValues(SaveReader& in, CShipMover::Values& values) {
  values.fX = in.Float();
  values.fY = in.Float();
  values.fRotation = in.Float();
  values.fScale = in.Float();
  values.nTransparency = in.Int();
}

}  // namespace

void CShipMover::Save(SaveWriter& out) const {
  out.Int(m_bArmed ? 1 : 0);
  SaveValues(out, m_Start);
  SaveValues(out, m_Current);
  SaveValues(out, m_End);
  for (const Window& window : {m_Position, m_Rotation, m_Scale, m_Transparency}) {
    // The cast to signed keeps all 32 bits, and Load casts them back.
    out.Int(static_cast<int32_t>(window.t0));
    out.Int(static_cast<int32_t>(window.t1));
  }
}

void CShipMover::Load(SaveReader& in) {
  m_bArmed = in.Flag();
  LoadValues(in, m_Start);
  LoadValues(in, m_Current);
  LoadValues(in, m_End);
  // The same order of windows as in Save, t0 before t1.
  for (Window* window : {&m_Position, &m_Rotation, &m_Scale, &m_Transparency}) {
    window->t0 = static_cast<uint32_t>(in.Int());
    window->t1 = static_cast<uint32_t>(in.Int());
  }
}
