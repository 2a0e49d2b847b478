/*
 * Checks the HUD items built by g_LayoutMgr by reading back the live sprites and GUI buttons they
 * leave behind. A test usually puts gameplay values into the shared globals, calls Init to build
 * the items, and runs Step so that they pick the values up. It then searches the sprite manager
 * for number displays or looks up buttons by command id. The expected coordinates rest on the
 * fixture's layout, in which item id stands at x = 100 + id, with y = 200 when on and 900 when
 * off. Parameterised suites cover the shipping goal, the countdown frames and builds that lack one
 * image set.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "app/kel/DynamicMgr.h"
#include "app/kel/Sprite.h"
#include "gameplay/common/GameplayGlobals.h"
#include "presentation/hud/HudTestWorld.h"
#include "presentation/hud/LayoutItemPowerup.h"
#include "presentation/hud/LayoutItemShipping.h"
#include "presentation/number/SpriteNum.h"
#include "presentation/number/SpriteNum64.h"
#include "support/PowerupsInPlay.h"
#include "support/TestNames.h"

namespace {

// Every live number display as (value, x, y, image set's first frame name known by value).
std::vector<std::tuple<int64_t, int32_t, int32_t>> Displays() {
  std::vector<std::tuple<int64_t, int32_t, int32_t>> found;
  CDynamicMgr* dynamics = g_ZanKel.m_pDynamicMgr;
  for (CDynamic* d = dynamics->GetFirstSprite(); d != nullptr; d = dynamics->GetNextSprite()) {
    // A sprite flagged for deletion can still turn up in this walk, so it is skipped; otherwise a
    // removed number would count as live.
    if ((d->m_dwKelFlags & CDynamic::kDeleteMe) != 0) {
      continue;
    }
    // The two number classes are tried one after the other, and both values land in the same
    // int64_t slot, so callers need not know which class shows a value.
    if (auto* n = dynamic_cast<CSpriteNum*>(d)) {
      found.emplace_back(n->m_nValue, n->m_nX, n->m_nY);
    } else if (auto* n64 = dynamic_cast<CSpriteNum64*>(d)) {
      found.emplace_back(n64->m_nValue, n64->m_nX, n64->m_nY);
    }
  }
  return found;
}

// All three parts must match exactly, so a right value at a wrong offset counts as absent.
bool HasDisplay(int64_t value, int32_t x, int32_t y) {
  const auto all = Displays();
  return std::find(all.begin(), all.end(), std::make_tuple(value, x, y)) != all.end();
}

class HudItemsTest : public HudTestWorld {};

TEST_F(HudItemsTest, TheHudItemsShowGameplaysValuesAtTheirOffsets) {
  g_Player.AddScore(123456);
  g_CurrentLevel = 7;
  g_LevelMgr.m_nShippingGoal = 900;
  g_Player.SetShippingTotal(250);
  g_RelaxShipsLeft = 4;
  g_LayoutMgr.Init();
  ASSERT_TRUE(g_LayoutMgr.IsCreated());
  // Setting the state directly, instead of calling Show, lets a single Step suffice for numbers
  // and buttons to stand at their on positions.
  for (int32_t id = 1; id <= 12; ++id) {
    g_LayoutMgr.FindItem(id)->SetState(CLayoutItemBase::kOn);
  }
  Step();
  // Item 1 rests at (101, 200) and the score sits 60 right and 11 down from it, so the display is
  // sought at (161, 211). The checks below add their own offsets to items 1, 2 and 11 in the same
  // way.
  EXPECT_TRUE(HasDisplay(123456, 101 + 60, 200 + 11)) << "score";
  EXPECT_TRUE(HasDisplay(7, 101 + 239, 200 + 11)) << "level";
  EXPECT_TRUE(HasDisplay(900, 102 + 25, 200 - 7)) << "goal";
  EXPECT_TRUE(HasDisplay(250, 102 + 25, 200 + 57)) << "shipped";
  EXPECT_TRUE(HasDisplay(4, 111 + 11, 200)) << "ships left";
  for (int32_t command : {40270, 40271, 40272, 40273, 40274}) {
    ASSERT_NE(Button(command), nullptr) << command;
  }
  // The button belongs to item 8, at x = 108, and its centre lies 69 to the left, at 39.
  EXPECT_EQ(Button(40270)->m_nCentreX, 108 - 69);
  EXPECT_EQ(Button(40273)->m_nCentreX, 104 + 80) << "TIME is item 4";
  EXPECT_EQ(Button(40272)->m_nCentreY, 200 + 6) << "SINGLE is item 5";
  EXPECT_FALSE(Enabled(40270)) << "no active ship";
  g_LayoutMgr.Term();
  EXPECT_EQ(m_Gui.GetCount(), 0) << "the buttons leave with their items";
}

TEST_F(HudItemsTest, TheRealLayoutBuildsAllTwentyItemsWithoutTheirFollowerSets) {
  g_LayoutMgr.Init();
  ASSERT_TRUE(g_LayoutMgr.IsCreated());
  for (int32_t id = 1; id <= 20; ++id) {
    CLayoutItemBase* item = g_LayoutMgr.FindItem(id);
    ASSERT_NE(item, nullptr) << id;
    // A null cast shows that the layout made an item of its real class and not the test class.
    EXPECT_EQ(dynamic_cast<CTestLayoutItem*>(item), nullptr) << id;
  }
}

TEST_F(HudItemsTest, TheMenuButtonHitsWiderThanItsPicture) {
  g_LayoutMgr.Init();
  CZanGuiKelButtonCtrl* menu = Button(40271);
  ASSERT_NE(menu, nullptr);
  const RECT& plain = Button(40270)->m_rc;
  // The launch button serves as the yardstick: the menu button's hit rectangle must be 6 + 4 = 10
  // wider and, below, 7 + 5 = 12 taller.
  EXPECT_EQ(menu->m_rc.right - menu->m_rc.left, plain.right - plain.left + 6 + 4);
  EXPECT_EQ(menu->m_rc.bottom - menu->m_rc.top, plain.bottom - plain.top + 7 + 5);
}

// One run of the shipping item: play mode, shipped amount against a goal of 500, then the plate
// frame and the digit set expected for it.
struct ShippingCase {
  const char* name;
  int32_t mode;
  int32_t shipped;
  int32_t frame;
  const char* digits;
};

class HudShippingTest : public HudTestWorld, public ::testing::WithParamInterface<ShippingCase> {};

TEST_P(HudShippingTest, TheGoalLightsTheItemOnlyInDelivery) {
  // Both plate frames are added before Init, so that the item has a frame 2 to switch to when the
  // goal is met.
  g_ZanKel.m_pImageMgr->AddEmptyImage(20, 20, "GAME_LAYOUT_ITEMS_SHIPPING", 1, 255);
  g_ZanKel.m_pImageMgr->AddEmptyImage(20, 20, "GAME_LAYOUT_ITEMS_SHIPPING", 2, 255);
  g_PlayMode = GetParam().mode;
  g_LevelMgr.m_nShippingGoal = 500;
  g_Player.SetShippingTotal(GetParam().shipped);
  g_LayoutMgr.Init();
  Step();
  Step();
  auto* shipping = Find<CLayoutItemShipping>(2);
  ASSERT_NE(shipping, nullptr);
  EXPECT_EQ(shipping->GetSprite()->m_nFrame, GetParam().frame);
  CImageSet* expected = KelFindByName(GetParam().digits, g_ZanKel.m_pImageMgr);
  bool found = false;
  CDynamicMgr* dynamics = g_ZanKel.m_pDynamicMgr;
  for (CDynamic* d = dynamics->GetFirstSprite(); d != nullptr; d = dynamics->GetNextSprite()) {
    auto* n = dynamic_cast<CSpriteNum*>(d);
    found =
        found || (n != nullptr && n->m_nValue == GetParam().shipped && n->m_pImageSet == expected);
  }
  EXPECT_TRUE(found);
}

// The goal counts as met at equality: 499 keeps frame 1 and 500 gives frame 2. In mode 1 even
// 5000, ten times the goal, keeps frame 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, HudShippingTest,
    ::testing::Values(ShippingCase{"delivery_below", 0, 499, 1, "GAME_NUMBERS_CURRENT"},
                      ShippingCase{"delivery_met", 0, 500, 2, "GAME_NUMBERS_GOAL"},
                      ShippingCase{"relax_far_past", 1, 5000, 1, "GAME_NUMBERS_CURRENT"}),
    ZanNameFromLabel());

TEST_F(HudItemsTest, WithoutASpecialOrderTheBonusItemGoesOffSilently) {
  g_LayoutMgr.Init();
  CLayoutItemBase* bonus = g_LayoutMgr.FindItem(3);
  bonus->Show();
  // Cues are cleared after Show, so the final check covers just the cues raised while Step turns
  // the item off.
  m_Cues.Clear();
  Step();
  EXPECT_EQ(bonus->GetState(), CLayoutItemBase::kOff);
  EXPECT_EQ(bonus->GetY(), 900);
  EXPECT_TRUE(m_Cues.Names().empty());
}

TEST_F(HudItemsTest, PowerupButtonsFollowTheManagerOnlyWhileItIsEnabled) {
  g_LayoutMgr.Init();
  Step();
  // This must be read before PowerupsInPlay is constructed, while the manager is still disabled.
  EXPECT_TRUE(Enabled(40272)) << "a disabled manager leaves the buttons alone";
  PowerupsInPlay powerups;
  powerups[CPowerup::kSingle].m_nCount = 3;
  powerups[CPowerup::kProfit].m_nCount = 1;
  powerups.RunProfit(20000);
  Step();
  EXPECT_FALSE(Enabled(40272)) << "no active ship to fill";
  EXPECT_FALSE(Enabled(40274));
  // The items were not shown, so their counts stand at the off height: item 5 gives (155, 898) and
  // item 6 gives (156, 898).
  EXPECT_TRUE(HasDisplay(3, 105 + 50, 900 - 2)) << "SINGLE's count";
  EXPECT_TRUE(HasDisplay(1, 106 + 50, 900 - 2)) << "PROFIT's count";
}

// The duration is in seconds and the remaining time in milliseconds: 30 with 15000 left is
// halfway, frame 30.
struct CountdownCase {
  const char* name;
  int32_t duration;
  int32_t remaining;
  int32_t frame;
};

class PowerupCountdownTest : public ::testing::TestWithParam<CountdownCase> {};

TEST_P(PowerupCountdownTest, FramesRunThroughTheEffect) {
  EXPECT_EQ(PowerupCountdownFrame(GetParam().duration, GetParam().remaining), GetParam().frame);
}

// The result stays within 1 to 60: a remaining time of -5 still gives the last frame, and a zero
// duration gives the first.
INSTANTIATE_TEST_SUITE_P(Cases, PowerupCountdownTest,
                         ::testing::Values(CountdownCase{"start", 20, 20000, 1},
                                           CountdownCase{"end", 20, 0, 60},
                                           CountdownCase{"half", 30, 15000, 30},
                                           CountdownCase{"past_its_end", 20, -5, 60},
                                           CountdownCase{"no_duration", 0, 10, 1}),
                         ZanNameFromLabel());

class HudMissingSetTest : public HudTestWorld, public ::testing::WithParamInterface<const char*> {
 protected:
  // The parameter is already available in the constructor, which runs before SetUp, so the name is
  // in place by then.
  HudMissingSetTest() { m_sMissing = GetParam(); }
};

TEST_P(HudMissingSetTest, EachNeededSetEndsTheBuild) {
  g_LayoutMgr.Init();
  EXPECT_FALSE(g_LayoutMgr.IsCreated());
  // A failed build leaves no partial layout to look up: the item is null as well.
  EXPECT_EQ(g_LayoutMgr.FindItem(10), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Sets, HudMissingSetTest,
    ::testing::Values(
        "GAME_NUMBERS_SCORE", "GAME_NUMBERS_LEVEL", "GAME_NUMBERS_GOAL", "GAME_NUMBERS_CARGOBONUS",
        "GAME_NUMBERS_POWERUPS", "GAME_NUMBERS_COUNTER", "GAME_LAYOUT_ITEMS_POWERUPS_ADDTIME",
        "GAME_LAYOUT_ITEMS_POWERUPS_FILLSINGLE", "GAME_LAYOUT_ITEMS_POWERUPS_SCOREMULTIPLIER",
        "GAME_LAYOUT_ITEMS_LAUNCH_BUTTON", "GAME_LAYOUT_ITEMS_MENU_BUTTON",
        "GAME_NUMBERS_TWEENTOKENS", "GAME_LAYOUT_ITEMS_TWEEN_BUTTONS_START",
        "GAME_LAYOUT_ITEMS_TWEEN_BUTTONS_MENU", "GAME_LAYOUT_ITEMS_TWEEN_BUTTONS_RETRYLEVEL",
        "GAME_LAYOUT_ITEMS_TWEEN_BUTTONS_ENDGAME", "GAME_LAYOUT_ITEMS_TWEEN_BUTTONS_CONTINUE",
        "GAME_LAYOUT_ITEMS_TWEEN_POWERUPS_SINGLE_BUTTON",
        "GAME_LAYOUT_ITEMS_TWEEN_POWERUPS_TIME_BUTTON",
        "GAME_LAYOUT_ITEMS_TWEEN_POWERUPS_PROFIT_BUTTON"),
    [](const ::testing::TestParamInfo<const char*>& info) {
      // Drops the five characters of "GAME_", so "GAME_NUMBERS_GOAL" is passed on as
      // "NUMBERS_GOAL". An entry shorter than five characters would make substr throw.
      return ZanTestName(std::string(info.param).substr(5));
    });

}  // namespace
