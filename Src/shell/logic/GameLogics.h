#pragma once

#include <cstddef>

// The names under which the game's per-frame sprite logics are registered, in registration
// order. A row whose logic is not part of this build has no callback: it is skipped, and its
// name then finds nothing.
using ZanGameLogic = bool (*)(void* dynamic);

struct GameLogicEntry {
  const char* name;
  ZanGameLogic callback;
};

inline constexpr size_t kGameLogicCount = 63;
extern const GameLogicEntry kGameLogics[kGameLogicCount];

// The logic that keeps a dynamic alive and changes nothing.
bool DoNothing(void* dynamic);
// Registers every row that has a callback; answers how many registrations succeeded.
int RegisterGameLogics();
