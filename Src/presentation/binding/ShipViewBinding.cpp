#include "presentation/binding/ShipViewBinding.h"

#include <algorithm>

#include "app/kel/DynamicMgr.h"
#include "app/kel/ZanKel.h"
#include "gameplay/manager/ShipMgr.h"
#include "presentation/number/SpriteNumBase.h"
#include "presentation/number/SpriteTimeNum.h"
#include "presentation/tween/SpriteTween.h"

CShipViewBinding g_ShipViewBinding;

namespace {

uint32_t ShipTimerMs() { return static_cast<uint32_t>(std::max(g_ShipMgr.GetShipTimer(), 0)); }

CSpriteNumBase* AsNumber(CDynamic* dynamic) { return dynamic_cast<CSpriteNumBase*>(dynamic); }

}  // namespace

void BindPresentationLinks() { g_GameplayLinks.pShipView = &g_ShipViewBinding; }

CSpriteTimeNum* CShipViewBinding::FindShipTimerDisplay() const {
  CDynamicMgr* dynamics = g_ZanKel.m_pDynamicMgr;
  if (m_nShipTimer == 0 || dynamics == nullptr) {
    return nullptr;
  }
  return dynamic_cast<CSpriteTimeNum*>(dynamics->FindByBrand(m_nShipTimer));
}

void CShipViewBinding::CreateShipTimerDisplay(int32_t x, int32_t y) {
  RemoveShipTimerDisplay();
  CSpriteTimeNum* clock = CSpriteTimeNum::Create(ShipTimerMs(), x, y);
  m_nShipTimer = clock != nullptr ? clock->GetSerial() : 0;
}

void CShipViewBinding::RefreshShipTimerDisplay() {
  if (CSpriteTimeNum* clock = FindShipTimerDisplay()) {
    clock->m_nValue = ShipTimerMs();
    clock->Refresh();
  }
}

void CShipViewBinding::RemoveShipTimerDisplay() {
  if (CSpriteTimeNum* clock = FindShipTimerDisplay()) {
    clock->m_dwKelFlags |= CDynamic::kDeleteMe;
  }
  m_nShipTimer = 0;
}

bool CShipViewBinding::TweenUpdate(CDynamic* sprite) { return ::TweenUpdate(sprite); }

bool CShipViewBinding::TweenStartFadeIn(CDynamic* sprite, uint32_t ms, int32_t nextState,
                                        int32_t transparency) {
  return ::TweenStartFadeIn(sprite, ms, nextState, transparency);
}

bool CShipViewBinding::TweenStartFadeOut(CDynamic* sprite, uint32_t ms, uint32_t start,
                                         int32_t nextState, int32_t transparency) {
  return ::TweenStartFadeOut(sprite, ms, start, nextState, transparency);
}

void CShipViewBinding::SetDigitAlpha(CDynamic* number, int32_t transparency) {
  if (CSpriteNumBase* digits = AsNumber(number)) {
    digits->SetDigitAlpha(transparency);
  }
}

void CShipViewBinding::Refresh(CDynamic* number) {
  if (CSpriteNumBase* digits = AsNumber(number)) {
    digits->Refresh();
  }
}
