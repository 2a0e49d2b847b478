#pragma once

#include "presentation/hud/LayoutItemNum.h"

// Item 11: the Relax ships still to come in the level.
class CLayoutItemCounter : public CLayoutItemNum {
 public:
  bool Create(int32_t id, const CZanInfo& info, const char* name) override;
  void SetupSprite(CSprite* sprite) override;
  int32_t GetValue() override;
};
