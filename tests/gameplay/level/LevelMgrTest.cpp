/*
 * Tests the values CLevelMgr::Setup derives for a level, then the ratings, the destination bonus
 * and the copies kept for a retry. Setup reads the mode, the level and the unlock table from
 * globals, so StartLevel comes before it. Delivery levels also draw from ZanRand, and the tests
 * find the expected draw by replaying the same seed. The globals are reset before and after each
 * test.
 */
#include <gtest/gtest.h>

#include "foundation/util/ZanRandom.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/level/DestinationMgr.h"
#include "gameplay/level/FeatureMgr.h"
#include "gameplay/level/LevelMgr.h"
#include "gameplay/player/GameStats.h"
#include "gameplay/player/Player.h"
#include "support/TestNames.h"

namespace {

constexpr uint32_t kSeed = 2718;

// The level's values for a mode, the unlock table of that mode filled at the level.
class LevelSetupTest : public ::testing::Test {
protected:
  void SetUp() override { ResetLevel(); }
  void TearDown() override { ResetLevel(); }

  static void ResetLevel() {
    // The special-order chance carries over from one Setup to the next, so a fresh manager is
    // needed to keep tests independent of their order.
    g_LevelMgr = CLevelMgr{};
    g_FeatureMgr.Clear();
    g_Player.Clear();
    g_LevelStats.Clear();
    g_GameStats.Clear();
    g_DestinationMgr = CDestinationMgr{};
    g_CurrentLevel = 1;
    g_StartLevel = 1;
    g_PlayMode = 0;
    g_LevelTimeLeft = 0;
  }

  // Level and progress are separate so that a test can play a high level with its features still
  // locked.
  static void StartLevel(int32_t mode, int32_t level, int32_t progress) {
    g_PlayMode = mode;
    g_CurrentLevel = level;
    g_FeatureMgr.SetProgressLevel(progress);
    // Picks the table by g_PlayMode, which therefore has to be set first.
    g_FeatureMgr.SetModeDefaults();
  }

