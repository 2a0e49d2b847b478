/*
 * Routes mouse input and per-frame updates to a fixed array of controls. A press moves the focus
 * to the control under the pointer, a left release goes only to that focused control, and Update
 * ends a press whose release never arrived. Init comes before AddCtrl, because it empties the
 * array and supplies the target window that new controls inherit. Entries below the count stay
 * packed and in the order added, which hit testing and the loops rely on.
 */
#include "app/gui/ZanGui.h"

#include "app/gui/ZanGuiCtrl.h"
#include "foundation/util/ZanStartupGlobals.h"
#include "platform/win32/KeyState.h"
#include "platform/win32/WinSystem.h"

int32_t CZanGui::s_nPrimaryButton = VK_LBUTTON;
int32_t CZanGui::s_nButtonUpCount = 0;

namespace {

// A point relative to the control's rectangle.
int32_t RelX(const CZanGuiCtrl* ctrl, int32_t x) { return x - ctrl->m_rc.left; }
int32_t RelY(const CZanGuiCtrl* ctrl, int32_t y) { return y - ctrl->m_rc.top; }

}  // namespace

bool CZanGui::Init() {
  Clear();
  m_hTarget = g_hWnd;
  // GetAsyncKeyState reports physical buttons, so with swapped buttons the user's primary one is
  // VK_RBUTTON.
  s_nPrimaryButton = GetSystemMetrics(SM_SWAPBUTTON) != 0 ? VK_RBUTTON : VK_LBUTTON;
  return true;
}

void CZanGui::Clear() {
  for (int32_t i = 0; i < m_nCount && m_apCtrls[i] != nullptr; ++i) {
    if (m_apCtrls[i]->Has(CZanGuiCtrl::kOwned)) {
      delete m_apCtrls[i];
    }
  }
  m_hTarget = nullptr;
  m_nCount = 0;
  m_apCtrls.fill(nullptr);
  m_pFocused = nullptr;
  m_pHovered = nullptr;
  m_nOffsetX = 0;
  m_nOffsetY = 0;
}

bool CZanGui::AddCtrl(CZanGuiCtrl* ctrl) {
  // An id of -1 is what a control holds before its Create has run, so such a control is refused.
  if (ctrl == nullptr || m_nCount >= kMaxCtrls || ctrl->m_nId == -1) {
    return false;
  }
  ctrl->m_dwFlags |= CZanGuiCtrl::kOwned;
  if (ctrl->m_hTarget == nullptr) {
    ctrl->SetTargetWindow(m_hTarget);
  }
  if (ctrl->m_pOwner == nullptr) {
    ctrl->m_pOwner = this;
  }
  m_apCtrls[m_nCount++] = ctrl;
  return true;
}

bool CZanGui::RemoveCtrl(CZanGuiCtrl* ctrl) {
  if (ctrl == nullptr || m_nCount == 0) {
    return false;
  }
  int32_t index = 0;
  while (index < m_nCount && m_apCtrls[index] != ctrl) {
    ++index;
  }
  if (index == m_nCount) {
    return false;
  }
  // Both pointers are cleared before the delete, or the next mouse event would reach a freed
  // control. OnFocus is not called.
  if (m_pFocused == ctrl) {
    m_pFocused = nullptr;
  }
  if (m_pHovered == ctrl) {
    m_pHovered = nullptr;
  }
  // Closes the gap by shifting rather than by moving the last control in, since the order decides
  // who wins an overlap.
  for (int32_t i = index; i + 1 < m_nCount; ++i) {
    m_apCtrls[i] = m_apCtrls[i + 1];
  }
  m_apCtrls[--m_nCount] = nullptr;
  if (ctrl->Has(CZanGuiCtrl::kOwned)) {
    delete ctrl;
  }
  return true;
}

CZanGuiCtrl* CZanGui::GetAt(int32_t index) const {
  return index >= 0 && index < m_nCount ? m_apCtrls[index] : nullptr;
}

CZanGuiCtrl* CZanGui::FindCtrl(int32_t id) const {
  for (int32_t i = 0; i < m_nCount && m_apCtrls[i] != nullptr; ++i) {
    if (m_apCtrls[i]->m_nId == id) {
      return m_apCtrls[i];
    }
  }
  return nullptr;
}

CZanGuiCtrl* CZanGui::HitTest(int32_t x, int32_t y) const {
  for (int32_t i = 0; i < m_nCount && m_apCtrls[i] != nullptr; ++i) {
    if (m_apCtrls[i]->HitTest(x, y)) {
      return m_apCtrls[i];
    }
  }
  return nullptr;
}

void CZanGui::SetFocus(CZanGuiCtrl* ctrl) {
  if (ctrl == m_pFocused || (ctrl != nullptr && ctrl->Has(CZanGuiCtrl::kDisabled))) {
    return;
  }
  DropFocus();
  m_pFocused = ctrl;
  if (ctrl != nullptr) {
    ctrl->OnFocus(true);
    ctrl->m_dwFlags |= CZanGuiCtrl::kFocused;
  }
}

void CZanGui::DropFocus() {
  CZanGuiCtrl* old = m_pFocused;
  m_pFocused = nullptr;
  if (old != nullptr) {
    old->OnFocus(false);
    old->m_dwFlags &= ~CZanGuiCtrl::kFocused;
  }
}

