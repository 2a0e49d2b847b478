#pragma once

#include "app/touch/ZanTouchMgrBase.h"
#include "platform/win32/WinMessages.h"
#include "platform/win32/WinTouch.h"

// The touch manager over Windows touch messages. The touch functions are looked up at run time,
// so the program also runs where they are missing; Init then fails and the program goes on
// without touch.
class CZanTouchMgrWin : public CZanTouchMgrBase {
public:
  static constexpr uint32_t kPenServiceFlags = 0x10019;

  CZanTouchMgrWin() = default;
  ~CZanTouchMgrWin() override;

  void Term() override;
  bool IsTouchAvailable() override;
  int GetMaxTouches() override;
  void Clear() override;
  // Registers the window for touch input, palm contacts included, with every gesture blocked.
  virtual bool Init(HWND hwnd, CZanTouchHelper* listener);
  // One WM_TOUCH: count is its wParam, input its lParam.
  virtual bool OnTouch(UINT count, HTOUCHINPUT input);

  HWND GetWindow() const { return m_hWnd; }

  // The next Init looks the functions up again.
  static void ResetTouchFunctionsForTests();

private:
  using CZanTouchMgrBase::Init;
  void HandleRecord(const TOUCHINPUT& record);

  HWND m_hWnd = nullptr;
};