  // The draw Setup will take for the special target: the first rand() after the seed, or the
  // second when the special-order chance is drawn first.
  static int32_t TargetDraw(int32_t drawsBefore) {
    ZanSeedRand(kSeed);
    for (int32_t i = 0; i < drawsBefore; ++i) {
      ZanRand();
    }
    // Gives -1, 0 or 1 to add to the target's base.
    const int32_t draw = ZanRand() % 3 - 1;
    // Seeds again so that Setup takes the same draws this function just looked at. Nothing may
    // draw between this call and Setup.
    ZanSeedRand(kSeed);
    return draw;
  }
};

struct DeliveryCase {
  const char* name;
  int32_t nLevel;
  int32_t nTimeLimit;
  int32_t nGoal;
  int32_t nOrderSize;
  int32_t nTargetBase;
  // True for levels 1 to 4, whose target is exact and takes no draw.
  bool bFixed;
};

class DeliveryLevels : public LevelSetupTest, public ::testing::WithParamInterface<DeliveryCase> {};

// Progress 0 keeps special orders locked, so the target's draw is the only one.
TEST_P(DeliveryLevels, ValuesFollowTheLevel) {
  const DeliveryCase& c = GetParam();
  StartLevel(0, c.nLevel, 0);
  const int32_t draw = c.bFixed ? 0 : TargetDraw(0);
  g_LevelMgr.Setup();
  EXPECT_EQ(g_LevelMgr.m_nLevel, c.nLevel);
  EXPECT_EQ(g_LevelMgr.m_nTimeLimit, c.nTimeLimit);
  EXPECT_EQ(g_LevelMgr.m_nShippingGoal, c.nGoal);
  EXPECT_EQ(g_LevelMgr.m_nOrderSize, c.nOrderSize);
  EXPECT_EQ(g_LevelMgr.m_nSpecialTarget, c.nTargetBase + draw);
  EXPECT_FALSE(g_LevelMgr.m_bSpecialOrderFlag);
  EXPECT_EQ(g_LevelMgr.m_nSpecialShape, 0);
}

// The time limit drops from 300 to 240 s at level 5, climbs to 270 at level 200 and falls again to
// 60 at 999. Past level 200 the goal grows by 125 a level: 50000 + 799 * 125 = 149875 at level
// 999. From level 3 on, the target's base is the order size less 2.
INSTANTIATE_TEST_SUITE_P(
    Levels, DeliveryLevels,
    ::testing::Values(DeliveryCase{"level 1", 1, 300, 500, 5, 2, true},
                      DeliveryCase{"level 2", 2, 300, 750, 5, 2, true},
                      DeliveryCase{"level 3", 3, 300, 1000, 5, 3, true},
                      DeliveryCase{"level 4", 4, 300, 1500, 6, 4, true},
                      DeliveryCase{"level 5", 5, 240, 3450, 7, 5, false},
                      DeliveryCase{"level 9", 9, 241, 4400, 7, 5, false},
                      DeliveryCase{"level 10", 10, 241, 4625, 7, 5, false},
                      DeliveryCase{"level 25", 25, 243, 8225, 8, 6, false},
                      DeliveryCase{"level 35", 35, 245, 10600, 9, 7, false},
                      DeliveryCase{"level 75", 75, 251, 20150, 11, 9, false},
                      DeliveryCase{"level 80", 80, 251, 21350, 12, 10, false},
                      DeliveryCase{"level 175", 175, 266, 44025, 18, 16, false},
                      DeliveryCase{"level 199", 199, 269, 49750, 19, 17, false},
                      DeliveryCase{"level 200", 200, 270, 50000, 20, 18, false},
                      DeliveryCase{"level 201", 201, 269, 50125, 20, 18, false},
                      DeliveryCase{"level 999", 999, 60, 149875, 20, 18, false}),
    ZanNameFromLabel{});

struct RelaxCase {
  const char* name;
  int32_t nLevel;
  int32_t nShips;
  int32_t nGoal;
};

class RelaxLevels : public LevelSetupTest, public ::testing::WithParamInterface<RelaxCase> {};

TEST_P(RelaxLevels, ShipsAndGoalFollowTheLevel) {
  const RelaxCase& c = GetParam();
  StartLevel(1, c.nLevel, c.nLevel);
  ZanSeedRand(kSeed);
  g_LevelMgr.Setup();
  EXPECT_EQ(g_LevelMgr.m_nRelaxShips, c.nShips);
  EXPECT_EQ(g_LevelMgr.m_nShippingGoal, c.nGoal);
  EXPECT_FALSE(g_LevelMgr.m_bSpecialOrderFlag);
  // Relax draws nothing.
  const int32_t next = ZanRand();
  // After the same seed the first draw must equal the one taken after Setup, which holds only if
  // Setup left the generator alone.
  ZanSeedRand(kSeed);
  EXPECT_EQ(next, ZanRand());
}

// In these cases the ship count stays at 5 from level 35 on, and the goal stays at 17500 from
// level 175 on.
INSTANTIATE_TEST_SUITE_P(Levels, RelaxLevels,
                         ::testing::Values(RelaxCase{"level 1", 1, 2, 350},
                                           RelaxCase{"level 2", 2, 2, 650},
                                           RelaxCase{"level 3", 3, 2, 1000},
                                           RelaxCase{"level 4", 4, 2, 1200},
                                           RelaxCase{"level 5", 5, 2, 1250},
                                           RelaxCase{"level 9", 9, 2, 1525},
                                           RelaxCase{"level 10", 10, 3, 2400},
                                           RelaxCase{"level 25", 25, 4, 5225},
                                           RelaxCase{"level 35", 35, 5, 8225},
                                           RelaxCase{"level 75", 75, 5, 15000},
                                           RelaxCase{"level 80", 80, 5, 15125},
                                           RelaxCase{"level 175", 175, 5, 17500},
                                           RelaxCase{"level 199", 199, 5, 17500},
                                           RelaxCase{"level 200", 200, 5, 17500},
                                           RelaxCase{"level 201", 201, 5, 17500},
                                           RelaxCase{"level 999", 999, 5, 17500}),
                         ZanNameFromLabel{});

TEST_F(LevelSetupTest, LevelIsClampedToTheTable) {
  // Levels outside 1 to 999 are pulled to the nearer end: 1200 becomes 999 and -4 becomes 1.
  StartLevel(0, 1200, 0);
  g_LevelMgr.Setup();
  EXPECT_EQ(g_LevelMgr.m_nLevel, 999);
  g_CurrentLevel = -4;
  g_LevelMgr.Setup();
  EXPECT_EQ(g_LevelMgr.m_nLevel, 1);
}

// A miss raises the chance by 10; a hit sets it back to 50; at 100 an order is certain, so no
// run of misses is longer than five.
TEST_F(LevelSetupTest, ChanceRisesByTenUntilAnOrderComes) {
  // Progress 7 is past the special orders' unlock at 5, and level 7 is not an unlock level that
  // forces an order, so the chance decides.
  StartLevel(0, 7, 7);
  ZanSeedRand(kSeed);
  int32_t misses = 0;
  int32_t hits = 0;
  int32_t longest = 0;
  for (int32_t i = 0; i < 200; ++i) {
    // Setup treats a chance below 50 as 50, so the first miss leaves 60 whatever lower value it
    // started from.
    const int32_t before = std::max(g_LevelMgr.m_nSpecialChance, 50);
    g_LevelMgr.Setup();
    if (g_LevelMgr.m_bSpecialOrderFlag) {
      EXPECT_EQ(g_LevelMgr.m_nSpecialChance, 50);
      misses = 0;
      ++hits;
    } else {
      EXPECT_EQ(g_LevelMgr.m_nSpecialChance, before + 10);
      longest = std::max(longest, ++misses);
    }
  }
  EXPECT_GT(hits, 0);
  // Depends on the seed: at least one run has to miss twice, taking the chance from 50 to 70.
  EXPECT_GE(longest, 2);
  // Misses can come at 50, 60, 70, 80 and 90; the sixth try is at 100.
  EXPECT_LE(longest, 5);
}

TEST_F(LevelSetupTest, LockedSpecialOrdersLeaveTheChanceAlone) {
  // Progress 4 is one short of the unlock at 5, so the chance of 20 is not even raised to 50.
  StartLevel(0, 7, 4);
  g_LevelMgr.m_nSpecialChance = 20;
  g_LevelMgr.Setup();
  EXPECT_FALSE(g_LevelMgr.m_bSpecialOrderFlag);
  EXPECT_EQ(g_LevelMgr.m_nSpecialChance, 20);
}

// A destination's unlock level orders without drawing the chance; entry 20's own level draws
// it and orders anyway.
TEST_F(LevelSetupTest, UnlockLevelsAlwaysHaveAnOrder) {
  StartLevel(0, 6, 6);
  // Mars unlocks at level 6, so the order is forced and the target takes the first draw.
  int32_t draw = TargetDraw(0);
  g_LevelMgr.Setup();
  EXPECT_TRUE(g_LevelMgr.m_bSpecialOrderFlag);
  EXPECT_EQ(g_LevelMgr.m_nSpecialTarget, 5 + draw);
  EXPECT_EQ(g_LevelMgr.m_nSpecialChance, 50);

  g_LevelMgr.m_nSpecialChance = 0;
  StartLevel(0, 5, 5);
  // At level 5 the chance takes the first draw, so the target's is the second.
  draw = TargetDraw(1);
  g_LevelMgr.Setup();
  EXPECT_TRUE(g_LevelMgr.m_bSpecialOrderFlag);
  EXPECT_EQ(g_LevelMgr.m_nSpecialTarget, 5 + draw);
}

struct RatingCase {
  const char* name;
  // In milliseconds, while the level's time limit is in seconds.
  uint32_t nTimeLeftMs;
  int32_t nShippingTotal;
  int32_t nSlips;
  int32_t nTime;
  int32_t nShipping;
  int32_t nEfficiency;
};

class Ratings : public LevelSetupTest, public ::testing::WithParamInterface<RatingCase> {};

// A 240 s level with a goal of 1000: half time is 120 s.
TEST_P(Ratings, EachRatingIsTenTimesItsScale) {
  const RatingCase& c = GetParam();
  g_LevelMgr.m_nTimeLimit = 240;
  g_LevelMgr.m_nShippingGoal = 1000;
  g_LevelTimeLeft = c.nTimeLeftMs;
  g_Player.SetShippingTotal(c.nShippingTotal);
  g_LevelStats.m_nDropped = c.nSlips;
  // The call returns the sum and also stores each rating in its own field.
  EXPECT_EQ(g_LevelMgr.ComputeRatings(), c.nTime + c.nShipping + c.nEfficiency);
  EXPECT_EQ(g_LevelMgr.m_nTimeRating, c.nTime);
  EXPECT_EQ(g_LevelMgr.m_nShippingRating, c.nShipping);
  EXPECT_EQ(g_LevelMgr.m_nEfficiencyRating, c.nEfficiency);
}

// In the middle case 65 s lies halfway between 10 s and the half time of 120 s, and 1500 halfway
// between the goal and its double, so both rate 50. Efficiency loses 10 for each slip after the
// first: five slips give 60 and ten give 10. Ratings stay within 10 and 100, so missing the goal
// by one still earns 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, Ratings,
    ::testing::Values(RatingCase{"ten seconds left goal missed by one", 10999, 999, 0, 10, 10, 100},
                      RatingCase{"half time and double goal", 120000, 2000, 1, 100, 100, 100},
                      RatingCase{"between", 65000, 1500, 5, 50, 50, 60},
                      RatingCase{"ten slips", 11000, 1001, 10, 10, 10, 10}),
    ZanNameFromLabel{});

