/*
 * Plays touch input through whole simulation frames and follows one belt piece from pick-up to
 * placement, refusal or waiting. The piece rides above the finger, snaps to a fitting cell and
 * remembers that snap for the release. A second finger turns it, and a piece that cannot be placed
 * stays in the hand without a finger until the next touch. The helpers build on each other:
 * SetUp() prepares piece and snap point, PickAndSnap() uses both, and PickTurnAndLetWait()
 * continues from there.
 */
#include <algorithm>

#include "app/kel/DynamicMgr.h"
#include "app/kel/Logic.h"
#include "app/kel/ZanKel.h"
#include "gameplay/grabber/GrabberFixture.h"

namespace {

using Kind = SimInput::Kind;

// A DOUBLE on the belt within reach, the hold's right column pair open only on rows 1 and 3.
class TouchTest : public GrabberTest {
protected:
  void SetUp() override {
    Start(kPlayModeDelivery, {"000011", "000000", "000011", "000000"});
    m_pSim->Frame();
    m_pPiece = g_PieceBeltMgr.GetEntries().front().m_pPiece;
    // The shape is set before At() runs, because the snap point depends on the piece's pixel size.
    m_pPiece->m_nShape = kShapeDouble;
    m_pPiece->m_fX = 500;
    m_pSnap = At(4, 1, *m_pPiece);
  }

  void Touch(Kind kind, uint32_t id, int32_t x, int32_t y) { m_pSim->Frame({{0, kind, x, y, id}}); }

  // A finger that picks the piece up and drags it onto the hold's cell (4, 1).
  void PickAndSnap() {
    Touch(Kind::TouchDown, 1, 500, 719);
    ASSERT_TRUE(g_PieceGrabber.IsTouchHeld());
    // The finger aims kFingerLift below the target since the piece rides above it. The 4 pixels of
    // error on each axis leave something for the snap to correct.
    Touch(Kind::TouchMove, 1, m_pSnap.x - 4, m_pSnap.y + CPieceGrabber::kFingerLift + 4);
  }

  // Picked, turned by a second finger off the snap and let go where it does not fit: the piece
  // waits in the hand for the next touch.
  void PickTurnAndLetWait() {
    PickAndSnap();
    Touch(Kind::TouchMove, 1, m_pSnap.x + 20, m_pSnap.y + CPieceGrabber::kFingerLift);
    // The turn keeps the later release from placing: with the rotation unchanged, letting go 20
    // pixels off would still use the last snap. Upright at (4, 1), the double would hit the filled
    // cell in row 2.
    Touch(Kind::TouchDown, 2, 100, 100);
    Touch(Kind::TouchUp, 2, 100, 100);
    Touch(Kind::TouchUp, 1, m_pSnap.x + 20, m_pSnap.y + CPieceGrabber::kFingerLift);
  }

