/*
 * Runs a press and its release as one switch between two states. The press saves the old state and
 * shows on; the release decides from the saved state, and losing focus in between puts it back.
 */
#include "app/gui/ZanGuiRadioCtrl.h"

bool CZanGuiRadioCtrl::Create(int32_t id, const RECT& rect, int32_t offId, int32_t onId,
                              int32_t user, uint32_t flags) {
  if (!CZanGuiCtrl::Create(id, rect, user, flags)) {
    return false;
  }
  m_nMessage = WM_COMMAND;
  m_nOffId = offId;
  m_nOnId = onId;
  m_nState = 0;
  m_nStateBeforePress = 0;
  m_bPressed = false;
  return true;
}

void CZanGuiRadioCtrl::Reset() {
  ResetOwn();
  CZanGuiCtrl::Reset();
}

bool CZanGuiRadioCtrl::OnLButtonDown(WPARAM, int32_t, int32_t) {
  m_nStateBeforePress = m_nState;
  // Shown as on while the press lasts.
  m_nState = 1;
  m_bPressed = true;
  return true;
}

bool CZanGuiRadioCtrl::OnLButtonUp(WPARAM, int32_t, int32_t) {
  // m_nState is already 1 from the press, so the saved state decides. An on control with kStaysOn
  // just keeps that 1 and posts nothing.
  if (m_nStateBeforePress == 0) {
    SwitchTo(1, m_nOnId);
  } else if (!Has(kStaysOn)) {
    SwitchTo(0, m_nOffId);
  }
  m_bPressed = false;
  return true;
}

void CZanGuiRadioCtrl::OnFocus(bool gained) {
  if (!gained && m_bPressed) {
    m_bPressed = false;
    m_nState = m_nStateBeforePress;
  }
}

void CZanGuiRadioCtrl::SwitchTo(int32_t state, int32_t commandId) {
  m_nState = state;
  if (commandId != 0) {
    Feedback(kFeedbackClick);
    Post(m_nMessage, commandId);
  }
}

void CZanGuiRadioCtrl::ResetOwn() {
  m_nMessage = 0;
  m_nOffId = 0;
  m_nOnId = 0;
  m_nState = 0;
  m_nStateBeforePress = 0;
  m_bPressed = false;
}
