/*
 * Takes a snapshot of the occupied records in g_ActionMgr so that tests can compare them as plain
 * values. The whole table is scanned, since free records may lie between used ones; the filtered
 * form narrows that same snapshot and keeps its order.
 */
#include "WaitingActions.h"

#include "gameplay/action/ActionMgr.h"

void PrintTo(const WaitingAction& action, std::ostream* out) {
  *out << "{type " << action.nType << ", " << action.nParam1 << ", " << action.nParam2
       << ", delay " << action.nDelay << "}";
}

std::vector<WaitingAction> WaitingActions() {
  std::vector<WaitingAction> waiting;
  for (size_t i = 0; i < CActionMgr::kCapacity; ++i) {
    const QueuedAction& record = g_ActionMgr.At(i);
    if (record.nType != CActionMgr::kFree) {
      waiting.push_back({record.nType, record.nParam1, record.nParam2, record.dwDelay});
    }
  }
  return waiting;
}

std::vector<WaitingAction> WaitingActions(int32_t type) {
  std::vector<WaitingAction> waiting = WaitingActions();
  std::erase_if(waiting, [type](const WaitingAction& action) { return action.nType != type; });
  return waiting;
}
