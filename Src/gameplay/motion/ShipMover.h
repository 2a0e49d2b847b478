#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/object/ZanObject.h"

class SaveReader;
class SaveWriter;

// A ship's position, rotation, scale and transparency as they run from start to end values over
// game-time windows of their own.
class CShipMover : public CZanObject {
public:
  struct Values {
    float fX = 0.0f;
    float fY = 0.0f;
    float fRotation = 0.0f;
    float fScale = 1.0f;
    int32_t nTransparency = 0;
    bool operator==(const Values&) const = default;
  };
  // Start and end times of one value, in game-time ms.
  struct Window {
    uint32_t t0 = 0;
    uint32_t t1 = 0;
  };
  static constexpr size_t kSavedSize = 96;

  // Start and current values from start, the end values and the windows; arms the mover.
  bool Start(const Values& start, const Values& end, Window position, Window rotation,
             Window scale, Window transparency);
  bool IsDone() const { return m_Current == m_End; }
  // The current values at game time g_dwGameTime.
  void Advance();
  void Clear() { *this = CShipMover{}; }
  // Runs the same flight again from its start values: every window moves by the time since the
  // flight's first window began, so their lengths and their offsets to each other stay.
  void Restart();

  void Save(SaveWriter& out) const;
  void Load(SaveReader& in);

  bool m_bArmed = false;
  Values m_Start;
  Values m_Current;
  Values m_End;
  Window m_Position;
  Window m_Rotation;
  Window m_Scale;
  Window m_Transparency;
};

// start + (now - t0) x (end - start) / (t1 - t0) without overflow for any times and values:
// saved times are outside input. The end value from t1 on, tested first so an empty window
// divides by nothing; the start value up to t0.
int32_t InterpolateIntOverTime(uint32_t now, uint32_t t0, int32_t start, uint32_t t1,
                                int32_t end);
