#pragma once

#include "presentation/hud/LayoutItemButton.h"

// Item 16: the button that leaves the between-level screens for the next level. It takes itself
// away as soon as that level begins.
class CLayoutItemTweenStart : public CLayoutItemButton {
 public:
  bool Create(int32_t id, const CZanInfo& info, const char* name) override;
  void Update() override;
  void SetupSprite(CSprite* sprite) override;
};

// Item 15: the between-level menu button.
class CLayoutItemTweenMenu : public CLayoutItemButton {
 public:
  bool Create(int32_t id, const CZanInfo& info, const char* name) override;
  void SetupSprite(CSprite* sprite) override;
};