int32_t CZanGui::Update() {
  int32_t updated = 0;
  std::array<CZanGuiCtrl*, kMaxRemovalsPerUpdate> removals{};
  int32_t removalCount = 0;
  for (int32_t i = 0; i < m_nCount && m_apCtrls[i] != nullptr; ++i) {
    CZanGuiCtrl* ctrl = m_apCtrls[i];
    if (ctrl->Update()) {
      ++updated;
    }
    // Removing here would shift the array under the loop. A flag beyond the limit stays set: of 40
    // flagged controls, 31 go now and 9 on the next update.
    if (ctrl->Has(CZanGuiCtrl::kRemove) && removalCount < kMaxRemovalsPerUpdate) {
      removals[removalCount++] = ctrl;
    }
  }
  for (int32_t i = 0; i < removalCount; ++i) {
    RemoveCtrl(removals[i]);
  }
  CountButtonUps();
  return updated;
}

void CZanGui::CountButtonUps() {
  if (m_pFocused == nullptr) {
    s_nButtonUpCount = 0;
    return;
  }
  if ((GetAsyncKeyState(s_nPrimaryButton) & 0x8000) != 0) {
    s_nButtonUpCount = 0;
    return;
  }
  // The count must exceed 3, so the fourth update in a row with the button up drops the focus.
  if (++s_nButtonUpCount > kButtonUpUpdates) {
    DropFocus();
  }
}

bool CZanGui::OnMouseMove(WPARAM wParam, int32_t x, int32_t y) {
  x -= m_nOffsetX;
  y -= m_nOffsetY;
  CZanGuiCtrl* ctrl = HitTest(x, y);
  if (ctrl != nullptr && ctrl->Has(CZanGuiCtrl::kInputShield)) {
    return true;
  }
  if (m_pHovered != nullptr && m_pHovered->Has(CZanGuiCtrl::kHoverCapable) &&
      m_pHovered != ctrl) {
    m_pHovered->m_dwFlags &= ~CZanGuiCtrl::kHovered;
    m_pHovered = nullptr;
  }
  if (ctrl == nullptr) {
    return false;
  }
  if (ctrl->Has(CZanGuiCtrl::kDisabled)) {
    return true;
  }
  // The last test gives the hover feedback once on entry, not on each move within the control.
  if (ctrl->OnMouseMove(wParam, RelX(ctrl, x), RelY(ctrl, y)) &&
      ctrl->Has(CZanGuiCtrl::kHovered) && ctrl != m_pHovered) {
    ctrl->Feedback(CZanGuiCtrl::kFeedbackHover);
    m_pHovered = ctrl;
  }
  return true;
}

bool CZanGui::OnLButtonDown(WPARAM wParam, int32_t x, int32_t y) {
  return OnButtonDown(wParam, x, y, &CZanGuiCtrl::OnLButtonDown);
}

bool CZanGui::OnRButtonDown(WPARAM wParam, int32_t x, int32_t y) {
  return OnButtonDown(wParam, x, y, &CZanGuiCtrl::OnRButtonDown);
}

bool CZanGui::OnButtonDown(WPARAM wParam, int32_t x, int32_t y, MouseHandler handler) {
  x -= m_nOffsetX;
  y -= m_nOffsetY;
  // Dropped first even if the same control is hit again: SetFocus ignores a control that already
  // has the focus, so it would get no OnFocus(true) for the new press.
  DropFocus();
  CZanGuiCtrl* ctrl = HitTest(x, y);
  if (ctrl == nullptr) {
    return false;
  }
  if (ctrl->Has(CZanGuiCtrl::kDisabled | CZanGuiCtrl::kInputShield)) {
    return true;
  }
  SetFocus(ctrl);
  return (ctrl->*handler)(wParam, RelX(ctrl, x), RelY(ctrl, y));
}

bool CZanGui::OnLButtonUp(WPARAM wParam, int32_t x, int32_t y) {
  if (m_pFocused == nullptr) {
    return false;
  }
  x -= m_nOffsetX;
  y -= m_nOffsetY;
  CZanGuiCtrl* focused = m_pFocused;
  // Releasing away from the pressed control cancels the press: it loses the focus and gets no
  // OnLButtonUp.
  if (HitTest(x, y) != focused) {
    DropFocus();
    return false;
  }
  if (focused->Has(CZanGuiCtrl::kDisabled | CZanGuiCtrl::kInputShield)) {
    return true;
  }
  const bool result = focused->OnLButtonUp(wParam, RelX(focused, x), RelY(focused, y));
  // Without kHoverHighlight a click ends the hover, so the next move over the control counts as a
  // new entry and gives feedback again. The control is read after its handler, which therefore
  // must not delete it.
  if (focused == m_pHovered && !focused->Has(CZanGuiCtrl::kHoverHighlight)) {
    focused->m_dwFlags &= ~CZanGuiCtrl::kHovered;
    m_pHovered = nullptr;
  }
  return result;
}

void CZanGui::ResetForTests() {
  s_nPrimaryButton = VK_LBUTTON;
  s_nButtonUpCount = 0;
}
