#pragma once

#include <array>
#include <cstdint>

#include "platform/win32/WinMessages.h"

class CZanGuiCtrl;

// The clickable controls of one screen or dialog, in the order they were added (which decides
// who gets a click where controls overlap). Routes mouse input in the caller's coordinates to
// the control under the pointer, keeps the focused and the hovered control, runs the controls'
// per-frame updates, removes those that ask for it and deletes the ones it owns.
class CZanGui {
public:
  static constexpr int32_t kMaxCtrls = 128;
  // Controls flagged for removal that one update takes out; the rest wait for the next.
  static constexpr int32_t kMaxRemovalsPerUpdate = 31;
  // Updates with the primary button up after which a press that was never released ends.
  static constexpr int32_t kButtonUpUpdates = 3;

  CZanGui() = default;
  CZanGui(const CZanGui&) = delete;
  CZanGui& operator=(const CZanGui&) = delete;
  ~CZanGui() { Clear(); }

  // Clears the manager, then binds the main window (g_hWnd) as the target of its controls'
  // commands and reads which mouse button is the primary one.
  bool Init();
  // Deletes the owned controls and zeroes the manager.
  void Clear();
  // False for null, id -1 or a full manager; the caller keeps a refused control.
  bool AddCtrl(CZanGuiCtrl* ctrl);
  bool RemoveCtrl(CZanGuiCtrl* ctrl);
  CZanGuiCtrl* FindCtrl(int32_t id) const;
  // The point is in manager coordinates: the offsets are not subtracted here.
  CZanGuiCtrl* HitTest(int32_t x, int32_t y) const;
  void SetFocus(CZanGuiCtrl* ctrl);
  // The number of controls whose Update answered true.
  int32_t Update();
  bool OnMouseMove(WPARAM wParam, int32_t x, int32_t y);
  bool OnLButtonDown(WPARAM wParam, int32_t x, int32_t y);
  bool OnRButtonDown(WPARAM wParam, int32_t x, int32_t y);
  bool OnLButtonUp(WPARAM wParam, int32_t x, int32_t y);

  int32_t GetCount() const { return m_nCount; }
  CZanGuiCtrl* GetAt(int32_t index) const;

  // The class-wide values back to their start (VK_LBUTTON, counter 0), for tests.
  static void ResetForTests();
  static int32_t GetPrimaryButton() { return s_nPrimaryButton; }
  static int32_t GetButtonUpCount() { return s_nButtonUpCount; }

  HWND m_hTarget = nullptr;
  int32_t m_nCount = 0;
  std::array<CZanGuiCtrl*, kMaxCtrls> m_apCtrls{};
  CZanGuiCtrl* m_pFocused = nullptr;
  CZanGuiCtrl* m_pHovered = nullptr;
  int32_t m_nOffsetX = 0;
  int32_t m_nOffsetY = 0;

private:
  using MouseHandler = bool (CZanGuiCtrl::*)(WPARAM, int32_t, int32_t);

  // The focused control loses the focus without a replacement.
  void DropFocus();
  bool OnButtonDown(WPARAM wParam, int32_t x, int32_t y, MouseHandler handler);
  void CountButtonUps();

  static int32_t s_nPrimaryButton;
  static int32_t s_nButtonUpCount;
};
