/*
 * Sets up deder sprites on their first logic call; the render logic also finds the deder whose id
 * the sprite's logic carries in m_nUser and lets it draw when the state asks for it.
 */
#include "presentation/deder/DederLogics.h"

#include "app/kel/Dynamic.h"
#include "app/kel/Logic.h"
#include "presentation/deder/DederMgr.h"

namespace {

constexpr int32_t kStateStarted = 15;
constexpr uint32_t kDederVisualFlags = CVisual::kFloatPlacement | CVisual::kClipToBackFrame;

void Start(CDynamic* dynamic) {
  // Only state 0 is set up, so a render-pass state is left alone.
  if (dynamic->m_pLogic->m_nState == 0) {
    dynamic->m_dwVisualFlags |= kDederVisualFlags;
    dynamic->m_pLogic->m_nState = kStateStarted;
  }
}

}  // namespace

int DederLogic(CDynamic* dynamic) {
  if (dynamic == nullptr || dynamic->m_pLogic == nullptr) {
    return 0;
  }
  Start(dynamic);
  return 1;
}

int DederRenderLogic(CDynamic* dynamic) {
  if (dynamic == nullptr || dynamic->m_pLogic == nullptr) {
    return 0;
  }
  CDederBase* deder = g_DederMgr.FindDeder(static_cast<int32_t>(dynamic->m_pLogic->m_nUser));
  if (deder == nullptr) {
    return 0;
  }
  Start(dynamic);
  if (dynamic->m_pLogic->m_nState == CLogic::kStateRenderSaved) {
    deder->Render();
  }
  return 1;
}
