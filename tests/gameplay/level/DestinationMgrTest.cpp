/*
 * Tests how destinations are named, unlocked and picked. Unlock levels come from the table in
 * g_FeatureMgr, so Progress fills that table and gives both managers the same level before
 * PickDestination runs. Both managers are globals, which is why the fixture resets them around
 * each test. Picks draw from ZanRand, and a test that depends on a particular run of draws seeds
 * it first.
 */
#include <gtest/gtest.h>

#include "foundation/util/ZanRandom.h"
#include "gameplay/level/DestinationMgr.h"
#include "gameplay/level/FeatureMgr.h"

namespace {

class DestinationTest : public ::testing::Test {
protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    g_FeatureMgr.Clear();
    g_DestinationMgr = CDestinationMgr{};
  }
  static void Progress(int32_t level) {
    g_FeatureMgr.SetDeliveryDefaults();
    g_FeatureMgr.SetProgressLevel(level);
    g_DestinationMgr.m_nLevel = level;
  }
  // A seed whose first draws of rand() % count + 1 are `repeats` times `value`, then another.
  static uint32_t SeedWithRun(int32_t count, int32_t value, int32_t repeats) {
    for (uint32_t seed = 1; seed < 200000; ++seed) {
      ZanSeedRand(seed);
      int32_t run = 0;
      // Allows one draw beyond the run, so a seed whose run is longer than `repeats` ends with run
      // == repeats + 1 and is rejected. The search advances the generator, so the caller has to
      // seed again with the result.
      while (run <= repeats && ZanRand() % count + 1 == value) {
        ++run;
      }
      if (run == repeats) {
        return seed;
      }
    }
    ADD_FAILURE() << "no seed found";
    return 0;
  }
};

TEST(DestinationNames, NamesAndTypes) {
  EXPECT_STREQ(CDestinationMgr::GetDestinationName(1), "MOON");
  EXPECT_STREQ(CDestinationMgr::GetDestinationName(7), "BLACKHOLE");
  EXPECT_STREQ(CDestinationMgr::GetDestinationName(8), "");
  EXPECT_STREQ(CDestinationMgr::GetDestinationName(-1), "");
  // Type 0 gives null while other types outside 1 to 7 give an empty string, so a caller has to
  // allow for both.
  EXPECT_EQ(CDestinationMgr::GetDestinationName(0), nullptr);
  EXPECT_EQ(CDestinationMgr::GetDestinationType("neptune"), kDestNeptune);
  EXPECT_EQ(CDestinationMgr::GetDestinationType("BlackHole"), kDestBlackhole);
  EXPECT_EQ(CDestinationMgr::GetDestinationType("VENUS"), 0);
  EXPECT_EQ(CDestinationMgr::GetDestinationType(nullptr), 0);
}

TEST_F(DestinationTest, NeptuneAndPlutoReadEachOthersOrder) {
  g_FeatureMgr.SetDeliveryDefaults();
  EXPECT_EQ(CDestinationMgr::GetUnlockLevel(kDestNeptune), 60);
  EXPECT_EQ(CDestinationMgr::GetUnlockLevel(kDestPluto), 100);
  EXPECT_EQ(CDestinationMgr::GetUnlockLevel(8), 0);
  // The unlock level itself counts as reached: 59 leaves four open and 60 opens the fifth.
  EXPECT_EQ(CDestinationMgr::CountUnlocked(59), 4);
  EXPECT_EQ(CDestinationMgr::CountUnlocked(60), 5);
  EXPECT_EQ(CDestinationMgr::CountUnlocked(100), 6);
  EXPECT_EQ(CDestinationMgr::CountUnlocked(150), 7);
  EXPECT_EQ(CDestinationMgr::CountUnlocked(0), 0);
  // No zero test: an empty table counts everything as unlocked.
  g_FeatureMgr.Clear();
  EXPECT_EQ(CDestinationMgr::CountUnlocked(0), 7);
}

TEST_F(DestinationTest, LevelOneIsTheMoon) {
  Progress(1);
  ZanSeedRand(5);
  EXPECT_EQ(g_DestinationMgr.PickDestination(), kDestMoon);
  EXPECT_EQ(g_DestinationMgr.m_nDestination, kDestMoon);
}

TEST_F(DestinationTest, TheNewestDestinationComesOnItsUnlockLevel) {
  for (const auto& [level, type] : {std::pair{6, kDestMars}, std::pair{15, kDestJupiter},
                                    std::pair{60, kDestNeptune}, std::pair{100, kDestPluto},
                                    std::pair{150, kDestBlackhole}}) {
    // No seed is set here, so the pick on an unlock level must not depend on the draw.
    Progress(level);
    EXPECT_EQ(g_DestinationMgr.PickDestination(), type) << level;
  }
}

TEST_F(DestinationTest, NeverThePreviousOneUnlessSevenDrawsHitIt) {
  // Level 40 has four destinations open and unlocks none itself, so the pick is drawn. Seven
  // repeats in a row have a chance of 1 in 16384 per pick, and the fixed seed keeps the outcome
  // repeatable.
  Progress(40);
  ZanSeedRand(11);
  int32_t previous = 0;
  for (int32_t i = 0; i < 300; ++i) {
    const int32_t pick = g_DestinationMgr.PickDestination();
    ASSERT_GE(pick, 1);
    ASSERT_LE(pick, 4);
    ASSERT_NE(pick, previous);
    previous = pick;
  }
}

TEST_F(DestinationTest, TheSeventhDrawIsKept) {
  // At level 7 only the Moon and Mars are open, hence the count of 2 given to SeedWithRun.
  Progress(7);
  g_DestinationMgr.m_nPreviousDestination = kDestMoon;
  ZanSeedRand(SeedWithRun(2, kDestMoon, 7));
  EXPECT_EQ(g_DestinationMgr.PickDestination(), kDestMoon);
  g_DestinationMgr.m_nPreviousDestination = kDestMoon;
  // Six draws repeat the Moon and the seventh differs, which with two open can only be Mars.
  ZanSeedRand(SeedWithRun(2, kDestMoon, 6));
  EXPECT_EQ(g_DestinationMgr.PickDestination(), kDestMars);
}

}  // namespace
