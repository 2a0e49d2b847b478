#pragma once

#include <cstdint>

// One delayed action: six 32-bit fields, in the order the saved queue keeps them. A record of
// type 0 is free.
struct QueuedAction {
  int32_t nType = 0;
  int32_t nParam1 = 0;
  int32_t nParam2 = 0;
  int32_t nReserved = 0;
  // A game time at which the action fires; 0 while the delay counts instead.
  uint32_t dwFireAt = 0;
  // Milliseconds still to wait.
  uint32_t dwDelay = 0;
};
