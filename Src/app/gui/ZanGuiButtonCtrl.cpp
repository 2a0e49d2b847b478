/*
 * Turns a press and release into one posted command; the pressed flag also follows the focus, so
 * losing the focus un-presses the button without a command.
 */
#include "app/gui/ZanGuiButtonCtrl.h"

bool CZanGuiButtonCtrl::Create(int32_t id, const RECT& rect, int32_t commandId, int32_t user,
                               uint32_t flags) {
  if (!CZanGuiCtrl::Create(id, rect, user, flags)) {
    return false;
  }
  m_nMessage = WM_COMMAND;
  m_nCommandId = commandId;
  m_nPressed = 0;
  return true;
}

void CZanGuiButtonCtrl::Reset() {
  ResetOwn();
  CZanGuiCtrl::Reset();
}

bool CZanGuiButtonCtrl::OnLButtonDown(WPARAM, int32_t, int32_t) {
  m_nPressed = 1;
  return true;
}

bool CZanGuiButtonCtrl::OnLButtonUp(WPARAM, int32_t, int32_t) {
  // CZanGui calls this only for a release over the focused control.
  Feedback(kFeedbackClick);
  Post(m_nMessage, m_nCommandId);
  m_nPressed = 0;
  return true;
}

void CZanGuiButtonCtrl::ResetOwn() {
  m_nMessage = 0;
  m_nCommandId = 0;
  m_nPressed = 0;
}
