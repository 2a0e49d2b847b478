#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/manager/ShipMgr.h"
#include "gameplay/ship/ShipInst.h"
#include "presentation/hud/LayoutItemPowerup.h"
#include "presentation/number/SpriteNum.h"
#include "presentation/number/SpriteNum64.h"
#include "presentation/hud/HudSceneWorld.h"
#include "support/TestNames.h"

namespace {

constexpr int32_t kHudFirst = 1;
constexpr int32_t kHudLast = 12;

std::string Describe(const HudDrawn& d) {
  return "sprite " + std::to_string(d.nId) + " layer " + std::to_string(d.nLayer) + " at (" +
         std::to_string(d.rc.left) + ", " + std::to_string(d.rc.top) + ")-(" +
         std::to_string(d.rc.right) + ", " + std::to_string(d.rc.bottom) + ")";
}

class HudSceneTest : public HudSceneWorld {
protected:
  void ShowHud() {
    for (int32_t id = kHudFirst; id <= kHudLast; ++id) {
      g_LayoutMgr.FindItem(id)->Show();
    }
  }
  std::vector<uint8_t> SavedLayout() const {
    std::vector<uint8_t> bytes(8192);
    uint8_t* end = g_LayoutMgr.Save(bytes.data(), bytes.data() + bytes.size());
    bytes.resize(end != nullptr ? static_cast<size_t>(end - bytes.data()) : 0);
    return bytes;
  }
};

struct OutputRow {
  const char* name;
  int width;
  int height;
  bool backFrame;
  bool force4By3;
  bool wide;
  // What the output shows of the work area (work coordinates, right and bottom exclusive).
  RECT visible;
};

class HudScenePlacementTest : public HudSceneTest,
                              public ::testing::WithParamInterface<OutputRow> {};

// Once the items have travelled in, every picture the HUD drew (plates, numbers, bars, buttons)
// lies wholly inside what the output shows, whichever edge the item is anchored to.
TEST_P(HudScenePlacementTest, EveryShownItemRestsInsideTheVisibleScreen) {
  const OutputRow& row = GetParam();
  m_pSim->Links().bForce4By3 = row.force4By3;
  m_pSim->StartLevel(0, 1, 7);
  ASSERT_NE(m_pSim->DockShip(), nullptr);
  ASSERT_TRUE(LayOut(row.width, row.height, row.backFrame));
  g_LayoutMgr.Init();
  ASSERT_TRUE(g_LayoutMgr.IsCreated());
  EXPECT_EQ(g_LayoutMgr.IsWideLayout(), row.wide);
  ShowHud();
  Settle();
  const RECT visible = row.visible;
  const RECT placed = CurrentLayoutScreen().rcVisible;
  ASSERT_EQ(std::make_tuple(placed.left, placed.top, placed.right, placed.bottom),
            std::make_tuple(visible.left, visible.top, visible.right, visible.bottom));
  for (int32_t id = kHudFirst; id <= kHudLast; ++id) {
    const CLayoutItemBase* item = g_LayoutMgr.FindItem(id);
    if (id == 3) {
      EXPECT_EQ(item->GetState(), CLayoutItemBase::kOff) << "no special order to show";
      continue;
    }
    EXPECT_EQ(item->GetState(), CLayoutItemBase::kOn) << id;
    RECT plate{};
    ASSERT_TRUE(PictureRect(item->GetSprite(), &plate)) << "item " << id << " drawn";
    EXPECT_TRUE(Inside(plate, visible)) << "item " << id;
  }
  // What waits off screen is drawn too; nothing may straddle an edge.
  int32_t onScreen = 0;
  for (const HudDrawn& d : HudDraws()) {
    if (Meets(d.rc, visible)) {
      ++onScreen;
      EXPECT_TRUE(Inside(d.rc, visible)) << Describe(d);
    }
  }
  EXPECT_GE(onScreen, 25) << "plates, numbers, bars and buttons";
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, HudScenePlacementTest,
    ::testing::Values(
        OutputRow{"1024x768", 1024, 768, false, false, false, {0, 0, 1024, 768}},
        OutputRow{"1280x1024", 1280, 1024, false, false, false, {0, -25, 1024, 794}},
        OutputRow{"1280x720 wide", 1280, 720, false, false, true, {-170, 0, 1195, 768}},
        OutputRow{"1920x1080 wide", 1920, 1080, true, false, true, {-199, -12, 1223, 788}},
        OutputRow{"1920x1080 forced 4x3", 1920, 1080, true, true, false, {-199, -12, 1223, 788}}),
    ZanNameFromLabel());

}  // namespace

