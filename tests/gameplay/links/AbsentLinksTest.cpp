/*
 * Checks what the slots of g_GameplayLinks answer while no owner is bound to them. The
 * parameterised half starts each tween through the unbound slot, on a sprite with known values,
 * and compares the state, place and look it leaves behind. The other half binds a small layout
 * double, unbinds it again, and reads the play state slots unbound. The slots are global, so the
 * second fixture empties them in its TearDown, and the first asserts that the tween slot is absent
 * before it relies on it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/kel/DynamicMgr.h"
#include "app/kel/Logic.h"
#include "app/kel/Sprite.h"
#include "gameplay/GameplayKelFixture.h"
#include "gameplay/links/AbsentLinks.h"
#include "gameplay/links/GameplayLinks.h"
#include "support/TestNames.h"

namespace {

// The state the fades and the move are told to go on to. Finding it in the logic straight after
// the call shows that the tween went to its end without a frame being run.
constexpr int32_t kNext = 15;

// A tween started with no presentation bound, and the sprite it leaves behind.
struct AtOnceCase {
  const char* name;
  std::function<bool(CDynamic*)> start;
  int32_t state;
  int32_t x;
  bool hidden;
  int32_t transparency;
  float scale;
};

class AbsentTweenTest : public GameplayKelTest, public testing::WithParamInterface<AtOnceCase> {
protected:
  void SetUp() override {
    GameplayKelTest::SetUp();
    RegisterIdle("Idle");
    m_pSprite = g_ZanKel.m_pDynamicMgr->CreateSpriteByLogicName("Idle", 7, 40, 60, 1);
    ASSERT_NE(m_pSprite, nullptr);
    // Start values that differ from most of the expected ones, so a change shows: 100 must become
    // 40 or 255 in the fades and stay 100 elsewhere, and 0.5 must become 1.0 in the pops.
    m_pSprite->m_nTransparency = 100;
    m_pSprite->m_fScaleX = 0.5f;
    m_pSprite->m_dwVisualFlags |= CVisual::kHidden;
  }

  CSprite* m_pSprite = nullptr;
};

TEST_P(AbsentTweenTest, EndsAtOnceThroughTheUnboundSlot) {
  const AtOnceCase& c = GetParam();
  ASSERT_TRUE(g_GameplayLinks.tweens.IsAbsent());
  EXPECT_TRUE(c.start(m_pSprite));
  EXPECT_EQ(m_pSprite->m_pLogic->m_nState, c.state);
  EXPECT_EQ(m_pSprite->m_nX, c.x);
  EXPECT_EQ(m_pSprite->IsHidden(), c.hidden);
  EXPECT_EQ(m_pSprite->m_nTransparency, c.transparency);
  EXPECT_FLOAT_EQ(m_pSprite->m_fScaleX, c.scale);
  EXPECT_FALSE(g_GameplayLinks.tweens->TweenUpdate(m_pSprite)) << "nothing runs afterwards";
  EXPECT_FALSE(c.start(nullptr)) << "no sprite, no tween";
}

INSTANTIATE_TEST_SUITE_P(
    Tweens, AbsentTweenTest,
    testing::Values(
        AtOnceCase{"fade in",
                   [](CDynamic* s) {
                     // The last argument is the transparency to end at: 40 goes in and 40 is
                     // expected, with the hidden flag from SetUp cleared.
                     return g_GameplayLinks.tweens->TweenStartFadeIn(s, 300, kNext, 40);
                   },
                   kNext, 40, false, 40, 0.5f},
        AtOnceCase{"fade out",
                   [](CDynamic* s) {
                     return g_GameplayLinks.tweens->TweenStartFadeOut(s, 300, 0, kNext, 0);
                   },
                   kNext, 40, true, 255, 0.5f},
        AtOnceCase{"move",
                   [](CDynamic* s) {
                     // The target is (500, 70), so x jumps from 40 to 500. The move leaves the
                     // transparency at 100 and the sprite hidden.
                     return g_GameplayLinks.tweens->TweenStartMove(s, 300, 0, 40, 60, 500, 70,
                                                                   kNext);
                   },
                   kNext, 500, true, 100, 0.5f},
        AtOnceCase{"zoom away",
                   [](CDynamic* s) {
                     // No next state is passed here: the sprite goes to kStateDeleting, and its
                     // scale stays 0.5 whatever scales were asked for.
                     return g_GameplayLinks.tweens->TweenStartZoomFadeSpinMove(s, 9, 9, 1.0f,
                                                                               0.1f, 2.0f);
                   },
                   CLogic::kStateDeleting, 40, true, 100, 0.5f},
        AtOnceCase{"pop in",
                   [](CDynamic* s) { return g_GameplayLinks.tweens->TweenStartPopIn(s); }, 12060,
                   40, false, 100, 1.0f},
        AtOnceCase{"pop out",
                   [](CDynamic* s) { return g_GameplayLinks.tweens->TweenStartPopOut(s); },
                   CLogic::kStateDeleting, 40, true, 100, 1.0f}),
    ZanNameFromLabel());

// Watches one concern; the rest answers as the absence.
class WatchingLayout : public CAbsentLayout {
public:
  // Doubling gives 8 for item 4, which can't be mistaken for the absence's -1.
  int32_t GetLayoutItemState(int32_t itemId) override { return itemId * 2; }
};

// Whatever a case bound goes back to the absence, even after a failed assertion.
class LinkSlotTest : public testing::Test {
protected:
  void TearDown() override {
    UnbindPresentationSlots();
    UnbindPlayStateSlots();
  }
};

TEST_F(LinkSlotTest, ABoundOwnerAnswersUntilUnboundAndTheAbsenceAfter) {
  WatchingLayout watching;
  g_GameplayLinks.layout.Bind(watching);
  EXPECT_TRUE(g_GameplayLinks.layout.IsBound(watching));
  EXPECT_EQ(g_GameplayLinks.layout->GetLayoutItemState(4), 8);
  // Set to known values first, so that x still being 1 shows a failed lookup leaves its output
  // alone.
  int32_t x = 1;
  int32_t y = 2;
  EXPECT_FALSE(g_GameplayLinks.layout->FindItemPos(4, &x, &y)) << "inherited from the absence";
  EXPECT_EQ(x, 1);
  UnbindPresentationSlots();
  EXPECT_TRUE(g_GameplayLinks.layout.IsAbsent());
  EXPECT_EQ(g_GameplayLinks.layout->GetLayoutItemState(4), -1) << "no such item";
}

TEST_F(LinkSlotTest, UnboundPlayStateSlotsAnswerAsIfNoGameWerePlayed) {
  // The unbound conversion is the identity: (3, 4) must come back as (3, 4).
  POINT point{3, 4};
  g_GameplayLinks.playScreen->ClientToGame(&point);
  EXPECT_EQ(point.x, 3);
  EXPECT_EQ(point.y, 4);
  EXPECT_FALSE(g_GameplayLinks.playScreen->HasPlayState());
  EXPECT_EQ(g_GameplayLinks.playScreen->GetGuiContainer(), nullptr);
  EXPECT_FALSE(g_GameplayLinks.playInput->HasPrimaryClick());
  EXPECT_EQ(g_GameplayLinks.playSigns->GetShipFullNum(), nullptr);
  EXPECT_EQ(g_GameplayLinks.playSigns->GetSubStateTime(), 0u);
  EXPECT_FALSE(g_GameplayLinks.playActions->PauseScreenOn());
}

}  // namespace