// A saved time limit of 0 and a goal near the top cannot divide by zero or overflow.
TEST_F(LevelSetupTest, RatingsOfExtremeSavedValues) {
  g_LevelMgr.m_nTimeLimit = 0;
  // Twice this goal, the total for a full shipping rating, does not fit an int32_t.
  g_LevelMgr.m_nShippingGoal = INT32_MAX;
  g_LevelTimeLeft = UINT32_MAX;
  g_Player.SetShippingTotal(INT32_MAX - 1);
  g_LevelStats.m_nShippedHoles = INT32_MAX;
  g_LevelStats.m_nShipsDocked = INT32_MAX;
  // Any time left is full marks against a half time of 0, a total one below the goal earns the
  // lowest rating, and so do the huge slip counts.
  EXPECT_EQ(g_LevelMgr.ComputeRatings(), 100 + 10 + 10);
}

TEST_F(LevelSetupTest, DestinationBonusOnlyOnTheStartLevelWithoutRetries) {
  StartLevel(0, 12, 12);
  // The bonus needs the current level to be the one the game started on. Saturn then gives 2500,
  // while the Moon gives nothing even so.
  g_StartLevel = 12;
  g_DestinationMgr.m_nDestination = kDestSaturn;
  EXPECT_EQ(g_LevelMgr.ComputeDestinationBonus(), 2500);
  g_DestinationMgr.m_nDestination = kDestMoon;
  EXPECT_EQ(g_LevelMgr.ComputeDestinationBonus(), 0);
  g_DestinationMgr.m_nDestination = kDestBlackhole;
  // A single retry is enough to lose the bonus.
  g_GameStats.m_nRetries = 1;
  EXPECT_EQ(g_LevelMgr.ComputeDestinationBonus(), 0);
  g_GameStats.m_nRetries = 0;
  g_CurrentLevel = 13;
  EXPECT_EQ(g_LevelMgr.ComputeDestinationBonus(), 0);
  // The result is stored as well as returned, and a later 0 replaces the earlier 2500.
  EXPECT_EQ(g_LevelMgr.m_nDestinationBonus, 0);
}

TEST_F(LevelSetupTest, RetryCopiesComeBack) {
  g_LevelMgr.m_nOrderSize = 12;
  g_LevelMgr.m_nSpecialChance = 70;
  g_LevelMgr.m_bSpecialOrderFlag = true;
  g_LevelMgr.KeepForRetry();
  // Each kept field is overwritten with a different value, so one missing from the copy would fail
  // its check below.
  g_LevelMgr.m_nOrderSize = 3;
  g_LevelMgr.m_nSpecialChance = 50;
  g_LevelMgr.m_bSpecialOrderFlag = false;
  g_LevelMgr.RestoreForRetry();
  EXPECT_EQ(g_LevelMgr.m_nOrderSize, 12);
  EXPECT_EQ(g_LevelMgr.m_nSpecialChance, 70);
  EXPECT_TRUE(g_LevelMgr.m_bSpecialOrderFlag);
}

}  // namespace
