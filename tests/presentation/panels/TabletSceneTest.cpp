#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/info/ZanInfo.h"
#include "gameplay/action/ActionMgr.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/level/DestinationMgr.h"
#include "gameplay/level/FeatureMgr.h"
#include "gameplay/special/SpecialMgr.h"
#include "platform/win32/WinQueue.h"
#include "presentation/hud/HudSceneWorld.h"
#include "presentation/pages/TabletPageMgr.h"
#include "presentation/panels/LayoutItemTweenTablet.h"
#include "support/PagesFixture.h"
#include "support/WaitingActions.h"

namespace {

constexpr int32_t kTablet = 13;
constexpr int32_t kStart = 16;
constexpr int32_t kNextPage = 40294;
constexpr int32_t kPreviousPage = 40295;
constexpr int32_t kTokenAction = CActionMgr::kAddTokens;

// The tablet between levels over the headless game: level 1 with two pages,
// level 3 with one, level 5 with two after its award page, and a JUPITER order.
class TabletSceneTest : public HudSceneWorld {
protected:
  std::vector<rezfix::Item> ExtraItems() const override {
    using pagesfix::Page;
    const std::string pages = pagesfix::Text(
        {Page(1, 1, "1"), Page(1, 2, "1"), Page(3, 1, "1"), Page(5, 1, "1"), Page(5, 2, "1")});
    const std::string orders = specialsfix::Text({pagesfix::StandardOrders()[4]});
    return {{"PAGES/PAGES.ZNF", pages}, {"SPECIALS/SPECIALS.ZNF", orders}};
  }
  void SetUp() override {
    HudSceneWorld::SetUp();
    Add(CLayoutItemTweenTablet::kScreen, 0, 3, 360, 540);
    Add(CTabletPage::kGraphicsSet, 1, 1, 100, 50);
    Add("GAME_LAYOUT_ITEMS_TWEEN_TABLET_AWARD_COINS", 1, 1, 20, 20);
    Add("GAME_LAYOUT_ITEMS_TWEEN_TABLET_SCREEN_WIPER", 1, 2, 360, 12);
    g_TabletPageMgr.StartPlay();
    g_SpecialMgr.LoadInfo();
    g_SpecialMgr.CreateSpecials();
    g_FeatureMgr.Clear();
    g_StartLevel = 1;
  }
  void TearDown() override {
    g_TabletPageMgr.Clear();
    g_SpecialMgr.Clear();
    g_FeatureMgr.Clear();
    g_DestinationMgr.m_nDestination = 0;
    g_StartLevel = 0;
    g_PlaySubState = 0;
    g_nMouseX = g_nMouseY = 0;
    HudSceneWorld::TearDown();
  }
  // The level's tablet coming on over the darkened screen, showing its pages, on a 4:3 or a
  // wide output.
  CLayoutItemTweenTablet* Open(int32_t level, bool wide = false) {
    m_pSim->StartLevel(0, level, 3);
    EXPECT_NE(m_pSim->DockShip(), nullptr);
    EXPECT_TRUE(wide ? LayOut(1920, 1080, true) : LayOut(1024, 768, false));
    g_LevelMgr.m_nLevel = level;
    g_LevelMgr.m_nTimeRating = 40;
    g_LevelMgr.m_nShippingRating = 50;
    g_LevelMgr.m_nEfficiencyRating = 60;
    g_LayoutMgr.Init();
    g_PlaySubState = kPlaySubStateLevelTween;
    g_LayoutMgr.m_bDarken = true;
    auto* tablet = dynamic_cast<CLayoutItemTweenTablet*>(g_LayoutMgr.FindItem(kTablet));
    EXPECT_NE(tablet, nullptr);
    if (tablet != nullptr) {
      tablet->Show();
      EXPECT_TRUE(tablet->ShowLevelPages(level, 1, false, 0, 0));
    }
    return tablet;
  }
  bool Drawn(int32_t id) {
    const std::vector<HudDrawn> drawn = HudDraws();
    return std::any_of(drawn.begin(), drawn.end(), [id](const HudDrawn& d) { return d.nId == id; });
  }
  // Whether any of the next frames draws the sprite (a flashing button skips some).
  bool DrawnWithin(int32_t id, int frames) {
    bool drawn = false;
    for (int i = 0; i < frames && !drawn; ++i) {
      m_pSim->Frame();
      drawn = Drawn(id);
    }
    return drawn;
  }
  // The amounts of the token actions queued so far.
  std::vector<int32_t> TokenAmounts() const {
    std::vector<int32_t> amounts;
    for (const WaitingAction& action : WaitingActions(kTokenAction)) {
      amounts.push_back(action.nParam1);
    }
    return amounts;
  }
};

// Level 1: the next-page arrow is drawn while a page follows; after the last page the start
// button is asked for, and once it has travelled in it rests inside the wide screen.
TEST_F(TabletSceneTest, OnLevelOneTheStartButtonFollowsTheLastPageOnScreen) {
  CLayoutItemTweenTablet* tablet = Open(1, true);
  ASSERT_NE(tablet, nullptr);
  Settle();
  const RECT visible = CurrentLayoutScreen().rcVisible;
  ExpectResting({kTablet}, visible);
  EXPECT_TRUE(DrawnWithin(kNextPage, 60)) << "two pages";
  EXPECT_TRUE(tablet->NextPage());
  EXPECT_FALSE(tablet->NextPage()) << "the last page";
  m_pSim->Frame();
  const WaitingAction show{5, kStart, 0, 1000};
  EXPECT_EQ(std::ranges::count(WaitingActions(), show), 1);
  g_LayoutMgr.FindItem(kStart)->Show();
  Settle();
  ExpectResting({kTablet, kStart}, visible);
  EXPECT_TRUE(DrawnWithin(40286, 60)) << "the start button";
}

// A level of one page keeps both arrows off the screen.
TEST_F(TabletSceneTest, OnePageDrawsNoArrows) {
  g_StartLevel = 3;
  ASSERT_NE(Open(3), nullptr);
  Settle();
  EXPECT_FALSE(DrawnWithin(kNextPage, 60));
  EXPECT_FALSE(DrawnWithin(kPreviousPage, 60));
}

// Level 5 opens on its award page: the three ratings count out as coins a second apart, then
// the wipe bar runs down the screen over 1200 ms and the next page is shown.
TEST_F(TabletSceneTest, OnLevelFiveTheCoinsCountOutAndTheDrawnWipeRunsDown) {
  CLayoutItemTweenTablet* tablet = Open(5);
  ASSERT_NE(tablet, nullptr);
  const CSprite* bar = tablet->GetFollower(CLayoutItemTweenTablet::kWipeBar);
  ASSERT_NE(bar, nullptr);
  std::vector<LONG> wipe;
  for (int i = 0; i < 500 && tablet->GetAwardState() != 8; ++i) {
    m_pSim->Frame();
    if (bar->m_Drawn.marker == 0) {
      wipe.push_back(bar->m_Drawn.y);
    }
  }
  EXPECT_EQ(TokenAmounts(), (std::vector<int32_t>{40, 50, 60}));
  EXPECT_EQ(tablet->GetPageIndex(), 1) << "wiped to the next page";
  ASSERT_GE(wipe.size(), 70u);
  EXPECT_TRUE(std::is_sorted(wipe.begin(), wipe.end())) << "the bar only runs down";
  EXPECT_NEAR(wipe.back() - wipe.front(), 331 + 289, 20);
}

// A click while the coins count pays the rest at once with one sound and asks for the start
// button sooner.
TEST_F(TabletSceneTest, ASkipClickPaysTheRestAtOnce) {
  CLayoutItemTweenTablet* tablet = Open(5);
  ASSERT_NE(tablet, nullptr);
  RecordingLinks& links = m_pSim->Links();
  for (int i = 0; i < 160 && TokenAmounts().empty(); ++i) {
    m_pSim->Frame();
  }
  ASSERT_EQ(TokenAmounts().size(), 1u);
  m_pSim->Cues().Clear();
  links.bPrimaryClick = true;
  g_nMouseX = 700;
  g_nMouseY = 300;
  m_pSim->Frame();
  links.bPrimaryClick = false;
  EXPECT_EQ(g_Player.GetTokens(), 50 + 60) << "the first coin was queued already";
  EXPECT_EQ(m_pSim->Cues().Count("GAME_TWEEN_TOKENAWARD"), 1);
  EXPECT_EQ(tablet->GetAwardState(), 5);
}

// On the level the game started at, the awards pay nothing.
TEST_F(TabletSceneTest, OnTheStartLevelTheAwardsPayNothing) {
  g_StartLevel = 5;
  CLayoutItemTweenTablet* tablet = Open(5);
  ASSERT_NE(tablet, nullptr);
  tablet->GrantAwards(true);
  Frames(10);
  EXPECT_EQ(g_Player.GetTokens(), 0);
}

// The level that unlocks SATURN asks for the destinations once its awards are done.
TEST_F(TabletSceneTest, SaturnsLevelAsksForTheDestinations) {
  g_FeatureMgr.SetUnlockLevel(71, 5);
  g_DestinationMgr.m_nDestination = 4;
  MSG msg;
  while (PeekMessageA(&msg, nullptr, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
  }
  ASSERT_NE(Open(5), nullptr);
  bool asked = false;
  for (int i = 0; i < 400 && !asked; ++i) {
    m_pSim->Frame();
    while (PeekMessageA(&msg, nullptr, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
      asked = asked || (msg.wParam == 40299 && msg.lParam == 4);
    }
  }
  EXPECT_TRUE(asked);
}

}  // namespace
