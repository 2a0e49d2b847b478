#pragma once

#include "app/kel/Logic.h"

// The named fields of a logic record that the game's shared sprite logics read and their
// creators write. They sit in the last data slots, so each logic's own slots stay free.
inline constexpr int kLogicStartTime = CLogic::kDataSlots - 2;
inline constexpr int kLogicEndTime = CLogic::kDataSlots - 1;
