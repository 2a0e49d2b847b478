#include "app/kel/Dynamic.h"
#include "app/kel/Logic.h"
#include "gameplay/links/GameplayLinks.h"

namespace {

// The next states the two pop tweens end in: the dialog logics continue in 12060 after a pop
// in, and a popped-out sprite goes to removal.
constexpr int32_t kPopInNextState = 12060;
constexpr int32_t kRemoveState = 29;
constexpr int32_t kInvisible = 255;

// A tween with no owner to run it: its end values at once, then its next state.
bool EndAtOnce(CDynamic* sprite, int32_t nextState, bool hidden, int32_t transparency) {
  if (sprite == nullptr || sprite->m_pLogic == nullptr) {
    return false;
  }
  sprite->m_fScaleX = 1.0f;
  sprite->m_fScaleY = 1.0f;
  if (hidden) {
    sprite->m_dwVisualFlags |= CVisual::kHidden;
  } else {
    sprite->m_dwVisualFlags &= ~CVisual::kHidden;
  }
  if (transparency >= 0) {
    sprite->m_nTransparency = static_cast<uint8_t>(transparency);
  }
  sprite->m_pLogic->m_nState = nextState;
  return true;
}

bool FadeInAtOnce(CDynamic* sprite, int32_t nextState, int32_t finalTransparency) {
  const bool ended = EndAtOnce(sprite, nextState, false, finalTransparency);
  if (ended) {
    sprite->m_dwVisualFlags |= CVisual::kTransparent;
  }
  return ended;
}

bool FadeOutAtOnce(CDynamic* sprite, int32_t nextState) {
  if (sprite == nullptr || sprite->m_pLogic == nullptr) {
    return false;
  }
  sprite->m_nTransparency = kInvisible;
  sprite->m_pLogic->m_nState = nextState;
  return true;
}

CShipViewLink* View() { return g_GameplayLinks.pShipView; }

}  // namespace

bool CShipViewLink::TweenUpdate(CDynamic*) { return false; }

bool CShipViewLink::TweenStartPopIn(CDynamic* sprite) {
  return EndAtOnce(sprite, kPopInNextState, false, -1);
}

bool CShipViewLink::TweenStartPopOut(CDynamic* sprite) {
  return EndAtOnce(sprite, kRemoveState, true, -1);
}

bool CShipViewLink::TweenStartFadeIn(CDynamic* sprite, int32_t, int32_t nextState,
                                     int32_t finalTransparency) {
  return FadeInAtOnce(sprite, nextState, finalTransparency);
}

bool CShipViewLink::TweenStartFadeOut(CDynamic* sprite, int32_t, uint32_t, int32_t nextState,
                                      int32_t) {
  return FadeOutAtOnce(sprite, nextState);
}

int32_t CShipViewLink::SpawnDialogArrows(CDynamic*) { return 0; }

namespace links {

bool IsGrabberBusy() {
  return g_GameplayLinks.pPlayState != nullptr && g_GameplayLinks.pPlayState->IsGrabberBusy();
}

void SetPrimaryClick(bool seen) {
  if (g_GameplayLinks.pPlayState != nullptr) {
    g_GameplayLinks.pPlayState->SetPrimaryClick(seen);
  }
}

bool TweenUpdate(CDynamic* sprite) { return View() != nullptr && View()->TweenUpdate(sprite); }

bool TweenStartPopIn(CDynamic* sprite) {
  return View() != nullptr ? View()->TweenStartPopIn(sprite)
                           : EndAtOnce(sprite, kPopInNextState, false, -1);
}

bool TweenStartPopOut(CDynamic* sprite) {
  return View() != nullptr ? View()->TweenStartPopOut(sprite)
                           : EndAtOnce(sprite, kRemoveState, true, -1);
}

bool TweenStartFadeIn(CDynamic* sprite, int32_t durationMs, int32_t nextState,
                      int32_t finalTransparency) {
  if (View() != nullptr) {
    return View()->TweenStartFadeIn(sprite, durationMs, nextState, finalTransparency);
  }
  return FadeInAtOnce(sprite, nextState, finalTransparency);
}

bool TweenStartFadeOut(CDynamic* sprite, int32_t durationMs, uint32_t startTime,
                       int32_t nextState, int32_t startTransparency) {
  if (View() != nullptr) {
    return View()->TweenStartFadeOut(sprite, durationMs, startTime, nextState,
                                     startTransparency);
  }
  return FadeOutAtOnce(sprite, nextState);
}

int32_t SpawnDialogArrows(CDynamic* dialogSprite) {
  return View() != nullptr ? View()->SpawnDialogArrows(dialogSprite) : 0;
}

void CloseTip() {
  if (View() != nullptr) {
    View()->CloseTip();
  }
}

}  // namespace links
