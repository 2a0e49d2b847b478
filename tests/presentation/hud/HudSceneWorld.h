#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "app/gui/ZanGui.h"
#include "app/gui/ZanGuiKelButtonCtrl.h"
#include "app/kel/DynamicMgr.h"
#include "app/kel/Image.h"
#include "app/kel/ImageMgr.h"
#include "app/kel/ImageSet.h"
#include "app/kel/MultiSprite.h"
#include "app/kel/ZanKel.h"
#include "gameplay/level/LevelMgr.h"
#include "gameplay/player/Player.h"
#include "graphics/display/ZanDisplayMgrD3DWin.h"
#include "graphics/frame/ZanDisplayRenderViewFrame.h"
#include "presentation/hud/HudSets.h"
#include "presentation/layout/LayoutItemBase.h"
#include "presentation/layout/LayoutMgr.h"
#include "presentation/layout/LayoutScreen.h"
#include "support/LayoutFiles.h"
#include "support/PlaySim.h"
#include "support/ShipArchive.h"
#include "support/WideFrame.h"

// One picture the last frame drew for the layout: the sprite's id and layer, where its picture
// stood before any clipping (work coordinates, right and bottom inclusive), its frame and its
// transparency.
struct HudDrawn {
  int32_t nId = 0;
  int32_t nLayer = 0;
  RECT rc{};
  int32_t nFrame = 0;
  int32_t nAlpha = 0;
  const CImageSet* pSet = nullptr;
  auto Key() const {
    return std::make_tuple(nId, nLayer, rc.left, rc.top, rc.right, rc.bottom, nFrame, nAlpha);
  }
  bool operator==(const HudDrawn& other) const { return Key() == other.Key(); }
  bool operator<(const HudDrawn& other) const { return Key() < other.Key(); }
  friend void PrintTo(const HudDrawn& d, std::ostream* out) {
    *out << "sprite " << d.nId << " layer " << d.nLayer << " (" << d.rc.left << ", " << d.rc.top
         << ")-(" << d.rc.right << ", " << d.rc.bottom << ") frame " << d.nFrame << " alpha "
         << d.nAlpha;
  }
};

// Where an item rests and waits in the fixture's layout: the same anchored points for the 4:3 and
// the wide screen, measured inwards from the anchor's edges as a sane layout places them.
struct HudPlace {
  const char* sName;
  const char* sReference;
  int32_t nOnX;
  int32_t nOnY;
  int32_t nOffX;
  int32_t nOffY;
};

// Every item near its own edge or corner, far enough in that its numbers, bars and buttons stay
// on screen, and waiting beyond that edge.
inline const HudPlace kSaneHud[] = {
    {"Monitor", "BottomLeft", 180, 200, -300, 200},
    {"ScoreLevel", "TopLeft", 220, 40, 220, -120},
    {"Shipping", "TopRight", 120, 90, -200, 90},
    {"SpecialBonus", "TopRight", 120, 220, -200, 220},
    {"Deadline", "TopRight", 420, 30, 420, -120},
    {"Counter", "TopRight", 160, 320, -200, 320},
    {"Points", "TopLeft", 60, 330, -200, 330},
    {"Launch", "BottomRight", 160, 120, -300, 120},
    {"Launch_Relax", "BottomRight", 160, 120, -300, 120},
    {"Menu", "BottomLeft", 100, 60, -200, 60},
    {"PowerupTime", "TopLeft", 220, 130, -300, 130},
    {"PowerupSingle", "TopLeft", 220, 200, -300, 200},
    {"PowerupMultiplier", "TopLeft", 220, 270, -300, 270},
    {"TweenStart", "BottomRight", 200, 150, -300, 150},
    {"TweenMenu", "BottomLeft", 200, 150, -300, 150},
    {"TweenTokens", "TopRight", 250, 150, -300, 150},
    {"TweenGameOver", "TopLeft", 512, 384, 512, -400},
    {"TweenTablet", "TopLeft", 512, 384, 512, -500},
    {"TweenPowerup", "TopLeft", 512, 384, 512, -500},
    {"TweenProgress", "TopLeft", 512, 200, 512, -300},
    {"TweenRelax", "TopLeft", 512, 384, 512, -500},
};

