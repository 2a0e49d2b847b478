/*
 * Checks the tablet shown between levels in fixed time steps, with empty images, a small page list
 * and faked clicks. The fixture fills the global managers, then Open lays out the screen and has
 * the tablet show a level's pages. What the tablet asks for is read from the waiting actions, the
 * window's message queue and the fake arrows, and what it pays at once from g_Player. Since this
 * state is global, it has to be set before the layout is built and put back in TearDown. The two
 * tests at the end need no world and call static helpers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/gui/ZanGuiKelButtonCtrl.h"
#include "foundation/info/ZanInfo.h"
#include "gameplay/action/ActionMgr.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/level/DestinationMgr.h"
#include "gameplay/level/FeatureMgr.h"
#include "platform/win32/WinQueue.h"
#include "presentation/hud/HudTestWorld.h"
#include "gameplay/special/SpecialMgr.h"
#include "presentation/pages/TabletPageMgr.h"
#include "presentation/panels/LayoutItemTweenTablet.h"
#include "support/PagesFixture.h"
#include "support/WaitingActions.h"

namespace {

constexpr int32_t kTokenAction = CActionMgr::kAddTokens;

// The arrows the tablet asked for.
class FakeTipArrows : public CTipArrowSeam {
 public:
  // Puts itself into the global seam. The fixture holds it as a member, so it is in place before
  // SetUp runs and the layout is built.
  FakeTipArrows() { g_TabletSeams = {this}; }
  // Empties the seam, which would otherwise keep a pointer to a fake that ended with its test.
  ~FakeTipArrows() override { g_TabletSeams = {}; }
  // Turns true with the first arrow recorded and stays so, because the list is not emptied during
  // a test.
  bool ArrowExists() override { return !arrows.empty(); }
  void SpawnArrow(int32_t x, int32_t y, int32_t layer, int32_t direction, int32_t,
                  uint32_t) override {
    arrows.push_back({x, y, layer, direction});
  }

  // One row for each request, in the order x, y, layer, direction, so index 2 is the layer and
  // index 3 the direction.
  std::vector<std::vector<int32_t>> arrows;
};

// Level 1 with two pages, level 3 with one, level 5 with two, level 7 with two of which the
// second names a header frame the art lacks, and the JUPITER order.
std::vector<rezfix::Item> PageItems() {
  using pagesfix::Page;
  // The arguments are level, page number and header frame: Page(7, 2, "9") is the second page of
  // level 7 with frame 9.
  const std::string pages =
      pagesfix::Text({Page(1, 1, "1"), Page(1, 2, "1"), Page(3, 1, "1"), Page(5, 1, "1"),
                      Page(5, 2, "1"), Page(7, 1, "1"), Page(7, 2, "9")});
  const std::string orders = specialsfix::Text({pagesfix::StandardOrders()[4]});
  return {{"PAGES/PAGES.ZNF", pages}, {"SPECIALS/SPECIALS.ZNF", orders}};
}

// GoogleTest makes a new fixture object for each test, so m_Arrows and m_Tokens start empty, while
// the globals carry over unless TearDown resets them.
class TabletTest : public HudTestWorld {
 protected:
  void SetUp() override {
    HudTestWorld::SetUp();
    for (int32_t frame = 0; frame <= 3; ++frame) {
      g_ZanKel.m_pImageMgr->AddEmptyImage(360, 540, CLayoutItemTweenTablet::kScreen, frame, 255);
    }
    g_ZanKel.m_pImageMgr->AddEmptyImage(100, 50, CTabletPage::kGraphicsSet, 1, 255);
    HudTestWorld::Open(PageItems());
    g_TabletPageMgr.StartPlay();
    g_SpecialMgr.LoadInfo();
    g_SpecialMgr.CreateSpecials();
    // The special order page takes its text from this string, with {$Profit} replaced by the
    // bonus, as in "Profit $250".
    const std::string strings = "[string]\nID=ZNS_SPECIAL_PROFIT_MEDICAL\nval=Profit {$Profit}\n";
    g_GameInfo.LoadFromMemory(nullptr, static_cast<int32_t>(strings.size()), strings.c_str());
    g_ZanKel.m_pImageMgr->AddEmptyImage(20, 20, "GAME_LAYOUT_ITEMS_TWEEN_TABLET_AWARD_COINS", 1,
                                        255);
    g_FeatureMgr.Clear();
    // Three different ratings, so that each coin can be told by its amount and a wrong order
    // shows.
    g_LevelMgr.m_nTimeRating = 40;
    g_LevelMgr.m_nShippingRating = 50;
    g_LevelMgr.m_nEfficiencyRating = 60;
    // The start level pays no awards. With 1 here level 5 does pay, and a test that wants no
    // payment sets its own level instead.
    g_StartLevel = 1;
    g_PlaySubState = kPlaySubStateLevelTween;
  }
  void TearDown() override {
    g_TabletPageMgr.Clear();
    g_SpecialMgr.Clear();
    // The string from SetUp went into the global g_GameInfo, so that is emptied and given its
    // defaults again.
    g_GameInfo.Clear();
    g_GameInfo.InitDefaults();
    g_FeatureMgr.Clear();
    g_StartLevel = 0;
    g_PlaySubState = 0;
    g_CurrentLevel = 1;
    g_nMouseX = g_nMouseY = 0;
    HudTestWorld::TearDown();
  }
  // Sets both level globals before Init builds the layout, then turns the tablet on directly with
  // SetState. A test that needs another start level sets it before the call.
  CLayoutItemTweenTablet* Open(int32_t level) {
    g_CurrentLevel = level;
    g_LevelMgr.m_nLevel = level;
    g_LayoutMgr.Init();
    auto* tablet = Find<CLayoutItemTweenTablet>(13);
    EXPECT_NE(tablet, nullptr);
    tablet->SetState(CLayoutItemBase::kOn);
    EXPECT_TRUE(tablet->ShowLevelPages(level, 1, false, 0, 0));
    return tablet;
  }
  // The token actions queued so far, as (amount, game time).
  std::vector<std::pair<int32_t, uint32_t>> TokenActions() const { return m_Tokens; }
  // Steps of 16 ms; the queue is not run here, so a token action a step added is one more of
  // its type waiting (each step queues one coin at most).
  void Run(uint32_t ms) {
    // Time moves in whole steps, so ms is rounded up to a multiple of 16: Run(200) makes 13 steps,
    // or 208 ms.
    for (uint32_t t = 0; t < ms; t += 16) {
      const size_t before = WaitingActions(kTokenAction).size();
      Step(16);
      const std::vector<WaitingAction> tokens = WaitingActions(kTokenAction);
      // The count taken before the step is the index of the first new action, which relies on new
      // ones joining at the end of the list.
      for (size_t i = before; i < tokens.size(); ++i) {
        m_Tokens.emplace_back(tokens[i].nParam1, g_dwGameTime - 1000);
      }
    }
  }

  FakeTipArrows m_Arrows;
  std::vector<std::pair<int32_t, uint32_t>> m_Tokens;
};

// SetUp has already loaded the pages, so they are cleared and the layout is built again. Level 1,
// which had pages, and level 0 must both give false.
TEST_F(TabletTest, WithoutPagesTheTabletKeepsItsContent) {
  g_TabletPageMgr.Clear();
  g_LayoutMgr.Init();
  auto* tablet = Find<CLayoutItemTweenTablet>(13);
  ASSERT_NE(tablet, nullptr);
  EXPECT_FALSE(tablet->ShowLevelPages(1, 1, false, 0, 0)) << "no first page";
  EXPECT_FALSE(tablet->ShowLevelPages(0, 1, false, 0, 0));
}

// The turn follows the list and not the drawing: the index goes to 1 and back to 0 although the
// second page's header has no picture.
TEST_F(TabletTest, APageThatFailsToDrawStillTurns) {
  CLayoutItemTweenTablet* tablet = Open(7);
  EXPECT_TRUE(tablet->NextPage()) << "the list has a second page";
  EXPECT_EQ(tablet->GetPageIndex(), 1);
  EXPECT_FALSE(tablet->NextPage()) << "the last page";
  EXPECT_TRUE(tablet->PrevPage());
  EXPECT_EQ(tablet->GetPageIndex(), 0);
  EXPECT_FALSE(tablet->PrevPage()) << "the first page";
}

TEST_F(TabletTest, OnLevelOneTheStartButtonComesOnAfterTheLastPageAndIsPointedAt) {
  CLayoutItemTweenTablet* tablet = Open(1);
  EXPECT_EQ(tablet->GetAwardState(), 8) << "no award page";
  EXPECT_EQ(Button(40294)->m_nBlinkTimeLeft, 30000u);
  Step();
  EXPECT_FALSE(Button(40294)->Has(CZanGuiCtrl::kHidden)) << "two pages";
  // Nothing may be queued while a page is still to come. The request follows in the step after the
  // last page is reached.
  EXPECT_TRUE(WaitingActions().empty());
  EXPECT_TRUE(tablet->NextPage());
  EXPECT_FALSE(tablet->NextPage()) << "the last page";
  Step();
  // Type 5 is kShowItem, here for item 16 with a delay of 1000.
  const WaitingAction show{5, 16, 0, 1000};
  ASSERT_EQ(WaitingActions(), std::vector<WaitingAction>{show});
  // The queued show does not run by itself here, so the start button is turned on by hand.
  g_LayoutMgr.FindItem(16)->SetState(CLayoutItemBase::kOn);
  // This rounds up to 432 steps, 6912 ms, still short of 7000. The next call adds 208 ms and
  // passes it at 7120.
  Run(6900);
  EXPECT_TRUE(m_Arrows.arrows.empty()) << "not before 7 s";
  Run(200);
  ASSERT_EQ(m_Arrows.arrows.size(), 1u);
  EXPECT_EQ(m_Arrows.arrows[0][0], Button(40286)->m_nCentreX - 85);
  EXPECT_EQ(m_Arrows.arrows[0][2], 22000);
  EXPECT_EQ(m_Arrows.arrows[0][3], 6);
}

TEST_F(TabletTest, OnLevelFiveTheCoinsCountOutThenTheTabletWipes) {
  CLayoutItemTweenTablet* tablet = Open(5);
  m_Cues.Clear();
  Run(7500);
  ASSERT_EQ(TokenActions().size(), 3u);
  const int32_t amounts[] = {40, 50, 60};
  const uint32_t at[] = {2000, 3000, 4000};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(TokenActions()[i].first, amounts[i]);
    // The slack of 32 ms is two steps.
    EXPECT_NEAR(TokenActions()[i].second, at[i], 32.0) << i;
  }
  EXPECT_EQ(tablet->GetAwardState(), 8);
  EXPECT_EQ(tablet->GetPageIndex(), 1) << "wiped to the next page";
  EXPECT_EQ(m_Cues.Count("GAME_TWEEN_TABLETWIPER"), 1);
  EXPECT_EQ(g_Player.GetTokens(), 0) << "the queued actions pay";
}

TEST_F(TabletTest, AClickWhileTheCoinsCountPaysTheRestAtOnceWithOneSound) {
  CLayoutItemTweenTablet* tablet = Open(5);
  // Stops between the first coin, at about 2000, and the second, at about 3000, so one amount is
  // queued and two are still open.
  Run(2500);
  // A show of the start button still waiting, which the click replaces with its own.
  g_ActionMgr.Add(CActionMgr::kShowItem, 16, 0, 9000);
  m_Cues.Clear();
  m_Links.bPrimaryClick = true;
  g_nMouseX = 700;
  g_nMouseY = 300;
  Step();
  m_Links.bPrimaryClick = false;
  EXPECT_EQ(g_Player.GetTokens(), 50 + 60) << "the first coin was queued already";
  EXPECT_EQ(m_Cues.Names(), std::vector<std::string>{"GAME_TWEEN_TOKENAWARD"});
  EXPECT_EQ(tablet->GetAwardState(), 5);
  // One entry is left, with 1600. If the one with 9000 stayed as well, the button would be asked
  // for twice.
  const WaitingAction show{5, 16, 0, 1600};
  EXPECT_EQ(WaitingActions(CActionMgr::kShowItem), std::vector<WaitingAction>{show});
  EXPECT_EQ(WaitingActions(kTokenAction).size(), 1u) << "the coin queued before stays";
}

TEST_F(TabletTest, OnTheStartLevelTheAwardsPayNothing) {
  g_StartLevel = 5;
  CLayoutItemTweenTablet* tablet = Open(5);
  tablet->GrantAwards(true);
  EXPECT_EQ(g_Player.GetTokens(), 0);
}

TEST_F(TabletTest, ASinglePageKeepsTheArrowsHidden) {
  g_StartLevel = 3;
  Open(3);
  Step();
  EXPECT_TRUE(Button(40294)->Has(CZanGuiCtrl::kHidden));
  EXPECT_TRUE(Button(40295)->Has(CZanGuiCtrl::kHidden));
}

TEST_F(TabletTest, TheLevelThatUnlocksSaturnAsksForTheDestinations) {
  g_FeatureMgr.SetUnlockLevel(71, 5);
  g_DestinationMgr.m_nDestination = 4;
  MSG msg;
  // Takes out older WM_COMMAND messages, so that a leftover cannot pass for the tablet's request.
  while (PeekMessageA(&msg, nullptr, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
  }
  Open(5);
  Run(6100);
  bool asked = false;
  while (PeekMessageA(&msg, nullptr, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
    // The request is command 40299 with the current destination, here 4, in lParam.
    asked = asked || (msg.message == WM_COMMAND && msg.wParam == 40299 && msg.lParam == 4);
  }
  EXPECT_TRUE(asked);
  g_DestinationMgr.m_nDestination = 0;
}

TEST_F(TabletTest, AReloadOffersTheShapeGoalBonusOfTheTierReached) {
  const int32_t tierLevels[] = {1, 18, 38, 72, 98};
  // Features 26 to 30 hold the unlock levels of the five tiers in rising order.
  for (int32_t tier = 0; tier < 5; ++tier) {
    g_FeatureMgr.SetUnlockLevel(26 + tier, tierLevels[tier]);
  }
  struct Case {
    int32_t progress;
    const char* profit;
  };
  // The highest tier whose unlock level is not above the progress level sets the bonus. At 37 the
  // tiers of levels 1 and 18 are open, giving $750; at 38 the third opens and gives $1,500; at 0
  // none is open.
  const Case cases[] = {{0, "Profit $0"},        {1, "Profit $250"},   {37, "Profit $750"},
                        {38, "Profit $1,500"},   {72, "Profit $5,000"}, {120, "Profit $10,000"}};
  g_LevelMgr.m_bSpecialOrderFlag = true;
  g_LevelMgr.m_nSpecialTarget = 6;
  g_DestinationMgr.m_nDestination = kDestJupiter;
  CLayoutItemTweenTablet* tablet = Open(3);
  for (const Case& c : cases) {
    g_FeatureMgr.SetProgressLevel(c.progress);
    // The only order of the destination would be avoided as the one shown last.
    g_TabletPageMgr.m_nLastSpecialShape = 0;
    tablet->ReloadPages();
    const CTabletPage* last = g_TabletPageMgr.GetLevelPage(g_TabletPageMgr.GetLevelPageCount() - 1);
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->m_bSpecialOrder);
    EXPECT_EQ(last->m_sSpecialText, c.profit) << "progress level " << c.progress;
  }
  g_DestinationMgr.m_nDestination = 0;
}

TEST_F(TabletTest, AReloadWithoutPageInformationStillShowsTheGeneratedPages) {
  CLayoutItemTweenTablet* tablet = Open(5);
  // With the resources closed the reload finds no page list, and the award page, which is not read
  // from it, is the one page left.
  g_RezMgr.Term();
  tablet->ReloadPages();
  EXPECT_EQ(g_TabletPageMgr.GetPageCount(), 0);
  ASSERT_EQ(g_TabletPageMgr.GetLevelPageCount(), 1);
  EXPECT_TRUE(g_TabletPageMgr.GetLevelPage(0)->m_bAward);
  EXPECT_EQ(tablet->GetAwardState(), 1) << "the award page is shown again";
}

TEST_F(TabletTest, TheSpecialOrderKeysTurnTheTabletToTheLastPage) {
  g_LevelMgr.m_bSpecialOrderFlag = true;
  g_DestinationMgr.m_nDestination = kDestJupiter;
  g_LevelMgr.m_nOrderSize = 7;
  g_CurrentLevel = 5;
  g_LevelMgr.m_nLevel = 5;
  g_LayoutMgr.Init();
  auto* tablet = Find<CLayoutItemTweenTablet>(13);
  ASSERT_NE(tablet, nullptr);
  ASSERT_TRUE(tablet->ShowLevelPages(5, kDestJupiter, true, 12, 0));
  ASSERT_EQ(tablet->GetPageIndex(), 0);
  // The manager is asked, not the tablet, yet the tablet must turn, going from index 0 past 1 to
  // 2.
  EXPECT_TRUE(g_TabletPageMgr.NextSpecialPage());
  EXPECT_EQ(tablet->GetPageIndex(), 2) << "award, page 2, the special page";
  EXPECT_EQ(g_TabletPageMgr.GetLevelPage(2)->m_sBody, "Jupiter medicine 7");
  g_DestinationMgr.m_nDestination = 0;
}

// The offset moves in a straight line over 620, from -289 to 331, so half way it is -289 + 310 =
// 21. Equal start and end times leave no span to divide by, and the start value is returned.
TEST(TabletWipeTest, TheBarRunsFromAbove) {
  EXPECT_EQ(CLayoutItemTweenTablet::WipeOffset(1000, 2200, 1000), -289);
  EXPECT_EQ(CLayoutItemTweenTablet::WipeOffset(1000, 2200, 1600), 21);
  EXPECT_EQ(CLayoutItemTweenTablet::WipeOffset(1000, 2200, 2200), 331);
  EXPECT_EQ(CLayoutItemTweenTablet::WipeOffset(1000, 1000, 5000), -289);
}

// The text is 254 bytes and one UTF-8 character of 3 bytes, 257 in all. A cut at 256 would split
// that character, so it is dropped whole.
TEST(TabletTextTest, PageTextsEndBetweenCharacters) {
  const std::string text = std::string(254, 'x') + "\xE2\x82\xAC";
  EXPECT_EQ(CLayoutItemTweenTablet::CutText(text, 256), std::string(254, 'x'));
  EXPECT_EQ(CLayoutItemTweenTablet::CutText("short", 256), "short");
}

}  // namespace
