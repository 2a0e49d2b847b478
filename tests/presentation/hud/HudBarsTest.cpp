/*
 * Checks three items of the play screen's layout: the deadline bar, the monitor and the points
 * bar. A test sets the level and player globals, lets g_LayoutMgr.Init build the items, fetches
 * one by number and advances time with Step. What it then reads is mostly the clip rectangle of a
 * sprite, because the bars show their value by how much of the image is left visible. The
 * percentage rules are static functions and are tested without a layout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "app/kel/Sprite.h"
#include "gameplay/common/GameplayGlobals.h"
#include "presentation/hud/HudTestWorld.h"
#include "presentation/hud/LayoutItemDeadline.h"
#include "presentation/hud/LayoutItemMonitor.h"
#include "presentation/hud/LayoutItemPoints.h"
#include "support/TestNames.h"
#include "support/WaitingActions.h"

namespace {

// The limit of 100 and the goal of 1000 keep the sums easy: 1000 ms or 10 points make one percent.
// The image sizes matter too, as the expected clip widths are shares of the 148-pixel deadline
// bar.
class HudBarsTest : public HudTestWorld {
 protected:
  void SetUp() override {
    HudTestWorld::SetUp();
    for (const char* set :
         {"GAME_LAYOUT_ITEMS_DEADLINE_BARS_GREEN", "GAME_LAYOUT_ITEMS_DEADLINE_BARS_YELLOW",
          "GAME_LAYOUT_ITEMS_DEADLINE_BARS_RED"}) {
      g_ZanKel.m_pImageMgr->AddEmptyImage(148, 10, set, 1, 255);
    }
    for (int32_t frame = 1; frame <= 3; ++frame) {
      g_ZanKel.m_pImageMgr->AddEmptyImage(10, 400, "GAME_LAYOUT_ITEMS_POINTS_BARS", frame, 255);
      g_ZanKel.m_pImageMgr->AddEmptyImage(10, 10, "GAME_LAYOUT_ITEMS_MONITOR_SNOW", frame, 255);
    }
    g_LevelMgr.m_nTimeLimit = 100;
    g_LevelMgr.m_nShippingGoal = 1000;
  }
  void TearDown() override {
    // These are plain globals that outlive the fixture, so a running timer or an intro state would
    // leak into later tests.
    g_LevelTimeLeft = 0;
    g_PlaySubState = 0;
    HudTestWorld::TearDown();
  }
};

// The timer is in milliseconds and the limit in seconds; a limit of 0 means there is none.
struct PercentCase {
  const char* name;
  uint32_t timer;
  int32_t limit;
  int32_t percent;
  int32_t colour;
};

class DeadlinePercentTest : public ::testing::TestWithParam<PercentCase> {};

// With a limit of 100 s the percentage is the timer divided by 1000 and cut off, so 32999 gives 32
// and is already yellow. Without a limit the timer itself becomes the percentage, and 4294967295
// is held at the largest int32_t.
TEST_P(DeadlinePercentTest, ThresholdsAndTheLimitOfNone) {
  const int32_t percent = CLayoutItemDeadline::TimePercent(GetParam().timer, GetParam().limit);
  EXPECT_EQ(percent, GetParam().percent);
  EXPECT_EQ(CLayoutItemDeadline::ColourOf(percent), GetParam().colour);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeadlinePercentTest,
    ::testing::Values(
        PercentCase{"33 green", 33000, 100, 33, CLayoutItemDeadline::kGreen},
        PercentCase{"32 yellow", 32999, 100, 32, CLayoutItemDeadline::kYellow},
        PercentCase{"10 yellow", 10000, 100, 10, CLayoutItemDeadline::kYellow},
        PercentCase{"9 red", 9999, 100, 9, CLayoutItemDeadline::kRed},
        PercentCase{"no limit divides by 100", 50, 0, 50, CLayoutItemDeadline::kGreen},
        PercentCase{"far past 32 bits held", 4294967295u, 0, std::numeric_limits<int32_t>::max(),
                    CLayoutItemDeadline::kGreen}),
    ZanNameFromLabel());

TEST_F(HudBarsTest, TheDeadlineRollsAJumpOfTheTimerASecondPer25Ms) {
  g_LevelTimeLeft = 40000;
  g_LayoutMgr.Init();
  ASSERT_TRUE(g_LayoutMgr.IsCreated());
  auto* deadline = Find<CLayoutItemDeadline>(7);
  deadline->SetState(CLayoutItemBase::kOn);
  Step(25);
  EXPECT_EQ(deadline->GetShownTime(), 40000u);
  CSprite* bar = deadline->GetBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->IsHidden());
  const LONG right = bar->m_rcClip.right;
  // The clip's right edge is inclusive, hence the + 1. 148 * 40 / 100 is 59 in whole numbers.
  EXPECT_EQ(right - bar->m_rcClip.left + 1, 148 * 40 / 100) << "40 % of the bar";
  g_LevelTimeLeft += 30000;
  int rolls = 0;
  uint32_t shown = deadline->GetShownTime();
  // The bound of 100 ends the loop if the shown time never meets the timer; 30000 ms at 1000 per
  // step should take 30.
  while (deadline->GetShownTime() != g_LevelTimeLeft && rolls < 100) {
    Step(25);
    EXPECT_EQ(deadline->GetShownTime(), shown + 1000) << rolls;
    shown = deadline->GetShownTime();
    ++rolls;
  }
  EXPECT_EQ(rolls, 30);
  // The bar must vanish within one step, although rolling down from 70000 ms would take 70.
  g_LevelTimeLeft = 0;
  Step(25);
  EXPECT_TRUE(bar->IsHidden()) << "the timer at 0";
}

TEST_F(HudBarsTest, TheDeadlineClipKeepsTheBarsVisibleWidth) {
  struct Case {
    uint32_t timer;
    LONG width;
  };
  // 148 pixels over 100 s; a bar with nothing left to show keeps a two-pixel clip that is not
  // upside down.
  const Case cases[] = {{40000, 59}, {1000, 1}, {99000, 146}, {500, 2}};
  g_LevelTimeLeft = 40000;
  g_LayoutMgr.Init();
  auto* deadline = Find<CLayoutItemDeadline>(7);
  ASSERT_NE(deadline, nullptr);
  for (const Case& c : cases) {
    g_LevelTimeLeft = c.timer;
    // One step has to be enough for each timer, even from 1000 to 99000 ms, whereas the rolling
    // test's item, set to kOn, moves a second per step.
    Step(25);
    const RECT& clip = deadline->GetBar()->m_rcClip;
    EXPECT_EQ(clip.right - clip.left + 1, c.width) << c.timer << " ms";
  }
}

TEST_F(HudBarsTest, TheDeadlineTurnsRedBelowTenPercent) {
  g_LevelTimeLeft = 9000;
  g_LayoutMgr.Init();
  Step(25);
  auto* deadline = Find<CLayoutItemDeadline>(7);
  EXPECT_EQ(deadline->GetColour(), CLayoutItemDeadline::kRed);
  CImageSet* red = KelFindByName("GAME_LAYOUT_ITEMS_DEADLINE_BARS_RED", g_ZanKel.m_pImageMgr);
  // Compares the image set itself, so the bar's picture must have changed along with the reported
  // colour.
  EXPECT_EQ(deadline->GetBar()->m_pImageSet, red);
}

TEST_F(HudBarsTest, TheMonitorClipsItsScreensAndTurnsItsSnow) {
  g_LayoutMgr.Init();
  auto* monitor = Find<CLayoutItemMonitor>(10);
  ASSERT_NE(monitor, nullptr);
  for (size_t i = 0; i < CLayoutItemMonitor::kFollowers; ++i) {
    ASSERT_NE(monitor->GetFollower(i), nullptr) << i;
    EXPECT_EQ(monitor->GetFollower(i)->IsHidden(), i != CLayoutItemMonitor::kFront) << i;
  }
  monitor->SetState(CLayoutItemBase::kOn);
  CSprite* snow = monitor->GetFollower(CLayoutItemMonitor::kSnow);
  Step(50);
  const RECT& clip = monitor->GetFollower(CLayoutItemMonitor::kScreen2)->m_rcClip;
  // The expected edges are offsets from the point 110, 200. The left one is negative, so the clip
  // may start outside the screen.
  EXPECT_EQ(clip.left, 110 - 141);
  EXPECT_EQ(clip.top, 200 - 66);
  EXPECT_EQ(clip.right, 110 + 69);
  EXPECT_EQ(clip.bottom, 200 + 78);
  EXPECT_EQ(snow->m_nFrame, 3);
  Step(50);
  // The snow's pictures are numbered 1 to 3, so the one after 3 is 1 and not 0.
  EXPECT_EQ(snow->m_nFrame, 1) << "wrapped";
}

// A pixelsPerTick of 0 stands for no rolling at all: the bar covers the whole distance in one
// step.
struct PointsCase {
  const char* name;
  int32_t from;
  int32_t to;
  int32_t subState;
  int32_t pixelsPerTick;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second Test base next
// to the one HudBarsTest already has.
class HudPointsStepTest : public HudBarsTest, public ::testing::WithParamInterface<PointsCase> {};

TEST_P(HudPointsStepTest, TheBarRollsToTheAmount) {
  g_Player.SetShippingTotal(GetParam().from);
  g_LayoutMgr.Init();
  auto* points = Find<CLayoutItemPoints>(12);
  ASSERT_NE(points, nullptr);
  points->SetState(CLayoutItemBase::kOn);
  // The intro state makes the bar land at once, so start is the resting place for the first amount
  // and not a point halfway through a roll.
  g_PlaySubState = kPlaySubStateIntroLevel;
  Step(20);
  CSprite* fill = points->GetFollower(CLayoutItemPoints::kFill);
  const LONG start = fill->m_rcClip.top;
  g_PlaySubState = GetParam().subState;
  g_Player.SetShippingTotal(GetParam().to);
  // Read after the total has changed, so it is the place the bar is heading for, while the clip
  // still shows the old amount.
  const int32_t target = points->BarClipTop();
  Step(20);
  const LONG moved = fill->m_rcClip.top - start;
  // The table gives a speed without a sign; the direction follows from where the target lies. With
  // 0 the full distance is expected.
  const int32_t expected =
      GetParam().pixelsPerTick != 0
          ? (target > start ? GetParam().pixelsPerTick : -GetParam().pixelsPerTick)
          : static_cast<int32_t>(target - start);
  EXPECT_EQ(moved, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, HudPointsStepTest,
                         ::testing::Values(PointsCase{"rising 2", 0, 500, kPlaySubStatePlay, 2},
                                           PointsCase{"falling 1", 500, 400, kPlaySubStatePlay, 1},
                                           PointsCase{"intro lands at once", 0, 500,
                                                      kPlaySubStateIntroLevel, 0}),
                         ZanNameFromLabel());

struct SplashCase {
  const char* name;
  int32_t mode;
  int32_t splashes;
};

class HudPointsGoalTest : public HudBarsTest, public ::testing::WithParamInterface<SplashCase> {};

TEST_P(HudPointsGoalTest, TheGoalShowsTheMarkerAndTheRelaxSplashOnce) {
  g_PlayMode = GetParam().mode;
  g_PlaySubState = kPlaySubStatePlay;
  // The total equals the goal before the layout is built, so the goal is already met at the first
  // step.
  g_Player.SetShippingTotal(1000);
  g_LayoutMgr.Init();
  auto* points = Find<CLayoutItemPoints>(12);
  // Ten steps with the goal still met show that the splash is not repeated.
  for (int i = 0; i < 10; ++i) {
    Step(20);
  }
  EXPECT_FALSE(points->GetFollower(CLayoutItemPoints::kMarker)->IsHidden());
  EXPECT_EQ(m_Links.nPointsSplashes, GetParam().splashes);
  const WaitingAction hideCounter{6, 11, 0, 1000};
  // The queued action is matched as a whole and must appear exactly as often as the splash: never
  // in mode 0, once in mode 1.
  EXPECT_EQ(std::ranges::count(WaitingActions(), hideCounter), GetParam().splashes);
}

INSTANTIATE_TEST_SUITE_P(Modes, HudPointsGoalTest,
                         ::testing::Values(SplashCase{"delivery", 0, 0}, SplashCase{"relax", 1, 1}),
                         ZanNameFromLabel());

// 500 of 1000 is 50, and a goal of 0 gives 0 instead of a division. The largest int32_t times 100
// needs more than 32 bits, and the share is then held at the int32_t maximum.
TEST(HudPointsPercentTest, SharesAreTakenIn64BitsAndHeld) {
  EXPECT_EQ(CLayoutItemPoints::ShippedPercent(500, 1000), 50);
  EXPECT_EQ(CLayoutItemPoints::ShippedPercent(500, 0), 0);
  EXPECT_EQ(CLayoutItemPoints::ShippedPercent(std::numeric_limits<int32_t>::max(), 1),
            std::numeric_limits<int32_t>::max());
}

}  // namespace