inline std::string SaneHudLayout() {
  std::vector<LayoutTypeSpec> types;
  for (const HudPlace& place : kSaneHud) {
    const std::string onX = std::to_string(place.nOnX);
    const std::string onY = std::to_string(place.nOnY);
    const std::string offX = std::to_string(place.nOffX);
    const std::string offY = std::to_string(place.nOffY);
    types.push_back({place.sName,
                     {{"NormOnX", onX},
                      {"NormOnY", onY},
                      {"NormOffX", offX},
                      {"NormOffY", offY},
                      {"NormReference", place.sReference},
                      {"WideOnX", onX},
                      {"WideOnY", onY},
                      {"WideOffX", offX},
                      {"WideOffY", offY},
                      {"WideReference", place.sReference},
                      {"OnDuration", "500"},
                      {"OffDuration", "400"}}});
  }
  return LayoutText(types);
}

// A headless game with the play-screen layout over it, drawn every 16 ms frame on the null
// backend: the sane layout above, the HUD's pictures as empty images of plausible sizes and the
// frame laid out for an output.
class HudSceneWorld : public ::testing::Test {
protected:
  // What else the archive holds beside the ships and the layout.
  virtual std::vector<rezfix::Item> ExtraItems() const { return {}; }
  // Whether the game's delayed-action queue runs the queued actions onto the layout.
  virtual bool RunsActionQueue() const { return false; }
  std::vector<rezfix::Item> Archive() const {
    std::vector<rezfix::Item> items = StandardShipTypes(2);
    items.push_back({"GAME/IMAGES/LAYOUT/LAYOUT.ZNF", SaneHudLayout()});
    const std::vector<rezfix::Item> extra = ExtraItems();
    items.insert(items.end(), extra.begin(), extra.end());
    return items;
  }
  void SetUp() override {
    PlaySim::Options options;
    options.ships = Archive();
    options.bRender = true;
    options.bActionQueue = RunsActionQueue();
    m_pSim = std::make_unique<PlaySim>(options);
    AddPictures();
    g_Player.Clear();
    g_LevelMgr = CLevelMgr{};
  }
  void TearDown() override {
    m_pSim.reset();
    g_Player.Clear();
    g_LevelMgr = CLevelMgr{};
    g_RelaxShipsLeft = 0;
  }

