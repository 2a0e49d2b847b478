/*
 * Checks the carousel's arithmetic without the map's screen: the scale a marker gets from its x,
 * the targets a selection hands out, the movement per frame and the search for the destination to
 * snap back to. The tests share the globals g_PatchMap and g_FeatureMgr. Progress and unlock
 * levels go into g_FeatureMgr first, then CreatePatches builds the row, SelectPatch sets the
 * targets and UpdatePatches moves the markers by speed times g_dwFrameTime.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "gameplay/GameplayKelFixture.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/level/FeatureMgr.h"
#include "shell/patch/PatchMap.h"
#include "support/CueSounds.h"
#include "support/GameplayLinkDoubles.h"
#include "support/TestNames.h"

namespace {

struct ScaleCase {
  const char* name;
  float x;
  float scale;
};

class PatchScaleTest : public testing::TestWithParam<ScaleCase> {};

TEST_P(PatchScaleTest, TheScaleFollowsTheRoundedPosition) {
  EXPECT_NEAR(PatchScaleAt(GetParam().x), GetParam().scale, 1e-5);
}

// The ranges are chosen by the rounded x, the scale within them by the exact one.
INSTANTIATE_TEST_SUITE_P(
    Positions, PatchScaleTest,
    testing::Values(ScaleCase{"far left", -288.0f, 0.75f}, ScaleCase{"x 30", 30.0f, 0.75f},
                    ScaleCase{"just below the left edge", 61.4f, 0.75f},
                    ScaleCase{"left edge", 62.0f, 0.75f},
                    ScaleCase{"rounds up to the left edge", 61.6f, 0.7497778f},
                    ScaleCase{"x 287", 287.0f, 0.875f},
                    ScaleCase{"rounds to the middle", 511.6f, 1.0f},
                    ScaleCase{"middle", 512.0f, 1.0f}, ScaleCase{"x 737", 737.0f, 0.875f},
                    ScaleCase{"right edge", 962.0f, 0.75f},
                    ScaleCase{"rounds past the right edge", 962.6f, 0.75f},
                    ScaleCase{"far right", 2112.0f, 0.75f}),
    ZanNameFromLabel());

// The carousel over Delivery's unlock table (the destinations unlock at levels 1, 6, 15, 30, 60,
// 100 and 150); the sprite library runs for the cues only (no marker art is loaded).
class PatchMapTest : public GameplayKelTest {
protected:
  void SetUp() override {
    GameplayKelTest::SetUp();
    m_Cues.Fill();
    g_PatchMap.Clear();
    g_dwFrameTime = 16;
    g_FeatureMgr.SetDeliveryDefaults();
  }
  void TearDown() override {
    g_PatchMap.Clear();
    g_dwFrameTime = 0;
    GameplayKelTest::TearDown();
  }
  // Targets in destination order; needs CreatePatches first, since GetPatch gives null on a
  // cleared map.
  static std::vector<float> TargetsX() {
    std::vector<float> targets;
    for (int32_t i = CPatchMap::kFirst; i <= CPatchMap::kLast; ++i) {
      targets.push_back(g_PatchMap.GetPatch(i)->fTargetX);
    }
    return targets;
  }

  RecordingLinks m_Links;
  CueSounds m_Cues;
};

// A selected destination gets target 512 and the others stand 400 apart around it: with 3
// selected, destination 1 goes to 512 - 2 x 400 = -288 and 7 to 512 + 4 x 400 = 2112.
TEST_F(PatchMapTest, SelectingADestinationCentresItAndSpacesTheOthers) {
  g_FeatureMgr.SetProgressLevel(150);
  ASSERT_TRUE(g_PatchMap.CreatePatches(0));
  EXPECT_EQ(g_PatchMap.GetSelected(), 0);
  EXPECT_EQ(TargetsX(), (std::vector<float>{1500, 1900, 2300, 2700, 3100, 3500, 3900}))
      << "nothing selected: the row waits right of the screen";
  g_PatchMap.SelectPatch(3, true);
  EXPECT_EQ(TargetsX(), (std::vector<float>{-288, 112, 512, 912, 1312, 1712, 2112}));
  EXPECT_EQ(m_Cues.Names(), std::vector<std::string>{"PATCH_CHANGE"});
  g_PatchMap.SelectPatch(3, true);
  EXPECT_EQ(m_Cues.Names().size(), 1u) << "the selection again changes nothing";
  for (int32_t outside : {0, -1, 8}) {
    g_PatchMap.SelectPatch(outside, true);
    EXPECT_EQ(g_PatchMap.GetSelected(), 3) << outside;
  }
  EXPECT_EQ(g_PatchMap.GetPatch(1)->fTargetY, 340.0f);
}

// At 0.8 px/ms a 16 ms frame moves 12.8, so 1500 becomes 1487.2. The 5000 ms frame would cover
// 4000, far more than the 975.2 left, and has to be cut off at 512.
TEST_F(PatchMapTest, AMarkerStopsExactlyOnItsTarget) {
  g_FeatureMgr.SetProgressLevel(2);
  ASSERT_TRUE(g_PatchMap.CreatePatches(1));
  ASSERT_FLOAT_EQ(g_PatchMap.GetSpeed(), 0.8f);
  const CPatch* first = g_PatchMap.GetPatch(1);
  EXPECT_EQ(first->fX, 1500.0f);
  EXPECT_EQ(first->fScale, 0.75f);
  g_PatchMap.UpdatePatches();
  EXPECT_NEAR(first->fX, 1487.2f, 1e-3);
  g_dwFrameTime = 5000;
  g_PatchMap.UpdatePatches();
  EXPECT_EQ(first->fX, 512.0f);
  EXPECT_EQ(first->fScale, 1.0f);
  EXPECT_EQ(g_PatchMap.GetPatch(7)->fX, 2912.0f);
  g_PatchMap.UpdatePatches();
  EXPECT_EQ(first->fX, 512.0f) << "a marker on its target stays";
}

struct SnapCase {
  const char* name;
  int32_t progress;
  // Unlock entries set otherwise: entry, level.
  std::vector<std::pair<int32_t, int32_t>> unlocks;
  // The destination just before the first locked one; 1 when the first is itself locked or when
  // none is.
  int32_t snapBack;
};

// JUPITER's entry in the unlock table.
constexpr int32_t kJupiterEntry = 70;

class PatchSnapBackTest : public PatchMapTest, public testing::WithParamInterface<SnapCase> {};

TEST_P(PatchSnapBackTest, TheFurthestReachableDestinationIsFound) {
  const SnapCase& c = GetParam();
  g_FeatureMgr.SetProgressLevel(c.progress);
  // Overrides go in before CreatePatches. Level 0 keeps JUPITER, the third destination, locked
  // even at progress 150, so the answer is 2 although later ones are reached.
  for (const auto& [entry, level] : c.unlocks) {
    g_FeatureMgr.SetUnlockLevel(entry, level);
  }
  ASSERT_TRUE(g_PatchMap.CreatePatches(1));
  ASSERT_NE(g_PatchMap.FindSnapBackPatch(), nullptr);
  EXPECT_EQ(g_PatchMap.FindSnapBackPatch()->nDestination, c.snapBack);
}

INSTANTIATE_TEST_SUITE_P(
    Unlocks, PatchSnapBackTest,
    testing::Values(SnapCase{"three reached", 20, {}, 3}, SnapCase{"all reached", 150, {}, 1},
                    SnapCase{"none reached", 0, {}, 1},
                    SnapCase{"a gap stops the way", 150, {{kJupiterEntry, 0}}, 2},
                    SnapCase{"only the last locked", 120, {}, 6}),
    ZanNameFromLabel());

// With the table empty even progress 150 opens nothing. The first destination is still selected,
// so the row has a centre and a speed, but it counts as locked.
TEST_F(PatchMapTest, WithoutAnUnlockTableEveryDestinationIsLockedAndNoneCanStart) {
  g_FeatureMgr.Clear();
  g_FeatureMgr.SetProgressLevel(150);
  ASSERT_TRUE(g_PatchMap.CreatePatches(1));
  EXPECT_EQ(g_PatchMap.CountUnlockedPatches(), 0);
  EXPECT_FLOAT_EQ(g_PatchMap.GetSpeed(), 0.8f);
  EXPECT_EQ(g_PatchMap.GetSelected(), 1);
  EXPECT_TRUE(g_PatchMap.IsSelectedLocked());
  // Clearing drops the row and the selection; the speed goes back to 1.0, not to the 0.8 of a
  // selected first destination.
  g_PatchMap.Clear();
  EXPECT_TRUE(g_PatchMap.IsSelectedLocked()) << "no selection counts as locked";
  EXPECT_EQ(g_PatchMap.GetPatch(1), nullptr);
  EXPECT_FLOAT_EQ(g_PatchMap.GetSpeed(), 1.0f);
}

}  // namespace
