/*
 * Drives the layout's sprites each time their logic runs. Item and follower sprites carry their
 * item's id in the logic's user value and look the item up through g_LayoutMgr on every run, so
 * they keep no pointer that a rebuilt layout could leave dangling. Both go through Running, which
 * gives a tween the frame first. The darken overlay has no item; it is a small state machine that
 * follows the layout's darken flag.
 */
#include "presentation/layout/LayoutLogics.h"

#include "app/kel/Sprite.h"
#include "gameplay/common/GameplayGlobals.h"
#include "presentation/layout/LayoutItemBase.h"
#include "presentation/layout/LayoutMgr.h"
#include "presentation/layout/LayoutPlacement.h"
#include "presentation/tween/SpriteTween.h"

namespace {

constexpr int32_t kRunning = 15;
constexpr int32_t kDarkWaiting = 5;
constexpr int32_t kDarkTransparency = 180;
constexpr const char* kFades = "GAME_DIALOGS_FADES";

// Also null while the layout is not marked created, so a sprite run at that time is orphaned as if
// its item had gone.
CLayoutItemBase* ItemOf(CDynamic* dynamic) {
  return g_LayoutMgr.FindItem(static_cast<int32_t>(dynamic->m_pLogic->m_nUser));
}

// The item is gone: so is its sprite.
void Orphaned(CDynamic* dynamic) {
  dynamic->m_dwVisualFlags |= CVisual::kHidden;
  dynamic->m_dwKelFlags |= CDynamic::kDeleteMe;
}

// The sprite's item when the sprite is to follow it this frame: a sprite whose item is gone is
// removed, a running tween has the frame, and the first run clips the sprite and sets it up.
template <class FirstRun>
CLayoutItemBase* Running(CSprite* sprite, FirstRun firstRun) {
  CLayoutItemBase* item = ItemOf(sprite);
  if (item == nullptr) {
    Orphaned(sprite);
    return nullptr;
  }
  if (TweenUpdate(sprite)) {
    return nullptr;
  }
  CLogic* logic = sprite->m_pLogic;
  if (logic->m_nState == 0) {
    sprite->m_dwVisualFlags |= CVisual::kClipToBackFrame;
    firstRun(*item);
    logic->m_nState = kRunning;
  }
  // In any other state the sprite keeps its last position and does not animate.
  return logic->m_nState == kRunning ? item : nullptr;
}

}  // namespace

int LayoutItemLogic(CDynamic* dynamic) {
  auto* sprite = static_cast<CSprite*>(dynamic);
  const auto setUp = [sprite](CLayoutItemBase& item) { item.SetupSprite(sprite); };
  if (CLayoutItemBase* item = Running(sprite, setUp)) {
    sprite->m_nX = item->GetX();
    sprite->m_nY = item->GetY();
  }
  return 0;
}

int LayoutItemFollowerLogic(CDynamic* dynamic) {
  auto* sprite = static_cast<CSprite*>(dynamic);
  if (CLayoutItemBase* item = Running(sprite, [](CLayoutItemBase&) {})) {
    sprite->m_AniProg.Step();
    // With the item at x 500 and -20 in slot 0 the follower stands at 480; the sum is clamped
    // rather than wrapped.
    sprite->m_nX = ClampedSum(item->GetX(), sprite->m_pLogic->m_aData[0]);
    sprite->m_nY = ClampedSum(item->GetY(), sprite->m_pLogic->m_aData[1]);
  }
  return 0;
}

int LayoutTweenDarkenLogic(CDynamic* dynamic) {
  if (TweenUpdate(dynamic)) {
    return 0;
  }
  auto* sprite = static_cast<CSprite*>(dynamic);
  CLogic* logic = sprite->m_pLogic;
  switch (logic->m_nState) {
    case 0:
      sprite->SetImageSetByName(kFades, 1);
      sprite->m_dwVisualFlags |= CVisual::kHidden | CVisual::kClipToBackFrame;
      sprite->m_fScaleX = sprite->m_fScaleY = 64.0f;
      sprite->m_nX = 512;
      sprite->m_nY = 384;
      logic->m_nState = kDarkWaiting;
      break;
    case kDarkWaiting:
      // Set on every run, so the overlay is hidden again once a fade-out has brought it back to
      // this state.
      sprite->m_dwVisualFlags |= CVisual::kHidden;
      if (g_LayoutMgr.m_bDarken) {
        TweenStartFadeIn(sprite, 750, kRunning, kDarkTransparency);
      }
      break;
    case kRunning:
      sprite->m_dwVisualFlags |= CVisual::kTransparent;
      // Held at the value the fade-in ends on and the fade-out starts from, so there is no jump
      // between them.
      sprite->m_nTransparency = kDarkTransparency;
      if (!g_LayoutMgr.m_bDarken) {
        TweenStartFadeOut(sprite, 500, g_dwGameTime, kDarkWaiting, kDarkTransparency);
      }
      break;
    case kTweenRemoveState:
      sprite->m_dwKelFlags |= CDynamic::kDeleteMe;
      break;
    default:
      break;
  }
  return 0;
}
