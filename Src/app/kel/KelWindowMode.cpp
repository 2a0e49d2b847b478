/*
 * Moves a window between its windowed look and a top-most, menu-less full-screen one. Save must
 * succeed first, as the other two methods use its window handle and sizes unchecked.
 * ApplyFullScreen then stores the current styles and menu before replacing them, and
 * RestoreWindowed puts them back.
 */
#include "app/kel/KelWindowMode.h"

#include "app/game/ZanDesktop.h"
#include "platform/win32/WinWindow.h"

bool KelWindowMode::Save(HWND hwnd, int32_t width, int32_t height, const RECT* windowRect) {
  // Cleared before the null check, so a failed Save leaves m_bValid false and no old values
  // behind.
  Clear();
  if (hwnd == nullptr) {
    return false;
  }
  m_hWnd = hwnd;
  m_nWidth = width;
  m_nHeight = height;
  RECT area{};
  if (Zan_GetPrimaryDisplayWorkAreaInfo(&area)) {
    m_nWorkAreaWidth = area.right - area.left + 1;
    m_nWorkAreaHeight = area.bottom - area.top + 1;
  }
  m_dwStyle = static_cast<uint32_t>(GetWindowLongA(hwnd, GWL_STYLE));
  m_dwExStyle = static_cast<uint32_t>(GetWindowLongA(hwnd, GWL_EXSTYLE));
  m_hMenu = GetMenu(hwnd);
  if (windowRect != nullptr) {
    m_rcWindow = *windowRect;
  } else {
    GetWindowRect(hwnd, &m_rcWindow);
  }
  m_bValid = true;
  return true;
}

void KelWindowMode::ApplyFullScreen() {
  // Read again to catch style or menu changes since Save, so the window must still be windowed
  // here. The rectangle is not read again: RestoreWindowed returns to the one from Save.
  m_dwStyle = static_cast<uint32_t>(GetWindowLongA(m_hWnd, GWL_STYLE));
  m_dwExStyle = static_cast<uint32_t>(GetWindowLongA(m_hWnd, GWL_EXSTYLE));
  m_hMenu = GetMenu(m_hWnd);
  SetWindowLongA(m_hWnd, GWL_STYLE, static_cast<LONG>(kKelFullScreenStyle));
  SetWindowLongA(m_hWnd, GWL_EXSTYLE, static_cast<LONG>(kKelFullScreenExStyle));
  SetMenu(m_hWnd, nullptr);
  // SWP_FRAMECHANGED makes Windows apply the new frame styles, which SetWindowLongA alone does
  // not.
  SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, m_nWidth, m_nHeight,
               SWP_SHOWWINDOW | SWP_FRAMECHANGED);
}

void KelWindowMode::RestoreWindowed() {
  SetWindowLongA(m_hWnd, GWL_STYLE, static_cast<LONG>(m_dwStyle));
  SetWindowLongA(m_hWnd, GWL_EXSTYLE, static_cast<LONG>(m_dwExStyle));
  SetMenu(m_hWnd, m_hMenu);
  SetWindowPos(m_hWnd, HWND_NOTOPMOST, m_rcWindow.left, m_rcWindow.top,
               m_rcWindow.right - m_rcWindow.left, m_rcWindow.bottom - m_rcWindow.top,
               SWP_SHOWWINDOW | SWP_FRAMECHANGED);
}
