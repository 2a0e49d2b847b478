#include "app/kel/Dynamic.h"
#include "app/kel/Logic.h"
#include "gameplay/links/GameplayLinks.h"

namespace {

// The next states the two pop tweens end in: the dialog logics continue in 12060 after a pop
// in, and a popped-out sprite goes to removal.
constexpr int32_t kPopInNextState = 12060;
constexpr int32_t kRemoveState = 29;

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

CShipViewLink* View() { return g_GameplayLinks.pShipView; }

}  // namespace

namespace links {

bool IsGrabberBusy() {
  return g_GameplayLinks.pPlayState != nullptr && g_GameplayLinks.pPlayState->IsGrabberBusy();
}

void SetPrimaryClick(bool seen) {
  if (g_GameplayLinks.pPlayState != nullptr) {
    g_GameplayLinks.pPlayState->SetPrimaryClick(seen);
  }
}

bool TweenStartPopIn(CDynamic* sprite) {
  return View() != nullptr ? View()->TweenStartPopIn(sprite)
                           : EndAtOnce(sprite, kPopInNextState, false, -1);
}

bool TweenStartPopOut(CDynamic* sprite) {
  return View() != nullptr ? View()->TweenStartPopOut(sprite)
                           : EndAtOnce(sprite, kRemoveState, true, -1);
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
