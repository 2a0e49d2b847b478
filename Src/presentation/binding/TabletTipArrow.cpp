/*
 * Lets the tablet ask for its pointer arrow and check for it, passing both requests to the tip
 * manager's arrow.
 */
#include "presentation/binding/TabletTipArrow.h"

#include "presentation/dynamics/SpriteDynamics.h"
#include "presentation/tips/TipMgr.h"

CTabletTipArrow g_TabletTipArrow;

bool CTabletTipArrow::ArrowExists() { return DynamicIdExists(CTipMgr::kArrowId); }

void CTabletTipArrow::SpawnArrow(int32_t x, int32_t y, int32_t layer, int32_t direction,
                                 int32_t conditionFlags, uint32_t life) {
  // The final 0 is the control id; life passes through without scaling.
  g_TipMgr.SpawnArrow(x, y, layer, direction, conditionFlags, static_cast<int32_t>(life), 0);
}
