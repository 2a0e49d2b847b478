#pragma once

#include <string>

#include "platform/win32/WinBackend.h"

// The backend without a display: windows exist only in the window table, input comes from the
// scripted-input calls, message boxes give their scripted answers, the clipboard is a string.
class CWinNullBackend : public CWinBackend {
public:
  bool CreateNative(HWND, const char*, int, int, int, int) override { return true; }
  void DestroyNative(HWND) override {}
  void ShowNative(HWND, bool) override {}
  void SetNativeTitle(HWND, const char*) override {}
  void PumpEvents() override {}
  bool GetScreenSize(int* width, int* height) override;
  bool GetWorkArea(RECT* area) override;
  void SetCursorVisible(bool) override {}
  void SetCursorShape(int) override {}
  void WarpCursor(HWND, int, int) override {}
  void ConfineCursor(HWND, const RECT*) override {}
  bool GetClipboardText(std::string* text) override;
  bool SetClipboardText(const char* text) override;
  int ShowMessageBox(HWND, const char*, const char*, UINT) override { return 0; }
  int GetTouchDeviceCount() override { return m_nTouchDevices; }
  void* GetNativeWindow(HWND) override { return nullptr; }

  // The pretend desktop: screen size, work area (right and bottom exclusive), touch devices.
  void SetScreen(int width, int height, const RECT& workArea);
  void SetTouchDeviceCount(int count) { m_nTouchDevices = count; }
  void Reset();

private:
  int m_nWidth = 1280;
  int m_nHeight = 1024;
  RECT m_WorkArea{0, 0, 1280, 984};
  int m_nTouchDevices = 0;
  std::string m_sClipboard;
  bool m_bHasClipboard = false;
};

// The null backend object, for tests that shape its desktop.
CWinNullBackend& GetNullWindowBackend();
