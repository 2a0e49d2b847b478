/*
 * Opens one layout world for the whole process, on top of the gameplay fuzz world. The first call
 * writes a layout for each item row, registers the logics and starts the managers; later calls
 * only run the monitor manager's Init again.
 */
#include "MonitorFuzzWorld.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "GameplayFuzzWorld.h"
#include "LayoutFiles.h"
#include "app/kel/LogicMgr.h"
#include "app/kel/ZanKel.h"
#include "presentation/hud/LayoutItemMonitor.h"
#include "presentation/layout/LayoutItemBase.h"
#include "presentation/layout/LayoutLogics.h"
#include "presentation/layout/LayoutMgr.h"
#include "presentation/monitor/MonitorMgr.h"

namespace {

class CBareItem : public CLayoutItemBase {
public:
  void SetupSprite(CSprite*) override {}
};

CLayoutItemBase* MakeItem(const LayoutItemRow& row) {
  // Row 10 alone gets a real monitor item. The cast gives both branches one common pointer type.
  return row.nId == 10 ? static_cast<CLayoutItemBase*>(new CLayoutItemMonitor) : new CBareItem;
}

// The layout goes before the sprite library does.
void CloseLayout() {
  g_MonitorMgr.Init();
  g_LayoutMgr.Term();
  g_LayoutMgr.SetItemMakerForTests(nullptr);
}

}  // namespace

void OpenMonitorFuzzWorld() {
  static bool open = false;
  if (open) {
    g_MonitorMgr.Init();
    return;
  }
  open = true;
  std::vector<LayoutTypeSpec> types;
  for (const LayoutItemRow& row : kLayoutItemRows) {
    // Each row gets the same placement, on at y 200 and off at y 900, in both the Norm and Wide
    // keys.
    types.push_back({row.sName, {{"NormOnX", "110"}, {"NormOnY", "200"}, {"NormOffX", "110"},
                                 {"NormOffY", "900"}, {"WideOnX", "110"}, {"WideOnY", "200"},
                                 {"WideOffX", "110"}, {"WideOffY", "900"}}});
  }
  OpenGameplayFuzzWorldWith({{"GAME/IMAGES/LAYOUT/LAYOUT.ZNF", LayoutText(types)}});
  g_ZanKel.m_pLogicMgr->Register(&LayoutItemLogic, CLayoutItemBase::kLogicName, 0);
  g_ZanKel.m_pLogicMgr->Register(&LayoutItemFollowerLogic, CLayoutItemBase::kFollowerLogicName, 0);
  g_ZanKel.m_pLogicMgr->Register(&LayoutTweenDarkenLogic, "LayoutTweenDarkenLogic", 0);
  g_LayoutMgr.SetItemMakerForTests(&MakeItem);
  g_LayoutMgr.Init();
  // Exit handlers run in reverse order, so this one runs before those registered while the
  // gameplay world opened.
  std::atexit(&CloseLayout);
  g_MonitorMgr.Init();
}
