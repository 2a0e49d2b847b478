#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/manager/ShipMgr.h"
#include "gameplay/ship/ShipInst.h"
#include "presentation/hud/LayoutItemDeadline.h"
#include "presentation/hud/LayoutItemPoints.h"
#include "presentation/hud/LayoutItemPowerup.h"
#include "presentation/number/SpriteNum.h"
#include "presentation/number/SpriteNum64.h"
#include "presentation/hud/HudSceneWorld.h"
#include "support/PowerupsInPlay.h"
#include "support/TestNames.h"
#include "support/WaitingActions.h"

namespace {

constexpr int32_t kHudFirst = 1;
constexpr int32_t kHudLast = 12;

class HudSceneTest : public HudSceneWorld {
protected:
  void ShowHud() {
    for (int32_t id = kHudFirst; id <= kHudLast; ++id) {
      g_LayoutMgr.FindItem(id)->Show();
    }
  }
  // A level of the mode started with a docked ship, the layout built on a 4:3 output and the
  // HUD travelled in.
  void Begin(int32_t mode, int32_t level) {
    m_pSim->StartLevel(mode, level, 5);
    ASSERT_NE(m_pSim->DockShip(), nullptr);
    ASSERT_TRUE(LayOut(1024, 768, false));
    g_LayoutMgr.Init();
    ASSERT_TRUE(g_LayoutMgr.IsCreated());
    ShowHud();
    Settle();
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
  EXPECT_EQ(g_LayoutMgr.FindItem(3)->GetState(), CLayoutItemBase::kOff)
      << "no special order to show";
  std::vector<int32_t> shown;
  for (int32_t id = kHudFirst; id <= kHudLast; ++id) {
    if (id != 3) {
      shown.push_back(id);
    }
  }
  EXPECT_GE(ExpectResting(shown, visible).size(), 25u) << "plates, numbers, bars and buttons";
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, HudScenePlacementTest,
    ::testing::Values(
        OutputRow{"1024x768", 1024, 768, false, false, false, {0, 0, 1024, 768}},
        OutputRow{"1280x1024", 1280, 1024, true, false, false, {0, -12, 1024, 788}},
        OutputRow{"1280x720 wide", 1280, 720, true, false, true, {-170, 0, 1195, 768}},
        OutputRow{"1280x720 without art", 1280, 720, false, false, true, {0, 0, 1024, 768}},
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
  PowerupsInPlay powerups;
  powerups[CPowerup::kSingle].m_nCount = 2;
  powerups[CPowerup::kProfit].m_nCount = 1;
  powerups.RunProfit(30000);
  m_pSim->Frame();
  const bool holes = g_ShipMgr.GetActiveShipInst()->m_LiveHold.CountIsolatedHoles() > 0;
  EXPECT_EQ(Enabled(gui, 40272), holes) << "SINGLE: owned, and a hole to fill";
  EXPECT_FALSE(Enabled(gui, 40273)) << "no TIME owned";
  EXPECT_FALSE(Enabled(gui, 40274)) << "PROFIT's effect runs";
  EXPECT_EQ(DrawnDigits(2, "GAME_NUMBERS_POWERUPS"), 1);
  m_pSim->Frame();
  EXPECT_EQ(DrawnCountdown(), 1) << "the effect's start";
  // The manager's own clock takes a frame's 16 ms, leaving 1 ms for the second frame.
  powerups[CPowerup::kProfit].m_nRemaining = 16 + 1;
  m_pSim->Frame();
  m_pSim->Frame();
  EXPECT_EQ(DrawnCountdown(), PowerupCountdownFrame(30, 1)) << "the effect's end";
  EXPECT_GE(DrawnCountdown(), 59);
  powerups[CPowerup::kProfit].m_nRemaining = 0;
  m_pSim->Frame();
  m_pSim->Frame();
  EXPECT_EQ(DrawnCountdown(), 0) << "over: hidden";
  EXPECT_TRUE(Enabled(gui, 40274)) << "owned, no effect, a ready ship";
}

}  // namespace

namespace {

const CSprite* DrawnBar() {
  auto* deadline = dynamic_cast<CLayoutItemDeadline*>(g_LayoutMgr.FindItem(7));
  const CSprite* bar = deadline != nullptr ? deadline->GetBar() : nullptr;
  return bar != nullptr && bar->m_Drawn.marker == 0 ? bar : nullptr;
}

bool BarDrawnFrom(const char* setName) {
  const CSprite* bar = DrawnBar();
  return bar != nullptr && bar->m_pImageSet == g_ZanKel.m_pImageMgr->FindImageSet(setName);
}

// The level timer counts down by the frames: the bar turns yellow as it falls below 33 % of the
// limit and red below 10 %; thirty seconds more roll the drawn bar up a second per roll until it
// meets the timer, and from then on it follows the timer exactly.
TEST_F(HudSceneTest, TheDrawnTimerBarChangesColourAtItsThresholdsAndRollsUpThirtySeconds) {
  g_LevelMgr.m_nTimeLimit = 100;
  m_pSim->StartLevel(0, 3, 5);
  ASSERT_NE(m_pSim->DockShip(), nullptr);
  ASSERT_TRUE(LayOut(1024, 768, false));
  g_LayoutMgr.Init();
  ShowHud();
  Settle();
  auto* deadline = dynamic_cast<CLayoutItemDeadline*>(g_LayoutMgr.FindItem(7));
  ASSERT_NE(deadline, nullptr);
  // Frames until the drawn time has caught up with a timer set anew.
  // The timer held near ms until the drawn time has caught up with it.
  const auto setTimer = [&](uint32_t ms) {
    for (int i = 0; i < 400; ++i) {
      g_LevelTimeLeft = ms;
      m_pSim->Frame();
      if (deadline->GetShownTime() == g_LevelTimeLeft) {
        return;
      }
    }
    ADD_FAILURE() << "the drawn time never met " << ms;
  };
  struct Threshold {
    uint32_t startMs;
    uint32_t crossMs;
    const char* above;
    const char* below;
  };
  for (const Threshold& t :
       {Threshold{33300, 33000, "GAME_LAYOUT_ITEMS_DEADLINE_BARS_GREEN",
                  "GAME_LAYOUT_ITEMS_DEADLINE_BARS_YELLOW"},
        Threshold{10300, 10000, "GAME_LAYOUT_ITEMS_DEADLINE_BARS_YELLOW",
                  "GAME_LAYOUT_ITEMS_DEADLINE_BARS_RED"}}) {
    setTimer(t.startMs);
    EXPECT_TRUE(BarDrawnFrom(t.above)) << g_LevelTimeLeft;
    while (g_LevelTimeLeft >= t.crossMs) {
      m_pSim->Frame();
    }
    m_pSim->Frame();
    EXPECT_TRUE(BarDrawnFrom(t.below)) << g_LevelTimeLeft;
  }

  setTimer(g_LevelTimeLeft);
  g_LevelTimeLeft += 30000;
  const RECT before = DrawnBar()->m_Drawn.rc;
  int32_t frames = 0;
  uint32_t shown = deadline->GetShownTime();
  while (deadline->GetShownTime() + 1000 <= g_LevelTimeLeft && frames < 200) {
    m_pSim->Frame();
    ++frames;
    const uint32_t now = deadline->GetShownTime();
    EXPECT_TRUE(now == shown || now == shown + 1000) << "frame " << frames;
    shown = now;
  }
  // A roll every 25 ms is one every other 16 ms frame, while the timer itself runs down.
  EXPECT_GE(frames, 58);
  EXPECT_LE(frames, 62);
  EXPECT_TRUE(BarDrawnFrom("GAME_LAYOUT_ITEMS_DEADLINE_BARS_GREEN")) << "40 % left";
  const RECT after = DrawnBar()->m_Drawn.rc;
  EXPECT_EQ(after.right, before.right) << "the bar grows from its left end";
  EXPECT_LT(after.left, before.left);
  Frames(4);
  EXPECT_EQ(deadline->GetShownTime(), g_LevelTimeLeft) << "then it follows the timer";
}

// The fill's drawn top edge steps toward the shipped share: up 2 pixels and down 1 per 20 ms
// step, which at 16 ms frames is a step every other frame.
TEST_F(HudSceneTest, TheDrawnPointsBarStepsToTheShippedAmount) {
  g_LevelMgr.m_nShippingGoal = 1000;
  Begin(0, 2);
  auto* points = dynamic_cast<CLayoutItemPoints*>(g_LayoutMgr.FindItem(12));
  ASSERT_NE(points, nullptr);
  const CSprite* fill = points->GetFollower(CLayoutItemPoints::kFill);
  const auto drawnTop = [fill] { return fill->m_Drawn.marker == 0 ? fill->m_Drawn.rc.top : -1; };
  const LONG empty = drawnTop();
  ASSERT_NE(empty, -1);
  struct Leg {
    int32_t shipped;
    LONG step;
  };
  for (const Leg leg : {Leg{500, -2}, Leg{400, 1}}) {
    g_Player.SetShippingTotal(leg.shipped);
    const int32_t target = points->BarClipTop();
    const LONG start = drawnTop();
    int32_t frames = 0;
    for (LONG top = start; top != target && frames < 400; ++frames) {
      m_pSim->Frame();
      const LONG now = drawnTop();
      EXPECT_TRUE(now == top || now == top + leg.step || now == target) << frames;
      top = now;
    }
    const int32_t steps = static_cast<int32_t>((target - start) / leg.step);
    EXPECT_NEAR(frames, 2 * steps, 2) << leg.shipped;
  }
  EXPECT_EQ(empty - drawnTop(), 160) << "40 % of the 400-pixel bar";
}

struct SplashCase {
  const char* name;
  int32_t mode;
  int32_t splashes;
};

class HudSceneSplashTest : public HudSceneTest, public ::testing::WithParamInterface<SplashCase> {};

// Meeting the goal shows the marker; only the Relax mode announces it, once however long the
// goal stays met, and takes the ships-left counter away a second later.
TEST_P(HudSceneSplashTest, TheGoalMarkerAndTheRelaxSplashOnce) {
  g_LevelMgr.m_nShippingGoal = 300;
  g_Player.SetShippingTotal(300);
  Begin(GetParam().mode, 4);
  RecordingLinks& links = m_pSim->Links();
  g_Player.SetShippingTotal(320);
  Frames(100);
  const CSprite* marker = dynamic_cast<CLayoutItemPoints*>(g_LayoutMgr.FindItem(12))
                              ->GetFollower(CLayoutItemPoints::kMarker);
  EXPECT_EQ(marker->m_Drawn.marker, 0) << "the marker is drawn";
  EXPECT_EQ(links.nPointsSplashes, GetParam().splashes);
  const WaitingAction hideCounter{6, 11, 0, 1000};
  EXPECT_EQ(std::ranges::count(WaitingActions(), hideCounter), GetParam().splashes);
}

INSTANTIATE_TEST_SUITE_P(Modes, HudSceneSplashTest,
                         ::testing::Values(SplashCase{"delivery", 0, 0}, SplashCase{"relax", 1, 1}),
                         ZanNameFromLabel());

// The overlay is drawn at transparency 180 once its 750 ms fade has run, and is no longer drawn
// 500 ms after the darkening went off.
TEST_F(HudSceneTest, TheDrawnDarkeningFadesInTo180AndGoesAgain) {
  Begin(0, 1);
  const CSprite* overlay = Darken();
  ASSERT_NE(overlay, nullptr);
  EXPECT_NE(overlay->m_Drawn.marker, 0) << "not drawn before darkening";
  // The overlay's logic sees the flag in the frame after it changes; its fades run from there.
  g_LayoutMgr.m_bDarken = true;
  Frames(1 + 45);
  EXPECT_EQ(overlay->m_Drawn.marker, 0);
  EXPECT_GT(overlay->m_nTransparency, 180) << "720 ms into the fade";
  // The fade ends on its last step's transparency; the darkening then holds 180.
  Frames(3);
  EXPECT_EQ(overlay->m_Drawn.marker, 0);
  EXPECT_EQ(overlay->m_nTransparency, 180) << "768 ms into the fade";
  g_LayoutMgr.m_bDarken = false;
  Frames(1 + 31);
  EXPECT_EQ(overlay->m_Drawn.marker, 0) << "496 ms into the fade-out";
  m_pSim->Frame();
  EXPECT_NE(overlay->m_Drawn.marker, 0) << "512 ms into the fade-out";
}

// Hidden again, every item travels back beyond its edge: nothing of the HUD is drawn on screen.
TEST_F(HudSceneTest, AllHiddenNothingOfTheHudIsDrawnOnScreen) {
  Begin(0, 1);
  for (int32_t id = kHudFirst; id <= kHudLast; ++id) {
    g_LayoutMgr.FindItem(id)->Hide();
  }
  Settle();
  for (int32_t id = kHudFirst; id <= kHudLast; ++id) {
    EXPECT_EQ(g_LayoutMgr.FindItem(id)->GetState(), CLayoutItemBase::kOff) << id;
  }
  const RECT visible{0, 0, 1024, 768};
  for (const HudDrawn& d : HudDraws()) {
    EXPECT_FALSE(Meets(d.rc, visible)) << ::testing::PrintToString(d);
  }
}

// Where the pictures stand and which frames they show. A save keeps the items' places and
// travel; the fades of the glow and the points bar's overlays and the points bar's scrolling
// shine are not saved and start afresh after a load, so they are left out.
std::vector<HudDrawn> Placed(std::vector<HudDrawn> drawn) {
  const CImageSet* points = g_ZanKel.m_pImageMgr->FindImageSet("GAME_LAYOUT_ITEMS_POINTS");
  const CImageSet* bars = g_ZanKel.m_pImageMgr->FindImageSet("GAME_LAYOUT_ITEMS_POINTS_BARS");
  // The fill lies on the points item's z + 1, its overlays above.
  const int32_t fillLayer = g_LayoutMgr.FindItem(12)->GetZ() + 1;
  std::erase_if(drawn, [&](const HudDrawn& d) {
    return (d.pSet == points && d.nFrame == 3) || (d.pSet == bars && d.nLayer != fillLayer);
  });
  for (HudDrawn& d : drawn) {
    d.nAlpha = 0;
  }
  return drawn;
}

// A save taken while the items travel, loaded at the same game time, draws the same pictures in
// the same places frame by frame as the run it came from and saves the same bytes again.
TEST_F(HudSceneTest, ASaveMidTravelLoadsToTheSameDrawsAndBytes) {
  m_pSim->StartLevel(0, 1, 5);
  ASSERT_NE(m_pSim->DockShip(), nullptr);
  ASSERT_TRUE(LayOut(1920, 1080, true));
  g_Player.AddScore(4321);
  g_LayoutMgr.Init();
  ShowHud();
  Frames(10);
  ASSERT_TRUE(g_LayoutMgr.AnyItemTravelling());
  const std::vector<uint8_t> saved = SavedLayout();
  ASSERT_FALSE(saved.empty());
  const uint32_t savedAt = g_dwGameTime;
  std::vector<std::vector<HudDrawn>> first;
  for (int i = 0; i < 30; ++i) {
    m_pSim->Frame();
    first.push_back(Placed(HudDraws()));
  }
  g_dwGameTime = savedAt;
  ASSERT_EQ(g_LayoutMgr.Load(saved.data(), saved.data() + saved.size()),
            saved.data() + saved.size());
  EXPECT_EQ(SavedLayout(), saved) << "the same bytes again";
  for (int i = 0; i < 30; ++i) {
    m_pSim->Frame();
    EXPECT_EQ(Placed(HudDraws()), first[static_cast<size_t>(i)]) << "frame " << i;
  }
  EXPECT_FALSE(g_LayoutMgr.AnyItemTravelling());
}

}  // namespace
