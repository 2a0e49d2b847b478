/*
 * Follows ShipFullNumLogic from its first wait to the removal of both sprites. The logic runs on a
 * carrier sprite and drives a separate number sprite, which it reaches through the recording links
 * that stand in for the play state. Clearing bHasShipFullNum there is how the logic reports its
 * end, and the tests also clear it themselves to take the number away early. The clock, frame time
 * and game time are stepped by hand in 10 ms frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/kel/DynamicMgr.h"
#include "app/kel/ImageMgr.h"
#include "app/kel/Sprite.h"
#include "gameplay/GameplayKelFixture.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/logic/ShipLogics.h"
#include "presentation/number/SpriteNum.h"
#include "support/CueSounds.h"
#include "support/GameplayLinkDoubles.h"

namespace {

// Given to the number and to the carrier alike, so the tests follow each sprite by its serial.
constexpr int32_t kCarrierId = 8206;

class ShipFullNumLogicTest : public GameplayKelTest {
protected:
  void SetUp() override {
    GameplayKelTest::SetUp();
    m_Cues.Fill();
    g_ZanKel.m_pLogicMgr->Register(&ShipFullNumLogic, "ShipFullNumLogic", 0);
    // One image for each digit, registered before the number is created from them.
    for (int32_t frame = 0; frame <= 9; ++frame) {
      g_ZanKel.m_pImageMgr->AddEmptyImage(10, 10, "GAME_NUMBERS_SHIPFULL", frame, 255);
    }
    m_pNumber =
        CSpriteNum::Create(kCarrierId, 87, "GAME_NUMBERS_SHIPFULL", 512, 350, 4000, 3, 0, 200);
    ASSERT_NE(m_pNumber, nullptr);
    // 255 is invisible on this scale and 0 opaque, so nothing shows until the logic sets other
    // alphas.
    m_pNumber->SetDigitAlpha(255);
    m_Links.pShipFullNum = m_pNumber;
    m_Links.bHasShipFullNum = true;
    g_dwGameTime = 5000;
  }
  void TearDown() override {
    g_dwGameTime = 0;
    g_dwFrameTime = 0;
    GameplayKelTest::TearDown();
  }
  // The two slots are filled before any update, so the logic's first run already finds them.
  CSprite* Carrier(bool quick, bool fanfare) {
    CSprite* carrier = g_ZanKel.m_pDynamicMgr->CreateSpriteByLogicName(
        "ShipFullNumLogic", kCarrierId, -999, -999, 4000);
    carrier->m_pLogic->m_aData[kShipFullQuickSlot] = quick ? 1 : 0;
    carrier->m_pLogic->m_aData[kShipFullFanfareSlot] = fanfare ? 1 : 0;
    return carrier;
  }
  // Frames of 10 ms until the play state drops its number; the game time it took.
  uint32_t RunToTheEnd() {
    const uint32_t start = g_dwGameTime;
    // The cap of 1000 frames is 10 s, far above the 3100 ms of the slow run, so a logic that
    // doesn't end fails the time check and doesn't hang the test.
    for (int frame = 0; frame < 1000 && m_Links.bHasShipFullNum; ++frame) {
      m_Clock.Advance(10);
      g_dwFrameTime = 10;
      g_dwGameTime += 10;
      g_ZanKel.m_pDynamicMgr->Update(true);
    }
    return g_dwGameTime - start;
  }
  // Moves the clock but not g_dwGameTime: enough to let pending removals happen.
  void Frame() {
    m_Clock.Advance(10);
    g_ZanKel.m_pDynamicMgr->Update(true);
  }
  // Looks the sprite up by serial, since a pointer to a removed sprite must not be followed.
  bool Alive(uint32_t serial) { return g_ZanKel.m_pDynamicMgr->FindByBrand(serial) != nullptr; }

  RecordingLinks m_Links;
  CueSounds m_Cues;
  CSpriteNum* m_pNumber = nullptr;
};

TEST_F(ShipFullNumLogicTest, FadesInHoldsFadesOutAndRemovesBoth) {
  CSprite* carrier = Carrier(false, true);
  const uint32_t serial = carrier->GetSerial();
  const uint32_t numberSerial = m_pNumber->GetSerial();
  const uint32_t took = RunToTheEnd();
  // Wait, fade in, hold and fade out add up to 3100 ms. The 40 ms allow for steps that begin a
  // frame late.
  EXPECT_NEAR(took, 350 + 500 + 1250 + 1000, 40);
  ASSERT_EQ(m_Links.tweens.size(), 2u);
  EXPECT_EQ(m_Links.tweens[0].nState, 29701);
  EXPECT_EQ(m_Links.tweens[0].nDuration, 500u);
  EXPECT_EQ(m_Links.tweens[1].nState, 29702);
  EXPECT_EQ(m_Links.tweens[1].nDuration, 1000u);
  EXPECT_EQ(m_Links.tweens[1].nNextState, 29);
  EXPECT_EQ(m_Cues.Names(), std::vector<std::string>{"GAME_FANFARE_LEVELPREPASS"});
  ASSERT_FALSE(m_Links.digitAlphas.empty());
  EXPECT_GE(m_Links.digitAlphas.front(), 240) << "the digits start nearly invisible";
  EXPECT_EQ(m_Links.digitAlphas.back(), 255) << "and end as it, never flashing opaque";
  // An alpha of 0 somewhere between shows that the digits did become fully opaque.
  EXPECT_NE(std::find(m_Links.digitAlphas.begin(), m_Links.digitAlphas.end(), 0),
            m_Links.digitAlphas.end());
  // The loop ended on the frame that dropped the number, and one more update clears away the
  // sprites.
  Frame();
  EXPECT_FALSE(Alive(serial));
  EXPECT_FALSE(Alive(numberSerial));
}

TEST_F(ShipFullNumLogicTest, QuickTimingsAndNoFanfare) {
  Carrier(true, false);
  const uint32_t took = RunToTheEnd();
  // The same four steps shortened: 1950 ms in all.
  EXPECT_NEAR(took, 200 + 250 + 1000 + 500, 40);
  ASSERT_EQ(m_Links.tweens.size(), 2u);
  EXPECT_EQ(m_Links.tweens[0].nDuration, 250u);
  EXPECT_EQ(m_Links.tweens[1].nDuration, 500u);
  EXPECT_TRUE(m_Cues.Names().empty());
}

TEST_F(ShipFullNumLogicTest, GoesWhenThePlayStateDropsTheNumber) {
  const uint32_t carrier = Carrier(false, false)->GetSerial();
  m_Links.bHasShipFullNum = false;
  Frame();
  Frame();
  EXPECT_FALSE(Alive(carrier));
  EXPECT_TRUE(Alive(m_pNumber->GetSerial())) << "the number is the play state's to remove";
}

}  // namespace
