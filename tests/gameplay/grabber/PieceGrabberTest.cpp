/*
 * Drives the global grabber with mouse calls and checks whether the held piece stays in the hand,
 * lands in the hold or is dropped. Start() has to come first, because it builds the simulation,
 * docks the ship and empties the belt. A test then moves the piece to a point from At() and
 * clicks, and the outcome is read from cues, level statistics and the player's totals. Ship, belt
 * and piece managers are globals shared with the grabber.
 */
#include <algorithm>

#include "app/kel/DynamicMgr.h"
#include "app/kel/ZanKel.h"
#include "gameplay/grabber/GrabberFixture.h"
#include "gameplay/logic/PieceLogics.h"
#include "platform/win32/Clock.h"
#include "support/TestNames.h"

namespace {

TEST_F(GrabberTest, AClickPicksABeltPieceInsideTheReachOnly) {
  Start();
  g_PieceBeltMgr.Update();
  CPieceInst* piece = g_PieceBeltMgr.GetEntries().front().m_pPiece;
  // The piece is put right under the click, so the refusal can only come from the reach and not
  // from missing the piece.
  piece->m_fX = 990;
  EXPECT_FALSE(g_PieceGrabber.OnLButtonDown(990, 719)) << "x 990 is out of reach";
  piece->m_fX = 980;
  EXPECT_TRUE(g_PieceGrabber.OnLButtonDown(985, 719));
  EXPECT_EQ(g_PieceGrabber.GetHeldId(), piece->m_nId);
  EXPECT_FALSE(g_PieceBeltMgr.IsOnBelt(piece));
  EXPECT_EQ(piece->m_nDepth, CPieceInst::kStartDepth + 1);
  EXPECT_EQ(Count("GAME_PIECES_PICKUP"), 1);
  EXPECT_EQ(LevelState::Stat(kStatPickedUp), 1);
}

TEST_F(GrabberTest, TurningMovesAndCountsAndTheHotFlagShowsAFit) {
  Start();
  CPieceInst* piece = Hold(kColourBlue, kShapeTriple);
  const POINT fit = At(0, 0, *piece);
  EXPECT_TRUE(g_PieceGrabber.OnMouseMove(fit.x, fit.y));
  EXPECT_TRUE(piece->m_bHot);
  EXPECT_TRUE(g_PieceGrabber.Rotate(fit.x, fit.y));
  EXPECT_EQ(piece->m_nRotation, 1);
  EXPECT_EQ(LevelState::Stat(kStatRotations), 1);
  EXPECT_EQ(Count("GAME_PIECES_ROTATE"), 1);
  // At() is asked again after the turn because it works from the piece's pixel size. Cell (5, 3)
  // is the last column and row of the 6 by 4 hold, so a three-cell bar leaves it whichever way it
  // lies.
  const POINT off = At(5, 3, *piece);
  g_PieceGrabber.OnMouseMove(off.x, off.y);
  EXPECT_FALSE(piece->m_bHot) << "a 1 x 3 piece hangs out of the hold's corner";
}

TEST_F(GrabberTest, TurningWithNoShipDockedLeavesThePieceWhereItIs) {
  Start();
  CPieceInst* piece = Hold(kColourBlue, kShapeTriple);
  g_PieceGrabber.OnMouseMove(300, 300);
  g_ShipMgr.ReleaseActiveShipInst();
  EXPECT_TRUE(g_PieceGrabber.Rotate(400, 350));
  EXPECT_EQ(piece->m_nRotation, 1);
  // Rotate() was given (400, 350), but without an active ship the piece keeps its last moved
  // position; the turn itself still counts.
  EXPECT_EQ(piece->m_fX, 300.0f);
  EXPECT_EQ(piece->m_fY, 300.0f);
  EXPECT_EQ(LevelState::Stat(kStatRotations), 1);
  EXPECT_EQ(Count("GAME_PIECES_ROTATE"), 1);
}

TEST_F(GrabberTest, ReleasingOffTheHoldDropsThePiece) {
  Start(kPlayModeRelax);
  g_Player.SetShippingTotal(200);
  CPieceInst* piece = Hold(kColourRed, kShapeDouble);
  g_PieceGrabber.OnMouseMove(100, 300);
  EXPECT_TRUE(g_PieceGrabber.OnLButtonDown(100, 300));
  EXPECT_FALSE(g_PieceGrabber.IsHolding());
  EXPECT_EQ(Cues().PansOf("GAME_PIECES_DROP"), std::vector<int32_t>{-75}) << "panned left";
  EXPECT_EQ(LevelState::Stat(kStatDropped), 1);
  EXPECT_EQ(g_Player.GetShippingTotal(), 150) << "the drop's penalty of 50";
  EXPECT_EQ(g_Player.GetScore(), 0) << "a penalty takes nothing from the score";
  EXPECT_NE(g_ZanKel.m_pDynamicMgr->FindSpriteById(kPieceDropSpriteId), nullptr);
  EXPECT_EQ(piece->GetRefCount(), 1) << "only the list is left; the next purge frees it";
}

TEST_F(GrabberTest, ABadClickKeepsThePieceAndAPlacementScores) {
  Start(kPlayModeDelivery, {"100000", "000000", "000000", "000000"});
  CPieceInst* piece = Hold(kColourBlue, kShapeDouble);
  // The filled cell at (0, 0) refuses the double there; one column to the right it covers only
  // empty cells.
  const POINT blocked = At(0, 0, *piece);
  g_PieceGrabber.OnMouseMove(blocked.x, blocked.y);
  EXPECT_TRUE(g_PieceGrabber.OnLButtonDown(blocked.x, blocked.y));
  EXPECT_EQ(Count("GAME_BADCLICK"), 1);
  EXPECT_TRUE(g_PieceGrabber.IsHolding());
  const POINT free = At(1, 0, *piece);
  g_PieceGrabber.OnMouseMove(free.x, free.y);
  EXPECT_TRUE(g_PieceGrabber.OnLButtonDown(free.x, free.y));
  EXPECT_FALSE(g_PieceGrabber.IsHolding());
  EXPECT_EQ(piece->m_nCargoColumn, 1);
  EXPECT_FALSE(piece->m_bShown);
  EXPECT_EQ(g_Player.GetScore(), 10);
  EXPECT_EQ(g_Player.GetShippingTotal(), 10);
  EXPECT_EQ(LevelState::Stat(kStatPlaced), 1);
  EXPECT_EQ(LevelState::Stat(kStatColourPlaced, kColourBlue), 1);
  EXPECT_EQ(LevelState::Stat(kStatShapePlaced, kShapeDouble), 1);
  EXPECT_EQ(Count("GAME_PIECES_PLACE"), 1);
  EXPECT_EQ(g_PieceGrabber.m_nLastPlacementTime, static_cast<int32_t>(g_dwGameTime));
}

TEST_F(GrabberTest, NewIsolatedHolesCostTheRelaxPenalty) {
  Start(kPlayModeRelax, {"000", "000"});
  g_Player.SetShippingTotal(100);
  CPieceInst* piece = Hold(kColourBlue, kShapeMiddle);
  // Set directly, since Rotate() would also count a turn.
  piece->m_nRotation = 2;
  const POINT at = At(0, 0, *piece);
  g_PieceGrabber.OnMouseMove(at.x, at.y);
  ASSERT_TRUE(g_PieceGrabber.OnLButtonDown(at.x, at.y));
  ASSERT_EQ(m_pShip->m_nIsolatedHoles, 2) << "### over .#. leaves the two corners";
  // Both holes come from one placement and cost 50 together, not 50 each.
  EXPECT_EQ(g_Player.GetShippingTotal(), 100 + g_Player.GetScore() - 50)
      << "the placement's points in, one penalty of 50 out";
}

TEST_F(GrabberTest, AHeldPieceThatIsGoneEmptiesTheHandOnEveryPath) {
  Start();
  Hold(kColourBlue, kShapeDouble);
  // The piece vanishes while the grabber still holds it, so the next call has to notice that by
  // itself.
  g_PieceMgr.Clear();
  EXPECT_FALSE(g_PieceGrabber.Rotate(500, 400));
  EXPECT_FALSE(g_PieceGrabber.IsHolding());
  g_PieceMgr.Reset();
  // A second piece is needed because the failed turn has already emptied the hand; this time the
  // move must find the loss.
  Hold(kColourBlue, kShapeDouble);
  g_PieceMgr.Clear();
  EXPECT_FALSE(g_PieceGrabber.OnMouseMove(500, 400));
  EXPECT_FALSE(g_PieceGrabber.IsHolding());
}

TEST_F(GrabberTest, TheMouseIsBlockedOnlyAfterATouchHappened) {
  Start();
  CPieceInst* held = Hold(kColourBlue, kShapeDouble);
  // At 1000 ms a last-touch time of 0 would look recent and block the mouse, so "no touch yet"
  // must be told apart from a touch at time 0.
  m_pSim->SetRealTimeMs(1000);
  EXPECT_TRUE(g_PieceGrabber.OnMouseMove(300, 300)) << "no touch yet: the clock does not matter";
  g_PieceGrabber.NoteTouch(timeGetTime());
  EXPECT_FALSE(g_PieceGrabber.OnMouseMove(310, 300));
  EXPECT_FALSE(g_PieceGrabber.OnLButtonDown(310, 300));
  EXPECT_FALSE(g_PieceGrabber.Rotate(310, 300));
  for (int32_t i = 0; i < 190; ++i) {
    m_pSim->Frame();
  }
  EXPECT_TRUE(g_PieceGrabber.OnMouseMove(320, 300)) << "3000 ms on";
  EXPECT_EQ(held->m_fX, 320.0f);
}

TEST_F(GrabberTest, TheCounterGrownByFramesSaturates) {
  Start();
  Hold(kColourBlue, kShapeDouble);
  // This is 15 below INT32_MAX, so the second update would overflow a signed counter unless it is
  // held at the maximum.
  g_dwFrameTime = 0x7FFFFFF0u;
  g_PieceGrabber.Update();
  g_PieceGrabber.Update();
  EXPECT_EQ(g_PieceGrabber.GetHeldMs(), INT32_MAX);
}

}  // namespace
