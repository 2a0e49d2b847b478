#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/gui/ZanGui.h"
#include "app/gui/ZanGuiKelButtonCtrl.h"
#include "app/kel/ImageMgr.h"
#include "foundation/rez/ZanRezMgr.h"
#include "gameplay/level/LevelMgr.h"
#include "gameplay/player/Player.h"
#include "presentation/hud/HudSets.h"
#include "presentation/layout/LayoutMgr.h"
#include "presentation/layout/LayoutTestItem.h"
#include "support/LayoutFiles.h"
#include "support/RezFixtures.h"

// The play screen's layout with the real items where they exist (test items elsewhere), every
// item placed on at (100 + id, 200) and off at (100 + id, 900) with no travel time, the
// number and button image sets, and a GUI container.
class HudTestWorld : public LayoutKelTest {
 protected:
  static CLayoutItemBase* MakeItem(const LayoutItemRow& row) {
    return row.pfnMake != nullptr ? row.pfnMake() : new CTestLayoutItem;
  }
  void SetUp() override {
    LayoutKelTest::SetUp();
    for (const char* set : kHudNumberSets) {
      for (int32_t frame = 0; frame <= 12 && !IsMissing(set); ++frame) {
        g_ZanKel.m_pImageMgr->AddEmptyImage(10, 12, set, frame, 255);
      }
    }
    for (const char* set : kHudButtonSets) {
      for (int32_t frame = 0; frame <= 3 && !IsMissing(set); ++frame) {
        g_ZanKel.m_pImageMgr->AddEmptyImage(40, 20, set, frame, 255);
      }
    }
    m_Gui.Init();
    m_Links.pGui = &m_Gui;
    g_LayoutMgr.SetItemMakerForTests(&MakeItem);
    g_Player.Clear();
    g_LevelMgr = CLevelMgr{};
    Open();
  }
  void TearDown() override {
    g_LayoutMgr.Term();
    g_LayoutMgr.SetItemMakerForTests(nullptr);
    m_Gui.Clear();
    g_Player.Clear();
    g_LevelMgr = CLevelMgr{};
    g_RelaxShipsLeft = 0;
    LayoutKelTest::TearDown();
    g_RezMgr.Term();
  }
  // The layout beside any other items the test's archive holds.
  void Open(const std::vector<rezfix::Item>& others = {}) {
    std::vector<LayoutTypeSpec> types;
    for (const LayoutItemRow& row : kLayoutItemRows) {
      const std::string x = std::to_string(100 + row.nId);
      types.push_back({row.sName,
                       {{"NormOnX", x},
                        {"NormOnY", "200"},
                        {"NormOffX", x},
                        {"NormOffY", "900"},
                        {"WideOnX", x},
                        {"WideOnY", "200"},
                        {"WideOffX", x},
                        {"WideOffY", "900"}}});
    }
    g_RezMgr.Term();
    std::vector<rezfix::Item> items = {{"GAME/IMAGES/LAYOUT/LAYOUT.ZNF", LayoutText(types)}};
    items.insert(items.end(), others.begin(), others.end());
    m_Archive = rezfix::Archive(items);
    ASSERT_TRUE(g_RezMgr.OpenFromMemory(m_Archive.data(), m_Archive.size()));
  }
  bool IsMissing(const char* set) const {
    return m_sMissing != nullptr && std::string(m_sMissing) == set;
  }
  CZanGuiKelButtonCtrl* Button(int32_t command) {
    return dynamic_cast<CZanGuiKelButtonCtrl*>(m_Gui.FindCtrl(command));
  }
  bool Enabled(int32_t command) {
    CZanGuiKelButtonCtrl* button = Button(command);
    return button != nullptr && !button->Has(CZanGuiCtrl::kDisabled);
  }
  // The item's number displays (sprites of id 8402 with digits) in creation order.
  template <class Item>
  Item* Find(int32_t id) {
    return dynamic_cast<Item*>(g_LayoutMgr.FindItem(id));
  }
  // A frame of ms: the layout's update, then the sprites' logics.
  void Step(uint32_t ms = 16) {
    g_dwFrameTime = ms;
    g_LayoutMgr.Update();
    Frame(ms);
  }

  // A set the world leaves out.
  const char* m_sMissing = nullptr;
  CZanGui m_Gui;
  std::vector<uint8_t> m_Archive;
};
