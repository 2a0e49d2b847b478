/*
 * Tests the answers that the feature, level, goal, destination and player managers give when they
 * work together, and the LevelState helper that isolates such tests. A LevelState is made first in
 * each test: it starts a fresh level and puts the managers back when its scope ends, so no fixture
 * is needed. Unlock levels pass from g_FeatureMgr to the destination queries, and the special
 * order fields of g_LevelMgr become goals through g_GoalMgr.SetupLevel.
 */
#include <gtest/gtest.h>

#include "gameplay/goal/GoalMgr.h"
#include "gameplay/level/DestinationMgr.h"
#include "gameplay/level/FeatureMgr.h"
#include "gameplay/level/LevelMgr.h"
#include "gameplay/player/GameStats.h"
#include "gameplay/player/Player.h"
#include "support/LevelState.h"

namespace {

// What the ships, belt and grabber ask of the level, the player and the goals, as the game's
// managers answer it.
TEST(LevelAnswersTest, TheManagersAnswerWhatThePiecesInPlayAsk) {
  LevelState level;
  g_FeatureMgr.SetDeliveryDefaults();
  g_FeatureMgr.SetProgressLevel(40);
  g_LevelMgr.m_nShippingGoal = 4625;
  // Points added to the player also count towards the shipping total read at the end.
  g_Player.AddPoints(300);
  g_Player.SetTouchStreak(3);
  EXPECT_EQ(g_Player.GetTouchStreak(), 3);
  EXPECT_EQ(g_FeatureMgr.GetBonusValue(CFeatureMgr::kBonusCompartment), 750);
  // Progress 40 gives a touch bonus of 125, and a streak of 2 adds one step of 20.
  EXPECT_EQ(g_FeatureMgr.GetPlacementBonus(1, 2), 125 + 20);
  EXPECT_EQ(g_LevelMgr.GetShippingGoal(), 4625);
  EXPECT_EQ(g_Player.GetShippingTotal(), 300);
}

TEST(LevelAnswersTest, TheGoalQueriesFollowTheSpecialOrder) {
  LevelState level;
  EXPECT_FALSE(g_GoalMgr.HasShapeGoal());
  // A level without goals does not count as complete.
  EXPECT_FALSE(g_GoalMgr.AreAllComplete());
  g_LevelMgr.m_bSpecialOrderFlag = true;
  g_LevelMgr.m_nSpecialShape = 18;
  g_LevelMgr.m_nSpecialTarget = 2;
  // SetupLevel builds the goal from the three special order fields, so they have to be set before
  // it.
  g_GoalMgr.SetupLevel();
  // One of the two wanted shapes is placed, so the goal is still open and another shape 18 is a
  // step towards it.
  g_LevelStats.m_ShapePlaced[18] = 1;
  EXPECT_TRUE(g_GoalMgr.HasShapeGoal());
  EXPECT_TRUE(g_GoalMgr.HasOpenShapeGoal());
  EXPECT_TRUE(g_GoalMgr.IsShapeGoalStep(18));
  EXPECT_FALSE(g_GoalMgr.IsShapeGoalStep(17));
  EXPECT_FALSE(g_GoalMgr.IsColourGoalStep(2));
  EXPECT_FALSE(g_GoalMgr.IsColourWanted(2));
  EXPECT_EQ(g_GoalMgr.GetNewestShapeGoalShape(), 18);
}

// The destination map sets the unlocks up from the player's progress and clears them again.
TEST(LevelAnswersTest, TheMapSetsUpAndClearsTheFeatureAndDestinationManagers) {
  LevelState level;
  g_FeatureMgr.SetProgressLevel(20);
  g_FeatureMgr.SetDeliveryDefaults();
  g_DestinationMgr.m_nLevel = 20;
  EXPECT_EQ(CDestinationMgr::GetUnlockLevel(kDestJupiter), 15);
  EXPECT_EQ(CDestinationMgr::GetUnlockLevel(kDestNeptune), 60);
  EXPECT_EQ(CDestinationMgr::CountUnlocked(20), 3);
  EXPECT_STREQ(CDestinationMgr::GetDestinationName(kDestBlackhole), "BLACKHOLE");
  // At level 20 the Moon, Mars and Jupiter are open. The draw is not seeded, so only the range of
  // the pick is checked.
  const int32_t picked = g_DestinationMgr.PickDestination();
  EXPECT_GE(picked, kDestMoon);
  EXPECT_LE(picked, kDestJupiter);
  EXPECT_EQ(g_DestinationMgr.m_nDestination, picked);
  g_FeatureMgr.SetRelaxDefaults();
  // Mars moves from Delivery's 6 to Relax's 5, which shows the query reads the table as it now
  // stands.
  EXPECT_EQ(CDestinationMgr::GetUnlockLevel(kDestMars), 5);
  g_FeatureMgr.Clear();
  g_DestinationMgr.Clear();
  EXPECT_EQ(g_FeatureMgr.GetProgressLevel(), 0);
  EXPECT_EQ(CDestinationMgr::GetUnlockLevel(kDestMoon), 0);
  EXPECT_EQ(g_DestinationMgr.m_nLevel, 0);
  EXPECT_EQ(g_DestinationMgr.m_nDestination, 0);
}

// With the unlock table cleared no destination has an unlock level, so none is reached at any
// progress, and the map's zero type has no name.
TEST(LevelAnswersTest, AClearedTableLocksEveryDestination) {
  LevelState level;
  g_FeatureMgr.Clear();
  // Clear also sets the progress to 0, so the progress has to be given after it.
  g_FeatureMgr.SetProgressLevel(150);
  for (int32_t type = kDestMoon; type <= kDestBlackhole; ++type) {
    EXPECT_EQ(CDestinationMgr::GetUnlockLevel(type), 0) << type;
  }
  EXPECT_EQ(CDestinationMgr::GetDestinationName(0), nullptr);
  g_DestinationMgr.m_nLevel = 150;
  // CountUnlocked would count the zero entries as unlocked, but the pick does not treat them as
  // open and stays with the Moon.
  EXPECT_EQ(g_DestinationMgr.PickDestination(), kDestMoon) << "only the first is ever picked";
}

// A level state starts from a fresh level in play and, when its scope ends, leaves every manager
// as the one outside it had it.
TEST(LevelStateTest, AnInnerStatePutsEveryManagerBack) {
  LevelState outer;
  // The outer state gets values that differ from a fresh level's, so that both the reset and the
  // later restore can be seen.
  g_FeatureMgr.SetDeliveryDefaults();
  g_FeatureMgr.SetProgressLevel(40);
  g_LevelMgr.m_nShippingGoal = 4625;
  g_DestinationMgr.m_nLevel = 40;
  g_Player.AddPoints(300);
  g_Player.AddTokens(150);
  CountStat(kStatPlaced, 0);
  ASSERT_TRUE(LevelState::SetGoals({{kGoalUnit, 5, 2}}));
  {
    // The block ends the inner state's life before the checks that follow it.
    LevelState inner;
    EXPECT_EQ(g_FeatureMgr.GetProgressLevel(), 1);
    // This entry is 5 in the outer table, so 0 proves that table did not carry over.
    EXPECT_EQ(g_FeatureMgr.GetUnlockLevel(CFeatureMgr::kEntrySpecialOrders), 0);
    EXPECT_EQ(g_LevelMgr.GetShippingGoal(), LevelState::kShippingGoal);
    EXPECT_EQ(g_LevelMgr.GetTimeLimit(), LevelState::kTimeLimit);
    EXPECT_EQ(g_DestinationMgr.m_nLevel, 0);
    EXPECT_EQ(g_Player.GetScore(), 0);
    EXPECT_EQ(g_Player.GetTokens(), 0);
    EXPECT_EQ(LevelState::Stat(kStatPlaced), 0);
    EXPECT_EQ(g_GoalMgr.GetCount(), 0);
    // The inner state changes every manager again, and sets two goals against the outer one, so a
    // manager that is not put back shows up below.
    g_FeatureMgr.Clear();
    g_LevelMgr.m_nShippingGoal = 1;
    g_DestinationMgr.m_nLevel = 7;
    g_Player.AddPoints(9);
    CountStat(kStatPlaced, 0);
    ASSERT_TRUE(LevelState::SetGoals({{kGoalShape, 1, 18}, {kGoalUnit, 3, 4}}));
  }
  EXPECT_EQ(g_FeatureMgr.GetProgressLevel(), 40);
  EXPECT_EQ(g_FeatureMgr.GetUnlockLevel(CFeatureMgr::kEntrySpecialOrders), 5);
  EXPECT_EQ(g_LevelMgr.GetShippingGoal(), 4625);
  EXPECT_EQ(g_DestinationMgr.m_nLevel, 40);
  EXPECT_EQ(g_Player.GetScore(), 300);
  EXPECT_EQ(g_Player.GetShippingTotal(), 300);
  EXPECT_EQ(g_Player.GetTokens(), 150);
  // Both states counted one placement, and the outer count is neither lost nor added to.
  EXPECT_EQ(LevelState::Stat(kStatPlaced), 1);
  ASSERT_EQ(g_GoalMgr.GetCount(), 1);
  EXPECT_TRUE(g_GoalMgr.IsColourGoalStep(2));
}

}  // namespace
