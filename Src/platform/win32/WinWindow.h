#pragma once

#include "platform/win32/WinMessages.h"

// The window table: classes, top-level windows and their procedures.
ATOM RegisterClassA(const WNDCLASSA* windowClass);
BOOL UnregisterClassA(const char* className, HINSTANCE instance);
// Sends WM_CREATE (lParam: the CREATESTRUCTA) from inside; -1 from it destroys the window again.
HWND CreateWindowExA(DWORD exStyle, const char* className, const char* title, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     void* param);
// Sends WM_DESTROY and WM_NCDESTROY, then drops every queued message of the window.
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
BOOL IsWindowVisible(HWND hwnd);
// Returns whether the window was visible before.
BOOL ShowWindow(HWND hwnd, int command);
BOOL UpdateWindow(HWND hwnd);
LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL GetClientRect(HWND hwnd, RECT* rect);
BOOL GetWindowRect(HWND hwnd, RECT* rect);
BOOL SetWindowTextA(HWND hwnd, const char* text);
// Copies at most size - 1 bytes of the title; returns their count.
int GetWindowTextA(HWND hwnd, char* buffer, int size);
// Outer rectangle for a client rectangle of a window of that style.
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle);
// The style (GWL_STYLE) or extended style (GWL_EXSTYLE); 0 for anything else.
LONG GetWindowLongA(HWND hwnd, int index);
// Sets one of the two and returns the old value; 0 (nothing set) for anything else.
LONG SetWindowLongA(HWND hwnd, int index, LONG value);
HMENU GetMenu(HWND hwnd);
BOOL SetMenu(HWND hwnd, HMENU menu);
// Moves and sizes the window's outer rectangle (unless SWP_NOMOVE, SWP_NOSIZE), keeps the
// top-most style that HWND_TOPMOST or HWND_NOTOPMOST asks for, and shows or hides it on
// request. The native window of the SDL backend is not moved.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags);
// The program has no menu resources: always null.
HMENU LoadMenuA(HINSTANCE instance, const char* name);
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rect);
// Window properties; SetPropA keeps data under the name, RemovePropA gives it back.
BOOL SetPropA(HWND hwnd, const char* name, uintptr_t data);
uintptr_t GetPropA(HWND hwnd, const char* name);
uintptr_t RemovePropA(HWND hwnd, const char* name);
