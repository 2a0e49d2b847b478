#pragma once

#include <map>
#include <string>

#include "platform/win32/WinBackend.h"

struct SDL_Cursor;
struct SDL_Window;
union SDL_Event;

// The backend over SDL2's video subsystem: one SDL window per top-level window (its client
// area), SDL events translated into the layer's input. SDL's automatic mouse capture is off, so
// mouse coordinates behave as Windows' do without capture; SDL's SIGTERM handling arrives as
// SDL_QUIT and so as SC_CLOSE.
class CWinSdlBackend : public CWinBackend {
public:
  ~CWinSdlBackend() override;

  bool CreateNative(HWND hwnd, const char* title, int x, int y, int width, int height) override;
  void DestroyNative(HWND hwnd) override;
  void ShowNative(HWND hwnd, bool show) override;
  void SetNativeTitle(HWND hwnd, const char* title) override;
  void PumpEvents() override;
  bool GetScreenSize(int* width, int* height) override;
  bool GetWorkArea(RECT* area) override;
  void SetCursorVisible(bool visible) override;
  void SetCursorShape(int shape) override;
  void WarpCursor(HWND hwnd, int x, int y) override;
  void ConfineCursor(HWND hwnd, const RECT* clientRect) override;
  bool GetClipboardText(std::string* text) override;
  bool SetClipboardText(const char* text) override;
  int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type) override;
  int GetTouchDeviceCount() override;
  void* GetNativeWindow(HWND hwnd) override;
  void Shutdown() override;
  // Drains SDL's event queue without translating anything: the floor under PumpEvents' cost,
  // for measurements. Returns the number of events drained.
  static int PollWithoutTranslation();

private:
  bool EnsureVideo();
  HWND FindHwnd(uint32_t windowId) const;
  void Translate(const SDL_Event& event);
  void TranslateWindowEvent(const SDL_Event& event);
  void TranslateMaximize(HWND hwnd, uint32_t windowId);
  void TranslateFinger(const SDL_Event& event);

  bool m_bVideo = false;
  std::map<HWND, SDL_Window*> m_Windows;
  std::map<int, SDL_Cursor*> m_Cursors;
};

// The Windows virtual key for an SDL scancode; 0 when there is none.
int VirtualKeyFromScancode(int scancode);
