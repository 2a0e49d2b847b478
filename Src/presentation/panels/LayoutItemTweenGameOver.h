#pragma once

#include "presentation/hud/LayoutItemButton.h"

// Item 17: the panel shown when a game is over, with its retry and end-game buttons. The play
// state rebuilds it in place when a game ends.
class CLayoutItemTweenGameOver : public CLayoutItemButton {
 public:
  ~CLayoutItemTweenGameOver() override;
  bool Create(int32_t id, const CZanInfo& info, const char* name) override;
  void Term() override;
  void Reset() override;
  void Update() override;
  void SetupSprite(CSprite* sprite) override;

 private:
  int32_t m_nSecondX = 0;
  int32_t m_nSecondY = 0;
  int32_t m_nSecondCommand = 0;
};
