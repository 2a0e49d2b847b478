#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "ContentPackFixture.h"
#include "app/gui/ZanGui.h"
#include "app/gui/ZanGuiKelButtonCtrl.h"
#include "app/kel/DynamicMgr.h"
#include "app/kel/Image.h"
#include "app/kel/ImageMgr.h"
#include "app/kel/Logic.h"
#include "app/kel/Sprite.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/level/LevelMgr.h"
#include "gameplay/player/Player.h"
#include "graphics/display/ZanDisplayMgrD3DWin.h"
#include "graphics/frame/ZanDisplayRenderViewFrame.h"
#include "graphics/tex/ZanTex.h"
#include "presentation/hud/LayoutItemButton.h"
#include "presentation/hud/LayoutItemMonitor.h"
#include "presentation/panels/LayoutItemTweenTablet.h"
#include "presentation/layout/LayoutLogics.h"
#include "presentation/layout/LayoutMgr.h"
#include "presentation/layout/LayoutScreen.h"
#include "presentation/layout/LayoutTestItem.h"
#include "presentation/number/SpriteNumBase.h"
#include "support/TestNames.h"

namespace {

constexpr int32_t kItems = static_cast<int32_t>(kLayoutItemCount);

struct LayoutCase {
  const char* name;
  int32_t playMode;
  // The output the 1024x768 work area is shown on, and the back-frame area around the work.
  int outputWidth;
  int outputHeight;
  RECT maxArea;
  RECT workPlacement;
};

// 4:3 shows the work area alone; 16:9 shows a back frame beside it, wide enough for the wide
// layout.
const LayoutCase kCases[] = {
    {"delivery 4:3", kPlayModeDelivery, 1024, 768, {0, 0, 1023, 767}, {0, 0, 1023, 767}},
    {"relax 4:3", kPlayModeRelax, 1024, 768, {0, 0, 1023, 767}, {0, 0, 1023, 767}},
    {"delivery 16:9", kPlayModeDelivery, 1920, 1080, {0, 0, 1365, 767}, {171, 0, 1194, 767}},
    {"relax 16:9", kPlayModeRelax, 1920, 1080, {0, 0, 1365, 767}, {171, 0, 1194, 767}},
};

// What an item shows at one of its points: its own sprite, its followers (clipped as they are
// drawn) and its button, as one rectangle (right and bottom exclusive).
struct Extent {
  RECT rc{0, 0, 0, 0};
  bool any = false;

  void Add(const RECT& r) {
    if (r.right <= r.left || r.bottom <= r.top) {
      return;
    }
    rc = any ? RECT{std::min(rc.left, r.left), std::min(rc.top, r.top),
                    std::max(rc.right, r.right), std::max(rc.bottom, r.bottom)}
             : r;
    any = true;
  }
  bool Inside(const RECT& screen) const {
    return rc.left >= screen.left && rc.top >= screen.top && rc.right <= screen.right &&
           rc.bottom <= screen.bottom;
  }
  bool Meets(const RECT& other) const {
    return rc.left < other.right && other.left < rc.right && rc.top < other.bottom &&
           other.top < rc.bottom;
  }
};

std::string Text(const RECT& r) {
  char text[64];
  std::snprintf(text, sizeof text, "(%d,%d)-(%d,%d)", static_cast<int>(r.left),
                static_cast<int>(r.top), static_cast<int>(r.right), static_cast<int>(r.bottom));
  return text;
}

RECT SpriteRect(const CSprite& sprite) {
  const CImage* image = sprite.m_pImage;
  if (image == nullptr) {
    return RECT{0, 0, 0, 0};
  }
  const int32_t left = sprite.m_nX - image->m_nHotSpotX;
  const int32_t top = sprite.m_nY - image->m_nHotSpotY;
  RECT r{left, top, left + image->m_nWidth, top + image->m_nHeight};
  if (sprite.HasOwnClip()) {
    // The clip rectangle's right and bottom are the last pixels drawn.
    r = RECT{std::max(r.left, sprite.m_rcClip.left), std::max(r.top, sprite.m_rcClip.top),
             std::min(r.right, sprite.m_rcClip.right + 1),
             std::min(r.bottom, sprite.m_rcClip.bottom + 1)};
  }
  return r;
}

// The layout the game builds from the content pack's Layout file, with the pack's image sets,
// on a render-view frame of the case's output.
class ContentLayoutTest : public LayoutKelTest, public ::testing::WithParamInterface<LayoutCase> {
protected:
  void SetUp() override {
    LayoutKelTest::SetUp();
    ASSERT_TRUE(g_RezMgr.Open(ContentPack::ArchivePath().c_str())) << ContentPack::ArchivePath();
    CZanRezDir* images = g_RezMgr.GetRoot()->FindDir("GAME_IMAGES");
    ASSERT_NE(images, nullptr);
    g_ZanKel.m_pImageMgr->LoadFromRezDir(images, "GAME", "_");
    const LayoutCase& c = GetParam();
    auto* display = dynamic_cast<CZanDisplayMgrD3DWin*>(g_ZanKel.m_pDisplayMgr);
    ASSERT_NE(display, nullptr);
    ASSERT_TRUE(display->GetRenderViewFrame()->Init(display, 1024, 768, c.outputWidth,
                                                    c.outputHeight, nullptr, &c.maxArea,
                                                    &c.workPlacement, 0, nullptr, 0, 0));
    m_Gui.Init();
    m_Links.pGui = &m_Gui;
    g_PlayMode = c.playMode;
    g_LayoutMgr.Init();
    ASSERT_TRUE(g_LayoutMgr.IsCreated());
    m_Screen = CurrentLayoutScreen();
    ASSERT_TRUE(m_Screen.bFrame);
  }
  void TearDown() override {
    g_LayoutMgr.Term();
    m_Gui.Clear();
    LayoutKelTest::TearDown();
    g_RezMgr.Term();
  }

