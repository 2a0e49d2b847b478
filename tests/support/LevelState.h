#pragma once

#include <cstdint>
#include <vector>

#include "ScopedGlobal.h"
#include "gameplay/goal/GoalMgr.h"
#include "gameplay/level/DestinationMgr.h"
#include "gameplay/level/FeatureMgr.h"
#include "gameplay/level/LevelMgr.h"
#include "gameplay/player/GameStats.h"
#include "gameplay/player/Player.h"

// A goal as its section holds it.
struct SavedGoal {
  int32_t nType;
  int32_t nTarget;
  int32_t nParam;
  bool bComplete = false;
};

struct SavedHeader {
  int32_t nCount = -1;  // -1: the number of goals
  bool bSpecialDone = false;
  bool bReminderPosted = false;
};

// The goals' section holding these goals.
std::vector<uint8_t> GoalSection(const std::vector<SavedGoal>& goals, SavedHeader header = {});

// The level, its goals, the feature table, the destination, the player's account and both
// statistics records a test plays in, put back as they were when the test's scope ends. It starts
// as a level in play: a shipping goal of 1000 in 120 s at progress level 1, nothing unlocked, no
// goals, an empty account and statistics.
class LevelState {
public:
  static constexpr int32_t kShippingGoal = 1000;
  static constexpr int32_t kTimeLimit = 120;

  LevelState();
  LevelState(const LevelState&) = delete;
  LevelState& operator=(const LevelState&) = delete;
  ~LevelState();

  // The goals as a saved level holds them; false when their section is refused.
  static bool SetGoals(const std::vector<SavedGoal>& goals, SavedHeader header = {});
  // The player's score as a saved game holds it, the rest of the account kept.
  static void SetScore(int64_t score);
  // A counter of the game's record (StatCounter), -1 when the level's record counts otherwise:
  // every event counts in both.
  static int32_t Stat(int32_t counter, int32_t index = 0);

private:
  ScopedGlobal<CFeatureMgr> m_Features{g_FeatureMgr, CFeatureMgr{}};
  ScopedGlobal<CLevelMgr> m_Level{g_LevelMgr, CLevelMgr{}};
  ScopedGlobal<CDestinationMgr> m_Destination{g_DestinationMgr, CDestinationMgr{}};
  ScopedGlobal<CPlayer> m_Player{g_Player, CPlayer{}};
  ScopedGlobal<CGameStats> m_GameStats{g_GameStats, CGameStats{}};
  ScopedGlobal<CGameStats> m_LevelStats{g_LevelStats, CGameStats{}};
  // The goal manager moves but does not copy: kept and put back by hand.
  CGoalMgr m_Goals;
};