  static void Add(const char* set, int32_t first, int32_t last, int32_t width, int32_t height) {
    for (int32_t frame = first; frame <= last; ++frame) {
      g_ZanKel.m_pImageMgr->AddEmptyImage(width, height, set, frame, 255);
    }
  }
  static void AddPictures() {
    for (const char* set : kHudNumberSets) {
      Add(set, 0, 12, 10, 12);
    }
    for (const char* set : {"GAME_NUMBERS_AWARD", "GAME_NUMBERS_PROGRESS"}) {
      Add(set, 0, 12, 10, 12);
    }
    for (const char* set : kHudButtonSets) {
      Add(set, 0, 3, 40, 20);
    }
    // The plates, centred on the items' points as the art is: frames from 1.
    Add("GAME_LAYOUT_ITEMS_SCORELEVEL", 1, 1, 360, 50);
    Add("GAME_LAYOUT_ITEMS_SHIPPING", 1, 2, 120, 100);
    Add("GAME_LAYOUT_ITEMS_SPECIALBONUS", 1, 1, 120, 90);
    Add("GAME_LAYOUT_ITEMS_DEADLINE", 1, 1, 200, 40);
    Add("GAME_LAYOUT_ITEMS_COUNTER", 1, 1, 100, 60);
    Add("GAME_LAYOUT_ITEMS_POINTS", 1, 1, 60, 400);
    Add("GAME_LAYOUT_ITEMS_POINTS", 2, 3, 20, 20);
    Add("GAME_LAYOUT_ITEMS_LAUNCH", 1, 2, 120, 80);
    Add("GAME_LAYOUT_ITEMS_MENU", 1, 1, 80, 40);
    Add("GAME_LAYOUT_ITEMS_POWERUPS", 1, 3, 120, 50);
    Add("GAME_LAYOUT_ITEMS_MONITOR", 1, 1, 220, 160);
    for (const char* bar : {"GAME_LAYOUT_ITEMS_DEADLINE_BARS_GREEN",
                            "GAME_LAYOUT_ITEMS_DEADLINE_BARS_YELLOW",
                            "GAME_LAYOUT_ITEMS_DEADLINE_BARS_RED"}) {
      Add(bar, 1, 1, 148, 10);
    }
    Add("GAME_LAYOUT_ITEMS_POINTS_BARS", 1, 3, 10, 300);
    // The between-level panels.
    Add("GAME_LAYOUT_ITEMS_TWEEN_START", 1, 1, 200, 60);
    Add("GAME_LAYOUT_ITEMS_TWEEN_MENU", 1, 1, 200, 60);
    Add("GAME_LAYOUT_ITEMS_TWEEN_TOKENS", 1, 1, 220, 100);
    Add("GAME_LAYOUT_ITEMS_TWEEN_TOKENS_COIN", 1, 1, 30, 30);
    Add("GAME_LAYOUT_ITEMS_TWEEN_GAMEOVER", 1, 1, 500, 300);
    Add("GAME_LAYOUT_ITEMS_TWEEN_TABLET", 1, 1, 600, 500);
    Add("GAME_LAYOUT_ITEMS_TWEEN_POWERUPS", 0, 3, 400, 480);
    Add("GAME_LAYOUT_ITEMS_TWEEN_PROGRESS", 1, 1, 600, 120);
    Add("GAME_LAYOUT_ITEMS_TWEEN_RELAX", 0, 3, 560, 500);
    // The darkening: one small picture scaled over the screen.
    Add("GAME_DIALOGS_FADES", 1, 1, 16, 16);
    Add("GAME_LAYOUT_ITEMS_POWERUPS_SCOREMULTIPLIER_COUNTDOWN", 1, 60, 30, 30);
  }

  // The frame laid out for an output, the work area inside the wide back-frame art when there is
  // one, else on its own.
  static bool LayOut(int width, int height, bool backFrame) {
    auto* display = dynamic_cast<CZanDisplayMgrD3DWin*>(g_ZanKel.m_pDisplayMgr);
    if (backFrame) {
      return LayOutWideFrame(display, width, height);
    }
    return display != nullptr && display->GetRenderViewFrame()->Init(
                                     display, 1024, 768, width, height, nullptr, nullptr, nullptr,
                                     0, nullptr, 0, 0);
  }