  // Every item put at one of its points, its button moved along and its sprites placed.
  void PlaceAll(int32_t state) {
    const auto place = [state] {
      for (int32_t id = 1; id <= kItems; ++id) {
        g_LayoutMgr.FindItem(id)->SetState(state);
      }
    };
    place();
    g_LayoutMgr.Update();
    // An item may leave by itself in its update (the special order without its goal).
    place();
    Frame(16);
  }

  static Extent ExtentOf(const CLayoutItemBase& item) {
    Extent extent;
    if (const CSprite* own = item.GetSprite()) {
      extent.Add(SpriteRect(*own));
    }
    CDynamicMgr* dynamics = g_ZanKel.m_pDynamicMgr;
    for (CDynamic* d = dynamics->GetFirstSprite(); d != nullptr; d = dynamics->GetNextSprite()) {
      auto* sprite = dynamic_cast<CSprite*>(d);
      const bool follower = sprite != nullptr && d->m_pLogic != nullptr &&
                            d->m_pLogic->m_pfnLogic == &LayoutItemFollowerLogic &&
                            d->m_pLogic->m_nUser == static_cast<uint32_t>(item.GetId());
      if (follower && (d->m_dwKelFlags & CDynamic::kDeleteMe) == 0) {
        extent.Add(SpriteRect(*sprite));
      }
    }
    if (const auto* buttons = dynamic_cast<const CLayoutItemButton*>(&item)) {
      if (const CZanGuiKelButtonCtrl* button = buttons->GetButton()) {
        extent.Add(button->m_rc);
      }
    }
    return extent;
  }

  // The items of the play screen (ids 1 to 12) with their extents.
  static std::vector<std::pair<std::string, Extent>> Hud() {
    std::vector<std::pair<std::string, Extent>> hud;
    for (int32_t id = 1; id <= 12; ++id) {
      const CLayoutItemBase* item = g_LayoutMgr.FindItem(id);
      hud.emplace_back(item->GetPlacement().szName, ExtentOf(*item));
    }
    return hud;
  }

