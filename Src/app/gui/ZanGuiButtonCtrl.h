#pragma once

#include "app/gui/ZanGuiCtrl.h"

// A push button: pressed while the primary button is held on it, posting its command when the
// press is released over it.
class CZanGuiButtonCtrl : public CZanGuiCtrl {
public:
  CZanGuiButtonCtrl() = default;
  ~CZanGuiButtonCtrl() override { ResetOwn(); }

  virtual bool Create(int32_t id, const RECT& rect, int32_t commandId, int32_t user,
                      uint32_t flags);
  using CZanGuiCtrl::Create;
  void Reset() override;
  bool OnLButtonDown(WPARAM wParam, int32_t x, int32_t y) override;
  bool OnLButtonUp(WPARAM wParam, int32_t x, int32_t y) override;
  void OnFocus(bool gained) override { m_nPressed = gained ? 1 : 0; }

  UINT m_nMessage = 0;
  int32_t m_nCommandId = 0;
  int32_t m_nPressed = 0;

private:
  void ResetOwn();
};
