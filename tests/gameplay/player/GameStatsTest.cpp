#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "foundation/util/ZanByteOrder.h"
#include "gameplay/player/GameStats.h"

namespace {

// The favourite is the level's, even when asked through the game's record.
TEST(GameStats, FavouriteColourIsTheLevelsFirstMostPlacedTameColour) {
  g_LevelStats.Clear();
  g_GameStats.Clear();
  EXPECT_EQ(CGameStats::GetFavouriteColour(), 0);
  g_LevelStats.m_ColourPlaced[3] = 4;
  g_LevelStats.m_ColourPlaced[5] = 4;
  g_GameStats.m_ColourPlaced[2] = 40;
  EXPECT_EQ(g_GameStats.GetFavouriteColour(), 3);
  g_LevelStats.m_ColourPlaced[6] = 5;
  EXPECT_EQ(CGameStats::GetFavouriteColour(), 6);
  g_LevelStats.m_ColourPlaced[7] = 9;
  EXPECT_EQ(CGameStats::GetFavouriteColour(), 0);
  g_LevelStats.Clear();
  g_GameStats.Clear();
}

TEST(GameStats, FillSamplesAreClampedAndAveraged) {
  CGameStats stats;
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
  stats.m_nFillSamples = -1;
  stats.AddFillSample(10.0f);
  EXPECT_EQ(stats.m_nFillSamples, 0);
  EXPECT_FLOAT_EQ(stats.m_fFillAverage, 0.0f);
}

TEST(GameStats, PlacedCountsOnlyKnownCodesInTheTables) {
  CGameStats stats;
  stats.CountPlaced(15, 6);
  stats.CountPlaced(40, -1);
  EXPECT_EQ(stats.m_nPlaced, 2);
  EXPECT_EQ(stats.m_ShapePlaced[15], 1);
  EXPECT_EQ(stats.m_ColourPlaced[6], 1);
}

// Counters first, then the fill fields, then the two tables: 248 bytes.
TEST(GameStats, SavedLayout) {
  CGameStats stats;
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
  std::vector<uint8_t> again(CGameStats::kSaveSize);
  loaded.Save(again.data(), again.data() + again.size());
  EXPECT_EQ(again, bytes);
}

}  // namespace