  CZanGui m_Gui;
  LayoutScreen m_Screen;
};

TEST_P(ContentLayoutTest, EveryItemOnIsWhollyOnTheScreen) {
  PlaceAll(CLayoutItemBase::kOn);
  for (int32_t id = 1; id <= kItems; ++id) {
    const CLayoutItemBase* item = g_LayoutMgr.FindItem(id);
    const Extent extent = ExtentOf(*item);
    ASSERT_TRUE(extent.any) << item->GetPlacement().szName << " shows nothing";
    EXPECT_TRUE(extent.Inside(m_Screen.rcVisible))
        << item->GetPlacement().szName << " at " << Text(extent.rc) << " on a screen of "
        << Text(m_Screen.rcVisible);
  }
}

TEST_P(ContentLayoutTest, EveryItemOffIsWhollyOutOfSight) {
  PlaceAll(CLayoutItemBase::kOff);
  for (int32_t id = 1; id <= kItems; ++id) {
    const CLayoutItemBase* item = g_LayoutMgr.FindItem(id);
    const Extent extent = ExtentOf(*item);
    EXPECT_FALSE(extent.Meets(m_Screen.rcVisible))
        << item->GetPlacement().szName << " waits in sight at " << Text(extent.rc);
  }
}

TEST_P(ContentLayoutTest, NoTwoItemsOfThePlayScreenOverlap) {
  PlaceAll(CLayoutItemBase::kOn);
  const auto hud = Hud();
  for (size_t a = 0; a < hud.size(); ++a) {
    for (size_t b = a + 1; b < hud.size(); ++b) {
      EXPECT_FALSE(hud[a].second.Meets(hud[b].second.rc))
          << hud[a].first << " " << Text(hud[a].second.rc) << " overlaps " << hud[b].first << " "
          << Text(hud[b].second.rc);
    }
  }
}

TEST_P(ContentLayoutTest, TheMonitorsFrontLeavesItsScreensInSight) {
  PlaceAll(CLayoutItemBase::kOn);
  const auto* casing = dynamic_cast<const CLayoutItemMonitor*>(g_LayoutMgr.FindItem(10));
  ASSERT_NE(casing, nullptr);
  const CSprite* front = casing->GetFollower(CLayoutItemMonitor::kFront);
  const CSprite* screen = casing->GetFollower(CLayoutItemMonitor::kScreen1);
  ASSERT_TRUE(front != nullptr && screen != nullptr);
  const CImage* bezel = front->m_pImage;
  ASSERT_TRUE(bezel != nullptr && bezel->m_pTex != nullptr);
  // The screens show through the front (drawn above them) wherever they are drawn.
  const RECT shown = SpriteRect(*screen);
  const int32_t left = front->m_nX - bezel->m_nHotSpotX;
  const int32_t top = front->m_nY - bezel->m_nHotSpotY;
  for (const POINT at :
       {POINT{shown.left, shown.top}, POINT{shown.right - 1, shown.bottom - 1},
        POINT{(shown.left + shown.right) / 2, (shown.top + shown.bottom) / 2}}) {
    EXPECT_EQ(bezel->m_pTex->GetPixel(at.x - left, at.y - top) >> 24, 0u)
        << "the front hides the screen at (" << at.x << "," << at.y << ")";
  }
  EXPECT_NE(bezel->m_pTex->GetPixel(bezel->m_nHotSpotX, 5) >> 24, 0u) << "the bezel itself";
}

// The between-level items a player sees at once: the Delivery tween (tablet, tokens, menu,
// start, shop, progress), the Relax tween and the game-over panel with the token counter.
TEST_P(ContentLayoutTest, NoTwoItemsOfATweenOverlap) {
  PlaceAll(CLayoutItemBase::kOn);
  const std::vector<std::vector<int32_t>> screens = {
      {13, 14, 15, 16, 18, 19}, {20, 15, 19}, {17, 14}};
  for (const std::vector<int32_t>& ids : screens) {
    for (size_t a = 0; a < ids.size(); ++a) {
      for (size_t b = a + 1; b < ids.size(); ++b) {
        const CLayoutItemBase* first = g_LayoutMgr.FindItem(ids[a]);
        const CLayoutItemBase* second = g_LayoutMgr.FindItem(ids[b]);
        const Extent one = ExtentOf(*first);
        const Extent two = ExtentOf(*second);
        EXPECT_FALSE(one.Meets(two.rc))
            << first->GetPlacement().szName << " " << Text(one.rc) << " overlaps "
            << second->GetPlacement().szName << " " << Text(two.rc);
      }
    }
  }
}

// The scan line sweeps inside a fixed clip and the wipe uncovers the new page from a fixed
// line: the tablet's screen must fill that clip, or the line shows on the casing above it.
TEST_P(ContentLayoutTest, TheTabletsScreenFillsTheScanLinesClip) {
  PlaceAll(CLayoutItemBase::kOn);
  const auto* tablet = dynamic_cast<const CLayoutItemTweenTablet*>(g_LayoutMgr.FindItem(13));
  ASSERT_NE(tablet, nullptr);
  const CSprite* screen = tablet->GetFollower(CLayoutItemTweenTablet::kScreenSprite);
  const CSprite* scan = tablet->GetFollower(CLayoutItemTweenTablet::kScanLine);
  ASSERT_TRUE(screen != nullptr && scan != nullptr);
  const RECT shown = SpriteRect(*screen);
  EXPECT_LE(shown.top, scan->m_rcClip.top) << Text(shown);
  EXPECT_GE(shown.bottom, scan->m_rcClip.bottom) << Text(shown);
}

// The glyphs a number shows, laid out for its current value, as one rectangle.
Extent GlyphsOf(CSpriteNumBase& number) {
  number.Refresh();
  Extent extent;
  for (auto* e = number.m_List.GetHeadElem(); e != nullptr; e = e->GetNext()) {
    const auto* glyph = static_cast<const CSprite*>(e->GetObject());
    if (!glyph->IsHidden()) {
      extent.Add(SpriteRect(*glyph));
    }
  }
  return extent;
}

// Every goal a level of the mode sets.
std::set<int32_t> LevelGoals() {
  std::set<int32_t> goals;
  for (int32_t level = 1; level <= CLevelMgr::kMaxLevel; ++level) {
    g_CurrentLevel = level;
    g_LevelMgr.Setup();
    goals.insert(g_LevelMgr.GetShippingGoal());
  }
  return goals;
}

// The shipping item centres its goal and its shipped amount right of its picture's centre. At
// every goal a level sets, with up to twice the goal shipped (the top of the shipping rating),
// both numbers stand on the panel, clear of its rim by a margin on either side.
TEST_P(ContentLayoutTest, TheShippingNumbersKeepInsideTheirPanelAtEveryGoal) {
  constexpr int32_t kMargin = 6;
  PlaceAll(CLayoutItemBase::kOn);
  CLayoutItemBase* shipping = g_LayoutMgr.FindItem(2);
  const CSprite* panel = shipping->GetSprite();
  ASSERT_TRUE(panel != nullptr && panel->m_pImage != nullptr && panel->m_pImage->m_pTex != nullptr);
  const RECT at = SpriteRect(*panel);
  const auto opaque = [&](int32_t x, int32_t y) {
    return x >= at.left && x < at.right && y >= at.top && y < at.bottom &&
           (panel->m_pImage->m_pTex->GetPixel(x - at.left, y - at.top) >> 24) == 0xFF;
  };
  for (const int32_t goal : LevelGoals()) {
    for (const int32_t shipped : {0, goal - 25, goal * 2}) {
      g_LevelMgr.m_nShippingGoal = goal;
      g_Player.SetShippingTotal(shipped);
      shipping->Update();
      int32_t numbers = 0;
      CDynamicMgr* dynamics = g_ZanKel.m_pDynamicMgr;
      for (CDynamic* d = dynamics->GetFirstSprite(); d != nullptr; d = dynamics->GetNextSprite()) {
        auto* number = dynamic_cast<CSpriteNumBase*>(d);
        if (number == nullptr || (d->m_dwKelFlags & CDynamic::kDeleteMe) != 0 ||
            number->m_nX != shipping->GetX() + 25) {
          continue;
        }
        ++numbers;
        const RECT r = GlyphsOf(*number).rc;
        const bool clear =
            opaque(r.left - kMargin, r.top) && opaque(r.right - 1 + kMargin, r.top) &&
            opaque(r.left - kMargin, r.bottom - 1) && opaque(r.right - 1 + kMargin, r.bottom - 1);
        EXPECT_TRUE(clear) << "goal " << goal << ", shipped " << shipped << ": a number at "
                           << Text(r) << " on the panel at " << Text(at);
        if (!clear) {
          return;
        }
      }
      ASSERT_EQ(numbers, 2) << "the goal and the shipped amount";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(, ContentLayoutTest, ::testing::ValuesIn(kCases), ZanNameFromLabel());

}  // namespace
