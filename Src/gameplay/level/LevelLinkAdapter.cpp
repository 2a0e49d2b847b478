#include "gameplay/goal/GoalMgr.h"
#include "gameplay/level/FeatureMgr.h"
#include "gameplay/level/LevelMgr.h"
#include "gameplay/links/GameplayLinks.h"
#include "gameplay/player/GameStats.h"
#include "gameplay/player/Player.h"

namespace {

// What the ships, belt and grabber ask of the level, the player and the goals, answered by the
// game's own managers.
class CLevelLinkAdapter final : public CLevelLink {
public:
  int32_t GetBonusValue(int32_t kind) override { return g_FeatureMgr.GetBonusValue(kind); }
  int32_t GetPlacementBonus(int32_t kind, int32_t streak) override {
    return g_FeatureMgr.GetPlacementBonus(kind, streak);
  }
  int32_t GetShippingGoal() override { return g_LevelMgr.GetShippingGoal(); }
  int32_t GetTouchStreak() override { return g_Player.GetTouchStreak(); }
  void SetTouchStreak(int32_t streak) override { g_Player.SetTouchStreak(streak); }
  int32_t GetShippingTotal() override { return g_Player.GetShippingTotal(); }
  int32_t GetStartedShipCount() override { return g_GameStats.m_nShipsDocked; }
  bool HasShapeGoal() override { return g_GoalMgr.HasShapeGoal(); }
  bool HasOpenShapeGoal() override { return g_GoalMgr.HasOpenShapeGoal(); }
  bool AreAllComplete() override { return g_GoalMgr.AreAllComplete(); }
  bool IsColourWanted(int32_t colour) override { return g_GoalMgr.IsColourWanted(colour); }
  bool IsColourGoalStep(int32_t colour) override { return g_GoalMgr.IsColourGoalStep(colour); }
  bool IsShapeGoalStep(int32_t shape) override { return g_GoalMgr.IsShapeGoalStep(shape); }
  int32_t GetNewestShapeGoalShape() override { return g_GoalMgr.GetNewestShapeGoalShape(); }
};

}  // namespace

// Built on first use, so it is there for the links' own static construction.
CLevelLink* DefaultLevelLink() {
  static CLevelLinkAdapter adapter;
  return &adapter;
}
