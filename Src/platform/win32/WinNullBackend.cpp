/*
 * Serves a pretend desktop and clipboard from member fields: the setters store what the getters
 * later copy out, and Reset brings back the defaults.
 */
#include "platform/win32/WinNullBackend.h"

bool CWinNullBackend::GetScreenSize(int* width, int* height) {
  if (width == nullptr || height == nullptr) {
    return false;
  }
  *width = m_nWidth;
  *height = m_nHeight;
  return true;
}

bool CWinNullBackend::GetWorkArea(RECT* area) {
  if (area == nullptr) {
    return false;
  }
  *area = m_WorkArea;
  return true;
}

bool CWinNullBackend::GetClipboardText(std::string* text) {
  // The flag tells a clipboard never set from one holding an empty string.
  if (!m_bHasClipboard) {
    return false;
  }
  *text = m_sClipboard;
  return true;
}

bool CWinNullBackend::SetClipboardText(const char* text) {
  m_sClipboard = text;
  m_bHasClipboard = true;
  return true;
}

void CWinNullBackend::SetScreen(int width, int height, const RECT& workArea) {
  m_nWidth = width;
  m_nHeight = height;
  m_WorkArea = workArea;
}

// This drops the clipboard and touch device count too.
void CWinNullBackend::Reset() { *this = CWinNullBackend{}; }
