#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "app/gui/ZanGui.h"
#include "app/gui/ZanGuiCtrl.h"
#include "app/kel/DynamicMgr.h"
#include "app/kel/Logic.h"
#include "app/kel/Sprite.h"
#include "gameplay/action/ActionMgr.h"
#include "gameplay/common/GameplayCommands.h"
#include "gameplay/common/LogicFields.h"
#include "gameplay/manager/ShipMgrFixture.h"
#include "gameplay/powerup/PowerupMgr.h"
#include "gameplay/powerup/PowerupProjectileLogic.h"

// The powerups over a docked SHUTTLE: the use buttons 40272..40274 centred at (100 + 100 kind, 700)
// in the play state's GUI, the timer bar (item 7) at (600, 50), the monitor casing (item 10) at
// (900, 600), the projectile logic and a test trail logic registered, scoring reading the real
// profit multiplier.
class PowerupTest : public ShipMgrTest {
protected:
  static constexpr int32_t kTrailId = 1701;

  void SetUp() override {
    ShipMgrTest::SetUp();
    g_ZanKel.m_pLogicMgr->Register(&PowerupProjectileLogic, kPowerupProjectileLogic, 0);
    if (m_bTrailLogic) {
      g_ZanKel.m_pLogicMgr->Register(&AlphaTrailLogic, kAlphaTrailLogic, 0);
    }
    for (int32_t kind = 1; kind <= 3; ++kind) {
      auto* button = new CZanGuiCtrl();
      button->Create(UsePowerupCommand(kind), RECT{60 + 100 * kind, 680, 140 + 100 * kind, 720},
                     0, 0);
      ASSERT_TRUE(m_Gui.AddCtrl(button));
    }
    m_Links.pGui = &m_Gui;
    m_Links.itemPositions = {{7, {600, 50}}, {10, {900, 600}}};
    g_LevelTimeLeft = 0;
    g_bLevelDecided = 0;
    g_PowerupMgr.Init();
  }

  void TearDown() override {
    g_PowerupMgr.Term();
    g_LevelTimeLeft = 0;
    g_bLevelDecided = 0;
    m_Gui.Clear();
    ShipMgrTest::TearDown();
  }

  // A SHUTTLE of the given hold docked and ready (its one blocker layout blocks the first cell).
  CShipInst* Dock(const std::vector<const char*>& hold) {
    ShipTypeSpec spec;
    spec.hold = hold;
    spec.nBlockerLayouts = 1;
    Open(ShipTypeItems(spec));
    CShipInst* ship = g_ShipMgr.CreateShipInst("SHUTTLE", 512, 384);
    g_ShipMgr.SetActiveShipInst(ship);
    for (int32_t i = 0; i < 400 && !ship->IsReady(); ++i) {
      Frame();
    }
    EXPECT_TRUE(ship->IsReady());
    m_Cues.Clear();
    g_ActionMgr.Clear();
    return ship;
  }

  // One 16 ms play frame: ships, powerups, sprites.
  void Frame() {
    g_dwGameTime += 16;
    g_dwFrameTime = 16;
    g_ShipMgr.Update();
    g_PowerupMgr.Update();
    g_ZanKel.m_pDynamicMgr->Update(false);
  }

  // Frames until the projectile has landed and gone; the frames run.
  int32_t FlyOut() {
    int32_t frames = 0;
    while (frames < 200 && g_ZanKel.m_pDynamicMgr->FindSpriteById(CPowerupMgr::kProjectileId)) {
      Frame();
      ++frames;
    }
    return frames;
  }

  CPowerup& Record(int32_t kind) { return *g_PowerupMgr.GetPowerup(kind); }

  std::vector<CSprite*> Trails() {
    std::vector<CSprite*> trails;
    for (CDynamic* d = g_ZanKel.m_pDynamicMgr->GetFirstSprite(); d != nullptr;
         d = g_ZanKel.m_pDynamicMgr->GetNextSprite()) {
      if (d->m_nId == kTrailId && (d->m_dwKelFlags & CDynamic::kDeleteMe) == 0) {
        trails.push_back(static_cast<CSprite*>(d));
      }
    }
    return trails;
  }

  // The trail as the game's fading trail behaves: gone at its end time.
  static int AlphaTrailLogic(CDynamic* dynamic) {
    if (g_dwGameTime >= static_cast<uint32_t>(dynamic->m_pLogic->m_aData[kLogicEndTime])) {
      dynamic->m_dwKelFlags |= CDynamic::kDeleteMe;
    }
    return 0;
  }

  CZanGui m_Gui;
  bool m_bTrailLogic = true;
};
