#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "gameplay/common/GameplayGlobals.h"
#include "presentation/hud/HudSceneWorld.h"
#include "presentation/number/SpriteNum.h"
#include "support/TestNames.h"

namespace {

constexpr int32_t kTweenFirst = 13;
constexpr int32_t kTweenLast = 20;

class PanelsSceneTest : public HudSceneWorld {
protected:
  void TearDown() override {
    g_PlaySubState = 0;
    HudSceneWorld::TearDown();
  }
  // A Delivery level played to its end: the layout built on the output, the screen darkened for
  // the between-level panels.
  void BeginTween(int width, int height, bool backFrame) {
    m_pSim->StartLevel(0, 2, 9);
    ASSERT_NE(m_pSim->DockShip(), nullptr);
    ASSERT_TRUE(LayOut(width, height, backFrame));
    g_LayoutMgr.Init();
    ASSERT_TRUE(g_LayoutMgr.IsCreated());
    g_PlaySubState = kPlaySubStateLevelTween;
    g_LayoutMgr.m_bDarken = true;
  }
  // The values the token counter drew, frame by frame, until it drew the balance.
  std::vector<int32_t> DrawnRoll(int32_t balance) {
    CImageSet* set = g_ZanKel.m_pImageMgr->FindImageSet("GAME_NUMBERS_TWEENTOKENS");
    std::vector<int32_t> shown;
    for (int i = 0; i < 400 && (shown.empty() || shown.back() != balance); ++i) {
      m_pSim->Frame();
      shown.push_back(DrawnTokens(set));
    }
    return shown;
  }
  static int32_t DrawnTokens(const CImageSet* set) {
    CDynamicMgr* dynamics = g_ZanKel.m_pDynamicMgr;
    for (CDynamic* d = dynamics->GetFirstSprite(); d != nullptr; d = dynamics->GetNextSprite()) {
      auto* number = dynamic_cast<CSpriteNum*>(d);
      if (number == nullptr || number->m_pImageSet != set) {
        continue;
      }
      auto* first = number->m_List.GetHeadElem();
      const bool drawn =
          first != nullptr && static_cast<CSprite*>(first->GetObject())->m_Drawn.marker == 0;
      return drawn ? number->m_nValue : -1;
    }
    return -1;
  }
};

struct TweenOutput {
  const char* name;
  int width;
  int height;
  bool backFrame;
};

class PanelsScenePlacementTest : public PanelsSceneTest,
                                 public ::testing::WithParamInterface<TweenOutput> {};

// Over the darkened screen every between-level panel, its numbers and its buttons rest wholly
// inside what the output shows once they have travelled in.
TEST_P(PanelsScenePlacementTest, EveryPanelRestsInsideTheVisibleScreen) {
  BeginTween(GetParam().width, GetParam().height, GetParam().backFrame);
  for (int32_t id = kTweenFirst; id <= kTweenLast; ++id) {
    g_LayoutMgr.FindItem(id)->Show();
  }
  Settle();
  const RECT visible = CurrentLayoutScreen().rcVisible;
  std::vector<int32_t> panels;
  for (int32_t id = kTweenFirst; id <= kTweenLast; ++id) {
    panels.push_back(id);
  }
  int32_t buttons = 0;
  for (const HudDrawn& d : ExpectResting(panels, visible)) {
    buttons += d.nId >= 40000 && d.nLayer > CLayoutMgr::kDarkenLayer ? 1 : 0;
  }
  EXPECT_GE(buttons, 3) << "start, menu and the panels' own buttons above the darkening";
}

INSTANTIATE_TEST_SUITE_P(Outputs, PanelsScenePlacementTest,
                         ::testing::Values(TweenOutput{"1024x768", 1024, 768, false},
                                           TweenOutput{"1280x720 wide", 1280, 720, false},
                                           TweenOutput{"1920x1080 wide", 1920, 1080, true}),
                         ZanNameFromLabel());

// The drawn token counter rolls a jump to 12,345 in 124 frames, ending in single steps, and a
// spend of 150 from 500 in 45.
TEST_F(PanelsSceneTest, TheDrawnTokenCounterRollsToTheBalance) {
  BeginTween(1024, 768, false);
  g_LayoutMgr.FindItem(14)->Show();
  Settle();
  ASSERT_EQ(DrawnTokens(g_ZanKel.m_pImageMgr->FindImageSet("GAME_NUMBERS_TWEENTOKENS")), 0);
  g_Player.AddTokens(12345);
  const std::vector<int32_t> up = DrawnRoll(12345);
  ASSERT_EQ(up.size(), 124u);
  EXPECT_EQ(std::vector<int32_t>(up.begin(), up.begin() + 3), (std::vector<int32_t>{1000, 2000, 3000}));
  EXPECT_EQ(up[up.size() - 2], 12344);
  g_Player.SpendTokens(12345 - 500);
  m_pSim->Frame();
  while (DrawnTokens(g_ZanKel.m_pImageMgr->FindImageSet("GAME_NUMBERS_TWEENTOKENS")) != 500) {
    m_pSim->Frame();
  }
  g_Player.SpendTokens(150);
  const std::vector<int32_t> down = DrawnRoll(350);
  ASSERT_EQ(down.size(), 45u);
  EXPECT_EQ(down.front(), 490);
}

}  // namespace