  // Frames until no item travels (at most ten seconds' worth), then one more to draw them at rest.
  void Settle() {
    for (int i = 0; i < 625 && g_LayoutMgr.AnyItemTravelling(); ++i) {
      m_pSim->Frame();
    }
    m_pSim->Frame();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      m_pSim->Frame();
    }
  }

  // Where the sprite's picture stood in the last frame before any clipping; false when the
  // frame did not draw it.
  static bool PictureRect(const CSprite* sprite, RECT* rc) {
    if (sprite == nullptr || sprite->m_Drawn.marker != 0 || sprite->m_pImageSet == nullptr) {
      return false;
    }
    const CImage* image = sprite->m_pImageSet->GetImage(sprite->m_nFrame);
    if (image == nullptr) {
      return false;
    }
    *rc = {sprite->m_Drawn.x, sprite->m_Drawn.y, sprite->m_Drawn.x + image->m_nWidth - 1,
           sprite->m_Drawn.y + image->m_nHeight - 1};
    return true;
  }
  static void AddDrawn(const CSprite* sprite, std::vector<HudDrawn>* out) {
    HudDrawn drawn;
    if (!PictureRect(sprite, &drawn.rc)) {
      return;
    }
    drawn.nId = sprite->m_nId;
    drawn.nLayer = sprite->m_nLayer;
    drawn.nFrame = sprite->m_nFrame;
    drawn.pSet = sprite->m_pImageSet;
    drawn.nAlpha = (sprite->m_dwVisualFlags & CVisual::kTransparent) != 0
                       ? sprite->m_nTransparency
                       : -1;
    out->push_back(drawn);
  }
  // What the last frame drew of the items, their followers and numbers (a number's digits one
  // by one) and the layout's buttons, in a stable order; the darken overlay apart.
  std::vector<HudDrawn> HudDraws() {
    std::vector<HudDrawn> found;
    CDynamicMgr* dynamics = g_ZanKel.m_pDynamicMgr;
    for (CDynamic* d = dynamics->GetFirstSprite(); d != nullptr; d = dynamics->GetNextSprite()) {
      const bool item = d->m_nId == CLayoutItemBase::kSpriteId ||
                        d->m_nId == CLayoutItemBase::kFollowerId;
      if (!item || (d->m_dwKelFlags & CDynamic::kDeleteMe) != 0) {
        continue;
      }
      if (auto* multi = dynamic_cast<CMultiSprite*>(d)) {
        for (auto* e = multi->m_List.GetHeadElem(); e != nullptr; e = e->GetNext()) {
          AddDrawn(static_cast<CSprite*>(e->GetObject()), &found);
        }
      } else if (auto* sprite = dynamic_cast<CSprite*>(d)) {
        AddDrawn(sprite, &found);
      }
    }
    CZanGui& gui = m_pSim->Gui();
    for (int32_t i = 0; i < gui.GetCount(); ++i) {
      if (auto* button = dynamic_cast<CZanGuiKelButtonCtrl*>(gui.GetAt(i))) {
        if (CSprite* sprite = button->GetSprite()) {
          AddDrawn(sprite, &found);
        }
      }
    }
    std::sort(found.begin(), found.end());
    return found;
  }
  static CSprite* Darken() {
    return g_ZanKel.m_pDynamicMgr->FindSpriteById(CLayoutMgr::kDarkenId);
  }
  static bool Inside(const RECT& rc, const RECT& visible) {
    return rc.left >= visible.left && rc.top >= visible.top && rc.right < visible.right &&
           rc.bottom < visible.bottom;
  }
  static bool Meets(const RECT& rc, const RECT& visible) {
    return rc.left < visible.right && rc.right >= visible.left && rc.top < visible.bottom &&
           rc.bottom >= visible.top;
  }

  // Each item of the ids at rest on screen with its own picture inside the visible rectangle,
  // and nothing drawn straddling an edge (what waits off screen is drawn too); the layout's
  // pictures drawn on screen.
  std::vector<HudDrawn> ExpectResting(const std::vector<int32_t>& ids, const RECT& visible) {
    for (int32_t id : ids) {
      const CLayoutItemBase* item = g_LayoutMgr.FindItem(id);
      EXPECT_EQ(item->GetState(), CLayoutItemBase::kOn) << id;
      RECT plate{};
      EXPECT_TRUE(PictureRect(item->GetSprite(), &plate)) << "item " << id << " drawn";
      EXPECT_TRUE(Inside(plate, visible)) << "item " << id;
    }
    std::vector<HudDrawn> onScreen;
    for (const HudDrawn& d : HudDraws()) {
      if (Meets(d.rc, visible)) {
        EXPECT_TRUE(Inside(d.rc, visible)) << ::testing::PrintToString(d);
        onScreen.push_back(d);
      }
    }
    return onScreen;
  }

  std::unique_ptr<PlaySim> m_pSim;
};
