/*
 * Runs the two signs of the ship edit mode as small state machines on their sprites' logics. Each
 * call first asks SignToRun whether the sign may act, then the state picks a fade. After the setup
 * nothing here writes the state directly: each fade is handed the state that is to follow it.
 */
#include "gameplay/edit/ShipEditLogics.h"

#include <algorithm>
#include <cstdio>

#include "app/kel/Image.h"
#include "app/kel/ImageMgr.h"
#include "app/kel/ImageSet.h"
#include "app/kel/Logic.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/links/GameplayLinks.h"
#include "gameplay/manager/ShipMgr.h"

namespace {

constexpr int32_t kStateIdle = 90002;
constexpr int32_t kStateShown = 15;
constexpr int32_t kStateFading = 11;
constexpr uint32_t kFadeInMs = 100;
constexpr const char* kModeSet = "GAME_EDIT_SIGNS_MODE";
constexpr const char* kSavedSet = "GAME_EDIT_SIGNS_SAVED";
constexpr const char* kDigitSet = "GAME_EDIT_NUMBERS_WHITE";
constexpr int32_t kDigitsX = 85;
constexpr int32_t kDigitsY = 17;

void Hide(CSprite* sprite) { sprite->m_dwVisualFlags |= CVisual::kHidden; }

// The sign when its own states run this frame: only while a ship is docked and no tween moves
// it. The first call sets it up idle and hidden on the first frame of its set, value 0.
CSprite* SignToRun(CDynamic* dynamic, const char* set) {
  auto* sprite = static_cast<CSprite*>(dynamic);
  // The docked ship is tested first, so without one TweenUpdate is not called from here and a
  // running fade is not moved on.
  if (g_ShipMgr.GetActiveShipInst() == nullptr || g_GameplayLinks.tweens->TweenUpdate(sprite)) {
    return nullptr;
  }
  // State 0 marks a sign not yet set up. The idle state has another number, so the setup runs once
  // unless something puts the state back to 0.
  if (sprite->m_pLogic->m_nState == 0) {
    sprite->m_pLogic->m_nState = kStateIdle;
    sprite->m_pLogic->m_nUser = 0;
    sprite->SetImageSetByNameFirst(set);
    Hide(sprite);
    return nullptr;
  }
  return sprite;
}

// Frame 1 becomes frame 0 with the number's digits stamped along it.
void DrawNumber(CSprite* sprite, int32_t number) {
  CImageSet* set = sprite->m_pImageSet;
  CImage* blank = set != nullptr ? set->GetImage(0) : nullptr;
  CImage* shown = set != nullptr ? set->GetImage(1) : nullptr;
  // Copying the blank frame first wipes the digits of the number shown before, which would
  // otherwise show through the new ones.
  if (blank == nullptr || shown == nullptr || !shown->CopyFrom(blank)) {
    return;
  }
  char text[16];
  std::snprintf(text, sizeof(text), "%i", number);
  int32_t x = kDigitsX;
  for (const char* c = text; *c != '\0'; ++c) {
    // A minus sign lies below '0' in the character set and is clamped to digit 0, so -12 would be
    // drawn as 012.
    const int32_t digit = std::clamp(*c - '0', 0, 9);
    CImage* image = g_ZanKel.m_pImageMgr != nullptr
                        ? g_ZanKel.m_pImageMgr->GetImage(kDigitSet, digit)
                        : nullptr;
    if (image == nullptr) {
      continue;
    }
    shown->BlitFrom(image, x, kDigitsY);
    // Each digit begins where the one before ended: after a first image 10 wide, the second digit
    // stands at 85 + 10 = 95. A digit without an image takes no room.
    x += image->m_nWidth;
  }
}

}  // namespace

int ShipEditModeOnOff(CDynamic* dynamic) {
  CSprite* sprite = SignToRun(dynamic, kModeSet);
  if (sprite == nullptr) {
    return 0;
  }
  switch (sprite->m_pLogic->m_nState) {
    case kStateIdle:
      Hide(sprite);
      // The flag is polled, so a switch of the mode during a fade is noticed once the sign is back
      // in the idle or shown state.
      if (g_bShipEditMode) {
        sprite->SetFrame(1);
        g_GameplayLinks.tweens->TweenStartFadeIn(sprite, kFadeInMs, kStateShown, 0);
      }
      break;
    case kStateShown:
      if (!g_bShipEditMode) {
        sprite->SetFrame(0);
        g_GameplayLinks.tweens->TweenStartFadeOut(sprite, 300, g_dwGameTime + 500, kStateIdle, 0);
      }
      break;
    default:
      break;
  }
  return 0;
}

int ShipEditSaved(CDynamic* dynamic) {
  CSprite* sprite = SignToRun(dynamic, kSavedSet);
  if (sprite == nullptr) {
    return 0;
  }
  switch (sprite->m_pLogic->m_nState) {
    case kStateIdle:
      Hide(sprite);
      break;
    case kStateShown:
      DrawNumber(sprite, static_cast<int32_t>(sprite->m_pLogic->m_nUser));
      sprite->SetFrame(1);
      g_GameplayLinks.tweens->TweenStartFadeIn(sprite, kFadeInMs, kStateFading, 0);
      break;
    case kStateFading:
      // The third argument is a point in game time, not a span, so it is built from g_dwGameTime
      // when the fade is ordered.
      g_GameplayLinks.tweens->TweenStartFadeOut(sprite, 500, g_dwGameTime + 2000, kStateIdle, 0);
      break;
    default:
      break;
  }
  return 0;
}
