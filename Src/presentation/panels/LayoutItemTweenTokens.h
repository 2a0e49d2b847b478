#pragma once

#include "presentation/hud/LayoutItemNum.h"

// Item 14: the player's tokens between levels, rolling to the balance one step a frame with a
// step that grows with the distance.
class CLayoutItemTweenTokens : public CLayoutItemNum {
 public:
  ~CLayoutItemTweenTokens() override;
  bool Create(int32_t id, const CZanInfo& info, const char* name) override;
  void Term() override;
  void Reset() override;
  void SetupSprite(CSprite* sprite) override;
  int32_t GetValue() override;

  // The next value shown on the way from shown to target.
  static int32_t RollToward(int32_t shown, int32_t target);

 private:
  uint32_t m_nCoin = 0;
};
