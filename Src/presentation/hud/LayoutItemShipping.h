#pragma once

#include "presentation/hud/LayoutItemNum.h"

// Item 2: the level's shipping goal and the amount shipped so far, lit once the goal is met.
class CLayoutItemShipping : public CLayoutItemNum {
 public:
  ~CLayoutItemShipping() override;
  bool Create(int32_t id, const CZanInfo& info, const char* name) override;
  void Term() override;
  void Reset() override;
  void Update() override;
  void SetupSprite(CSprite* sprite) override;
  int32_t GetValue() override;
  int32_t GetShipped() const;
  // Never in the Relax mode.
  bool IsGoalMet() const;

 private:
  uint32_t m_nShippedNumber = 0;
};
