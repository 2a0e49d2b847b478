#pragma once

#include <cstdint>

#include "platform/win32/WinMessages.h"

// The window's windowed mode, saved when a root starts, so that switching between full screen
// and windowed can put styles, menu and rectangle back.
struct KelWindowMode {
  bool Save(HWND hwnd, int32_t width, int32_t height, const RECT* windowRect);
  void ApplyFullScreen();
  void RestoreWindowed();
  void Clear() { *this = KelWindowMode{}; }

  bool m_bValid = false;
  HWND m_hWnd = nullptr;
  bool m_bFullScreenStyles = false;
  int32_t m_nWorkAreaWidth = 0;
  int32_t m_nWorkAreaHeight = 0;
  uint32_t m_dwStyle = 0;
  uint32_t m_dwExStyle = 0;
  int32_t m_nWidth = 0;
  int32_t m_nHeight = 0;
  RECT m_rcWindow{};
  HMENU m_hMenu = nullptr;
};

// The styles of a full-screen window: a visible pop-up with a system menu, top-most.
inline constexpr uint32_t kKelFullScreenStyle = 0x10080000;
inline constexpr uint32_t kKelFullScreenExStyle = 0x8;