namespace {

// For each live number display of that value whose glyphs the last frame drew from the set:
// how many it drew.
std::vector<int32_t> DrawnNumbers(int64_t value, const char* setName) {
  CImageSet* set = g_ZanKel.m_pImageMgr->FindImageSet(setName);
  std::vector<int32_t> found;
  CDynamicMgr* dynamics = g_ZanKel.m_pDynamicMgr;
  for (CDynamic* d = dynamics->GetFirstSprite(); d != nullptr; d = dynamics->GetNextSprite()) {
    const auto* n = dynamic_cast<CSpriteNum*>(d);
    const auto* n64 = dynamic_cast<CSpriteNum64*>(d);
    const bool same = (n != nullptr && n->m_nValue == value) ||
                      (n64 != nullptr && n64->m_nValue == value);
    if (!same || (d->m_dwKelFlags & CDynamic::kDeleteMe) != 0) {
      continue;
    }
    int32_t digits = 0;
    bool ofSet = true;
    for (auto* e = static_cast<CMultiSprite*>(d)->m_List.GetHeadElem(); e != nullptr;
         e = e->GetNext()) {
      const auto* glyph = static_cast<CSprite*>(e->GetObject());
      if (glyph->m_Drawn.marker == 0) {
        ++digits;
        ofSet = ofSet && glyph->m_pImageSet == set;
      }
    }
    if (ofSet && digits > 0) {
      found.push_back(digits);
    }
  }
  return found;
}

int32_t DrawnDigits(int64_t value, const char* setName) {
  const std::vector<int32_t> found = DrawnNumbers(value, setName);
  return found.empty() ? -1 : found.front();
}

CZanGuiKelButtonCtrl* Button(CZanGui& gui, int32_t command) {
  return dynamic_cast<CZanGuiKelButtonCtrl*>(gui.FindCtrl(command));
}

bool Enabled(CZanGui& gui, int32_t command) {
  CZanGuiKelButtonCtrl* button = Button(gui, command);
  return button != nullptr && !button->Has(CZanGuiCtrl::kDisabled);
}

// The frame the profit countdown drew in the last frame; 0 when it drew nothing.
int32_t DrawnCountdown() {
  CImageSet* set =
      g_ZanKel.m_pImageMgr->FindImageSet("GAME_LAYOUT_ITEMS_POWERUPS_SCOREMULTIPLIER_COUNTDOWN");
  CDynamicMgr* dynamics = g_ZanKel.m_pDynamicMgr;
  for (CDynamic* d = dynamics->GetFirstSprite(); d != nullptr; d = dynamics->GetNextSprite()) {
    const auto* sprite = dynamic_cast<CSprite*>(d);
    if (sprite != nullptr && sprite->m_pImageSet == set && sprite->m_Drawn.marker == 0) {
      return sprite->m_nFrame;
    }
  }
  return 0;
}

TEST_F(HudSceneTest, TheDrawnHudShowsTheValuesTheGoalAndThePowerups) {
  m_pSim->StartLevel(0, 7, 11);
  ASSERT_NE(m_pSim->DockShip(), nullptr);
  ASSERT_TRUE(LayOut(1024, 768, false));
  g_Player.AddScore(123456);
  g_LevelMgr.m_nShippingGoal = 900;
  g_Player.SetShippingTotal(899);
  g_LayoutMgr.Init();
  ShowHud();
  Settle();
  EXPECT_EQ(DrawnDigits(123456, "GAME_NUMBERS_SCORE"), 7) << "123,456";
  EXPECT_EQ(DrawnDigits(7, "GAME_NUMBERS_LEVEL"), 1);
  EXPECT_EQ(DrawnDigits(900, "GAME_NUMBERS_GOAL"), 4) << "money: the currency glyph first";
  EXPECT_EQ(DrawnDigits(899, "GAME_NUMBERS_CURRENT"), 4);
  EXPECT_EQ(g_LayoutMgr.FindItem(2)->GetSprite()->m_nFrame, 1);
  g_Player.SetShippingTotal(900);
  m_pSim->Frame();
  EXPECT_EQ(g_LayoutMgr.FindItem(2)->GetSprite()->m_nFrame, 2) << "goal met";
  EXPECT_EQ(DrawnNumbers(900, "GAME_NUMBERS_GOAL"), (std::vector<int32_t>{4, 4}))
      << "the shipped amount drawn in the goal's digits";

  CZanGui& gui = m_pSim->Gui();
  RecordingLinks& links = m_pSim->Links();
  links.bPowerupsEnabled = true;
  links.powerups[1] = {2, 100, 0, 0};
  links.powerups[2] = {0, 150, 0, 0};
  links.powerups[3] = {1, 200, 20, 20000};
  m_pSim->Frame();
  const bool holes = g_ShipMgr.GetActiveShipInst()->m_LiveHold.CountIsolatedHoles() > 0;
  EXPECT_EQ(Enabled(gui, 40272), holes) << "SINGLE: owned, and a hole to fill";
  EXPECT_FALSE(Enabled(gui, 40273)) << "no TIME owned";
  EXPECT_FALSE(Enabled(gui, 40274)) << "PROFIT's effect runs";
  EXPECT_EQ(DrawnDigits(2, "GAME_NUMBERS_POWERUPS"), 1);
  m_pSim->Frame();
  EXPECT_EQ(DrawnCountdown(), 1) << "the effect's start";
  links.powerups[3].nRemaining = 1;
  m_pSim->Frame();
  m_pSim->Frame();
  EXPECT_EQ(DrawnCountdown(), PowerupCountdownFrame(20, 1)) << "the effect's end";
  EXPECT_GE(DrawnCountdown(), 59);
  links.powerups[3].nRemaining = 0;
  m_pSim->Frame();
  m_pSim->Frame();
  EXPECT_EQ(DrawnCountdown(), 0) << "over: hidden";
  EXPECT_TRUE(Enabled(gui, 40274)) << "owned, no effect, a ready ship";
}

}  // namespace
