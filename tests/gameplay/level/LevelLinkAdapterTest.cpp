/*
 * Tests that the functions in `links` reach the game's managers through g_GameplayLinks.pLevel,
 * and what they answer when that pointer is null. State is written on one side and read on the
 * other, so a call wired to the wrong manager or field shows up as a wrong value. The pointer and
 * the managers are globals that outlive a test, and the fixture's TearDown puts them back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/common/SaveCursor.h"
#include "gameplay/goal/GoalMgr.h"
#include "gameplay/level/DestinationMgr.h"
#include "gameplay/level/FeatureMgr.h"
#include "gameplay/level/LevelMgr.h"
#include "gameplay/links/GameplayLinks.h"
#include "gameplay/player/GameStats.h"
#include "gameplay/player/Player.h"
#include "support/GameplayLinkDoubles.h"

namespace {

class LevelLinkTest : public ::testing::Test {
protected:
  // There is no SetUp, so each test starts from what this leaves. The link has to be bound again
  // because one test sets it to null.
  void TearDown() override {
    g_GoalMgr.Clear();
    g_LevelStats.Clear();
    g_GameStats.Clear();
    g_Player.Clear();
    g_FeatureMgr.Clear();
    g_DestinationMgr = CDestinationMgr{};
    g_LevelMgr = CLevelMgr{};
    g_GameplayLinks.pLevel = DefaultLevelLink();
  }
};

// Bound from program start to the game's managers; a double bound for a test gives the link
// back to them when it goes.
TEST_F(LevelLinkTest, AnswersFromTheGamesManagers) {
  { RecordingLinks doubles; }
  // Asserted rather than expected, since the answers below mean nothing if the double is still
  // bound.
  ASSERT_EQ(g_GameplayLinks.pLevel, DefaultLevelLink());
  g_FeatureMgr.SetDeliveryDefaults();
  g_FeatureMgr.SetProgressLevel(40);
  g_LevelMgr.m_nShippingGoal = 4625;
  g_Player.AddPoints(300);
  // GetStartedShipCount reads this game-wide count and not the level's own statistics.
  g_GameStats.m_nShipsDocked = 4;
  links::SetTouchStreak(3);
  EXPECT_EQ(g_Player.GetTouchStreak(), 3);
  EXPECT_EQ(links::GetTouchStreak(), 3);
  EXPECT_EQ(links::GetBonusValue(CFeatureMgr::kBonusCompartment), 750);
  EXPECT_EQ(links::GetPlacementBonus(1, 2), 125 + 20);
  EXPECT_EQ(links::GetShippingGoal(), 4625);
  EXPECT_EQ(links::GetShippingTotal(), 300);
  EXPECT_EQ(links::GetStartedShipCount(), 4);
}

TEST_F(LevelLinkTest, GoalQueriesReachTheGoals) {
  EXPECT_FALSE(links::HasShapeGoal());
  EXPECT_FALSE(links::AreAllComplete());
  // The order fields have to be set before SetupLevel, which turns them into the goal the queries
  // look at.
  g_LevelMgr.m_bSpecialOrderFlag = true;
  g_LevelMgr.m_nSpecialShape = 18;
  g_LevelMgr.m_nSpecialTarget = 2;
  g_GoalMgr.SetupLevel();
  g_LevelStats.m_ShapePlaced[18] = 1;
  EXPECT_TRUE(links::HasShapeGoal());
  EXPECT_TRUE(links::HasOpenShapeGoal());
  EXPECT_TRUE(links::IsShapeGoalStep(18));
  EXPECT_FALSE(links::IsShapeGoalStep(17));
  // The order wants a shape, so the colour queries stay false even for 2, the number used as its
  // target.
  EXPECT_FALSE(links::IsColourGoalStep(2));
  EXPECT_FALSE(links::IsColourWanted(2));
  EXPECT_EQ(links::GetNewestShapeGoalShape(), 18);
}

// The destination map sets the unlocks up from the player's progress and clears them again.
TEST_F(LevelLinkTest, TheMapsCallsReachTheFeatureAndDestinationManagers) {
  links::SetProgressLevel(20);
  links::SetDeliveryDefaults();
  links::SetDestinationLevel(20);
  EXPECT_EQ(g_FeatureMgr.GetProgressLevel(), 20);
  EXPECT_EQ(links::GetDestinationUnlockLevel(kDestJupiter), 15);
  EXPECT_EQ(links::GetDestinationUnlockLevel(kDestNeptune), 60);
  // Jupiter at 15 is reached and Neptune at 60 is not, so three are open and the pick lies between
  // the Moon and Jupiter.
  EXPECT_EQ(links::CountUnlocked(20), 3);
  EXPECT_STREQ(links::GetDestinationName(kDestBlackhole), "BLACKHOLE");
  const int32_t picked = links::PickDestination();
  EXPECT_GE(picked, kDestMoon);
  EXPECT_LE(picked, kDestJupiter);
  EXPECT_EQ(g_DestinationMgr.m_nLevel, 20);
  EXPECT_EQ(g_DestinationMgr.m_nDestination, picked);
  links::SetRelaxDefaults();
  EXPECT_EQ(links::GetDestinationUnlockLevel(kDestMars), 5);
  links::ClearFeatures();
  links::ClearDestination();
  EXPECT_EQ(g_FeatureMgr.GetProgressLevel(), 0);
  EXPECT_EQ(links::GetDestinationUnlockLevel(kDestMoon), 0);
  EXPECT_EQ(g_DestinationMgr.m_nLevel, 0);
  EXPECT_EQ(g_DestinationMgr.m_nDestination, 0);
}

TEST_F(LevelLinkTest, UnboundEveryDestinationIsLocked) {
  // Without a link, setters do nothing and queries answer 0 or null.
  g_GameplayLinks.pLevel = nullptr;
  links::SetProgressLevel(150);
  links::SetDeliveryDefaults();
  // A bound link would not give 0 here: the manager counts the entries of an empty table as
  // unlocked.
  EXPECT_EQ(links::CountUnlocked(150), 0);
  EXPECT_EQ(links::GetDestinationUnlockLevel(kDestMoon), 0);
  EXPECT_EQ(links::GetDestinationName(kDestMoon), nullptr);
  // The manager itself picks the Moon when nothing is unlocked, so 0 shows it was not asked.
  EXPECT_EQ(links::PickDestination(), 0);
  EXPECT_EQ(g_FeatureMgr.GetProgressLevel(), 0) << "nothing reached the manager";
}

}  // namespace
