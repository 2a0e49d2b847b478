/*
 * Steps the logics of pieces and their effects frame by frame through PlaySim and checks the
 * sprites they drive. The sim's links record the tweens, the drop target and the number calls, so
 * the tests read what a logic asked for as well as what its sprite shows. Where a logic draws
 * random values, the test seeds the generator, makes the same draws in the same order, and seeds
 * again with the same number before the logic runs. A frame adds 16 ms to the game time, so
 * g_dwGameTime + 16 is the time the next frame will see.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "app/kel/DynamicMgr.h"
#include "app/kel/Logic.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "foundation/util/ZanRandom.h"
#include "gameplay/belt/PieceBeltMgr.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/grabber/PieceGrabber.h"
#include "gameplay/logic/PieceLogics.h"
#include "gameplay/piece/PieceCatalogue.h"
#include "gameplay/piece/PieceMgr.h"
#include "support/PlaySim.h"

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Piece sprites share one sprite id, so the piece is told by the id kept in its logic's m_nUser.
// Gives null when no sprite carries it.
CSprite* SpriteOfPiece(int32_t id) {
  for (CDynamic* dynamic = g_ZanKel.m_pDynamicMgr->GetFirstSprite(); dynamic != nullptr;
       dynamic = g_ZanKel.m_pDynamicMgr->GetNextSprite()) {
    if (dynamic->m_nId == CPieceMgr::kSpriteId &&
        dynamic->m_pLogic->m_nUser == static_cast<uint32_t>(id)) {
      return static_cast<CSprite*>(dynamic);
    }
  }
  return nullptr;
}

class PieceLogicsTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_Sim.StartLevel(kPlayModeDelivery, 1, 3);
    m_Sim.Frame();
    // front() needs a belt with at least one entry, so the level is started and a frame run first.
    m_pPiece = g_PieceBeltMgr.GetEntries().front().m_pPiece;
    m_pSprite = SpriteOfPiece(m_pPiece->m_nId);
    ASSERT_NE(m_pSprite, nullptr);
  }

  PlaySim m_Sim;
  CPieceInst* m_pPiece = nullptr;
  CSprite* m_pSprite = nullptr;
};

TEST_F(PieceLogicsTest, TheTurnFromThreeToZeroRunsOnClockwiseToAFullTurn) {
  m_pPiece->m_nRotation = 3;
  // Long enough to settle: from 0, 3 pi / 2 is 4.712, which at 0.25 a frame takes 19 frames.
  for (int32_t i = 0; i < 30; ++i) {
    m_Sim.Frame();
  }
  EXPECT_FLOAT_EQ(m_pSprite->m_fRotation, 3.0f * std::numbers::pi_v<float> / 2.0f);
  m_pPiece->m_nRotation = 0;
  const float before = m_pSprite->m_fRotation;
  m_Sim.Frame();
  EXPECT_FLOAT_EQ(m_pSprite->m_fRotation, before + 0.25f) << "on clockwise, not back";
  // After the step above about 1.32 is left to 2 pi, which is six more frames. The last one is cut
  // short at exactly 2 pi, hence the exact comparison below.
  for (int32_t i = 0; i < 10; ++i) {
    m_Sim.Frame();
  }
  EXPECT_EQ(m_pSprite->m_fRotation, kTwoPi) << "stops at 2 pi, which looks like 0";
  // From 2 pi one step gives 6.533, and taking off a full turn leaves 0.25. The subtraction costs
  // some float precision, so the check allows 1e-5.
  m_pPiece->m_nRotation = 1;
  m_Sim.Frame();
  EXPECT_NEAR(m_pSprite->m_fRotation, 0.25f, 1e-5) << "wraps past 2 pi";
}

TEST_F(PieceLogicsTest, TheClipFollowsTheBeltAndTheLayerTheDepth) {
  EXPECT_EQ(m_pSprite->m_rcClip.left, 38);
  EXPECT_EQ(m_pSprite->m_rcClip.right, 986);
  m_pPiece->m_fX = 500;
  // Piece and mouse share x 500, so the held sprite is expected at exactly 500 after the frame.
  g_nMouseX = 500;
  g_nMouseY = 719;
  ASSERT_TRUE(g_PieceGrabber.PickUp(m_pPiece));
  m_Sim.Frame();
  EXPECT_EQ(m_pSprite->m_rcClip.left, kKelUnset) << "a held piece is not clipped at the belt";
  EXPECT_EQ(m_pSprite->m_nLayer, CPieceInst::kStartDepth + 1);
  EXPECT_EQ(m_pSprite->m_nX, 500);
  m_pPiece->m_bShown = false;
  m_Sim.Frame();
  EXPECT_TRUE(m_pSprite->IsHidden());
}

TEST_F(PieceLogicsTest, TheGlintWaitsADrawnTimeAndCrossesTheBelt) {
  ZanSeedRand(11);
  const uint32_t now = g_dwGameTime + 16;
  // The start lies 2000 to 5000 ms ahead and the duration is 1000 to 1800 ms. The order of the two
  // draws matters: swapped, they would give other values.
  const int32_t start = ZanRand() % 3001 + 2000;
  const int32_t duration = ZanRand() % 801 + 1000;
  ZanSeedRand(11);
  g_PieceBeltMgr.Reset();
  g_PlaySubState = 5;
  // Tweens recorded earlier go, so that back() below is one started after this point.
  m_Sim.Links().tweens.clear();
  g_PieceBeltMgr.CreateSprites();
  m_Sim.Frame();
  ASSERT_FALSE(m_Sim.Links().tweens.empty());
  const RecordingLinks::Tween& move = m_Sim.Links().tweens.back();
  EXPECT_EQ(move.nState, 29703);
  EXPECT_EQ(move.nStart, now + static_cast<uint32_t>(start));
  EXPECT_EQ(move.nDuration, static_cast<uint32_t>(duration));
  CSprite* glint = g_ZanKel.m_pDynamicMgr->FindSpriteById(CPieceBeltMgr::kGlintSpriteId);
  EXPECT_EQ(glint->m_rcClip.left, 38);
  EXPECT_EQ(glint->m_nY, 719);
}

TEST_F(PieceLogicsTest, ADroppedPieceDrawsItsSpinAndTargetThenGoesBehind) {
  m_pPiece->m_fX = 700;
  m_pPiece->m_fY = 300;
  ZanSeedRand(5);
  // Four draws in the logic's order: a spin of 50 to 100, its sign at even odds, x from 950 to
  // 1075 and y from -50 to 150. A spin of 75 comes out as 0.0075 or -0.0075.
  const int32_t spin = ZanRand() % 51 + 50;
  const bool negative = ZanRand() % 100 < 50;
  const int32_t x = ZanRand() % 126 + 950;
  const int32_t y = ZanRand() % 201 - 50;
  ZanSeedRand(5);
  // The draws and the tween happen inside this call, so the checks below need no frame.
  CSprite* drop = CreatePieceDropSprite(*m_pPiece);
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(m_Sim.Links().tweens.back().nState, 29714);
  EXPECT_EQ(m_Sim.Links().dropTarget, (std::pair<int32_t, int32_t>{x, y}));
  EXPECT_FLOAT_EQ(m_Sim.Links().fDropSpin,
                  (negative ? -1.0f : 1.0f) * static_cast<float>(spin) / 10000.0f);
  // 38 frames are 608 ms, just past the 600 ms mark.
  for (int32_t i = 0; i < 38; ++i) {
    m_Sim.Frame();
  }
  EXPECT_EQ(drop->m_nLayer, 95) << "past 600 ms it falls behind the scene";
  for (int32_t i = 0; i < 100; ++i) {
    m_Sim.Frame();
  }
  EXPECT_EQ(g_ZanKel.m_pDynamicMgr->FindSpriteById(kPieceDropSpriteId), nullptr);
}

TEST_F(PieceLogicsTest, TheGlowFadesInThenOutThenGoes) {
  CSprite* glow = g_ZanKel.m_pDynamicMgr->CreateSpriteByLogicName(kPieceUnitColorGlowLogicName,
                                                                  1701, 100, 100, 50);
  ASSERT_NE(glow, nullptr);
  m_Sim.Links().tweens.clear();
  m_Sim.Frame();
  ASSERT_EQ(m_Sim.Links().tweens.size(), 1u);
  EXPECT_EQ(m_Sim.Links().tweens[0].nState, 29701);
  EXPECT_EQ(m_Sim.Links().tweens[0].nDuration, 150u);
  // 11 frames are 176 ms, which outlasts the 150 ms fade in and lets the second tween start.
  for (int32_t i = 0; i < 11; ++i) {
    m_Sim.Frame();
  }
  ASSERT_EQ(m_Sim.Links().tweens.size(), 2u);
  EXPECT_EQ(m_Sim.Links().tweens[1].nState, 29702);
  EXPECT_EQ(m_Sim.Links().tweens[1].nDuration, 600u);
  // 40 frames are 640 ms, past the 600 ms fade out, after which the sprite must be gone.
  for (int32_t i = 0; i < 40; ++i) {
    m_Sim.Frame();
  }
  EXPECT_EQ(g_ZanKel.m_pDynamicMgr->FindSpriteById(1701), nullptr);
}

TEST_F(PieceLogicsTest, TheStarBurstsOverItsDrawnTime) {
  ZanSeedRand(9);
  const int32_t delay = ZanRand() % 301 + 100;
  ZanSeedRand(9);
  CSprite* star = g_ZanKel.m_pDynamicMgr->CreateSpriteByLogicName(kPieceUnitColorBonusLogicName,
                                                                  1701, 200, 200, 50);
  ASSERT_NE(star, nullptr);
  // The time the logic sees on its first run, from which its whole schedule is counted.
  const uint32_t first = g_dwGameTime + 16;
  m_Sim.Frame();
  EXPECT_TRUE(star->IsHidden());
  m_Sim.Frame();
  EXPECT_FALSE(star->IsHidden());
  EXPECT_FLOAT_EQ(star->m_fScaleX, 0.05f) << "before its start it keeps the first values";
  // The delay is 100 to 400 ms. With 250 the end is first + 1350.
  const uint32_t end = first + 100 + static_cast<uint32_t>(delay) + 1000;
  // Stops while the next frame would be the first to reach the end, so the star must still exist
  // here and be gone one frame later.
  while (g_dwGameTime + 16 < end) {
    m_Sim.Frame();
  }
  EXPECT_NE(g_ZanKel.m_pDynamicMgr->FindSpriteById(1701), nullptr);
  m_Sim.Frame();
  EXPECT_EQ(g_ZanKel.m_pDynamicMgr->FindSpriteById(1701), nullptr);
}

TEST_F(PieceLogicsTest, TheCargoNumberRisesAndFadesFromItsStartTime) {
  CSprite* number = g_ZanKel.m_pDynamicMgr->CreateSpriteByLogicName(kPieceCargoSpriteNumLogicName,
                                                                    1701, 300, 400, 50);
  ASSERT_NE(number, nullptr);
  const uint32_t start = g_dwGameTime + 100;
  // The logic reads its start time from this slot, so it is set before the first frame.
  number->m_pLogic->m_aData[kCargoNumberStartSlot] = static_cast<int32_t>(start);
  // Begins with bit 0x4 set. The first frame adds 0x1 and keeps 0x4, giving 0x5, and 0x4 is
  // cleared once the start has passed.
  m_Sim.Links().nNumberFlags = 0x4;
  m_Sim.Frame();
  EXPECT_EQ(m_Sim.Links().nNumberFlags, 0x5u) << "shown, still hidden until its start";
  EXPECT_TRUE(m_Sim.Links().digitAlphas.empty());
  EXPECT_EQ(number->m_nY, 400);
  // 475 ms is half of the 950 ms run, so half of the 65 pixel rise and half of the 255 fade are
  // expected: y near 368 and alpha near 128. One frame moves y by about 1 and alpha by about 4,
  // which the tolerances allow for.
  while (g_dwGameTime + 16 < start + 475) {
    m_Sim.Frame();
  }
  m_Sim.Frame();
  EXPECT_EQ(m_Sim.Links().nNumberFlags, 0x1u);
  EXPECT_NEAR(number->m_nY, 400 - 65 / 2, 2);
  EXPECT_NEAR(m_Sim.Links().digitAlphas.back(), 128, 5);
  EXPECT_GT(m_Sim.Links().nNumberRefreshes, 20);
  while (g_dwGameTime + 16 < start + 950) {
    m_Sim.Frame();
  }
  EXPECT_NE(g_ZanKel.m_pDynamicMgr->FindSpriteById(1701), nullptr);
  m_Sim.Frame();
  EXPECT_EQ(g_ZanKel.m_pDynamicMgr->FindSpriteById(1701), nullptr);
}

}  // namespace
