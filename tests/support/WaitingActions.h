#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

// A delayed action waiting in g_ActionMgr as its producer queued it: type, parameters and the
// delay still to count (the whole delay while the queue has not run).
struct WaitingAction {
  int32_t nType;
  int32_t nParam1;
  int32_t nParam2;
  uint32_t nDelay;
  bool operator==(const WaitingAction&) const = default;
};

void PrintTo(const WaitingAction& action, std::ostream* out);

// The actions waiting in g_ActionMgr, in table order: the order in which those due together
// fire. A producer's action goes into the first free record, so after a removal the next one
// takes the freed place.
std::vector<WaitingAction> WaitingActions();
// Those of one type, in table order.
std::vector<WaitingAction> WaitingActions(int32_t type);
