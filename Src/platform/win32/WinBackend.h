#pragma once

#include <string>

#include "platform/win32/WinMessages.h"

// What the window layer asks of the system beneath it. The SDL backend opens real windows and
// turns SDL events into input; the null backend needs no display and gets its input from the
// scripted-input calls. Both feed the same translation into messages.
class CWinBackend {
public:
  virtual ~CWinBackend() = default;
  // A native window for hwnd with a client area of the given size, created hidden. x and y are
  // the client area's screen position, CW_USEDEFAULT to let the system choose.
  virtual bool CreateNative(HWND hwnd, const char* title, int x, int y, int width, int height) = 0;
  virtual void DestroyNative(HWND hwnd) = 0;
  virtual void ShowNative(HWND hwnd, bool show) = 0;
  virtual void SetNativeTitle(HWND hwnd, const char* title) = 0;
  // Turns waiting system events into input of the window layer.
  virtual void PumpEvents() = 0;
  virtual bool GetScreenSize(int* width, int* height) = 0;
  // The usable desktop area of the primary display, right and bottom exclusive.
  virtual bool GetWorkArea(RECT* area) = 0;
  virtual void SetCursorVisible(bool visible) = 0;
  // One of the layer's cursor shapes (IDC_ARROW, IDC_WAIT).
  virtual void SetCursorShape(int shape) = 0;
  // Moves the system cursor to a client position of hwnd.
  virtual void WarpCursor(HWND hwnd, int x, int y) = 0;
  // Confines the cursor to a client rectangle of hwnd; null releases it.
  virtual void ConfineCursor(HWND hwnd, const RECT* clientRect) = 0;
  virtual bool GetClipboardText(std::string* text) = 0;
  virtual bool SetClipboardText(const char* text) = 0;
  // The pressed button's id (IDOK, IDYES, ...), or 0 when no box can be shown here.
  virtual int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type) = 0;
  virtual int GetTouchDeviceCount() = 0;
  // The backend's own window object (an SDL_Window for the SDL backend); null when none.
  virtual void* GetNativeWindow(HWND hwnd) = 0;
};

enum class EWinBackend { Sdl, Null };

// The backend in use: the SDL one unless ZAN_WINDOW_BACKEND=null was set at start or another
// was chosen.
CWinBackend& GetWindowBackend();
EWinBackend GetWindowBackendKind();
// Chooses the backend for windows created from now on.
void SetWindowBackendKind(EWinBackend kind);

// The backend's own window object for hwnd (an SDL_Window* for the SDL backend), for the display
// code that draws into it; null for the null backend.
void* GetNativeWindowOf(HWND hwnd);

// Forgets every window (without messages), class, queued message, input state, accelerator
// table, touch handle, cursor setting, metric override and scripted answer, and selects kind.
void ResetWindowLayerForTests(EWinBackend kind = EWinBackend::Null);
