/*
 * Tests the unlock table and the bonus amounts that depend on it. A mode's defaults fill the
 * table, the progress level is set separately, and a feature is unlocked once the progress reaches
 * its entry. Bonus queries turn the tiers reached this way into amounts, so a test needs both the
 * table and the progress in place before it asks. Both live in the global g_FeatureMgr, which the
 * fixture clears around each test.
 */
#include <gtest/gtest.h>

#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/level/FeatureMgr.h"
#include "support/GameplayLinkDoubles.h"
#include "support/PowerupsInPlay.h"
#include "support/TestNames.h"

namespace {

class FeatureTest : public ::testing::Test {
protected:
  void SetUp() override { g_FeatureMgr.Clear(); }
  void TearDown() override {
    g_FeatureMgr.Clear();
    // The load test switches to mode 1, which would otherwise carry over into later tests.
    g_PlayMode = 0;
  }
};

struct UnlockCase {
  const char* name;
  int32_t nEntry;
  int32_t nDelivery;
  int32_t nRelax;
};

class UnlockTables : public FeatureTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockTables, EntryHoldsTheModesLevel) {
  const UnlockCase& c = GetParam();
  g_FeatureMgr.SetDeliveryDefaults();
  EXPECT_EQ(g_FeatureMgr.GetUnlockLevel(c.nEntry), c.nDelivery);
  // Relax is filled over the Delivery values on purpose: an expected 0 also proves that the
  // earlier entry was removed.
  g_FeatureMgr.SetRelaxDefaults();
  EXPECT_EQ(g_FeatureMgr.GetUnlockLevel(c.nEntry), c.nRelax);
}

// An entry of 0 means the feature cannot be reached in that mode. Pluto's entry stands before
// Neptune's although Neptune unlocks first, at 60 against 100 in Delivery and 25 against 35 in
// Relax.
INSTANTIATE_TEST_SUITE_P(
    Entries, UnlockTables,
    ::testing::Values(UnlockCase{"score item", 1, 1, 1}, UnlockCase{"shipping item", 5, 1, 0},
                      UnlockCase{"launch button", 7, 4, 1}, UnlockCase{"belt speed", 15, 3, 0},
                      UnlockCase{"special orders", 20, 5, 0},
                      UnlockCase{"cargo tier 5", 25, 80, 0},
                      UnlockCase{"touch tier 1", 31, 1, 1}, UnlockCase{"touch tier 2", 32, 9, 0},
                      UnlockCase{"perfect tier 5", 45, 122, 0},
                      UnlockCase{"profit strength 4", 55, 180, 0},
                      UnlockCase{"rectangle", 57, 29, 12}, UnlockCase{"unlisted 58", 58, 0, 0},
                      UnlockCase{"blackhole bonus", 64, 10000, 0},
                      UnlockCase{"moon", 68, 1, 1}, UnlockCase{"pluto", 72, 100, 35},
                      UnlockCase{"neptune", 73, 60, 25}, UnlockCase{"blackhole", 74, 150, 50},
                      UnlockCase{"past the table", 75, 0, 0}),
    ZanNameFromLabel{});

// Delivery writes only its entries over what is there; Relax clears all 256 first.
TEST_F(FeatureTest, OnlyRelaxClearsTheWholeTable) {
  g_FeatureMgr.SetUnlockLevel(200, 7);
  g_FeatureMgr.SetDeliveryDefaults();
  EXPECT_EQ(g_FeatureMgr.GetUnlockLevel(200), 7);
  g_FeatureMgr.SetRelaxDefaults();
  EXPECT_EQ(g_FeatureMgr.GetUnlockLevel(200), 0);
  // Indices outside 0 to 255 answer 0, the same as an entry that is not set.
  EXPECT_EQ(g_FeatureMgr.GetUnlockLevel(-1), 0);
  EXPECT_EQ(g_FeatureMgr.GetUnlockLevel(256), 0);
}

TEST_F(FeatureTest, FeaturesUnlockWithTheProgressLevel) {
  g_FeatureMgr.SetDeliveryDefaults();
  // Progress 4 reaches entries holding 1 to 4, so entry 5, which holds 1, is open. Entries 3 and 6
  // open by progress 20.
  g_FeatureMgr.SetProgressLevel(4);
  EXPECT_TRUE(g_FeatureMgr.IsFeatureUnlocked(1));
  EXPECT_FALSE(g_FeatureMgr.IsFeatureUnlocked(3));
  EXPECT_TRUE(g_FeatureMgr.IsFeatureUnlocked(5));
  EXPECT_TRUE(g_FeatureMgr.IsFeatureUnlocked(8));
  EXPECT_FALSE(g_FeatureMgr.IsFeatureUnlocked(11));
  EXPECT_FALSE(g_FeatureMgr.IsFeatureUnlocked(0));
  g_FeatureMgr.SetProgressLevel(20);
  EXPECT_TRUE(g_FeatureMgr.IsFeatureUnlocked(3));
  EXPECT_TRUE(g_FeatureMgr.IsFeatureUnlocked(6));
  // An entry of 0 is never reached.
  g_FeatureMgr.SetRelaxDefaults();
  EXPECT_FALSE(g_FeatureMgr.IsFeatureUnlocked(2));
}

// Expected amount of each bonus kind at one progress level.
struct BonusCase {
  const char* name;
  int32_t nProgress;
  int32_t nTouch;
  int32_t nCompartment;
  int32_t nPerfect;
  int32_t nCargo;
  int32_t nShape;
};

