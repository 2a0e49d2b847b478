#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/kel/Image.h"
#include "gameplay/action/ActionMgr.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/level/FeatureMgr.h"
#include "gameplay/links/GameplayLinks.h"
#include "gameplay/player/GameStats.h"
#include "graphics/tex/ZanTex.h"
#include "presentation/binding/ShipViewBinding.h"
#include "presentation/hud/HudSceneWorld.h"
#include "presentation/number/SpriteNum.h"
#include "presentation/panels/LayoutItemTweenProgress.h"
#include "presentation/panels/LayoutItemTweenRelax.h"
#include "support/BoxTextSystem.h"
#include "support/FontFixtures.h"
#include "support/PowerupsInPlay.h"
#include "support/TestNames.h"

namespace {

constexpr int32_t kTweenFirst = 13;
constexpr int32_t kTweenLast = 20;

class PanelsSceneTest : public HudSceneWorld {
protected:
  void TearDown() override {
    g_PlaySubState = 0;
    g_GameStats.Clear();
    HudSceneWorld::TearDown();
  }
  // A Delivery level played to its end: the layout built on the output, the screen darkened for
  // the between-level panels.
  void BeginTween(int width, int height, bool backFrame, int32_t mode = 0) {
    m_pSim->StartLevel(mode, 2, 9);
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
  EXPECT_EQ(std::vector<int32_t>(up.begin(), up.begin() + 3),
            (std::vector<int32_t>{1000, 2000, 3000}));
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

// Digits and the percent sign as boxes a glyph apart, so each drawn character is one run of
// inked columns.
fontfix::BoxFont DigitBoxFont() {
  fontfix::BoxFont font;
  for (char32_t c : U"0123456789%") {
    if (c != 0) {
      font.glyphs.push_back({c, 1024, 0, 0, 512, 512});
    }
  }
  return font;
}

// The runs of inked columns within the rectangle of the image.
int32_t InkRuns(CImage* image, const RECT& area) {
  int32_t runs = 0;
  bool inRun = false;
  for (int32_t x = area.left; x < area.right; ++x) {
    bool ink = false;
    for (int32_t y = area.top; y < area.bottom && !ink; ++y) {
      ink = (image->m_pTex->GetPixel(x, y) & 0xFFFFFF) != 0;
    }
    runs += ink && !inRun ? 1 : 0;
    inRun = ink;
  }
  return runs;
}

struct FillCase {
  const char* name;
  float average;
  const char* text;
};

class PanelsSceneRelaxTest : public PanelsSceneTest,
                             public ::testing::WithParamInterface<FillCase> {
protected:
  void SetUp() override {
    PanelsSceneTest::SetUp();
    m_Dir = std::filesystem::temp_directory_path() /
            ("relax_scene_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + GetParam().name);
    std::filesystem::create_directories(m_Dir);
    ASSERT_TRUE(m_Text.Start(m_Dir, "Menu", DigitBoxFont()));
  }
  void TearDown() override {
    m_Text.Stop();
    std::filesystem::remove_all(m_Dir);
    PanelsSceneTest::TearDown();
  }

  std::filesystem::path m_Dir;
  CBoxTextSystem m_Text;
};

// The Relax results show the average fill in whole percent, 99.7 staying below 100: drawn in the
// panel's fill line as one box a character.
TEST_P(PanelsSceneRelaxTest, TheDrawnFillLineShowsWholePercent) {
  BeginTween(1024, 768, false, 1);
  g_GameStats.m_nShipsDocked = 5;
  g_GameStats.m_fFillAverage = GetParam().average;
  g_ShipViewBinding.RefreshTweenRelax();
  g_LayoutMgr.FindItem(20)->Show();
  Settle();
  const CSprite* panel = g_LayoutMgr.FindItem(20)->GetSprite();
  ASSERT_EQ(panel->m_Drawn.marker, 0);
  ASSERT_EQ(panel->m_nFrame, 1) << "the results canvas";
  EXPECT_EQ(CLayoutItemTweenRelax::ResultLine(3), GetParam().text);
  CImage* canvas = panel->m_pImageSet->GetImage(1);
  const int32_t fillLineY = 163 + 3 * 55;
  EXPECT_EQ(InkRuns(canvas, RECT{360, fillLineY - 10, 500, fillLineY + 10}),
            static_cast<int32_t>(std::string(GetParam().text).size()));
}

INSTANTIATE_TEST_SUITE_P(Fills, PanelsSceneRelaxTest,
                         ::testing::Values(FillCase{"almost full", 99.7f, "99%"},
                                           FillCase{"full", 100.0f, "100%"},
                                           FillCase{"half rounds up", 45.5f, "46%"}),
                         ZanNameFromLabel());

struct ShopCase {
  const char* name;
  // How many of the three kinds the player has unlocked, and the balance.
  int32_t unlocked;
  int32_t tokens;
  // The row buttons drawn, and those of them that can be bought.
  std::vector<int32_t> drawn;
  std::vector<int32_t> buyable;
};

class PanelsSceneShopTest : public PanelsSceneTest, public ::testing::WithParamInterface<ShopCase> {
protected:
  void SetUp() override {
    PanelsSceneTest::SetUp();
    for (const char* kind : {"SINGLE", "TIME", "PROFIT"}) {
      for (const char* part : {"_FADE", "_ICON"}) {
        const std::string set = std::string("GAME_LAYOUT_ITEMS_TWEEN_POWERUPS_") + kind + part;
        Add(set.c_str(), 1, 3, 60, 60);
      }
    }
    g_FeatureMgr.Clear();
    g_FeatureMgr.SetProgressLevel(10);
    // The kinds unlock in this order.
    const int32_t entries[] = {kSingleEntry, kTimeEntry, kProfitEntry};
    for (int32_t i = 0; i < 3; ++i) {
      g_FeatureMgr.SetUnlockLevel(entries[i], i < GetParam().unlocked ? 1 : 50);
    }
    m_Powerups.emplace();
  }
  void TearDown() override {
    g_FeatureMgr.Clear();
    PanelsSceneTest::TearDown();
  }

  static constexpr int32_t kTimeEntry = 46;
  static constexpr int32_t kSingleEntry = 56;
  static constexpr int32_t kProfitEntry = 51;
  std::optional<PowerupsInPlay> m_Powerups;
};

// Between levels the shop shows a row for each kind unlocked and lets the player buy what the
// balance pays for: the drawn row buttons and the enabled ones.
TEST_P(PanelsSceneShopTest, TheDrawnRowsFollowTheUnlocksAndTheBalance) {
  BeginTween(1920, 1080, true);
  g_Player.AddTokens(GetParam().tokens);
  EXPECT_TRUE(g_ShipViewBinding.RefreshTweenPowerup());
  g_LayoutMgr.FindItem(18)->Show();
  g_LayoutMgr.FindItem(14)->Show();
  Settle();
  std::vector<int32_t> drawn;
  for (const HudDrawn& d : ExpectResting({18, 14}, CurrentLayoutScreen().rcVisible)) {
    if (d.nId >= 40289 && d.nId <= 40291) {
      drawn.push_back(d.nId);
    }
  }
  EXPECT_EQ(drawn, GetParam().drawn);
  std::vector<int32_t> buyable;
  for (int32_t command = 40289; command <= 40291; ++command) {
    auto* button = dynamic_cast<CZanGuiKelButtonCtrl*>(m_pSim->Gui().FindCtrl(command));
    if (button != nullptr && !button->Has(CZanGuiCtrl::kDisabled)) {
      buyable.push_back(command);
    }
  }
  EXPECT_EQ(buyable, GetParam().buyable);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PanelsSceneShopTest,
    ::testing::Values(ShopCase{"nothing unlocked", 0, 1000, {}, {}},
                      ShopCase{"single only", 1, 1000, {40290}, {40290}},
                      ShopCase{"all three on 150", 3, 150, {40289, 40290, 40291}, {40289, 40290}},
                      ShopCase{"all three on 99", 3, 99, {40289, 40290, 40291}, {}}),
    ZanNameFromLabel());

struct StripCase {
  const char* name;
  int32_t level;
  // Where the ship stands on the strip and which destination the strip starts with.
  int32_t shipX;
  const char* first;
};

class PanelsSceneStripTest : public PanelsSceneTest,
                             public ::testing::WithParamInterface<StripCase> {
protected:
  void SetUp() override {
    PanelsSceneTest::SetUp();
    g_FeatureMgr.Clear();
    // MOON to BLACKHOLE unlock on levels 1, 11, 30, 50, 70, 90 and 120.
    const int32_t entries[][2] = {{68, 1}, {69, 11}, {70, 30}, {71, 50},
                                  {73, 70}, {72, 90}, {74, 120}};
    for (const auto& [entry, level] : entries) {
      g_FeatureMgr.SetUnlockLevel(entry, level);
    }
    Add(CLayoutItemTweenProgress::kStrip, 0, 0, 600, 120);
    Paint("GAME_LAYOUT_ITEMS_TWEEN_PROGRESS_SHIP", 10, kShip);
    for (size_t i = 0; i < std::size(kPlaces); ++i) {
      Paint(("GAME_LAYOUT_ITEMS_TWEEN_PROGRESS_DESTINATIONS_" + std::string(kPlaces[i])).c_str(),
            20, kPlaceColours[i]);
    }
  }
  void TearDown() override {
    g_FeatureMgr.Clear();
    PanelsSceneTest::TearDown();
  }
  static void Paint(const char* set, int32_t size, uint32_t rgb) {
    CImage* image = g_ZanKel.m_pImageMgr->AddEmptyImage(size, size, set, 1, 255);
    ASSERT_NE(image, nullptr);
    image->m_pTex->FillRegion(0xFF000000 | rgb, 0xFFFFFFFF, nullptr);
  }
  static uint32_t ColourOf(const char* place) {
    for (size_t i = 0; i < std::size(kPlaces); ++i) {
      if (std::string(kPlaces[i]) == place) {
        return kPlaceColours[i];
      }
    }
    return 0;
  }

  static constexpr uint32_t kShip = 0xFF0000;
  static constexpr const char* kPlaces[] = {"MOON", "MARS", "JUPITER", "SATURN"};
  static constexpr uint32_t kPlaceColours[] = {0x00FF00, 0x0000FF, 0xFFFF00, 0x00FFFF};
};

// The progress strip drawn between levels: the ship on its road between the last destination
// reached and the next, levels 2 and 3 at their own places, and on a destination's own level
// the ship beside the destination it has just reached.
TEST_P(PanelsSceneStripTest, TheDrawnStripPlacesTheShipOnItsRoad) {
  BeginTween(1024, 768, false);
  g_CurrentLevel = GetParam().level;
  EXPECT_TRUE(g_ShipViewBinding.RefreshTweenProgress());
  g_LayoutMgr.FindItem(19)->Show();
  Settle();
  const CSprite* strip = g_LayoutMgr.FindItem(19)->GetSprite();
  ASSERT_EQ(strip->m_Drawn.marker, 0);
  ASSERT_EQ(strip->m_nFrame, 1);
  CImage* canvas = strip->m_pImageSet->GetImage(1);
  EXPECT_EQ(canvas->m_pTex->GetPixel(GetParam().shipX, 49) & 0xFFFFFF, kShip);
  EXPECT_NE(canvas->m_pTex->GetPixel(GetParam().shipX + 7, 49) & 0xFFFFFF, kShip);
  EXPECT_EQ(canvas->m_pTex->GetPixel(153 - 8, 49) & 0xFFFFFF, ColourOf(GetParam().first));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PanelsSceneStripTest,
    ::testing::Values(StripCase{"level 2", 2, 230, "MOON"}, StripCase{"level 3", 3, 320, "MOON"},
                      StripCase{"level 6", 6, 190 + 4 * 170 / 8, "MOON"},
                      StripCase{"mars reached", 11, 400, "MOON"},
                      StripCase{"after mars", 12, 190, "MARS"}),
    ZanNameFromLabel());

// The between-level panels as the play state stages them, through the game's own delayed-action
// queue.
class PanelsSceneQueueTest : public PanelsSceneTest {
protected:
  bool RunsActionQueue() const override { return true; }
};

// Queued 250 ms ahead the start and tokens panels set off on the 16th frame (256 ms), not
// before, and travel in; the darkening queued 750 ms ahead goes on in the 47th (752 ms) and its
// overlay, whose logic sees the flag a frame later, is first drawn in the 48th.
TEST_F(PanelsSceneQueueTest, QueuedPanelsAndDarkeningComeOnOnlyAfterTheirDelays) {
  m_pSim->StartLevel(0, 2, 9);
  ASSERT_NE(m_pSim->DockShip(), nullptr);
  ASSERT_TRUE(LayOut(1024, 768, false));
  g_LayoutMgr.Init();
  ASSERT_TRUE(g_LayoutMgr.IsCreated());
  g_PlaySubState = kPlaySubStateLevelTween;
  g_ActionMgr.Add(CActionMgr::kShowItem, 13, 0, 250);
  g_ActionMgr.Add(CActionMgr::kShowItem, 15, 0, 250);
  g_ActionMgr.Add(CActionMgr::kDarkenOn, 0, 0, 750);
  const RECT visible = CurrentLayoutScreen().rcVisible;
  const CSprite* overlay = Darken();
  ASSERT_NE(overlay, nullptr);
  // Per panel, the first frame it left its waiting place; the first frames of the darkening and
  // of the overlay drawn.
  int32_t setOff[2] = {0, 0};
  int32_t darkenOn = 0;
  int32_t darkened = 0;
  for (int32_t frame = 1; frame <= 60; ++frame) {
    m_pSim->Frame();
    for (int32_t i = 0; i < 2; ++i) {
      const CLayoutItemBase* panel = g_LayoutMgr.FindItem(i == 0 ? 13 : 15);
      RECT rc{};
      if (setOff[i] == 0 && panel->GetState() != CLayoutItemBase::kOff) {
        setOff[i] = frame;
      }
      if (setOff[i] == 0) {
        EXPECT_FALSE(PictureRect(panel->GetSprite(), &rc) && Meets(rc, visible))
            << "panel " << panel->GetId() << " on screen in frame " << frame;
      }
    }
    if (darkenOn == 0 && g_LayoutMgr.m_bDarken) {
      darkenOn = frame;
    }
    if (darkened == 0 && overlay->m_Drawn.marker == 0) {
      darkened = frame;
    }
  }
  EXPECT_EQ(setOff[0], 16);
  EXPECT_EQ(setOff[1], 16);
  EXPECT_EQ(darkenOn, 47);
  EXPECT_EQ(darkened, 48);
  EXPECT_FALSE(g_ActionMgr.IsTypeQueued(CActionMgr::kShowItem));
  Settle();
  ExpectResting({13, 15}, visible);
}

}  // namespace
