/*
 * Forwards the level link's calls to the global managers that hold the values: features, level,
 * player, goals, destination and statistics. The adapter stores nothing itself, so an answer
 * reflects the managers at the moment of the call. The methods that do more than forward either
 * bring points into 32 bits or count an event in both the game's and the level's statistics.
 * DefaultLevelLink hands out the single shared instance.
 */
#include <algorithm>
#include <cstddef>

#include "gameplay/goal/GoalMgr.h"
#include "gameplay/level/DestinationMgr.h"
#include "gameplay/level/FeatureMgr.h"
#include "gameplay/level/LevelMgr.h"
#include "gameplay/links/GameplayLinks.h"
#include "gameplay/player/GameStats.h"
#include "gameplay/player/Player.h"

namespace {

// Stops at the nearest limit where a bare cast would lose the high bits: 3000000000 becomes
// 2147483647.
int32_t ClampToInt32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// One more of a counter in one statistics record; shapes and colours outside the tables count
// nothing.
void CountIn(CGameStats& stats, int32_t counter, int32_t index) {
  switch (counter) {
    case kStatRotations:
      CountOne(stats.m_nRotations);
      break;
    case kStatPlaced:
      CountOne(stats.m_nPlaced);
      break;
    case kStatDropped:
      CountOne(stats.m_nDropped);
      break;
    case kStatPickedUp:
      CountOne(stats.m_nPickedUp);
      break;
    case kStatDumps:
      CountOne(stats.m_nDumps);
      break;
    case kStatShapePlaced:
      // The range is tested while the index is still signed; a negative one cast to size_t would
      // become a huge offset.
      if (index >= 0 && index < CGameStats::kShapeSlots) {
        CountOne(stats.m_ShapePlaced[static_cast<size_t>(index)]);
      }
      break;
    case kStatColourPlaced:
      if (index >= 0 && index < CGameStats::kColourSlots) {
        CountOne(stats.m_ColourPlaced[static_cast<size_t>(index)]);
      }
      break;
    default:
      break;
  }
}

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
  // Taken from the whole game's record, not the level's, so it does not start again with each
  // level.
  int32_t GetStartedShipCount() override { return g_GameStats.m_nShipsDocked; }
  bool HasShapeGoal() override { return g_GoalMgr.HasShapeGoal(); }
  bool HasOpenShapeGoal() override { return g_GoalMgr.HasOpenShapeGoal(); }
  bool AreAllComplete() override { return g_GoalMgr.AreAllComplete(); }
  bool IsColourWanted(int32_t colour) override { return g_GoalMgr.IsColourWanted(colour); }
  bool IsColourGoalStep(int32_t colour) override { return g_GoalMgr.IsColourGoalStep(colour); }
  bool IsShapeGoalStep(int32_t shape) override { return g_GoalMgr.IsShapeGoalStep(shape); }
  int32_t GetNewestShapeGoalShape() override { return g_GoalMgr.GetNewestShapeGoalShape(); }
  int32_t GetUnlockLevel(int32_t index) override { return g_FeatureMgr.GetUnlockLevel(index); }
  int32_t GetProgressLevel() override { return g_FeatureMgr.GetProgressLevel(); }
  int32_t GetTimeLimit() override { return g_LevelMgr.GetTimeLimit(); }
  int32_t GetTokens() override { return g_Player.GetTokens(); }
  // The balance stays within its bounds; what the powerups read back is that unclamped value,
  // which fits: a price is far below the balance's range.
  int32_t SpendTokens(int32_t n) override {
    return static_cast<int32_t>(g_Player.SpendTokens(n));
  }
  void CountPowerupBought() override {
    CountOne(g_GameStats.m_nPowerupsBought);
    CountOne(g_LevelStats.m_nPowerupsBought);
  }
  // Points are narrowed before the player sees them, so an amount beyond 32 bits arrives as the
  // limit and not as a wrapped value.
  int64_t AddScore(int64_t points) override { return g_Player.AddScore(ClampToInt32(points)); }
  void AddShippingTotal(int32_t points) override {
    // The sum is formed in 64 bits because adding two large int32_t values could overflow, which
    // is undefined. A total of 2147483000 plus 1000 is stored as 2147483647.
    g_Player.SetShippingTotal(
        ClampToInt32(static_cast<int64_t>(g_Player.GetShippingTotal()) + points));
  }
  int32_t ApplyRelaxPenalty(int32_t points) override { return g_Player.ApplyRelaxPenalty(points); }
  void CountStat(int32_t counter, int32_t index) override {
    CountIn(g_GameStats, counter, index);
    CountIn(g_LevelStats, counter, index);
  }
  void SetProgressLevel(int32_t level) override { g_FeatureMgr.SetProgressLevel(level); }
  void SetDeliveryDefaults() override { g_FeatureMgr.SetDeliveryDefaults(); }
  void SetRelaxDefaults() override { g_FeatureMgr.SetRelaxDefaults(); }
  // Leaves each unlock entry at 0, so nothing counts as reached until defaults and a progress
  // level are set again. CountUnlocked has no zero test and would answer 7 for level 0 or more in
  // that state.
  void ClearFeatures() override { g_FeatureMgr.Clear(); }
  // Stores the level without picking; PickDestination reads it, so this call has to come first.
  void SetDestinationLevel(int32_t level) override { g_DestinationMgr.m_nLevel = level; }
  int32_t PickDestination() override { return g_DestinationMgr.PickDestination(); }
  // Measured against the level passed in, not against the progress level that IsReached uses.
  int32_t CountUnlocked(int32_t level) override { return CDestinationMgr::CountUnlocked(level); }
  int32_t GetDestinationUnlockLevel(int32_t type) override {
    return CDestinationMgr::GetUnlockLevel(type);
  }
  const char* GetDestinationName(int32_t type) override {
    return CDestinationMgr::GetDestinationName(type);
  }
  void ClearDestination() override { g_DestinationMgr.Clear(); }
};

}  // namespace

// Built on first use, so it is there for the links' own static construction.
CLevelLink* DefaultLevelLink() {
  // The object has static storage, so a caller must not delete the pointer it gets.
  static CLevelLinkAdapter adapter;
  return &adapter;
}