class BonusKinds : public FeatureTest, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(BonusKinds, AmountsFollowTheTiers) {
  const BonusCase& c = GetParam();
  g_FeatureMgr.SetDeliveryDefaults();
  g_FeatureMgr.SetProgressLevel(c.nProgress);
  EXPECT_EQ(g_FeatureMgr.GetBonusValue(CFeatureMgr::kBonusTouch), c.nTouch);
  EXPECT_EQ(g_FeatureMgr.GetBonusValue(CFeatureMgr::kBonusCompartment), c.nCompartment);
  EXPECT_EQ(g_FeatureMgr.GetBonusValue(CFeatureMgr::kBonusPerfectShip), c.nPerfect);
  EXPECT_EQ(g_FeatureMgr.GetBonusValue(CFeatureMgr::kBonusCargoGoal), c.nCargo);
  EXPECT_EQ(g_FeatureMgr.GetBonusValue(CFeatureMgr::kBonusShapeGoal), c.nShape);
  // Goal types and bonus kinds are numbered separately: goal type 3 earns the cargo amount, type 2
  // the shape amount and type 1 nothing.
  EXPECT_EQ(g_FeatureMgr.GetGoalBonus(3), c.nCargo);
  EXPECT_EQ(g_FeatureMgr.GetGoalBonus(2), c.nShape);
  EXPECT_EQ(g_FeatureMgr.GetGoalBonus(1), 0);
  // Placement kinds run one ahead of bonus kinds, so kind 2 reads bonus 1. Kind 1 is left out
  // because it also adds the streak's growth, which a streak of 4 would make visible.
  for (int32_t kind = 2; kind <= 5; ++kind) {
    EXPECT_EQ(g_FeatureMgr.GetPlacementBonus(kind, 4), g_FeatureMgr.GetBonusValue(kind - 1));
  }
  // Numbers just past the last kind on either scale give 0.
  EXPECT_EQ(g_FeatureMgr.GetPlacementBonus(6, 1), 0);
  EXPECT_EQ(g_FeatureMgr.GetBonusValue(5), 0);
}

// Each kind climbs at its own levels: at level 20 the touch bonus has risen from 25 to 75 while
// the perfect ship bonus is still 1000.
INSTANTIATE_TEST_SUITE_P(
    Tiers, BonusKinds,
    ::testing::Values(BonusCase{"nothing reached", 0, 0, 0, 0, 0, 0},
                      BonusCase{"level 1", 1, 25, 250, 1000, 100, 250},
                      BonusCase{"level 20", 20, 75, 500, 1000, 250, 750},
                      BonusCase{"level 200", 200, 250, 1500, 5000, 2500, 10000}),
    ZanNameFromLabel{});

// Streak growth per step: 1 at tier 0, then 5, 10, 15, 20, 25 by touch tier.
TEST_F(FeatureTest, TouchBonusGrowsWithTheStreak) {
  g_FeatureMgr.SetDeliveryDefaults();
  // With progress 0 no touch tier is reached, so three steps grow by 1 each.
  EXPECT_EQ(g_FeatureMgr.GetTouchStreakGrowth(3), 3);
  g_FeatureMgr.SetProgressLevel(9);
  // Level 9 reaches touch tier 2, where a step is worth 10: 3 * 10 = 30.
  EXPECT_EQ(g_FeatureMgr.GetTouchStreakGrowth(3), 30);
  EXPECT_EQ(g_FeatureMgr.GetTouchStreakGrowth(0), 0);
  EXPECT_EQ(g_FeatureMgr.GetPlacementBonus(1, 1), 50);
  // The first placement of a streak adds no growth, so a streak of 4 counts three steps.
  EXPECT_EQ(g_FeatureMgr.GetPlacementBonus(1, 4), 50 + 30);
  g_FeatureMgr.SetProgressLevel(77);
  EXPECT_EQ(g_FeatureMgr.GetPlacementBonus(1, 2), 250 + 25);
  // A saved streak at the top saturates instead of overflowing.
  EXPECT_EQ(g_FeatureMgr.GetPlacementBonus(1, INT32_MAX), INT32_MAX);
}

TEST_F(FeatureTest, PerfectShipBonusTakesTheProfitMultiplier) {
  RecordingLinks links;
  g_FeatureMgr.SetDeliveryDefaults();
  g_FeatureMgr.SetProgressLevel(62);
  PowerupsInPlay powerups;
  powerups.RunProfit(5000, 2);
  // The base at level 62 is 3000, as the zero amount below shows. The running powerup makes it
  // 9000, a multiplier of 3, and an amount of 0 brings the multiplier back to 1.
  EXPECT_EQ(g_FeatureMgr.GetPerfectShipBonus(), 9000);
  powerups[CPowerup::kProfit].m_nAmount = 0;
  EXPECT_EQ(g_FeatureMgr.GetPerfectShipBonus(), 3000);
}

TEST_F(FeatureTest, LoadRefillsTheTableOfTheMode) {
  g_FeatureMgr.SetProgressLevel(33);
  uint8_t bytes[4];
  // The save is four bytes long and holds the progress level but not the table, which Load has to
  // rebuild.
  ASSERT_EQ(g_FeatureMgr.Save(bytes, bytes + 4), bytes + 4);
  g_FeatureMgr.Clear();
  // The mode has to be set before Load, because it decides which table is filled. Entry 57 then
  // holds Relax's 12 and not Delivery's 29.
  g_PlayMode = 1;
  ASSERT_EQ(g_FeatureMgr.Load(bytes, bytes + 4), bytes + 4);
  EXPECT_EQ(g_FeatureMgr.GetProgressLevel(), 33);
  EXPECT_EQ(g_FeatureMgr.GetUnlockLevel(57), 12);
  EXPECT_EQ(g_FeatureMgr.GetUnlockLevel(5), 0);
}

}  // namespace
