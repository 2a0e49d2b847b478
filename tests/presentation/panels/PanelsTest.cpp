/*
 * Checks the panels shown between levels, first as plain calculations and then as live layout
 * items. The table tests call the static functions for the token roll, the ship's place and the
 * fill percentage without any scene. The tests on the PanelsTest fixture build the layout with
 * Init, change a global such as the balance, the play sub-state or the level, and then step frames
 * or refresh a panel through the ship view binding. They read the outcome from the sprites, the
 * buttons and the waiting actions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "app/kel/DynamicMgr.h"
#include "foundation/info/ZanInfo.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/player/GameStats.h"
#include "presentation/binding/ShipViewBinding.h"
#include "presentation/hud/HudTestWorld.h"
#include "presentation/number/SpriteNum.h"
#include "presentation/panels/LayoutItemTweenProgress.h"
#include "presentation/panels/LayoutItemTweenRelax.h"
#include "presentation/panels/LayoutItemTweenTokens.h"
#include "support/TestNames.h"
#include "support/WaitingActions.h"

namespace {

// The values the counter shows frame by frame from one balance to the next.
std::vector<int32_t> Roll(int32_t from, int32_t to) {
  std::vector<int32_t> shown;
  // The starting value is not recorded, so the size of the list is the number of frames, and equal
  // balances give an empty list. The cap of 1000 ends a roll that never arrives, which then fails
  // on its size instead of hanging.
  for (int32_t value = from; value != to && shown.size() < 1000;) {
    value = CLayoutItemTweenTokens::RollToward(value, to);
    shown.push_back(value);
  }
  return shown;
}

TEST(TweenTokensRollTest, AJumpTo12345Takes124FramesEndingInSingleSteps) {
  const std::vector<int32_t> shown = Roll(0, 12345);
  ASSERT_EQ(shown.size(), 124u);
  // The step shrinks with the distance left: at 2000 there are 10345 to go and the step is 1000,
  // while at 3000 there are 9345 to go and it is 500.
  EXPECT_EQ(std::vector<int32_t>(shown.begin(), shown.begin() + 7),
            (std::vector<int32_t>{1000, 2000, 3000, 3500, 4000, 4500, 5000}));
  EXPECT_EQ(shown[shown.size() - 2], 12344);
  EXPECT_EQ(shown.back(), 12345);
}

TEST(TweenTokensRollTest, ASpendOf150From500Takes45Frames) {
  const std::vector<int32_t> shown = Roll(500, 350);
  ASSERT_EQ(shown.size(), 45u);
  // The same shrinking on the way down: at 460 there are 110 left and the step is 10, at 450 there
  // are 100 left and it is 5.
  EXPECT_EQ(std::vector<int32_t>(shown.begin(), shown.begin() + 7),
            (std::vector<int32_t>{490, 480, 470, 460, 450, 445, 440}));
  EXPECT_EQ(shown.back(), 350);
}

TEST(TweenTokensRollTest, FarBalancesStepWithoutOverflow) {
  // The distance between these two balances is 4294967295, more than an int32_t can hold, so a
  // plain subtraction would overflow. The largest step seen here is 10000.
  EXPECT_EQ(CLayoutItemTweenTokens::RollToward(INT32_MIN, INT32_MAX), INT32_MIN + 10000);
  EXPECT_EQ(CLayoutItemTweenTokens::RollToward(7, 7), 7);
}

// The five numbers after the name go to PlaceShip in this order. The last two members are the
// place it has to answer with, and whether that place is marked as numbered.
struct StripCase {
  const char* name;
  int32_t level;
  int32_t n;
  int32_t un;
  int32_t un1;
  int32_t e;
  int32_t x;
  bool numbered;
};

class TweenProgressPlaceTest : public ::testing::TestWithParam<StripCase> {};

TEST_P(TweenProgressPlaceTest, TheShipStandsOnItsRoad) {
  const StripCase& c = GetParam();
  const auto place = CLayoutItemTweenProgress::PlaceShip(c.level, c.n, c.un, c.un1, c.e);
  EXPECT_EQ(place.x, c.x);
  EXPECT_EQ(place.numbered, c.numbered);
}

// The road begins at 190 and ends at the fifth number. In the middle row level 6 is 4 of 9 steps
// along 170 pixels, and the integer division gives 190 + 75 = 265. In the last row 29 of 78 steps
// along 373 pixels give 190 + 138 = 328. Levels 2 and 3 leave that formula and stand 40 pixels
// inside the two ends, at 230 and 320, or at 523 when the road ends at 563. On an unlocking level
// the ship is off the road, at 400 or 153, and not numbered.
INSTANTIATE_TEST_SUITE_P(
    Rows, TweenProgressPlaceTest,
    ::testing::Values(StripCase{"start of the leg", 11, 2, 10, 30, 360, 190, true},
                      StripCase{"middle of the leg", 6, 1, 1, 12, 360, 190 + 4 * 170 / 9, true},
                      StripCase{"end of the leg", 11, 1, 1, 12, 360, 360, true},
                      StripCase{"on the unlocking level", 12, 1, 1, 12, 360, 400, false},
                      StripCase{"on the reached level", 12, 2, 12, 30, 360, 153, false},
                      StripCase{"level 2", 2, 1, 1, 12, 360, 230, true},
                      StripCase{"level 3", 3, 1, 1, 12, 360, 320, true},
                      StripCase{"level 3 on the last leg", 3, 7, 1, 200, 563, 523, true},
                      StripCase{"no next destination", 150, 7, 120, 200, 563, 190 + 29 * 373 / 78,
                                true}),
    ZanNameFromLabel());

struct FillCase {
  const char* name;
  float average;
  int32_t percent;
};

class TweenRelaxFillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(TweenRelaxFillTest, TheFillAverageInWholePercent) {
  EXPECT_EQ(CLayoutItemTweenRelax::FillPercent(GetParam().average), GetParam().percent);
}

// A half rounds up, 45.5 to 46, yet 99.7 stays at 99, so that 100 is not shown for a fill that
// falls short of it. Values outside the range are clamped, and a NaN counts as 0.
INSTANTIATE_TEST_SUITE_P(Cases, TweenRelaxFillTest,
                         ::testing::Values(FillCase{"99.7", 99.7f, 99},
                                           FillCase{"100", 100.0f, 100},
                                           FillCase{"45.5", 45.5f, 46}, FillCase{"zero", 0.0f, 0},
                                           FillCase{"negative", -3.0f, 0},
                                           FillCase{"nan", std::nanf(""), 0},
                                           FillCase{"past 100", 250.0f, 100}),
                         ZanNameFromLabel());

class PanelsTest : public HudTestWorld {
 protected:
  void TearDown() override {
    // The tests write to these globals directly, so they are put back before the base fixture
    // takes its own world down.
    g_GameStats.Clear();
    g_GameInfo.Clear();
    g_PlaySubState = 0;
    HudTestWorld::TearDown();
  }
  // Counts the live sprites of one layout item. All items share the same sprite id, so the item is
  // told apart by the user number on the sprite's logic. Sprites marked for deletion can still be
  // in the list and are left out, otherwise a panel that was just rebuilt could count twice.
  static int32_t CountOwnSprites(int32_t id) {
    int32_t n = 0;
    CDynamicMgr* dynamics = g_ZanKel.m_pDynamicMgr;
    for (CDynamic* d = dynamics->GetFirstSprite(); d != nullptr; d = dynamics->GetNextSprite()) {
      n += d->m_nId == CLayoutItemBase::kSpriteId && d->m_pLogic != nullptr &&
                   d->m_pLogic->m_nUser == static_cast<uint32_t>(id) &&
                   (d->m_dwKelFlags & CDynamic::kDeleteMe) == 0
               ? 1
               : 0;
    }
    return n;
  }
};

TEST_F(PanelsTest, TheTokenCounterRollsToTheBalanceFrameByFrame) {
  g_LayoutMgr.Init();
  ASSERT_TRUE(g_LayoutMgr.IsCreated());
  g_Player.AddTokens(12345);
  for (int frame = 0; frame < 3; ++frame) {
    Step();
  }
  const auto* tokens = Find<CLayoutItemTweenTokens>(14);
  ASSERT_NE(tokens, nullptr);
  bool found = false;
  CDynamicMgr* dynamics = g_ZanKel.m_pDynamicMgr;
  // The list holds sprites of many kinds, so the counter is recognised by its type, its value and
  // its layer together. Three frames at the first step of 1000 make 3000.
  for (CDynamic* d = dynamics->GetFirstSprite(); d != nullptr; d = dynamics->GetNextSprite()) {
    auto* n = dynamic_cast<CSpriteNum*>(d);
    found = found || (n != nullptr && n->m_nValue == 3000 && n->m_nLayer == 21101);
  }
  EXPECT_TRUE(found) << "three frames roll to 3000, above the overlay";
}

TEST_F(PanelsTest, TheGameOverPanelRebuiltInPlaceKeepsOneSpriteAndTwoButtons) {
  g_LayoutMgr.Init();
  // Init has already built the panel once, so this is a second build over the first. It must
  // replace the sprite, keep both buttons and leave the panel off, since rebuilding is not
  // showing.
  g_ShipViewBinding.RebuildTweenGameOver();
  Frame(16);
  EXPECT_EQ(CountOwnSprites(17), 1);
  EXPECT_NE(Button(40292), nullptr);
  EXPECT_NE(Button(40293), nullptr);
  EXPECT_EQ(g_LayoutMgr.FindItem(17)->GetState(), CLayoutItemBase::kOff);
}

TEST_F(PanelsTest, TheStartButtonLeavesWhenTheLevelBegins) {
  g_LayoutMgr.Init();
  CLayoutItemBase* start = g_LayoutMgr.FindItem(16);
  // The state is set directly, without travelling in. The first step shows that the button stays
  // during the tween, so the second can only be reacting to the new sub-state.
  start->SetState(CLayoutItemBase::kOn);
  g_PlaySubState = kPlaySubStateLevelTween;
  Step();
  EXPECT_EQ(start->GetState(), CLayoutItemBase::kOn);
  g_PlaySubState = kPlaySubStateIntroLevel;
  Step();
  EXPECT_EQ(start->GetState(), CLayoutItemBase::kOff) << "no travel time";
}

struct RelaxCase {
  const char* name;
  int32_t docked;
  bool touch;
  int32_t frame;
  bool flashes;
};

class PanelsRelaxTest : public PanelsTest, public ::testing::WithParamInterface<RelaxCase> {};

TEST_P(PanelsRelaxTest, TheFirstTweenOfAGameAsksForTheContinueButton) {
  // The panel picks one of these frames: 1 for the results, 2 for the prompt and 3 for the prompt
  // by touch.
  for (int32_t frame = 0; frame <= 3; ++frame) {
    g_ZanKel.m_pImageMgr->AddEmptyImage(20, 20, "GAME_LAYOUT_ITEMS_TWEEN_RELAX", frame, 255);
  }
  g_GameStats.m_nShipsDocked = GetParam().docked;
  m_Links.bTouchSeen = GetParam().touch;
  g_LayoutMgr.Init();
  Frame(16);
  // Disabled by hand first, so finding it enabled later proves that the refresh did it.
  CLayoutItemButton::SetButtonEnabled(Button(40311), false);
  g_ShipViewBinding.RefreshTweenRelax();
  EXPECT_EQ(g_LayoutMgr.FindItem(20)->GetSprite()->m_nFrame, GetParam().frame);
  EXPECT_TRUE(Enabled(40311));
  const WaitingAction flash{3, 40311, 7000, 15000};
  // Counting exact matches also catches a flash queued twice, which a plain search would miss.
  EXPECT_EQ(std::ranges::count(WaitingActions(), flash), GetParam().flashes ? 1 : 0);
}

// The last row has touch set as well and still expects frame 1: once ships have docked, the
// results win over either prompt.
INSTANTIATE_TEST_SUITE_P(Cases, PanelsRelaxTest,
                         ::testing::Values(RelaxCase{"first tween", 0, false, 2, true},
                                           RelaxCase{"first tween by touch", 0, true, 3, true},
                                           RelaxCase{"ships docked", 4, true, 1, false}),
                         ZanNameFromLabel());

TEST_F(PanelsTest, TheFavouriteColourTextEndsBetweenCharacters) {
  // 58 letters, then a two-byte character across the 59-byte limit.
  const std::string text = std::string(58, 'a') + "\xC3\xA9" + "b";
  const std::string info = "[string]\nID=ZNS_RELAX_COLOR_NONE\nval=" + text + "\n";
  ASSERT_TRUE(g_GameInfo.ParseText(info.c_str(), static_cast<int32_t>(info.size()), nullptr));
  // The two-byte character would fill bytes 59 and 60. Cutting at 59 would leave half of it, which
  // is invalid UTF-8, so the whole character goes and 58 letters remain.
  EXPECT_EQ(CLayoutItemTweenRelax::ResultLine(4), std::string(58, 'a'));
}

TEST_F(PanelsTest, TheStripWithoutItsCanvasAnswersFalse) {
  // No strip images were added, so there is nothing to draw on and the refresh has to report that.
  g_LayoutMgr.Init();
  EXPECT_FALSE(g_ShipViewBinding.RefreshTweenProgress());
}

TEST_F(PanelsTest, TheStripBeforeAnyDestinationLooksNothingUp) {
  g_ZanKel.m_pImageMgr->AddEmptyImage(600, 100, CLayoutItemTweenProgress::kStrip, 0, 255);
  g_ZanKel.m_pImageMgr->AddEmptyImage(600, 100, CLayoutItemTweenProgress::kStrip, 1, 255);
  // A level below the first has no destination reached. The strip must answer 0 for it and still
  // draw successfully.
  g_CurrentLevel = -5;
  g_LayoutMgr.Init();
  EXPECT_EQ(CLayoutItemTweenProgress::ShownDestination(-5), 0);
  EXPECT_TRUE(g_ShipViewBinding.RefreshTweenProgress());
  // The level is a global that outlives this test, so it is set back by hand.
  g_CurrentLevel = 1;
}

}  // namespace
