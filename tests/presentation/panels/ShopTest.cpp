/*
 * Tests the powerup shop shown between levels: which rows appear, which can be bought, how a row
 * pulses on a purchase and how the shimmer runs. The fixture supplies the images, the unlock
 * levels and the powerups before a test calls Init to build the layout. From then on a test
 * changes the unlocks or the balance, steps time forward and reads the rows and their buttons. The
 * row order differs from the command order: row 0 is SINGLE with command 40290, while TIME has
 * 40289.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/kel/Sprite.h"
#include "foundation/info/ZanInfo.h"
#include "gameplay/level/FeatureMgr.h"
#include "presentation/binding/ShipViewBinding.h"
#include "presentation/hud/HudTestWorld.h"
#include "presentation/panels/LayoutItemTweenPowerup.h"
#include "support/PowerupsInPlay.h"
#include "support/TestNames.h"

namespace {

// Entry numbers in the feature manager, used to set unlock levels. They are not the button
// commands.
constexpr int32_t kTimeEntry = 46;
constexpr int32_t kSingleEntry = 56;
constexpr int32_t kProfitEntry = 51;

class ShopTest : public HudTestWorld {
 protected:
  void SetUp() override {
    HudTestWorld::SetUp();
    for (int32_t frame = 0; frame <= 3; ++frame) {
      g_ZanKel.m_pImageMgr->AddEmptyImage(600, 400, CLayoutItemTweenPowerup::kPanel, frame, 255);
    }
    for (const char* kind : {"SINGLE", "TIME", "PROFIT"}) {
      const std::string fade = std::string("GAME_LAYOUT_ITEMS_TWEEN_POWERUPS_") + kind + "_FADE";
      for (int32_t frame = 1; frame <= 3; ++frame) {
        g_ZanKel.m_pImageMgr->AddEmptyImage(20, 20, fade.c_str(), frame, 255);
      }
    }
    g_FeatureMgr.Clear();
    for (int32_t entry : {kTimeEntry, kSingleEntry, kProfitEntry}) {
      // Level 0 leaves a kind locked whatever the progress, so each test starts with an empty shop
      // and unlocks what it needs.
      g_FeatureMgr.SetUnlockLevel(entry, 0);
    }
    g_FeatureMgr.SetProgressLevel(10);
    // Built here and not with the fixture, so that the images and the unlocks are already in
    // place.
    m_Powerups.emplace();
  }
  void TearDown() override {
    g_FeatureMgr.Clear();
    HudTestWorld::TearDown();
  }
  CLayoutItemTweenPowerup* Shop() { return Find<CLayoutItemTweenPowerup>(18); }
  bool Hidden(int32_t command) {
    CZanGuiKelButtonCtrl* button = Button(command);
    // A button that was never created counts as hidden, so a test need not care how a row is kept
    // away.
    return button == nullptr || button->Has(CZanGuiCtrl::kHidden);
  }
  std::optional<PowerupsInPlay> m_Powerups;
};

class ShopUnlockTest : public ShopTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(ShopUnlockTest, OneKindUnlockedShowsTheTopRowWhicheverKindItIs) {
  // Level 5 lies below the progress of 10, so this one kind is unlocked. The 1000 tokens rule out
  // the price as a reason for a disabled button.
  g_FeatureMgr.SetUnlockLevel(GetParam(), 5);
  g_Player.AddTokens(1000);
  g_LayoutMgr.Init();
  ASSERT_TRUE(g_LayoutMgr.IsCreated());
  EXPECT_TRUE(g_ShipViewBinding.RefreshTweenPowerup());
  Step();
  EXPECT_EQ(Shop()->GetUnlockedCount(), 1);
  EXPECT_EQ(Shop()->GetSprite()->m_nFrame, 1);
  EXPECT_FALSE(Hidden(40290)) << "row 0, SINGLE";
  EXPECT_TRUE(Enabled(40290));
  for (int32_t command : {40289, 40291}) {
    EXPECT_TRUE(Hidden(command)) << command;
    EXPECT_FALSE(Enabled(command)) << command;
  }
}

// Test names may hold only letters, digits and underscores, so each entry number is given a
// readable word.
INSTANTIATE_TEST_SUITE_P(Kinds, ShopUnlockTest,
                         ::testing::Values(kTimeEntry, kSingleEntry, kProfitEntry),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                           return info.param == kTimeEntry     ? std::string("Time")
                                  : info.param == kSingleEntry ? std::string("Single")
                                                               : std::string("Profit");
                         });

TEST_F(ShopTest, ARowIsBuyableTheMomentTheBalanceReachesItsPrice) {
  for (int32_t entry : {kTimeEntry, kSingleEntry, kProfitEntry}) {
    g_FeatureMgr.SetUnlockLevel(entry, 1);
  }
  g_Player.AddTokens(99);
  g_LayoutMgr.Init();
  g_ShipViewBinding.RefreshTweenPowerup();
  Step();
  EXPECT_FALSE(Enabled(40290)) << "99 of 100";
  // There is no second refresh after this token: the step alone has to notice that the balance
  // went from 99 to 100.
  g_Player.AddTokens(1);
  Step();
  EXPECT_TRUE(Enabled(40290));
  EXPECT_FALSE(Enabled(40289)) << "TIME costs 150";
}

TEST_F(ShopTest, ASecondPulseWithin200MsIsRefusedAndTheIconComesBack) {
  g_LayoutMgr.Init();
  m_Cues.Clear();
  CLitPow* row = Shop()->GetRow(0);
  // The pulse starts at 0 ms, the second try comes at 100 ms and is refused, and the three steps
  // below bring the time to 400 ms, when the icon has settled. The single cue shows that refused
  // pulses make no sound.
  EXPECT_TRUE(Shop()->Bump(0));
  Step(100);
  EXPECT_FALSE(Shop()->Bump(0)) << "still growing";
  EXPECT_FALSE(g_ShipViewBinding.Bump(-1)) << "no row before the first";
  for (int i = 0; i < 3; ++i) {
    Step(100);
  }
  EXPECT_FLOAT_EQ(row->m_Icon.m_fScale, 1.0f) << "back to its size";
  EXPECT_EQ(m_Cues.Names(), std::vector<std::string>{"GAME_TWEEN_POWERUPPURCHASE"});
  EXPECT_TRUE(g_ShipViewBinding.Bump(0));
  EXPECT_EQ(m_Cues.Names().size(), 2u) << "the binding's rows count from 0, as the shop's do";
}

TEST_F(ShopTest, TheShimmerRipplesDownTheRowsAndRestartsWhenAllAreDone) {
  g_LayoutMgr.Init();
  Step(16);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(Shop()->GetRow(i)->IsShimmering());
    // The rows wait 3000, 3125 and 3250, and this offset makes the shimmer run downwards.
    EXPECT_EQ(Shop()->GetRow(i)->m_Fade.m_nFrameDelay, 3000u + 125u * i);
  }
  CLitPow* first = Shop()->GetRow(0);
  CLitPow* last = Shop()->GetRow(2);
  int frames = 0;
  // The frame count is shared with the second loop, so both waits together end after about 100
  // steps even if the shimmer never finishes.
  while (first->IsShimmering() && frames++ < 100) {
    Step(100);
  }
  EXPECT_TRUE(last->IsShimmering()) << "the last row runs on, so nothing restarts";
  EXPECT_EQ(first->m_Fade.m_nFrameDelay, 0u);
  // A running shimmer has a delay of 0, so a delay other than 0 on the last row means that the
  // restart has happened.
  while (last->m_Fade.m_nFrameDelay == 0 && frames++ < 100) {
    Step(100);
  }
  EXPECT_EQ(last->m_Fade.m_nFrameDelay, 3250u);
  EXPECT_EQ(first->m_Fade.m_nFrameDelay, 3000u) << "all three start again together";
}

TEST(ShopTextTest, TheRowTextEndsBetweenCharacters) {
  // 126 letters, then a two-byte character across the 127-byte limit.
  const std::string text = std::string(126, 'a') + "\xC3\xA9";
  const std::string info = "[string]\nID=ZNS_TWEEN_PURCHASE_POWERUP_FORMAT\nval=" + text + "\n";
  ASSERT_TRUE(g_GameInfo.ParseText(info.c_str(), static_cast<int32_t>(info.size()), nullptr));
  // The letters fill 126 bytes and the last character needs bytes 127 and 128, so it does not fit
  // and is dropped whole.
  EXPECT_EQ(CLitPow::FormatText(100, 2), std::string(126, 'a'));
  // This test has no fixture to tidy up after it, so it clears the string table itself.
  g_GameInfo.Clear();
}

}  // namespace
