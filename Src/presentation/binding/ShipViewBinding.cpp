/*
 * Carries gameplay's calls over to the presentation: tweens, number sprites, monitors, tips, the
 * eye deder and the layout's panels. BindPresentationLinks registers the one global object, after
 * which calls arrive through the link interfaces. Panels are looked up by item id on each call and
 * cast to their type, so a missing panel turns the call into a no-op or a false result. The only
 * state kept here is the serial of the ship timer's clock, from which the sprite is found again
 * whenever it is needed.
 */
#include "presentation/binding/ShipViewBinding.h"

#include <algorithm>

#include "app/kel/DynamicMgr.h"
#include "app/kel/ZanKel.h"
#include "gameplay/common/LayoutItemIds.h"
#include "gameplay/manager/ShipMgr.h"
#include "gameplay/save/SaveSections.h"
#include "presentation/deder/DederMgr.h"
#include "presentation/layout/LayoutItemBase.h"
#include "presentation/layout/LayoutMgr.h"
#include "presentation/monitor/MonitorMgr.h"
#include "presentation/number/SpriteNumBase.h"
#include "presentation/number/SpriteTimeNum.h"
#include "presentation/pages/TabletPageMgr.h"
#include "presentation/panels/LayoutItemTweenPowerup.h"
#include "presentation/panels/LayoutItemTweenProgress.h"
#include "presentation/panels/LayoutItemTweenRelax.h"
#include "presentation/panels/LayoutItemTweenTablet.h"
#include "presentation/binding/TabletTipArrow.h"
#include "presentation/talker/Talker.h"
#include "presentation/tips/TipMgr.h"
#include "presentation/tween/SpriteTween.h"

CShipViewBinding g_ShipViewBinding;

namespace {

// A negative timer becomes 0 before the cast; -5 cast directly would show as 4294967291 ms.
uint32_t ShipTimerMs() { return static_cast<uint32_t>(std::max(g_ShipMgr.GetShipTimer(), 0)); }

// A null pointer or a sprite of another type comes out as null, so the number calls below need
// just one test.
CSpriteNumBase* AsNumber(CDynamic* dynamic) { return dynamic_cast<CSpriteNumBase*>(dynamic); }

// Null when the layout has no such item or the item is of another type. Nothing is cached, so a
// panel made or removed between calls is noticed.
CLayoutItemTweenTablet* Tablet() {
  return dynamic_cast<CLayoutItemTweenTablet*>(g_LayoutMgr.FindItem(kItemTweenTablet));
}

CLayoutItemTweenPowerup* Shop() {
  return dynamic_cast<CLayoutItemTweenPowerup*>(g_LayoutMgr.FindItem(kItemTweenPowerup));
}

}  // namespace

// Run this before gameplay uses its links or the save sections are read or written. It stores the
// addresses of globals and hands over no ownership.
void BindPresentationLinks() {
  BindPresentationSlots(g_ShipViewBinding);
  BindSaveSection(SaveSection::Person, ManagerSection<g_Talker>());
  BindSaveSection(SaveSection::MonitorMgr, ManagerSection<g_MonitorMgr>());
  BindSaveSection(SaveSection::DederMgr, ManagerSection<g_DederMgr>());
  BindSaveSection(SaveSection::TabletPageMgr, ManagerSection<g_TabletPageMgr>());
  BindSaveSection(SaveSection::TipMgr, ManagerSection<g_TipMgr>());
  g_TabletSeams.pTips = &g_TabletTipArrow;
}

int32_t CShipViewBinding::SpawnDialogArrows(CDynamic* dialogSprite) {
  return g_TipMgr.SpawnDialogArrows(dialogSprite);
}

void CShipViewBinding::CloseTip() { g_TipMgr.CloseTip(); }

// The layer comes last here but third in the tip manager's call, so take care when changing either
// list.
void CShipViewBinding::SpawnArrow(int32_t x, int32_t y, int32_t direction, int32_t condition,
                                  uint32_t lifeMs, int32_t controlId, int32_t layer) {
  // Whole-number division drops the rest: 2500 ms becomes 2 seconds, and anything under 1000 ms
  // becomes 0.
  g_TipMgr.SpawnArrow(x, y, layer, direction, condition, static_cast<int32_t>(lifeMs / 1000),
                      controlId);
}

// Serial 0 means that no clock was made. Searching by serial instead of keeping a pointer means a
// clock the manager no longer finds gives null, not a dangling pointer.
CSpriteTimeNum* CShipViewBinding::FindShipTimerDisplay() const {
  CDynamicMgr* dynamics = g_ZanKel.m_pDynamicMgr;
  if (m_nShipTimer == 0 || dynamics == nullptr) {
    return nullptr;
  }
  return dynamic_cast<CSpriteTimeNum*>(dynamics->FindByBrand(m_nShipTimer));
}

