#pragma once

#include "presentation/hud/LayoutItemNum.h"

class CGoalBase;

// Item 3: the shape of the level's special-order goal, the count still wanted, and a checkmark
// once it is complete. Without such a goal the item stays off.
class CLayoutItemSpecialBonus : public CLayoutItemNum {
 public:
  static constexpr int32_t kMaxGoals = 5;

  ~CLayoutItemSpecialBonus() override;
  bool Create(int32_t id, const CZanInfo& info, const char* name) override;
  void Term() override;
  void Reset() override;
  void Update() override;
  void SetupSprite(CSprite* sprite) override;
  // Target minus the count so far, never below 0; 0 without a goal.
  int32_t GetValue() override;
  int32_t GetGoalIndex() const { return m_nGoalIndex; }

 private:
  CGoalBase* FollowedGoal() const;
  void FollowGoal();

  int32_t m_nGoalIndex = -1;
  uint32_t m_nShape = 0;
  uint32_t m_nCheckmark = 0;
};
