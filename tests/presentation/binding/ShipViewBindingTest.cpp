/*
 * Checks that the calls gameplay makes through its link slots arrive at the real presentation
 * objects. The fixture binds the slots on top of the gameplay fixture, and each test calls through
 * a slot and then looks at the sprite, number or monitor behind it. The three tests cover the ship
 * timer clock, the tweens and numbers, and the monitors. Calls with no clock, a null or the wrong
 * kind of sprite are made as well, since gameplay may make them at any time.
 */
#include <gtest/gtest.h>

#include "app/kel/DynamicMgr.h"
#include "app/kel/ImageMgr.h"
#include "app/kel/Sprite.h"
#include "gameplay/GameplayKelFixture.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/links/GameplayLinks.h"
#include "gameplay/save/SaveSections.h"
#include "presentation/binding/ShipViewBinding.h"
#include "presentation/monitor/MonitorMgr.h"
#include "presentation/number/SpriteNum.h"
#include "presentation/number/SpriteTimeNum.h"
#include "presentation/tween/SpriteTween.h"

namespace {

class ShipViewBindingTest : public GameplayKelTest {
protected:
  void SetUp() override {
    GameplayKelTest::SetUp();
    // Fourteen frames, 0 to 13. The plain number in the second test borrows this set, where frame
    // 7 shows the digit 7.
    for (int32_t frame = 0; frame <= 13; ++frame) {
      g_ZanKel.m_pImageMgr->AddEmptyImage(10, 10, CSpriteTimeNum::kImageSet, frame, 255);
    }
    BindPresentationLinks();
  }
  void TearDown() override {
    // The clock is removed and the slots unbound while the sprite managers still exist; the base
    // teardown comes last.
    g_ShipViewBinding.RemoveShipTimerDisplay();
    UnbindPresentationSlots();
    GameplayKelTest::TearDown();
  }
};

TEST_F(ShipViewBindingTest, TheShipTimerClockIsMadeRefreshedAndReplaced) {
  g_GameplayLinks.numbers->CreateShipTimerDisplay(920, 632);
  CSpriteTimeNum* clock = g_ShipViewBinding.FindShipTimerDisplay();
  ASSERT_NE(clock, nullptr);
  EXPECT_EQ(clock->m_nX, 920);
  EXPECT_EQ(clock->m_nY, 632);
  EXPECT_EQ(clock->m_nValue, 0u) << "the ship manager's timer";
  // A wrong value is planted first, as the clock already shows 0 and a refresh that did nothing
  // would pass.
  clock->m_nValue = 99000;
  g_GameplayLinks.numbers->RefreshShipTimerDisplay();
  EXPECT_EQ(clock->m_nValue, 0u);
  g_GameplayLinks.numbers->CreateShipTimerDisplay(950, 540);
  // Removal only marks the sprite for deletion, so the old pointer can still be read here.
  EXPECT_NE(clock->m_dwKelFlags & CDynamic::kDeleteMe, 0u) << "the old clock goes";
  CSpriteTimeNum* relax = g_ShipViewBinding.FindShipTimerDisplay();
  ASSERT_NE(relax, nullptr);
  EXPECT_EQ(relax->m_nX, 950);
  g_GameplayLinks.numbers->RemoveShipTimerDisplay();
  EXPECT_EQ(g_ShipViewBinding.FindShipTimerDisplay(), nullptr);
  EXPECT_NE(relax->m_dwKelFlags & CDynamic::kDeleteMe, 0u);
  // With the clock gone, a refresh has to do nothing.
  g_GameplayLinks.numbers->RefreshShipTimerDisplay();
}

TEST_F(ShipViewBindingTest, TweensAndNumbersReachThePresentation) {
  RegisterIdle("Idle");
  CSprite* sprite = g_ZanKel.m_pDynamicMgr->CreateSpriteByLogicName("Idle", 1, 0, 0, 0);
  ASSERT_TRUE(g_GameplayLinks.tweens->TweenStartFadeIn(sprite, 100, 15, 0));
  // The running tween is recorded as the state of the sprite's logic, so a sprite needs a logic to
  // be tweened.
  EXPECT_EQ(sprite->m_pLogic->m_nState, kTweenFadeIn);
  EXPECT_TRUE(g_GameplayLinks.tweens->TweenUpdate(sprite));
  ASSERT_TRUE(g_GameplayLinks.tweens->TweenStartFadeOut(sprite, 100, g_dwGameTime, 29, 0));
  EXPECT_EQ(sprite->m_pLogic->m_nState, kTweenFadeOut);

  CSpriteNum* number = CSpriteNum::Create(2, 5, CSpriteTimeNum::kImageSet, 0, 0, 0, 0, 0, 0);
  ASSERT_NE(number, nullptr);
  number->m_nValue = 7;
  g_GameplayLinks.numbers->Refresh(number);
  auto* glyph = static_cast<CSprite*>(number->m_List.GetHeadElem()->GetObject());
  EXPECT_EQ(glyph->m_nFrame, 7);
  g_GameplayLinks.numbers->SetDigitAlpha(number, 90);
  EXPECT_EQ(glyph->m_nTransparency, 90);
  // The slots accept any sprite, so they must tell a number from a plain sprite or a null and
  // leave those two alone.
  g_GameplayLinks.numbers->SetDigitAlpha(sprite, 90);
  g_GameplayLinks.numbers->Refresh(sprite);
  g_GameplayLinks.numbers->Refresh(nullptr);
  EXPECT_NE(sprite->m_nTransparency, 90) << "a plain sprite is no number";
}

TEST_F(ShipViewBindingTest, GameplaysMonitorCallsReachTheMonitors) {
  EXPECT_NE(g_SaveSectionLinks[static_cast<size_t>(SaveSection::MonitorMgr)], nullptr);
  g_MonitorMgr.Init();
  ASSERT_EQ(g_MonitorMgr.GetCount(), 4u);
  g_GameplayLinks.monitors->PostBonus(1, 2, 50);
  EXPECT_EQ(g_MonitorMgr.FindById(1)->GetState(), 2);
  // The bonus is still showing, so the profit is accepted but waits as the pending request. The
  // countdown below opens at once because it has a monitor of its own.
  EXPECT_TRUE(g_GameplayLinks.monitors->PostPowerupProfit()) << "parked behind the bonus";
  EXPECT_EQ(g_MonitorMgr.GetPending().nType, 10);
  g_GameplayLinks.monitors->PostLaunchCountdown();
  EXPECT_EQ(g_MonitorMgr.FindById(5)->GetState(), 2);
  EXPECT_FALSE(g_GameplayLinks.monitors->PostSpecialReminder(nullptr));
  EXPECT_FALSE(g_GameplayLinks.monitors->PostSpecialThankYou(nullptr));
  // Closing the monitors keeps the pending request: the next update finds them idle and opens the
  // profit on monitor 4.
  g_MonitorMgr.CloseAll();
  EXPECT_TRUE(g_MonitorMgr.AllIdle());
  g_MonitorMgr.Update();
  EXPECT_EQ(g_MonitorMgr.FindById(4)->GetState(), 2) << "the parked profit shows";
  // The monitors are global, so this test leaves them fresh for the next one.
  g_MonitorMgr.Init();
}

}  // namespace
