#pragma once

#include <cstddef>

#include "app/kel/Logic.h"

// The names under which the game's per-frame sprite logics are registered, in registration
// order. A row whose logic is not part of this build has no callback: it is skipped, and its
// name then finds nothing.
struct GameLogicEntry {
  const char* name;
  KelLogicFn callback;
};

inline constexpr size_t kGameLogicCount = 63;
extern const GameLogicEntry kGameLogics[kGameLogicCount];

// The logic that keeps a dynamic alive and changes nothing.
int DoNothing(CDynamic* dynamic);
// Registers every row that has a callback with the sprite library's logic manager; answers how
// many registrations succeeded (none while the library is down).
int RegisterGameLogics();
