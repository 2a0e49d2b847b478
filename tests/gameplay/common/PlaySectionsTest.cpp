/*
 * Checks that the play state of several global managers survives being written to bytes and read
 * back. A SectionCase wraps one manager's fill, clear, save and load steps, and the parameterised
 * tests run every case through the same round trip and the same cut buffers. Save and Load take a
 * begin and an end pointer and return the position after their section, or null on failure. Two
 * further tests feed the level section values that a normal save would not hold.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/level/DestinationMgr.h"
#include "gameplay/level/FeatureMgr.h"
#include "gameplay/level/LevelMgr.h"
#include "gameplay/player/GameStats.h"
#include "gameplay/player/Player.h"
#include "support/TestNames.h"

namespace {

using SaveFn = std::function<uint8_t*(uint8_t*, uint8_t*)>;
using LoadFn = std::function<const uint8_t*(const uint8_t*, const uint8_t*)>;

// nSize is the exact length of the section, not an upper limit: SaveWhole expects Save to end
// right at it, and every shorter buffer must fail. A field added to a section needs its size
// raised here.
struct SectionCase {
  const char* name;
  size_t nSize;
  std::function<void()> populate;
  std::function<void()> clear;
  SaveFn save;
  LoadFn load;
};

std::vector<uint8_t> SaveWhole(const SectionCase& c) {
  std::vector<uint8_t> bytes(c.nSize);
  // EXPECT rather than ASSERT, because gtest's fatal assertions can only be used in functions that
  // return void.
  EXPECT_EQ(c.save(bytes.data(), bytes.data() + bytes.size()), bytes.data() + bytes.size());
  return bytes;
}

// Runs before and after each PlaySections test, since the managers are globals and values left
// behind would reach the next test.
void ClearAll() {
  g_LevelMgr = CLevelMgr{};
  g_FeatureMgr.Clear();
  g_DestinationMgr = CDestinationMgr{};
  g_Player.Clear();
  g_GameStats.Clear();
  g_LevelStats.Clear();
  g_CurrentLevel = 1;
  g_PlayMode = 0;
}

class PlaySections : public ::testing::TestWithParam<SectionCase> {
protected:
  void SetUp() override { ClearAll(); }
  void TearDown() override { ClearAll(); }
};

// Saved twice alike; loaded into cleared managers it saves the same bytes again.
TEST_P(PlaySections, LoadedSectionSavesTheSameBytes) {
  const SectionCase& c = GetParam();
  c.populate();
  const std::vector<uint8_t> bytes = SaveWhole(c);
  // Saving must not alter the manager, or the comparison after the load would mean nothing.
  EXPECT_EQ(SaveWhole(c), bytes);
  // Clearing first makes the load do the work: a field that Load skipped would keep its cleared
  // value and change the bytes, provided populate gave it another one.
  c.clear();
  ASSERT_EQ(c.load(bytes.data(), bytes.data() + bytes.size()), bytes.data() + bytes.size());
  EXPECT_EQ(SaveWhole(c), bytes);
}

// Each cut is its own exact buffer, so a read past it would stop the sanitized run; nothing is
// taken from a cut section.
TEST_P(PlaySections, EveryShorterEndFails) {
  const SectionCase& c = GetParam();
  c.populate();
  const std::vector<uint8_t> bytes = SaveWhole(c);
  for (size_t length = 0; length < bytes.size(); ++length) {
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(length));
    std::vector<uint8_t> out(length);
    ASSERT_EQ(c.save(out.data(), out.data() + out.size()), nullptr) << length;
    ASSERT_EQ(c.load(cut.data(), cut.data() + cut.size()), nullptr) << length;
  }
  EXPECT_EQ(SaveWhole(c), bytes);
  EXPECT_EQ(c.load(nullptr, nullptr), nullptr);
  EXPECT_EQ(c.save(nullptr, nullptr), nullptr);
}

// The order matters. The special shape and the ship count are set after Setup, so that it cannot
// overwrite them, and before KeepForRetry, so that they are in place when it runs. The time left
// is likewise set before ComputeRatings.
void PopulateLevel() {
  g_CurrentLevel = 77;
  g_FeatureMgr.SetDeliveryDefaults();
  g_FeatureMgr.SetProgressLevel(77);
  g_LevelMgr.Setup();
  g_LevelMgr.m_nSpecialShape = 16;
  g_LevelMgr.m_nRelaxShips = 3;
  g_LevelMgr.KeepForRetry();
  g_LevelTimeLeft = 90000;
  g_LevelMgr.ComputeRatings();
}

// Each slot gets a value of its own, so that slots swapped or shifted by a load show up. Seed 3
// gives shapes 3, 4, 5 and on, colours 6, 7, 8 and on, 103 rotations and 203 early launches.
void PopulateStats(CGameStats& stats, int32_t seed) {
  for (int32_t i = 0; i < CGameStats::kShapeSlots; ++i) {
    stats.m_ShapePlaced[static_cast<size_t>(i)] = seed + i;
  }
  for (int32_t i = 0; i < CGameStats::kColourSlots; ++i) {
    stats.m_ColourPlaced[static_cast<size_t>(i)] = seed * 2 + i;
  }
  stats.m_nRotations = seed + 100;
  stats.m_nEarlyLaunches = seed + 200;
  stats.AddFillSample(42.5f);
  stats.AddFillSample(99.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Sections, PlaySections,
    ::testing::Values(
        SectionCase{"level mgr", 60, &PopulateLevel, [] { g_LevelMgr = CLevelMgr{}; },
                    [](uint8_t* p, uint8_t* e) { return g_LevelMgr.Save(p, e); },
                    [](const uint8_t* p, const uint8_t* e) { return g_LevelMgr.Load(p, e); }},
        SectionCase{"game stats", CGameStats::kSaveSize, [] { PopulateStats(g_GameStats, 3); },
                    [] { g_GameStats.Clear(); },
                    [](uint8_t* p, uint8_t* e) { return g_GameStats.Save(p, e); },
                    [](const uint8_t* p, const uint8_t* e) { return g_GameStats.Load(p, e); }},
        SectionCase{"level stats", CGameStats::kSaveSize, [] { PopulateStats(g_LevelStats, 9); },
                    [] { g_LevelStats.Clear(); },
                    [](uint8_t* p, uint8_t* e) { return g_LevelStats.Save(p, e); },
                    [](const uint8_t* p, const uint8_t* e) { return g_LevelStats.Load(p, e); }},
        SectionCase{"player", 20,
                    [] {
                      // The two additions come to 4294967294, more than an int32_t holds, so the
                      // section is tested with whatever AddScore makes of so large a sum.
                      g_Player.AddScore(INT32_MAX);
                      g_Player.AddScore(INT32_MAX);
                      g_Player.AddPoints(1234);
                      g_Player.AddTokens(555);
                      g_Player.SetTouchStreak(3);
                    },
                    [] { g_Player.Clear(); },
                    [](uint8_t* p, uint8_t* e) { return g_Player.Save(p, e); },
                    [](const uint8_t* p, const uint8_t* e) { return g_Player.Load(p, e); }},
        SectionCase{"feature mgr", 4, [] { g_FeatureMgr.SetProgressLevel(41); },
                    [] { g_FeatureMgr.Clear(); },
                    [](uint8_t* p, uint8_t* e) { return g_FeatureMgr.Save(p, e); },
                    [](const uint8_t* p, const uint8_t* e) { return g_FeatureMgr.Load(p, e); }},
        SectionCase{"destination mgr", 12,
                    [] {
                      // Destination and retry destination differ, so a load that mixed them up
                      // would not save the same bytes.
                      g_DestinationMgr.m_nLevel = 12;
                      g_DestinationMgr.m_nDestination = kDestJupiter;
                      g_DestinationMgr.m_nRetryDestination = kDestMars;
                    },
                    [] { g_DestinationMgr = CDestinationMgr{}; },
                    [](uint8_t* p, uint8_t* e) { return g_DestinationMgr.Save(p, e); },
                    [](const uint8_t* p, const uint8_t* e) {
                      return g_DestinationMgr.Load(p, e);
                    }}),
    ZanNameFromLabel{});

// Save writes the level unchecked and Load does the refusing. The level is set to 5 between the
// two, which shows that a refused load leaves the current level alone.
TEST(LevelSection, LevelsOutsideTheTableAreRefused) {
  for (const int32_t level : {0, 1000, -1}) {
    g_LevelMgr = CLevelMgr{};
    g_LevelMgr.m_nLevel = level;
    uint8_t bytes[60];
    ASSERT_EQ(g_LevelMgr.Save(bytes, bytes + 60), bytes + 60);
    g_LevelMgr.m_nLevel = 5;
    EXPECT_EQ(g_LevelMgr.Load(bytes, bytes + 60), nullptr) << level;
    EXPECT_EQ(g_LevelMgr.m_nLevel, 5);
  }
  // These tests have no fixture to clear up after them, so the manager is reset by hand.
  g_LevelMgr = CLevelMgr{};
}

TEST(LevelSection, FlagsComeBackAsOneOrZero) {
  uint8_t bytes[60] = {};
  // A section of zeros alone would carry level 0, which Load refuses; this byte makes it level 1.
  bytes[0] = 1;
  // Bytes 24 and 56 hold the two flags. Any value but zero loads as true, so 7 and 0xFF are both
  // saved again as 1.
  bytes[24] = 7;
  bytes[56] = 0xFF;
  ASSERT_EQ(g_LevelMgr.Load(bytes, bytes + 60), bytes + 60);
  EXPECT_TRUE(g_LevelMgr.m_bSpecialOrderFlag);
  EXPECT_TRUE(g_LevelMgr.m_bRetrySpecialOrderFlag);
  uint8_t again[60];
  g_LevelMgr.Save(again, again + 60);
  EXPECT_EQ(again[24], 1);
  EXPECT_EQ(again[56], 1);
  g_LevelMgr = CLevelMgr{};
}

}  // namespace
