#pragma once

#include "app/gui/ZanGuiCtrl.h"

// A two-state control (a check box): a click switches it on, or off again unless it stays on
// (0x10). Each switch posts its own command; a command id of 0 switches silently.
class CZanGuiRadioCtrl : public CZanGuiCtrl {
public:
  CZanGuiRadioCtrl() = default;
  ~CZanGuiRadioCtrl() override { ResetOwn(); }

  virtual bool Create(int32_t id, const RECT& rect, int32_t offId, int32_t onId, int32_t user,
                      uint32_t flags);
  using CZanGuiCtrl::Create;
  void Reset() override;
  bool OnLButtonDown(WPARAM wParam, int32_t x, int32_t y) override;
  bool OnLButtonUp(WPARAM wParam, int32_t x, int32_t y) override;
  void OnFocus(bool gained) override;

  UINT m_nMessage = 0;
  int32_t m_nOffId = 0;
  int32_t m_nOnId = 0;
  int32_t m_nState = 0;
  int32_t m_nStateBeforePress = 0;
  bool m_bPressed = false;

private:
  void ResetOwn();
  // The new state with its command (and click feedback) when the command id is not 0.
  void SwitchTo(int32_t state, int32_t commandId);
};
