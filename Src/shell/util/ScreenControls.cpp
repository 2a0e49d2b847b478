/*
 * Moves controls and sprites sideways, draws a tiled background and spawns a hint arrow for the
 * shell's screens. The sprite and background calls do nothing until the sprite library is up. The
 * hint arrow's once-only rule rests on a flag the caller owns and passes in.
 */
#include "shell/util/ScreenControls.h"

#include "app/gui/ZanGui.h"
#include "app/gui/ZanGuiKelButtonCtrl.h"
#include "app/kel/DynamicMgr.h"
#include "app/kel/FixedMgr.h"
#include "app/kel/PageMgr.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/links/GameplayLinks.h"
#include "presentation/dynamics/SpriteDynamics.h"
#include "shell/kel/KelRoot.h"

namespace {

constexpr int32_t kHintAfterMs = 20000;
constexpr uint32_t kHintLifeMs = 20000;
constexpr int32_t kHintPointsDown = 2;

}  // namespace

void MoveCtrlX(CZanGui& gui, int32_t id, int32_t x) {
  CZanGuiCtrl* ctrl = gui.FindCtrl(id);
  if (ctrl == nullptr) {
    return;
  }
  ctrl->SetCentre(x, ctrl->m_nCentreY, true);
  ctrl->Update();
  // Only this kind of button has a sprite to place; for other controls the work ends with Update.
  if (auto* button = dynamic_cast<CZanGuiKelButtonCtrl*>(ctrl)) {
    RunDynamicLogic(button->GetSprite());
  }
}

void MoveSpriteX(int32_t id, int32_t x) {
  if (!IsKelUp()) {
    return;
  }
  if (CSprite* sprite = g_ZanKel.m_pDynamicMgr->FindSpriteById(id)) {
    sprite->m_nX = x;
  }
}

void DrawTileBackground(const char* imageSet) {
  if (!IsKelUp()) {
    return;
  }
  // The frame state is set before the tile is added and flushed into the two pages.
  g_ZanKel.m_nFrameState = CZanKel::kFrameDrawing;
  CPageMgr* pages = g_ZanKel.m_pPageMgr;
  g_ZanKel.m_pFixedMgr->AddTileByName(512, 384, imageSet, 1, 0);
  g_ZanKel.m_pFixedMgr->DrawAndFlush(pages->m_pPage1.get(), pages->m_pPage2.get());
}

void SpawnHintArrowOnce(int32_t screenTimeMs, bool* shown, int32_t x, int32_t y) {
  // At exactly 20000 ms nothing spawns yet. When an arrow already exists, shown stays false, so a
  // later call can still spawn one after it has gone.
  if (screenTimeMs <= kHintAfterMs || *shown || DynamicIdExists(kHintArrowId)) {
    return;
  }
  const int32_t layer = g_PlaySubState == kPlaySubStatePlay ? 4520 : 22000;
  g_GameplayLinks.tips->SpawnArrow(x, y, kHintPointsDown, 0, kHintLifeMs, 0, layer);
  *shown = true;
}
