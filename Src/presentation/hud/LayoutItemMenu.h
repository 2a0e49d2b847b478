#pragma once

#include "presentation/hud/LayoutItemButton.h"

// Item 9: the in-game menu button, with a hit area larger than its picture.
class CLayoutItemMenu : public CLayoutItemButton {
 public:
  bool Create(int32_t id, const CZanInfo& info, const char* name) override;
  void SetupSprite(CSprite* sprite) override;
};