  CPieceInst* m_pPiece = nullptr;
  POINT m_pSnap{};
};

TEST_F(TouchTest, AFingerOutsideTheReachTakesNothing) {
  m_pPiece->m_fX = 985;
  Touch(Kind::TouchDown, 1, 990, 719);
  EXPECT_FALSE(g_PieceGrabber.IsHolding());
}

TEST_F(TouchTest, APickedPieceRidesAboveTheFingerAndSnapsToTheGrid) {
  Touch(Kind::TouchDown, 1, 500, 719);
  EXPECT_EQ(m_pPiece->m_fY, 719.0f - CPieceGrabber::kFingerLift);
  EXPECT_EQ(LevelState::Stat(kStatPickedUp), 1);
  Touch(Kind::TouchMove, 1, m_pSnap.x - 4, m_pSnap.y + CPieceGrabber::kFingerLift + 4);
  EXPECT_EQ(m_pPiece->m_fX, static_cast<float>(m_pSnap.x));
  EXPECT_EQ(m_pPiece->m_fY, static_cast<float>(m_pSnap.y));
  EXPECT_TRUE(m_pPiece->m_bHot);
}

TEST_F(TouchTest, AReleaseNearTheLastSnapPlacesThereWithTheSameRotationOnly) {
  PickAndSnap();
  Touch(Kind::TouchMove, 1, m_pSnap.x + 20, m_pSnap.y + CPieceGrabber::kFingerLift);
  ASSERT_EQ(m_pPiece->m_fX, static_cast<float>(m_pSnap.x + 20)) << "no fit there: no snap";
  // The piece is off the grid here, so the placement has to come from the remembered snap at
  // column 4, row 1.
  Touch(Kind::TouchUp, 1, m_pSnap.x + 20, m_pSnap.y + CPieceGrabber::kFingerLift);
  EXPECT_FALSE(g_PieceGrabber.IsHolding());
  EXPECT_EQ(m_pPiece->m_nCargoColumn, 4);
  EXPECT_EQ(m_pPiece->m_nCargoRow, 1);
}

TEST_F(TouchTest, ASecondFingerTurnsAndThenTheReleaseIsABadClick) {
  PickAndSnap();
  Touch(Kind::TouchMove, 1, m_pSnap.x + 20, m_pSnap.y + CPieceGrabber::kFingerLift);
  Touch(Kind::TouchDown, 2, 100, 100);
  EXPECT_EQ(m_pPiece->m_nRotation, 1);
  EXPECT_EQ(LevelState::Stat(kStatRotations), 1);
  Touch(Kind::TouchUp, 2, 100, 100);
  EXPECT_TRUE(g_PieceGrabber.IsHolding()) << "the second finger does not release";
  Touch(Kind::TouchUp, 1, m_pSnap.x + 20, m_pSnap.y + CPieceGrabber::kFingerLift);
  EXPECT_TRUE(g_PieceGrabber.IsHolding());
  EXPECT_TRUE(g_PieceGrabber.IsTouchHeld()) << "waiting for the next touch";
  EXPECT_EQ(Count("GAME_BADCLICK"), 1);
}

TEST_F(TouchTest, AWaitingPiecePulsesAndANewFingerTakesIt) {
  PickTurnAndLetWait();
  // Both start outside the pulse's range, so the samples alone decide them. The exact comparisons
  // below need the pulse to land on its limits within 60 frames.
  float low = 2.0f;
  float high = 0.0f;
  for (int32_t i = 0; i < 60; ++i) {
    m_pSim->Frame();
    low = std::min(low, g_PieceGrabber.GetPulse());
    high = std::max(high, g_PieceGrabber.GetPulse());
  }
  EXPECT_EQ(low, CPieceGrabber::kPulseMin);
  EXPECT_EQ(high, CPieceGrabber::kPulseMax);
  EXPECT_EQ(g_PieceGrabber.GetPulseScaleFor(*m_pPiece), g_PieceGrabber.GetPulse());
  const int32_t picks = Count("GAME_PIECES_PICKUP");
  Touch(Kind::TouchDown, 3, 300, 500);
  EXPECT_EQ(m_pPiece->m_fX, 300.0f);
  // The finger's y of 500 less the lift of 60.
  EXPECT_EQ(m_pPiece->m_fY, 440.0f);
  EXPECT_EQ(Count("GAME_PIECES_PICKUP"), picks + 1);
  EXPECT_EQ(g_PieceGrabber.GetPulseScaleFor(*m_pPiece), 1.0f) << "held by a live finger";
  Touch(Kind::TouchMove, 3, 320, 500);
  EXPECT_EQ(m_pPiece->m_fX, 320.0f);
}

TEST_F(TouchTest, ANewFingerAfterTheWaitingPieceWasDroppedEndsTheTouchHold) {
  PickTurnAndLetWait();
  ASSERT_TRUE(g_PieceGrabber.IsTouchHeld()) << "waiting for the next touch";
  // The hand is emptied outside the touch handling, so the next finger finds no piece and must end
  // the touch hold.
  ASSERT_TRUE(g_PieceGrabber.Drop()) << "as the play state does when the level ends";
  Touch(Kind::TouchDown, 3, 300, 500);
  EXPECT_FALSE(g_PieceGrabber.IsTouchHeld());
  EXPECT_FALSE(g_PieceGrabber.IsHolding());
}

TEST_F(TouchTest, ATouchBlocksTheMouseButNotWithoutAPlayState) {
  Links().bPlayState = false;
  Touch(Kind::TouchDown, 1, 500, 719);
  EXPECT_FALSE(g_PieceGrabber.IsHolding());
  // Had the touch been noted, the mouse would still be blocked and this click refused.
  EXPECT_TRUE(g_PieceGrabber.OnLButtonDown(500, 719)) << "the touch never reached the grabber";
}

}  // namespace
