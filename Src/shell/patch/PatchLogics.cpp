/*
 * Steps the map's sprites through small state machines: a destination marker sets its picture
 * once, and the title bar waits off screen and then slides in. Both first let a running tween move
 * the sprite and do nothing else in that call. The state kept in the sprite's logic decides what
 * the next call does.
 */
#include "shell/patch/PatchLogics.h"

#include <cstdio>

#include "app/kel/Dynamic.h"
#include "app/kel/Logic.h"
#include "app/kel/Sprite.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/cue/SoundCues.h"
#include "gameplay/level/DestinationMgr.h"
#include "gameplay/links/GameplayLinks.h"
#include "shell/patch/PatchMap.h"

namespace {

constexpr int32_t kRest = 5;
constexpr int32_t kShow = 15;
constexpr int32_t kBarStartX = -600;
constexpr int32_t kBarRestX = 60;
constexpr int32_t kBarY = 37;
constexpr uint32_t kBarWaitMs = 1100;
constexpr uint32_t kBarSlideMs = 500;

CSprite* AsSprite(CDynamic* dynamic) {
  // Callers use m_pLogic unchecked, so a sprite without one is turned away here.
  auto* sprite = dynamic_cast<CSprite*>(dynamic);
  return sprite != nullptr && sprite->m_pLogic != nullptr ? sprite : nullptr;
}

void ShowDestination(CSprite* sprite, const CPatch& patch) {
  const char* name = CDestinationMgr::GetDestinationName(patch.nDestination);
  if (name == nullptr) {
    return;
  }
  char set[64];
  std::snprintf(set, sizeof set, "PATCH_DESTINATIONS_%s", name);
  // Image 2 of the set is the locked picture and image 1 the open one.
  sprite->SetImageSetByName(set, patch.bLocked ? 2 : 1);
}

}  // namespace

int PatchDestLogic(CDynamic* dynamic) {
  CSprite* sprite = AsSprite(dynamic);
  if (sprite == nullptr) {
    return 1;
  }
  // m_nUser holds the destination number that the map stored when it created the marker.
  const CPatch* patch = g_PatchMap.GetPatch(static_cast<int32_t>(sprite->m_pLogic->m_nUser));
  if (patch == nullptr) {
    sprite->m_dwKelFlags |= CDynamic::kDeleteMe;
    return 1;
  }
  if (g_GameplayLinks.tweens->TweenUpdate(sprite)) {
    return 1;
  }
  if (sprite->m_pLogic->m_nState == 0) {
    ShowDestination(sprite, *patch);
    // Leaving state 0 keeps the picture from being set again, so a later change of bLocked does
    // not show on this marker.
    sprite->m_pLogic->m_nState = kShow;
  }
  return 1;
}

int PatchBarLogic(CDynamic* dynamic) {
  CSprite* sprite = AsSprite(dynamic);
  if (sprite == nullptr || g_GameplayLinks.tweens->TweenUpdate(sprite)) {
    return 1;
  }
  CLogic* logic = sprite->m_pLogic;
  if (logic->m_nState == 0) {
    sprite->m_nX = kBarStartX;
    sprite->m_nY = kBarY;
    sprite->SetImageSetByName("PATCH_TITLEBAR", 1);
    logic->m_nDelay = kBarWaitMs;
    logic->m_nState = kShow;
  } else if (logic->m_nState == kShow) {
    sprite->m_dwVisualFlags &= ~CVisual::kHidden;
    // The slide covers 660 pixels, from x -600 to 60, in 500 ms. kRest matches neither branch
    // above, so in that state the bar stays put and the cue is not repeated.
    g_GameplayLinks.tweens->TweenStartMove(sprite, kBarSlideMs, g_dwGameTime, kBarStartX, kBarY,
                                           kBarRestX, kBarY, kRest);
    PlayCue("PATCH_BAR");
  }
  return 1;
}
