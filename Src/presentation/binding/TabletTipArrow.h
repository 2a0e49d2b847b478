#pragma once

#include "presentation/panels/TabletSeams.h"

// The tablet's pointer at its start button, made by the tip manager.
class CTabletTipArrow : public CTipArrowSeam {
public:
  bool ArrowExists() override;
  void SpawnArrow(int32_t x, int32_t y, int32_t layer, int32_t direction, int32_t conditionFlags,
                  uint32_t life) override;
};

extern CTabletTipArrow g_TabletTipArrow;
