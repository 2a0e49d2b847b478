/*
 * Checks the belt in a simulated level: how fast pieces travel, when the next one appears, where
 * they pile up or fall off, and what the speed and dump buttons do. A test builds a PlaySim,
 * starts a level and steps frames of 16 ms, which move pieces leftwards from x 1124. The belt, the
 * piece manager, the player and g_PlaySubState are globals, so a test sets unlocks and sub-states
 * just before the step that depends on them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/gui/ZanGui.h"
#include "app/gui/ZanGuiCtrl.h"
#include "app/kel/DynamicMgr.h"
#include "app/kel/ZanKel.h"
#include "gameplay/belt/PieceBeltMgr.h"
#include "gameplay/common/GameplayCommands.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/links/GameplayLinks.h"
#include "gameplay/logic/PieceLogics.h"
#include "gameplay/piece/PieceMgr.h"
#include "support/PlaySim.h"
#include "support/TestNames.h"

namespace {

// Borrowed from the belt without adding a reference. An index past the last entry throws instead
// of reading beyond the list.
CPieceInst* BeltPiece(size_t index) { return g_PieceBeltMgr.GetEntries().at(index).m_pPiece; }

struct SpeedCase {
  const char* name;
  int32_t level;
  int32_t presses;
  int32_t subState;
  double speed;
};

class BeltSpeedTest : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(BeltSpeedTest, PiecesMoveTheFramesShareOfTheSpeed) {
  const SpeedCase& c = GetParam();
  PlaySim sim;
  sim.StartLevel(kPlayModeDelivery, c.level, 1);
  for (int32_t i = 0; i < c.presses; ++i) {
    g_PieceBeltMgr.SpeedUp();
  }
  sim.Frame();
  ASSERT_EQ(g_PieceBeltMgr.GetEntries().size(), 1u) << "an empty belt spawns at once";
  // Distance for one frame: at level 1 in Play that is 16 * 0.07 = 1.12 pixels, and outside Play
  // 16 * 1.05 = 16.8.
  const float step = static_cast<float>(16 * c.speed);
  // The first frame runs in Play: spawned at 1124, then moved.
  const double first = c.subState == kPlaySubStatePlay ? c.speed : 0.07;
  EXPECT_FLOAT_EQ(BeltPiece(0)->m_fX, 1124.0f - static_cast<float>(16 * first));
  // Changed only after the first frame, because a piece spawns only in Play.
  g_PlaySubState = c.subState;
  const float before = BeltPiece(0)->m_fX;
  sim.Frame();
  EXPECT_NEAR(before - BeltPiece(0)->m_fX, step, 1e-3);
  EXPECT_DOUBLE_EQ(g_PieceBeltMgr.GetSpeed(), c.speed);
}

// Level 5 with two presses is a base of 0.08 plus two steps of 0.02.
INSTANTIATE_TEST_SUITE_P(
    Speeds, BeltSpeedTest,
    ::testing::Values(SpeedCase{"Level1", 1, 0, 2, 0.07}, SpeedCase{"Level2", 2, 0, 2, 0.075},
                      SpeedCase{"Level3", 3, 0, 2, 0.08},
                      SpeedCase{"Level5TwoFaster", 5, 2, 2, 0.12},
                      SpeedCase{"OutsidePlay", 1, 0, 5, 1.05}), ZanNameFromLabel());

TEST(PieceBeltTest, SwitchPendingRunsTheBeltFastAndSpawnsOnlyInPlay) {
  PlaySim sim;
  sim.StartLevel(kPlayModeRelax, 1, 1);
  // A pending switch alone gives the fast speed, checked while still in Play; the sub-state is
  // changed afterwards for the spawn check.
  sim.Links().bSwitchPending = true;
  EXPECT_DOUBLE_EQ(g_PieceBeltMgr.GetSpeed(), 1.05);
  g_PlaySubState = 5;
  sim.Frame();
  EXPECT_TRUE(g_PieceBeltMgr.GetEntries().empty());
}

TEST(PieceBeltTest, SpeedStepsStopAtTheirEndsAndComeBackToExactlyNothing) {
  PlaySim sim;
  g_FeatureMgr.SetUnlockLevel(CPieceBeltMgr::kSpeedButtonsUnlock, 1);
  sim.StartLevel(kPlayModeDelivery, 3, 1);
  sim.Frame();
  ASSERT_TRUE(g_PieceBeltMgr.AreButtonsCreated());
  CZanGuiCtrl* faster = sim.Gui().FindCtrl(kCmdBeltFaster);
  CZanGuiCtrl* slower = sim.Gui().FindCtrl(kCmdBeltSlower);
  ASSERT_NE(faster, nullptr);
  ASSERT_NE(slower, nullptr);
  for (int32_t i = 0; i < 3; ++i) {
    g_PieceBeltMgr.SpeedUp();
    EXPECT_FALSE(faster->Has(CZanGuiCtrl::kDisabled)) << i;
  }
  g_PieceBeltMgr.SpeedUp();
  EXPECT_TRUE(faster->Has(CZanGuiCtrl::kDisabled)) << "disabled from the fourth press";
  g_PieceBeltMgr.SpeedUp();
  EXPECT_EQ(g_PieceBeltMgr.GetSpeedSteps(), 4) << "the fifth press does nothing";
  // Five presses, four cues: a press at the end of the range is silent.
  EXPECT_EQ(sim.Cues().Count("GAME_BELT_SPEEDUP"), 4);
  for (int32_t i = 0; i < 4; ++i) {
    g_PieceBeltMgr.SlowDown();
  }
  // Compared exactly: four steps up and four down must leave no rounding remainder, as repeatedly
  // adding and subtracting 0.02 as a double could.
  EXPECT_EQ(g_PieceBeltMgr.GetSpeedAdjustment(), 0.0);
  EXPECT_DOUBLE_EQ(g_PieceBeltMgr.GetSpeed(), 0.08);
  // Only three of these count, as the range ends at -3; with the four above that makes seven cues.
  for (int32_t i = 0; i < 4; ++i) {
    g_PieceBeltMgr.SlowDown();
  }
  EXPECT_EQ(g_PieceBeltMgr.GetSpeedSteps(), -3);
  EXPECT_TRUE(slower->Has(CZanGuiCtrl::kDisabled));
  EXPECT_FALSE(faster->Has(CZanGuiCtrl::kDisabled));
  EXPECT_EQ(sim.Cues().Count("GAME_BELT_SLOWDOWN"), 7);
}

TEST(PieceBeltTest, TheButtonsPostTheirCommands) {
  PlaySim sim;
  g_FeatureMgr.SetUnlockLevel(CPieceBeltMgr::kSpeedButtonsUnlock, 1);
  sim.StartLevel(kPlayModeDelivery, 3, 1);
  sim.Frame();
  sim.Frame({{0, SimInput::Kind::LeftClick, 41, 643, 0}});
  // The click's command has taken effect by the end of this further frame.
  sim.Frame();
  EXPECT_EQ(g_PieceBeltMgr.GetSpeedSteps(), 1);
  sim.Frame({{0, SimInput::Kind::LeftClick, 985, 643, 0}});
  sim.Frame();
  EXPECT_EQ(g_PieceBeltMgr.GetSpeedSteps(), 0);
}

TEST(PieceBeltTest, TheNextPieceSpawnsOneGapBehindTheLast) {
  PlaySim sim;
  sim.StartLevel(kPlayModeDelivery, 1, 1);
  for (int32_t i = 0; i < 400 && g_PieceBeltMgr.GetEntries().size() < 2; ++i) {
    sim.Frame();
  }
  ASSERT_EQ(g_PieceBeltMgr.GetEntries().size(), 2u);
  const CPieceInst* first = BeltPiece(0);
  const CPieceInst* second = BeltPiece(1);
  // Positions are centres, so the gap of 48 lies between the edges: half of each width, rounded
  // down, is added to it.
  EXPECT_FLOAT_EQ(second->m_fX - first->m_fX, static_cast<float>(first->GetPixelWidth() / 2 + 48 +
                                                                 second->GetPixelWidth() / 2));
  EXPECT_TRUE(second->m_bShown);
  EXPECT_GT(second->m_fX, 1124.0f - 48.0f);
}

TEST(PieceBeltTest, RelaxPilesFromTheLeftStopAndCountsTheStalledTime) {
  PlaySim sim;
  sim.StartLevel(kPlayModeRelax, 1, 1);
  sim.Run(3000, {});
  ASSERT_GE(g_PieceBeltMgr.GetEntries().size(), 3u);
  EXPECT_EQ(BeltPiece(0)->GetRect(0).left, 50);
  for (size_t i = 1; i < g_PieceBeltMgr.GetEntries().size(); ++i) {
    // The right edge of a rectangle is inclusive, so the next free pixel is right + 1 and the gap
    // of 24 starts there.
    EXPECT_EQ(BeltPiece(i)->GetRect(0).left, BeltPiece(i - 1)->GetRect(0).right + 1 + 24) << i;
  }
  const int32_t stalled = g_PieceBeltMgr.GetStalledMs();
  EXPECT_GT(stalled, 0);
  sim.Frame();
  EXPECT_EQ(g_PieceBeltMgr.GetStalledMs(), stalled + 16);
}

TEST(PieceBeltTest, APieceFallsOffTheLeftThenGoesWithItsSprite) {
  PlaySim sim;
  sim.StartLevel(kPlayModeDelivery, 1, 1);
  sim.Frame();
  CPieceInst* piece = BeltPiece(0);
  const int32_t id = piece->m_nId;
  piece->AddRef();
  // Outside Play the belt runs at 1.05, about 17 pixels a frame, so the trip of over 1200 pixels
  // fits in 200 frames. No further piece spawns either, so no other piece's sprite can turn up in
  // the last check.
  g_PlaySubState = 5;
  int32_t frames = 0;
  while (g_PieceBeltMgr.IsOnBelt(piece) && frames < 200) {
    sim.Frame();
    ++frames;
  }
  EXPECT_LT(piece->m_fX, -100.0f);
  EXPECT_FALSE(piece->m_bShown);
  EXPECT_EQ(piece->GetRefCount(), 2) << "the list's and this test's";
  // Given back before the next frame, so that only the list's reference remains when the purge
  // runs.
  piece->Release();
  EXPECT_EQ(g_PieceMgr.FindPieceInst(id), piece) << "listed until the next purge";
  sim.Frame();
  EXPECT_EQ(g_PieceMgr.FindPieceInst(id), nullptr);
  EXPECT_EQ(g_ZanKel.m_pDynamicMgr->FindSpriteById(CPieceMgr::kSpriteId), nullptr);
}

struct DumpCase {
  const char* name;
  int32_t rightEdge;
  bool dumped;
};

class BeltDumpTest : public ::testing::TestWithParam<DumpCase> {};

TEST_P(BeltDumpTest, DumpTakesPiecesWhoseRightEdgeIsLeftOf990) {
  PlaySim sim;
  g_Player.SetShippingTotal(100);
  sim.StartLevel(kPlayModeRelax, 3, 1);
  sim.Frame();
  CPieceInst* piece = BeltPiece(0);
  piece->AddRef();
  const int32_t width = piece->GetPixelWidth();
  // Solves the rectangle for its centre. With a width of 97, the right edge lies 97 - 48 - 1 = 48
  // past m_fX, so an edge at 989 needs 941.
  piece->m_fX = static_cast<float>(GetParam().rightEdge - (width - width / 2 - 1));
  ASSERT_EQ(piece->GetRect(0).right, GetParam().rightEdge);
  sim.Frame({{0, SimInput::Kind::Command, 0, 0, kCmdBeltDump}});
  EXPECT_EQ(g_PieceBeltMgr.IsOnBelt(piece), !GetParam().dumped);
  EXPECT_EQ(piece->GetRefCount(), GetParam().dumped ? 2 : 3)
      << "the list, the belt while it rides, this test";
  piece->Release();
  EXPECT_EQ(sim.Cues().Count("GAME_PIECES_DROP"), 1);
  EXPECT_EQ(LevelState::Stat(kStatDumps), GetParam().dumped ? 1 : 0);
  EXPECT_EQ(g_Player.GetShippingTotal(), GetParam().dumped ? 95 : 100);
}

INSTANTIATE_TEST_SUITE_P(Edges, BeltDumpTest,
                         ::testing::Values(DumpCase{"Edge989", 989, true},
                                           DumpCase{"Edge990", 990, false}),
                         ZanNameFromLabel());

TEST(PieceBeltTest, DumpingAnEmptyBeltStillSoundsAndCostsNothing) {
  PlaySim sim;
  sim.StartLevel(kPlayModeRelax, 3, 1);
  g_Player.SetShippingTotal(100);
  // No frame has run since the start, so nothing has spawned yet.
  g_PieceBeltMgr.Dump();
  EXPECT_EQ(sim.Cues().Count("GAME_PIECES_DROP"), 1);
  EXPECT_EQ(LevelState::Stat(kStatDumps), 0);
  EXPECT_EQ(g_Player.GetShippingTotal(), 100);
}

TEST(PieceBeltTest, ResetTakesTheButtonArtButLeavesTheDumpControl) {
  PlaySim sim;
  sim.StartLevel(kPlayModeRelax, 3, 1);
  ASSERT_NE(sim.Gui().FindCtrl(kCmdBeltDump), nullptr);
  ASSERT_NE(g_ZanKel.m_pDynamicMgr->FindSpriteById(CPieceBeltMgr::kButtonArtSpriteId), nullptr);
  g_PieceBeltMgr.Reset();
  EXPECT_EQ(g_ZanKel.m_pDynamicMgr->FindSpriteById(CPieceBeltMgr::kButtonArtSpriteId), nullptr);
  EXPECT_EQ(g_ZanKel.m_pDynamicMgr->FindSpriteById(CPieceBeltMgr::kConveyorSpriteId), nullptr);
  // Code that looks up the dump control after a Reset still finds it, though its art is gone.
  EXPECT_NE(sim.Gui().FindCtrl(kCmdBeltDump), nullptr);
}

}  // namespace