// The previous clock goes first: once its serial is overwritten, nothing here could find it again
// to refresh or remove it.
void CShipViewBinding::CreateShipTimerDisplay(int32_t x, int32_t y) {
  RemoveShipTimerDisplay();
  CSpriteTimeNum* clock = CSpriteTimeNum::Create(ShipTimerMs(), x, y);
  // A failed creation stores 0, which FindShipTimerDisplay reads as no clock.
  m_nShipTimer = clock != nullptr ? clock->GetSerial() : 0;
}

void CShipViewBinding::RefreshShipTimerDisplay() {
  if (CSpriteTimeNum* clock = FindShipTimerDisplay()) {
    // The value has to be in place before Refresh, which is what brings the display up to date
    // with it.
    clock->m_nValue = ShipTimerMs();
    clock->Refresh();
  }
}

// The sprite is only marked for deletion, but the serial is cleared at once, so later refreshes no
// longer reach it. Calling this without a clock does no harm.
void CShipViewBinding::RemoveShipTimerDisplay() {
  if (CSpriteTimeNum* clock = FindShipTimerDisplay()) {
    clock->m_dwKelFlags |= CDynamic::kDeleteMe;
  }
  m_nShipTimer = 0;
}

// The leading :: picks the shared tween function. Without it the name would mean this method,
// which would call itself without end; the same holds for the other tween forwards.
bool CShipViewBinding::TweenUpdate(CDynamic* sprite) { return ::TweenUpdate(sprite); }

bool CShipViewBinding::TweenStartFadeIn(CDynamic* sprite, uint32_t ms, int32_t nextState,
                                        int32_t transparency) {
  return ::TweenStartFadeIn(sprite, ms, nextState, transparency);
}

bool CShipViewBinding::TweenStartFadeOut(CDynamic* sprite, uint32_t ms, uint32_t start,
                                         int32_t nextState, int32_t transparency) {
  return ::TweenStartFadeOut(sprite, ms, start, nextState, transparency);
}

bool CShipViewBinding::TweenStartMove(CDynamic* sprite, uint32_t durationMs, uint32_t startTime,
                                      int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                                      int32_t nextState) {
  return ::TweenStartMove(sprite, durationMs, startTime, x0, y0, x1, y1, nextState);
}

// All pointers are checked before the first write, so on false neither output has been touched,
// even if just one of them was null.
bool CShipViewBinding::FindItemPos(int32_t id, int32_t* x, int32_t* y) {
  const CLayoutItemBase* item = g_LayoutMgr.FindItem(id);
  if (item == nullptr || x == nullptr || y == nullptr) {
    return false;
  }
  *x = item->GetX();
  *y = item->GetY();
  return true;
}

void CShipViewBinding::SetDigitAlpha(CDynamic* number, int32_t transparency) {
  if (CSpriteNumBase* digits = AsNumber(number)) {
    digits->SetDigitAlpha(transparency);
  }
}

bool CShipViewBinding::TweenStartZoomFadeSpinMove(CDynamic* sprite, int32_t x1, int32_t y1,
                                                  float startScale, float endScale,
                                                  float spinRate) {
  return ::TweenStartZoomFadeSpinMove(sprite, x1, y1, startScale, endScale, spinRate);
}

bool CShipViewBinding::TweenStartPopIn(CDynamic* sprite) { return ::TweenStartPopIn(sprite); }

bool CShipViewBinding::TweenStartPopOut(CDynamic* sprite) { return ::TweenStartPopOut(sprite); }

// Bits are set first and cleared second, so a bit named in both ends up clear. With flags 1, set 6
// and clear 3, the value goes to 7 and then to 4.
void CShipViewBinding::SetNumberFlags(CDynamic* number, uint32_t set, uint32_t clear) {
  if (CSpriteNumBase* digits = AsNumber(number)) {
    const auto flags = static_cast<uint32_t>(digits->m_nFlags);
    digits->m_nFlags = static_cast<int32_t>((flags | set) & ~clear);
  }
}

// Callers must treat -1 as a missing item, not as a state of the panel.
int32_t CShipViewBinding::GetLayoutItemState(int32_t itemId) {
  const CLayoutItemBase* item = g_LayoutMgr.FindItem(itemId);
  return item != nullptr ? item->GetState() : -1;
}

void CShipViewBinding::Refresh(CDynamic* number) {
  if (CSpriteNumBase* digits = AsNumber(number)) {
    digits->Refresh();
  }
}

void CShipViewBinding::ToggleLayoutItem(int32_t id) {
  if (CLayoutItemBase* item = g_LayoutMgr.FindItem(id)) {
    item->Toggle();
  }
}

