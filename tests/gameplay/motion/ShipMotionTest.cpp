/*
 * Drives one ship through arrival, waiting, departure, failure and rumble, and checks where it
 * stands and what it posts after a counted number of frames. The fixture builds its ship types and
 * one animation in memory, creates the ship and holds a reference to it. The sequence tests then
 * step the game with Frame(), 16 ms at a time, and read the ship's fields directly, while
 * Commands() hands over the commands posted since it was last called. The rumble tests bypass
 * Frame() and call UpdateRumble() themselves, so they have to set the frame time by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "app/kel/Ani.h"
#include "app/kel/AniMgr.h"
#include "app/kel/DynamicMgr.h"
#include "app/kel/Logic.h"
#include "app/kel/Sprite.h"
#include "foundation/rez/ZanRezDir.h"
#include "foundation/util/ZanRandom.h"
#include "gameplay/manager/ShipMgrFixture.h"
#include "gameplay/motion/ShipMover.h"
#include "gameplay/player/Player.h"
#include "contentwriters/AniWriter.h"
#include "support/TestNames.h"
#include "support/WaitingActions.h"

namespace {

class ShipMotionTest : public ShipMgrTest {
protected:
  void SetUp() override {
    ShipMgrTest::SetUp();
    std::vector<rezfix::Item> items = StandardShipTypes(2);
    ZanAni::Item cycle;
    cycle.name = "CYCLE50";
    // One command waits 50 and the next returns to its start, so the animation loops and is still
    // running whenever a test looks at it.
    cycle.cmds = {{.wait = 50}, {.ret = 1}};
    const std::vector<uint8_t> ani = ZanAni::MakeAni(cycle);
    items.push_back({"ANIS/CYCLE50.ANI", std::string(ani.begin(), ani.end())});
    Open(items);
    m_pShip = g_ShipMgr.CreateShipInst("SHUTTLE", 300.0f, 200.0f);
    ASSERT_NE(m_pShip, nullptr);
    // Held as the play state holds the ship it flies, so the purge leaves it.
    m_pShip->AddRef();
    // Throws away whatever setup has posted, so that a test sees only the commands its own frames
    // cause.
    Commands();
  }

  void TearDown() override {
    // TearDown also runs when an ASSERT in SetUp has failed, and then there may be no ship to
    // release. The reference goes back before the base fixture takes the managers down.
    if (m_pShip != nullptr) {
      m_pShip->Release();
    }
    ShipMgrTest::TearDown();
  }

  CShipInst* m_pShip = nullptr;
};

TEST_F(ShipMotionTest, ArrivalPostsOnceOnTheFrameItDocks) {
  g_ShipMgr.SetActiveShipInst(m_pShip);
  EXPECT_EQ(m_Cues.Names(), (std::vector<std::string>{"GAME_SHIPS_ARRIVE"}));
  // -1 stands for "not docked yet"; it lets the loop check both that x stays short of the dock
  // before the post and that no second post follows in the remaining frames.
  int32_t arrivedAt = -1;
  for (int32_t frame = 1; frame <= 200; ++frame) {
    Frame();
    const std::vector<WPARAM> ids = Commands();
    if (!ids.empty()) {
      EXPECT_EQ(ids, (std::vector<WPARAM>{40314}));
      EXPECT_EQ(arrivedAt, -1) << "posted once";
      arrivedAt = frame;
      EXPECT_FLOAT_EQ(m_pShip->m_fX, 522.0f);
      EXPECT_FLOAT_EQ(m_pShip->m_fY, 364.0f);
    } else if (arrivedAt < 0) {
      EXPECT_LT(m_pShip->m_fX, 522.0f) << frame;
    }
  }
  EXPECT_EQ(arrivedAt, 125) << "2,000 ms in 16 ms frames";
}

TEST_F(ShipMotionTest, WaitHoldsStillThenDeparts) {
  m_pShip->m_fX = 522.0f;
  ASSERT_TRUE(m_pShip->m_Sequencer.Start(CShipSequencer::kWaitDepart, 0, 0));
  int32_t frame = 0;
  // Counts the frames spent in the wait. 188 frames of 16 ms are 3,008 ms, so 187 frames, or 2,992
  // ms, must still be too few. The ship may not move in any of them, including the one that
  // switches to the next sequence.
  while (m_pShip->m_Sequencer.m_nType == CShipSequencer::kWaitDepart) {
    Frame();
    ++frame;
    EXPECT_FLOAT_EQ(m_pShip->m_fX, 522.0f);
  }
  EXPECT_EQ(frame, 188) << "the wait runs out at 3,008 ms";
  EXPECT_EQ(m_pShip->m_Sequencer.m_nCommand, 40268);
  EXPECT_EQ(m_Links.nCountdowns, 1);
  std::vector<WPARAM> posted;
  // The limit of 400 frames, 6,400 ms, keeps the test from hanging if the command is never posted;
  // the comparison after the loop then fails on an empty list.
  for (int32_t i = 0; i < 400 && posted.empty(); ++i) {
    Frame();
    posted = Commands();
  }
  EXPECT_EQ(posted, (std::vector<WPARAM>{40268}));
  EXPECT_FLOAT_EQ(m_pShip->m_fX, 1774.0f);
}

// One way of departing: nDelay is the time in milliseconds before the ship moves, and fEndX is
// where it finally rests. The end is a fixed place, not a distance: a ship leaving from 522 and
// one leaving from 300 both stop at 1774.
struct DepartCase {
  const char* name;
  bool bQuick;
  int32_t nTotal;
  uint32_t nDelay;
  float fEndX;
};

class ShipDepartures : public ShipMotionTest, public testing::WithParamInterface<DepartCase> {};

TEST_P(ShipDepartures, MoveAfterTheirDelay) {
  const DepartCase& c = GetParam();
  // The total and the quick flag are set before Start(), because the cue and the waiting action
  // checked right after it already depend on the kind of departure.
  g_Player.SetShippingTotal(c.nTotal);
  m_pShip->m_Rumble.bQuick = c.bQuick;
  const uint32_t start = g_dwGameTime;
  ASSERT_TRUE(m_pShip->m_Sequencer.Start(CShipSequencer::kDepart, 40268, 0));
  EXPECT_TRUE(m_pShip->m_Rumble.bActive);
  EXPECT_EQ(m_Cues.Names().back(), c.bQuick ? "GAME_SHIPS_RUMBLEQUICK" : "GAME_SHIPS_RUMBLE");
  EXPECT_EQ(WaitingActions(2), (std::vector<WaitingAction>{{2, 10, 0, c.nDelay}}));
  // Runs only frames that end within the delay. For 1,000 ms that is 62 frames, up to 992 ms, and
  // the single Frame() after the loop reaches 1,008 ms and must move the ship. For 3,300 ms the
  // last still frame ends at 3,296 ms.
  while (g_dwGameTime + 16 - start <= c.nDelay) {
    Frame();
    EXPECT_FLOAT_EQ(m_pShip->m_fX, 300.0f) << g_dwGameTime - start;
  }
  Frame();
  EXPECT_GT(m_pShip->m_fX, 300.0f);
  for (int32_t i = 0; i < 400; ++i) {
    Frame();
  }
  EXPECT_FLOAT_EQ(m_pShip->m_fX, c.fEndX);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ShipDepartures,
                         testing::Values(DepartCase{"quick", true, 0, 1000, 1774.0f},
                                         DepartCase{"normal", false, 0, 3300, 1774.0f},
                                         DepartCase{"beyond the goal", false, 1001, 3300, 2024.0f}),
                         ZanNameFromLabel());

TEST_F(ShipMotionTest, FailDriftEndsInvisible) {
  ASSERT_TRUE(m_pShip->m_Sequencer.Start(CShipSequencer::kFail, 0, 0));
  EXPECT_EQ(m_Cues.Names().back(), "GAME_SHIPS_FAIL");
  // 218 frames are 3,488 ms, in which the ship stays fully opaque. It does not fade: the next
  // frame, at 3,504 ms, takes the transparency from 0 to 255 in one step and ends the sequence.
  for (int32_t i = 0; i < 218; ++i) {
    Frame();
    EXPECT_EQ(m_pShip->m_nTransparency, 0) << i;
  }
  Frame();
  EXPECT_EQ(m_pShip->m_nTransparency, 255);
  EXPECT_FLOAT_EQ(m_pShip->m_fScale, 0.001f);
  EXPECT_NEAR(m_pShip->m_fRotation, 17.5f, 1e-4);
  // The sideways drift is checked only against a bound of 50 either way, not an exact place.
  EXPECT_LE(std::fabs(m_pShip->m_fX - 300.0f), 50.0f);
  EXPECT_FALSE(m_pShip->IsSequenceRunning());
}

TEST_F(ShipMotionTest, ThrustSlidesOutToExactlyZero) {
  g_ShipMgr.SetActiveShipInst(m_pShip);
  CSprite* thrust = g_ZanKel.m_pDynamicMgr->FindSpriteById(CShipMgr::kThrustSpriteId);
  ASSERT_NE(thrust, nullptr);
  // Keeps the smallest value seen, so a slide that overshoots below zero and comes back is caught
  // too; the final value alone would not show it.
  int32_t lowest = 64;
  for (int32_t i = 0; i < 60; ++i) {
    Frame();
    lowest = std::min(lowest, thrust->m_pLogic->m_aData[0]);
  }
  EXPECT_EQ(lowest, 0);
  EXPECT_EQ(thrust->m_pLogic->m_aData[0], 0);
  // The sprite follows the ship's x rounded to the nearest pixel, 40 to the left, and is drawn one
  // layer away from the ship's own.
  EXPECT_EQ(thrust->m_nX, static_cast<int32_t>(m_pShip->m_fX + 0.5f) - 40);
  EXPECT_EQ(thrust->m_nLayer, CShipInst::kLayer - 1);
}

TEST_F(ShipMotionTest, ThrustRunsTheFlameCycleFromItsFirstFrame) {
  // The prefix, the separator and the file name make up the name looked up next, GAME_CYCLE50. The
  // load has to come before the frame that activates the flame.
  ASSERT_EQ(g_ZanKel.m_pAniMgr->LoadFromRezDir(g_RezMgr.GetRoot()->FindDir("ANIS"), "GAME", "_"),
            1);
  CAni* cycle = KelFindByName("GAME_CYCLE50", g_ZanKel.m_pAniMgr);
  ASSERT_NE(cycle, nullptr);
  CSprite* thrust = g_ZanKel.m_pDynamicMgr->FindSpriteById(CShipMgr::kThrustSpriteId);
  ASSERT_NE(thrust, nullptr);
  Frame();
  EXPECT_EQ(thrust->m_AniProg.m_pAni, nullptr) << "no active ship yet";
  g_ShipMgr.SetActiveShipInst(m_pShip);
  Frame();
  EXPECT_EQ(thrust->m_AniProg.m_pAni, cycle);
  EXPECT_FALSE(thrust->m_AniProg.m_bStopped);
  EXPECT_EQ(thrust->m_pImageSet, m_pShip->GetShip()->GetThrustSet());
}

TEST(ShipMoverInterpolation, TransparencyTestsTheEndFirstIn64Bits) {
  // The arguments are the time now, the start time and value, then the end time and value. With
  // start and end both 10 the window has no width to divide by, so the end must be tested first.
  // At 15 between 10 and 20, 255 * 5 / 10 is 127.5, cut to 127.
  EXPECT_EQ(InterpolateIntOverTime(10, 10, 0, 10, 255), 255) << "an empty window";
  EXPECT_EQ(InterpolateIntOverTime(5, 10, 7, 20, 255), 7);
  EXPECT_EQ(InterpolateIntOverTime(15, 10, 0, 20, 255), 127);
  EXPECT_EQ(InterpolateIntOverTime(0x7FFFFFFF, 0, 0, 0xFFFFFFFF, 0x7FFFFFFF), 0x3FFFFFFF)
      << "the product needs 64 bits";
}

// nFrom and nTo bound a window of elapsed milliseconds, and nMaxAmplitude is the largest offset on
// either axis that the window must reach but not pass.
struct RumbleCase {
  const char* name;
  bool bQuick;
  int32_t nFrom;
  int32_t nTo;
  int32_t nMaxAmplitude;
};

class ShipRumble : public ShipMotionTest, public testing::WithParamInterface<RumbleCase> {};

TEST_P(ShipRumble, AmplitudeByElapsedTime) {
  const RumbleCase& c = GetParam();
  m_pShip->m_Rumble.bQuick = c.bQuick;
  m_pShip->StartRumble();
  g_dwFrameTime = 16;
  int32_t largest = 0;
  // A fixed seed makes the random offsets repeat, so the exact maximum can be expected on every
  // run.
  ZanSeedRand(7);
  // A rumble that ends puts nElapsed back to 0, so the time test alone could not stop the loop;
  // bActive covers that case.
  while (m_pShip->m_Rumble.bActive && m_pShip->m_Rumble.nElapsed < c.nTo) {
    const int32_t before = m_pShip->m_Rumble.nElapsed;
    m_pShip->UpdateRumble();
    // Updates before the window still run, to bring the rumble to the right phase, but their
    // offsets are not counted.
    if (before >= c.nFrom) {
      largest = std::max({largest, std::abs(m_pShip->m_Rumble.nOffsetX),
                          std::abs(m_pShip->m_Rumble.nOffsetY)});
    }
  }
  EXPECT_EQ(largest, c.nMaxAmplitude);
}

INSTANTIATE_TEST_SUITE_P(
    Phases, ShipRumble,
    testing::Values(RumbleCase{"normal start", false, 0, 200, 1},
                    RumbleCase{"normal middle", false, 1000, 3000, 3},
                    RumbleCase{"normal fading", false, 4200, 4500, 1},
                    RumbleCase{"quick start", true, 0, 1000, 1},
                    RumbleCase{"quick second", true, 1000, 1300, 2}),
    ZanNameFromLabel());

TEST_F(ShipMotionTest, RumbleStopsAtItsEnd) {
  m_pShip->StartRumble();
  g_dwFrameTime = 16;
  // 300 updates of 16 ms make 4,800 ms, past the end of a normal rumble; the 130 further down make
  // 2,080 ms, enough for a quick one.
  for (int32_t i = 0; i < 300; ++i) {
    m_pShip->UpdateRumble();
  }
  EXPECT_FALSE(m_pShip->m_Rumble.bActive);
  EXPECT_EQ(m_pShip->m_Rumble.nOffsetX, 0);
  EXPECT_EQ(m_pShip->m_Rumble.nElapsed, 0);
  m_pShip->m_Rumble.bQuick = true;
  m_pShip->StartRumble();
  for (int32_t i = 0; i < 130; ++i) {
    m_pShip->UpdateRumble();
  }
  EXPECT_FALSE(m_pShip->m_Rumble.bActive);
  EXPECT_TRUE(m_pShip->m_Rumble.bQuick) << "the quick flag stays";
}

}  // namespace
