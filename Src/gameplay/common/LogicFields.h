#pragma once

#include "app/kel/Logic.h"

// The named fields of a logic record that the game's shared sprite logics read and their
// creators write. They sit in the last data slots, so each logic's own slots stay free; the
// shared tween keeps its values between the command fields and the two times.
inline constexpr int kLogicStartTime = CLogic::kDataSlots - 2;
inline constexpr int kLogicEndTime = CLogic::kDataSlots - 1;

// The fields the general sprite logics read besides the two times.
enum : int {
  // A period or fade length in ms, or the elapsed-time counter of the attention flashes.
  kLogicDuration = 48,
  // The trail timer of the curve flight; the wait time of the zooming signs.
  kLogicCountdown,
  // The straight flight from (x0, y0) to (x1, y1).
  kLogicX0,
  kLogicX1,
  kLogicY0,
  kLogicY1,
  // Posted as a command at a flight's end when above 0; the signs read it as their kind (above
  // 0: fade in first).
  kLogicCommandId,
  kLogicCommandParam,
  // The curve flight acts on a switch only when it equals 1.
  kLogicBackwardFrames,
  kLogicForwardFrames,
  kLogicTrail,
  // The straight flight acts on a switch when it is not 0.
  kLogicFrameSwitch,
  kLogicFadeSwitch,
  // Bit 0: the logic owns the curve it was handed.
  kLogicFlagWord,
};