void CShipViewBinding::ShowLayoutItem(int32_t id) {
  if (CLayoutItemBase* item = g_LayoutMgr.FindItem(id)) {
    item->Show();
  }
}

void CShipViewBinding::HideLayoutItem(int32_t id) {
  if (CLayoutItemBase* item = g_LayoutMgr.FindItem(id)) {
    item->Hide();
  }
}

void CShipViewBinding::SetLayoutDarken(bool on) { g_LayoutMgr.m_bDarken = on; }
// False covers two cases the caller cannot tell apart: no strip in the layout, or a strip whose
// own Refresh failed.
bool CShipViewBinding::RefreshTweenProgress() {
  auto* strip = dynamic_cast<CLayoutItemTweenProgress*>(g_LayoutMgr.FindItem(kItemTweenProgress));
  return strip != nullptr && strip->Refresh();
}

void CShipViewBinding::RefreshTweenRelax() {
  if (auto* panel = dynamic_cast<CLayoutItemTweenRelax*>(g_LayoutMgr.FindItem(kItemTweenRelax))) {
    panel->Refresh();
  }
}

// Term comes before Create on the same object, so the old contents are released first and the
// layout's pointer to the panel stays valid. Without the panel nothing is built.
void CShipViewBinding::RebuildTweenGameOver() {
  CLayoutItemBase* panel = g_LayoutMgr.FindItem(kItemTweenGameOver);
  if (panel != nullptr) {
    panel->Term();
    panel->Create(kItemTweenGameOver, g_LayoutMgr.GetInfo(), "TweenGameOver");
  }
}

bool CShipViewBinding::RefreshTweenPowerup() {
  CLayoutItemTweenPowerup* shop = Shop();
  return shop != nullptr && shop->Refresh();
}

void CShipViewBinding::RedrawRows() {
  if (CLayoutItemTweenPowerup* shop = Shop()) {
    shop->RedrawRows();
  }
}

// The row goes to the shop unchecked; a missing shop answers false just as a refused row does.
bool CShipViewBinding::Bump(int32_t row) {
  CLayoutItemTweenPowerup* shop = Shop();
  return shop != nullptr && shop->Bump(row);
}

// False also when the layout has no tablet, so a caller must not count on the pages being up.
bool CShipViewBinding::ShowLevelPages(int32_t level, int32_t destination, bool special,
                                      int32_t count, int32_t reward) {
  CLayoutItemTweenTablet* tablet = Tablet();
  return tablet != nullptr && tablet->ShowLevelPages(level, destination, special, count, reward);
}

bool CShipViewBinding::NextPage() {
  CLayoutItemTweenTablet* tablet = Tablet();
  return tablet != nullptr && tablet->NextPage();
}

bool CShipViewBinding::PrevPage() {
  CLayoutItemTweenTablet* tablet = Tablet();
  return tablet != nullptr && tablet->PrevPage();
}

void CShipViewBinding::StopNextFlash() {
  if (CLayoutItemTweenTablet* tablet = Tablet()) {
    tablet->StopNextFlash();
  }
}

// With no tablet in the layout this call passes silently and grants nothing, and the caller is not
// told.
void CShipViewBinding::GrantAwards(bool sound) {
  if (CLayoutItemTweenTablet* tablet = Tablet()) {
    tablet->GrantAwards(sound);
  }
}

void CShipViewBinding::ReloadPages() {
  if (CLayoutItemTweenTablet* tablet = Tablet()) {
    tablet->ReloadPages();
  }
}

void CShipViewBinding::PostLaunchCountdown() { g_MonitorMgr.PostLaunchCountdown(); }

bool CShipViewBinding::PostSpecialReminder(const CSpecial* special) {
  return g_MonitorMgr.PostSpecialReminder(special);
}

bool CShipViewBinding::PostSpecialThankYou(const CSpecial* special) {
  return g_MonitorMgr.PostSpecialThankYou(special);
}

bool CShipViewBinding::PostPowerupProfit() { return g_MonitorMgr.PostPowerupProfit(); }

void CShipViewBinding::PostBonus(int32_t kind, int32_t colour, int32_t amount) {
  g_MonitorMgr.PostBonus(kind, colour, amount);
}

void CShipViewBinding::LoadLogoDeder() { g_DederMgr.LoadLogoDeder(); }
void CShipViewBinding::DederUpdate() { g_DederMgr.Update(); }
void CShipViewBinding::DederClear() { g_DederMgr.Clear(); }
void CShipViewBinding::LoadDestination(int32_t type) { g_DederMgr.LoadDestination(type); }
void CShipViewBinding::DederOnScreenChange() { g_DederMgr.OnScreenChange(); }
