#include "gameplay/links/AbsentLinks.h"

#include <algorithm>

#include "app/kel/Dynamic.h"
#include "app/kel/Logic.h"
#include "gameplay/links/GameplayLinks.h"

namespace {

// The state the dialog logics continue in after a pop in; a popped-out sprite goes to removal.
constexpr int32_t kPopInNextState = 12060;

bool HasLogic(const CDynamic* sprite) { return sprite != nullptr && sprite->m_pLogic != nullptr; }

// A fade that ends at once: the sprite at its end transparency, its logic in the next state.
bool EndFadeAtOnce(CDynamic* sprite, int32_t transparency, bool show, int32_t nextState) {
  if (!HasLogic(sprite)) {
    return false;
  }
  sprite->m_nTransparency = static_cast<uint8_t>(std::clamp(transparency, 0, 255));
  if (show) {
    sprite->m_dwVisualFlags &= ~CVisual::kHidden;
  }
  sprite->m_pLogic->m_nState = nextState;
  return true;
}

// A pop that ends at once: full size, shown or hidden, then its next state.
bool EndPopAtOnce(CDynamic* sprite, int32_t nextState, bool hidden) {
  if (!HasLogic(sprite)) {
    return false;
  }
  sprite->m_fScaleX = 1.0f;
  sprite->m_fScaleY = 1.0f;
  if (hidden) {
    sprite->m_dwVisualFlags |= CVisual::kHidden;
  } else {
    sprite->m_dwVisualFlags &= ~CVisual::kHidden;
  }
  sprite->m_pLogic->m_nState = nextState;
  return true;
}

}  // namespace

bool CAbsentTweens::TweenStartFadeIn(CDynamic* sprite, uint32_t ms, int32_t nextState,
                                     int32_t transparency) {
  return EndFadeAtOnce(sprite, transparency, true, nextState);
}

bool CAbsentTweens::TweenStartFadeOut(CDynamic* sprite, uint32_t ms, uint32_t start,
                                      int32_t nextState, int32_t transparency) {
  return EndFadeAtOnce(sprite, 255, false, nextState);
}

bool CAbsentTweens::TweenStartMove(CDynamic* sprite, uint32_t durationMs, uint32_t startTime,
                                   int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                                   int32_t nextState) {
  if (!HasLogic(sprite)) {
    return false;
  }
  sprite->m_nX = x1;
  sprite->m_nY = y1;
  sprite->m_fX = static_cast<float>(x1);
  sprite->m_fY = static_cast<float>(y1);
  sprite->m_pLogic->m_nState = nextState;
  return true;
}

bool CAbsentTweens::TweenStartZoomFadeSpinMove(CDynamic* sprite, int32_t x1, int32_t y1,
                                               float startScale, float endScale, float spinRate) {
  if (!HasLogic(sprite)) {
    return false;
  }
  sprite->m_pLogic->m_nState = CLogic::kStateDeleting;
  return true;
}

bool CAbsentTweens::TweenStartPopIn(CDynamic* sprite) {
  return EndPopAtOnce(sprite, kPopInNextState, false);
}

bool CAbsentTweens::TweenStartPopOut(CDynamic* sprite) {
  return EndPopAtOnce(sprite, CLogic::kStateDeleting, true);
}

namespace {

// Each absent implementation is made on first use, so it is there for the slots' own static
// construction.
template <class Absent>
Absent& The() {
  static Absent s_Absent;
  return s_Absent;
}

}  // namespace

CTweenLink& AbsentTweens() { return The<CAbsentTweens>(); }
CNumberLink& AbsentNumbers() { return The<CAbsentNumbers>(); }
CMonitorLink& AbsentMonitors() { return The<CAbsentMonitors>(); }
CLayoutLink& AbsentLayout() { return The<CAbsentLayout>(); }
CShopLink& AbsentShop() { return The<CAbsentShop>(); }
CTabletLink& AbsentTablet() { return The<CAbsentTablet>(); }
CTipLink& AbsentTips() { return The<CAbsentTips>(); }
CDederLink& AbsentDeder() { return The<CAbsentDeder>(); }
CPlayScreenLink& AbsentPlayScreen() { return The<CAbsentPlayScreen>(); }
CPlayInputLink& AbsentPlayInput() { return The<CAbsentPlayInput>(); }
CPlaySignLink& AbsentPlaySigns() { return The<CAbsentPlaySigns>(); }
CPlayActionLink& AbsentPlayActions() { return The<CAbsentPlayActions>(); }
