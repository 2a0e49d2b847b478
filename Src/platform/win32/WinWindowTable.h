#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/win32/WinMessages.h"

// The window layer's own view of one window, shared by the queue, input and backend code.
struct ZanWindowRecord {
  HWND hwnd = nullptr;
  WNDPROC proc = nullptr;
  UINT classStyle = 0;
  DWORD style = 0;
  DWORD exStyle = 0;
  HMENU menu = nullptr;
  std::string title;
  RECT windowRect{};  // screen coordinates, right and bottom exclusive
  POINT clientOrigin{};
  int clientWidth = 0;
  int clientHeight = 0;
  bool visible = false;
  bool destroying = false;
  bool needsPaint = false;
  bool touchRegistered = false;
  std::map<std::string, uintptr_t> props;
};

// Null for a handle that is not a live window.
ZanWindowRecord* FindWindowRecord(HWND hwnd);
// The first live visible window, else the first live one; null when there is none.
HWND GetMainWindowHandle();
void ForEachWindow(const std::function<void(ZanWindowRecord&)>& visit);
// The backend reports where the client area now is and how large it is.
void NoteWindowMoved(HWND hwnd, int clientX, int clientY);
void NoteWindowResized(HWND hwnd, int clientWidth, int clientHeight);
void ResetWindowTableForTests();
