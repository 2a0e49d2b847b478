/*
 * Forwards the CActionLink interface to g_ActionMgr; the adapter holds no state of its own.
 */
#include "gameplay/action/ActionMgr.h"
#include "gameplay/links/GameplayLinks.h"

namespace {

// Producers ignore a refused action: a full table drops it.
class CActionMgrLink : public CActionLink {
public:
  void QueueAction(int32_t type, int32_t param1, int32_t param2, uint32_t delayMs) override {
    g_ActionMgr.Add(type, param1, param2, delayMs);
  }
  void RemoveActionsOfType(int32_t type) override { g_ActionMgr.RemoveType(type); }
  bool IsTypeQueued(int32_t type) override { return g_ActionMgr.IsTypeQueued(type); }
  void ClearActions() override { g_ActionMgr.Clear(); }
  void UpdateActions() override { g_ActionMgr.Update(); }
};

}  // namespace

// The link is built on the first call and lasts until the program ends, so every caller shares one
// object and must not delete it.
CActionLink* DefaultActionLink() {
  static CActionMgrLink s_Link;
  return &s_Link;
}
