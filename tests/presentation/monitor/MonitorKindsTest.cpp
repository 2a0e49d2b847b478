/*
 * Runs the monitors through their sequences and compares the frames on which their states change.
 * A test posts a request to g_MonitorMgr, which reaches one of the numbered monitors, and then
 * steps 16 ms frames, either one by one with MonitorFrame or with Trace, which returns pairs of
 * new state and frame number. Other tests check the sound cues, the images behind the screens and
 * the spin of the bonus back. The last two put an active ship in play, since the launch count
 * depends on how that ship departs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/kel/Image.h"
#include "app/kel/LogicMgr.h"
#include "app/kel/Sprite.h"
#include "gameplay/logic/ShipLogics.h"
#include "gameplay/manager/ShipMgr.h"
#include "gameplay/player/Player.h"
#include "gameplay/ship/ShipInst.h"
#include "graphics/tex/ZanTex.h"
#include "presentation/monitor/MonitorBonus.h"
#include "presentation/monitor/MonitorLaunch.h"
#include "presentation/monitor/MonitorPowerup.h"
#include "presentation/monitor/MonitorTestWorld.h"
#include "support/PowerupsInPlay.h"
#include "support/ShipArchive.h"

namespace {

using Steps = std::vector<std::pair<int32_t, int32_t>>;

class MonitorKindsTest : public MonitorTestWorld {};

// Frames of 16 ms. A state entered in a frame steps its tweens in that frame: a fade of d ms is
// seen done on the frame after its ceil(d / 16)th step, a timer of d ms on the frame of its
// ceil(d / 16)th tick. A scale tween's rate is a rounded float and takes one step more.
TEST_F(MonitorKindsTest, TheBonusPopsInHoldsAndFadesOut) {
  g_MonitorMgr.Post(Request(1));
  // The hold in state 12 runs from frame 38 to 163, which is 125 frames or 2000 ms. The way out in
  // state 13 takes another 50 frames, 800 ms, before the monitor is idle in state 0.
  EXPECT_EQ(Trace(Monitor(1), 400), (Steps{{2, 0}, {6, 27}, {12, 38}, {13, 163}, {0, 213}}));
  EXPECT_TRUE(Follower(CLayoutItemMonitor::kScreen1)->IsHidden());
  EXPECT_TRUE(Follower(CLayoutItemMonitor::kBack)->IsHidden());
}

TEST_F(MonitorKindsTest, TheCharacterShowsSnowPictureThenText) {
  g_MonitorMgr.Post(Request(6));
  EXPECT_EQ(Trace(Monitor(2), 1200), (Steps{{2, 0},
                                            {4, 20},
                                            {6, 52},
                                            {7, 84},
                                            {9, 194},
                                            {10, 241},
                                            {11, 866},
                                            {5, 898},
                                            {13, 930},
                                            {0, 962}}));
  EXPECT_EQ(m_Cues.Names(), (std::vector<std::string>{"GAME_MONITOR_CHARACTER"}));
  EXPECT_EQ(m_Cues.Pans(), (std::vector<int32_t>{90}));
}

TEST_F(MonitorKindsTest, AReplacedTextStaysFiveSeconds) {
  g_MonitorMgr.Post(Request(6));
  // 300 frames end inside state 10, which the trace of the same request above shows from frame 241
  // to 866.
  for (int i = 0; i < 300; ++i) {
    MonitorFrame();
  }
  ASSERT_EQ(Monitor(2)->GetState(), 10);
  g_MonitorMgr.Post(Request(8, "Thanks"));
  // No frame runs after the post, so the timer still has its full new value. It replaces what was
  // left of the first text's 625 frames, or 10 seconds.
  EXPECT_EQ(Monitor(2)->GetTimer(), 5000u);
  EXPECT_EQ(Monitor(2)->m_B.m_fTransparency, 0.0f);
  EXPECT_FALSE(Monitor(2)->m_B.m_bHidden);
  EXPECT_TRUE(Monitor(2)->m_A.m_bHidden);
  EXPECT_STREQ(Monitor(2)->GetRequest().sText, "Thanks");
}

TEST_F(MonitorKindsTest, TheCountdownCountsThreeTwoOneGoWithItsCues) {
  g_MonitorMgr.Post(Request(11));
  // Each number goes through states 6, 7 and 8 and starts 55 frames, or 880 ms, after the one
  // before: 33, 88 and 143. At 198 the GO takes over with state 9, so three number cues and one GO
  // cue are expected.
  EXPECT_EQ(Trace(Monitor(5), 600), (Steps{{2, 0},
                                           {6, 33},
                                           {7, 40},
                                           {8, 69},
                                           {6, 88},
                                           {7, 95},
                                           {8, 124},
                                           {6, 143},
                                           {7, 150},
                                           {8, 179},
                                           {9, 198},
                                           {10, 214},
                                           {11, 277},
                                           {13, 299},
                                           {0, 321}}));
  EXPECT_EQ(m_Cues.Names(),
            (std::vector<std::string>{"GAME_MONITOR_LAUNCHNUMBER", "GAME_MONITOR_LAUNCHNUMBER",
                                      "GAME_MONITOR_LAUNCHNUMBER", "GAME_MONITOR_LAUNCHGO"}));
}

TEST_F(MonitorKindsTest, TheProfitPulsesWhileThePowerupRuns) {
  PowerupsInPlay powerups;
  powerups.RunProfit(5000);
  g_MonitorMgr.Post(Request(10));
  auto* powerup = dynamic_cast<CMonitorPowerup*>(Monitor(4));
  ASSERT_NE(powerup, nullptr);
  EXPECT_EQ(powerup->m_nEndTime, powerup->m_nStartTime + 30) << "the duration value in ms";
  EXPECT_FLOAT_EQ(powerup->m_C.m_fRotationRate, CMonitorPowerup::kStartRate);
  std::vector<float> peaks;
  for (int frame = 1; frame <= 200; ++frame) {
    MonitorFrame();
    // Several frames in a row lie near the top of a pulse; a peak counts only if it comes more
    // than 30 frames after the last one, so each pulse is counted once.
    if (powerup->GetState() == 12 && powerup->m_A.m_fScale > 1.19f &&
        (peaks.empty() || frame - peaks.back() > 30)) {
      peaks.push_back(static_cast<float>(frame));
    }
  }
  // The ramp lasts just 30 ms, so after 200 frames the rate has long reached its end value.
  EXPECT_FLOAT_EQ(powerup->m_C.m_fRotationRate, CMonitorPowerup::kEndRate);
  EXPECT_EQ(powerup->GetState(), 12);
  EXPECT_GE(peaks.size(), 2u) << "the text pulses between 1.0 and 1.2";
  // Runs the powerup out by hand; the next frame has to notice it and start the way out.
  powerups[CPowerup::kProfit].m_nRemaining = 0;
  MonitorFrame();
  EXPECT_EQ(powerup->GetState(), 13);
  EXPECT_EQ(powerup->GetType(), 10) << "its own ending keeps the type";
  for (int frame = 0; frame < 60; ++frame) {
    MonitorFrame();
  }
  EXPECT_TRUE(powerup->IsIdle());
  EXPECT_EQ(powerup->m_C.m_fAngle, 0.0f);
  EXPECT_EQ(powerup->m_C.m_fRotationRate, 0.0f);
}

TEST_F(MonitorKindsTest, WithoutPowerupsTheProfitRampsOver45MsAndLeaves) {
  g_MonitorMgr.Post(Request(10));
  auto* powerup = dynamic_cast<CMonitorPowerup*>(Monitor(4));
  EXPECT_EQ(powerup->m_nEndTime, powerup->m_nStartTime + CMonitorPowerup::kDefaultRamp);
  // State 12 lasts a single frame here, 38 to 39: with no powerup running, nothing holds the
  // monitor.
  EXPECT_EQ(Trace(powerup, 300), (Steps{{2, 0}, {6, 27}, {12, 38}, {13, 39}, {0, 89}}));
}

// One merge: the touch streak, the back's rate before it and the rate expected after it. Streaks
// of 2 and 3 add 0.0005 in the direction the back already turns, so -0.002 becomes -0.0025, while
// a streak of 1 drops the old rate and gives 0.002 even after -0.004.
struct SpinCase {
  const char* name;
  int32_t streak;
  float from;
  float to;
};

class MonitorSpinTest : public MonitorTestWorld, public ::testing::WithParamInterface<SpinCase> {};

// A merged bonus spins the back further from rest while the touch streak grows, else anew.
TEST_P(MonitorSpinTest, AMergeSetsTheBacksSpin) {
  const SpinCase& c = GetParam();
  g_MonitorMgr.Post(Request(1));
  auto* bonus = dynamic_cast<CMonitorBonus*>(Monitor(1));
  bonus->m_C.m_fRotationRate = c.from;
  g_Player.SetTouchStreak(c.streak);
  // The amount on screen is opaque and its target too: the new one pops in at once.
  bonus->m_A.m_fTransparency = bonus->m_A.m_fAlphaTarget = 255;
  g_MonitorMgr.Post(Request(2));
  EXPECT_EQ(bonus->GetState(), 2);
  EXPECT_FLOAT_EQ(bonus->m_C.m_fRotationRate, c.to);
  // Request 2 is merged into the bonus already on screen: the monitor enters state 2 again but
  // keeps type 1.
  EXPECT_EQ(bonus->GetType(), 1);
}

const SpinCase kSpins[] = {
    {"StreakSpinsFasterForwards", 2, 0.002f, 0.0025f},
    {"StreakSpinsFasterBackwards", 3, -0.002f, -0.0025f},
    {"NoStreakStartsAgain", 1, -0.004f, 0.002f},
};

INSTANTIATE_TEST_SUITE_P(Cases, MonitorSpinTest, ::testing::ValuesIn(kSpins),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MonitorKindsTest, TheBacksFirstSpinTakesItsSignFromTheGenerator) {
  bool seen[2] = {false, false};
  for (uint32_t seed = 1; seed <= 16; ++seed) {
    ZanSeedRand(seed);
    // Draws the number the post below will draw from the same seed, so this condition has to match
    // the one the bonus uses for its sign.
    const bool backwards = ZanRand() % 100 < 50;
    seen[backwards ? 1 : 0] = true;
    // Empties the monitors, as a bonus posted onto one still showing would be merged and not draw
    // a first spin. The seed is set again after this, so that Init cannot use up the number.
    g_MonitorMgr.Init();
    ZanSeedRand(seed);
    g_MonitorMgr.Post(Request(1));
    const float rate = dynamic_cast<CMonitorBonus*>(Monitor(1))->m_C.m_fRotationRate;
    EXPECT_FLOAT_EQ(rate, backwards ? -CMonitorBonus::kSpin : CMonitorBonus::kSpin) << seed;
  }
  EXPECT_TRUE(seen[0] && seen[1]) << "both signs drawn";
}

TEST_F(MonitorKindsTest, ScreensAndPicturesAreCopiedIntoTheScreenImages) {
  CImage* picture = CMonitorType::GetCharacterImage(2);
  ASSERT_NE(picture, nullptr);
  // A colour of its own in the picture shows that the pixel read from screen image 1 was really
  // copied from it.
  picture->m_pTex->FillRegion(0xFF123456, 0xFFFFFFFF, nullptr);
  EXPECT_TRUE(CMonitorType::ShowCharacter(2));
  EXPECT_EQ(CMonitorType::GetScreenImage(1)->m_pTex->GetPixel(5, 5), 0xFF123456u);
  EXPECT_FALSE(CMonitorType::ShowCharacter(9)) << "no such picture";
  // Fills the image with a colour that the countdown number has to wipe out, even at a pixel near
  // the corner.
  CMonitorType::GetScreenImage(2)->m_pTex->FillRegion(0xFF00FF00, 0xFFFFFFFF, nullptr);
  EXPECT_TRUE(CMonitorLaunch::ShowCountdownNumber(0));
  EXPECT_NE(CMonitorType::GetScreenImage(2)->m_pTex->GetPixel(5, 5), 0xFF00FF00u) << "cleared";
  EXPECT_FALSE(CMonitorType::DrawScreenText(nullptr, TextStyle{}, 0, 1));
  EXPECT_FALSE(CMonitorType::DrawScreenText("x", TextStyle{}, 0, 7)) << "no screen image 7";
}

// A docked ship in play, its archive opened once the layout is built.
class MonitorQuickLaunchTest : public MonitorTestWorld {
 protected:
  void SetUp() override {
    MonitorTestWorld::SetUp();
    g_ZanKel.m_pLogicMgr->Register(&ShipInstLogic, "ShipInstLogic", 0);
    g_ZanKel.m_pLogicMgr->Register(&ShipActiveThrustLogic, "ShipActiveThrustLogic", 0);
    // Comes after the base SetUp, which needs the layout archive; from here on g_RezMgr serves the
    // ship types.
    g_RezMgr.Term();
    m_Ships = rezfix::Archive(StandardShipTypes(2));
    ASSERT_TRUE(g_RezMgr.OpenFromMemory(m_Ships.data(), m_Ships.size()));
    g_ShipMgr.Init();
    m_pShip = g_ShipMgr.CreateShipInst("SHUTTLE", 300.0f, 200.0f);
    ASSERT_NE(m_pShip, nullptr);
    g_ShipMgr.SetActiveShipInst(m_pShip);
  }
  void TearDown() override {
    // The ships go first, while the world they were created in still stands.
    g_ShipMgr.Clear();
    MonitorTestWorld::TearDown();
  }
  // Held by the fixture, so the archive's bytes stay in place for the whole test.
  std::vector<uint8_t> m_Ships;
  CShipInst* m_pShip = nullptr;
};

TEST_F(MonitorQuickLaunchTest, AQuickDepartureShowsOnlyGo) {
  ASSERT_EQ(g_ShipMgr.GetActiveShipInst(), m_pShip);
  m_pShip->m_Rumble.bQuick = true;
  m_Cues.Clear();
  g_MonitorMgr.Post(Request(11));
  EXPECT_EQ(dynamic_cast<CMonitorLaunch*>(Monitor(5))->GetCount(), 0);
  const Steps steps = Trace(Monitor(5), 400);
  // Guards the index below: a trace with a single entry stops the test here.
  ASSERT_GE(steps.size(), 2u);
  // Frame 33 is where the full countdown shows its first number in state 6; a quick departure goes
  // straight to the GO of state 9 at that point.
  EXPECT_EQ(steps[1], std::make_pair(9, 33));
  EXPECT_EQ(m_Cues.Names(), (std::vector<std::string>{"GAME_MONITOR_LAUNCHGO"}));
}

TEST_F(MonitorQuickLaunchTest, AnUnhurriedDepartureCountsFromThree) {
  // The same docked ship without the quick flag: having an active ship does not shorten the count
  // by itself.
  g_MonitorMgr.Post(Request(11));
  EXPECT_EQ(dynamic_cast<CMonitorLaunch*>(Monitor(5))->GetCount(), 3);
}

}  // namespace
