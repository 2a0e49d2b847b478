/*
 * Checks the counters kept for the whole game and for the current level, two global records of the
 * same type. CountStat() adds an event to both, and the helpers below it stop at the ends of the
 * 32-bit range instead of wrapping. Local records serve for the fill average, the placed tables
 * and the saved layout. Tests that touch the global records clear them or use a LevelState,
 * because what is left in them would change the next result.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "foundation/util/ZanByteOrder.h"
#include "gameplay/player/GameStats.h"
#include "support/LevelState.h"
#include "support/TestNames.h"

namespace {

// The favourite is the level's, even when asked through the game's record.
TEST(GameStats, FavouriteColourIsTheLevelsFirstMostPlacedTameColour) {
  g_LevelStats.Clear();
  g_GameStats.Clear();
  EXPECT_EQ(CGameStats::GetFavouriteColour(), 0);
  // Colours 3 and 5 tie, and the lower index wins. The 40 in the game's record must not count,
  // even though the call below goes through that record.
  g_LevelStats.m_ColourPlaced[3] = 4;
  g_LevelStats.m_ColourPlaced[5] = 4;
  g_GameStats.m_ColourPlaced[2] = 40;
  EXPECT_EQ(g_GameStats.GetFavouriteColour(), 3);
  g_LevelStats.m_ColourPlaced[6] = 5;
  EXPECT_EQ(CGameStats::GetFavouriteColour(), 6);
  // Colour 7 now leads but is not a tame one. The answer is then 0; it does not fall back to
  // colour 6, the best of the others.
  g_LevelStats.m_ColourPlaced[7] = 9;
  EXPECT_EQ(CGameStats::GetFavouriteColour(), 0);
  g_LevelStats.Clear();
  g_GameStats.Clear();
}

TEST(GameStats, FillSamplesAreClampedAndAveraged) {
  CGameStats stats;
  // 150 is taken as 100 and -20 as 0, so the sum is 100 + 0 + 50 = 150 and the average over three
  // samples is 50.
  stats.AddFillSample(150.0f);
  stats.AddFillSample(-20.0f);
  stats.AddFillSample(50.0f);
  EXPECT_EQ(stats.m_nFillSamples, 3);
  EXPECT_FLOAT_EQ(stats.m_fFillSum, 150.0f);
  EXPECT_FLOAT_EQ(stats.m_fFillAverage, 50.0f);
  // A loaded count at its top stays there and still averages.
  stats.m_nFillSamples = INT32_MAX;
  stats.AddFillSample(10.0f);
  EXPECT_EQ(stats.m_nFillSamples, INT32_MAX);
  // Counting on from -1 gives 0 samples, which must not be used as a divisor; the average is set
  // to 0 instead.
  stats.m_nFillSamples = -1;
  stats.AddFillSample(10.0f);
  EXPECT_EQ(stats.m_nFillSamples, 0);
  EXPECT_FLOAT_EQ(stats.m_fFillAverage, 0.0f);
}

TEST(GameStats, PlacedCountsOnlyKnownCodesInTheTables) {
  CGameStats stats;
  stats.CountPlaced(15, 6);
  // Neither code has a place in its table, so only the total goes up; the tables must not be
  // written outside their bounds.
  stats.CountPlaced(40, -1);
  EXPECT_EQ(stats.m_nPlaced, 2);
  EXPECT_EQ(stats.m_ShapePlaced[15], 1);
  EXPECT_EQ(stats.m_ColourPlaced[6], 1);
}

// The field pointer lets one test body reach the same counter in both records. The table counters
// have no single field, so they skip the saturation part.
struct StatCase {
  const char* name;
  int32_t counter;
  int32_t index;
  int32_t CGameStats::*field;  // null for the shape and colour tables
};

class CountStatTest : public ::testing::TestWithParam<StatCase> {};

// Each event counts once in the game's record and once in the level's; a counter at its top
// stays there.
TEST_P(CountStatTest, OneEventCountsInBothRecords) {
  const StatCase& c = GetParam();
  LevelState level;
  CountStat(c.counter, c.index);
  EXPECT_EQ(LevelState::Stat(c.counter, c.index), 1);
  CountStat(c.counter, c.index);
  EXPECT_EQ(LevelState::Stat(c.counter, c.index), 2);
  if (c.field != nullptr) {
    // Only the game's counter is put at its top. The third event leaves it there while the level's
    // goes on to 3, so one full record does not stop the other.
    g_GameStats.*c.field = INT32_MAX;
    CountStat(c.counter, c.index);
    EXPECT_EQ(g_GameStats.*c.field, INT32_MAX);
    EXPECT_EQ(g_LevelStats.*c.field, 3);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Counters, CountStatTest,
    ::testing::Values(StatCase{"Rotations", kStatRotations, 0, &CGameStats::m_nRotations},
                      StatCase{"Placed", kStatPlaced, 0, &CGameStats::m_nPlaced},
                      StatCase{"Dropped", kStatDropped, 0, &CGameStats::m_nDropped},
                      StatCase{"PickedUp", kStatPickedUp, 0, &CGameStats::m_nPickedUp},
                      StatCase{"Dumps", kStatDumps, 0, &CGameStats::m_nDumps},
                      StatCase{"PowerupsBought", kStatPowerupsBought, 0,
                               &CGameStats::m_nPowerupsBought},
                      StatCase{"LastShape", kStatShapePlaced, CGameStats::kShapeSlots - 1, nullptr},
                      StatCase{"FirstColour", kStatColourPlaced, 0, nullptr}),
    ZanNameFromLabel());

// A shape or colour outside its table, or a counter that is none, counts nothing anywhere.
TEST(GameStats, CountStatOutsideTheTablesCountsNothing) {
  LevelState level;
  // One snapshot serves for both records, which works because they start out equal. Comparing all
  // the saved bytes also reveals a count that landed in a wrong field.
  const std::vector<uint8_t> before = [] {
    std::vector<uint8_t> bytes(CGameStats::kSaveSize);
    g_GameStats.Save(bytes.data(), bytes.data() + bytes.size());
    return bytes;
  }();
  CountStat(kStatShapePlaced, CGameStats::kShapeSlots);
  CountStat(kStatShapePlaced, -1);
  CountStat(kStatColourPlaced, CGameStats::kColourSlots);
  CountStat(kStatColourPlaced, -1);
  CountStat(kStatPowerupsBought + 1, 0);
  for (const CGameStats* stats : {&g_GameStats, &g_LevelStats}) {
    std::vector<uint8_t> after(CGameStats::kSaveSize);
    stats->Save(after.data(), after.data() + after.size());
    EXPECT_EQ(after, before);
  }
}

// Counters come back from saved games, any number: counting on from one never wraps.
TEST(GameStats, CountingOnFromALoadedCounterStopsAtItsEnds) {
  struct Case {
    int32_t counter;
    int32_t n;
    int32_t result;
  };
  // The second case would pass the top by 3 and the fourth would go below the bottom; both stay at
  // the limit. The last shows that a negative counter still counts up normally.
  const Case cases[] = {{3, 4, 7},
                        {INT32_MAX - 2, 5, INT32_MAX},
                        {INT32_MAX, 1, INT32_MAX},
                        {INT32_MIN, -1, INT32_MIN},
                        {-3, 3, 0}};
  for (const Case& c : cases) {
    int32_t counter = c.counter;
    CountBy(counter, c.n);
    EXPECT_EQ(counter, c.result) << c.counter << " + " << c.n;
  }
  int32_t top = INT32_MAX;
  CountOne(top);
  EXPECT_EQ(top, INT32_MAX);
}

// Counters first, then the fill fields, then the two tables: 248 bytes.
TEST(GameStats, SavedLayout) {
  CGameStats stats;
  // A different value in the first and last place of each group pins the offsets: 11 counters of 4
  // bytes fill 0 to 43, the fill fields 44 to 55, and the tables run from 56 to 247.
  stats.m_nRotations = 11;
  stats.m_nEarlyLaunches = 22;
  stats.m_fFillSum = 2.5f;
  stats.m_nFillSamples = 33;
  stats.m_ShapePlaced[0] = 44;
  stats.m_ColourPlaced[15] = 55;
  std::vector<uint8_t> bytes(CGameStats::kSaveSize);
  ASSERT_EQ(stats.Save(bytes.data(), bytes.data() + bytes.size()), bytes.data() + bytes.size());
  EXPECT_EQ(ZanLoadLe32(&bytes[0]), 11u);
  EXPECT_EQ(ZanLoadLe32(&bytes[40]), 22u);
  float sum = 0;
  std::memcpy(&sum, &bytes[44], 4);
  EXPECT_FLOAT_EQ(sum, 2.5f);
  EXPECT_EQ(ZanLoadLe32(&bytes[52]), 33u);
  EXPECT_EQ(ZanLoadLe32(&bytes[56]), 44u);
  EXPECT_EQ(ZanLoadLe32(&bytes[244]), 55u);
  CGameStats loaded;
  ASSERT_EQ(loaded.Load(bytes.data(), bytes.data() + bytes.size()), bytes.data() + bytes.size());
  // Saving the loaded record again compares every byte, including fields not checked one by one
  // above.
  std::vector<uint8_t> again(CGameStats::kSaveSize);
  loaded.Save(again.data(), again.data() + again.size());
  EXPECT_EQ(again, bytes);
}

}  // namespace
