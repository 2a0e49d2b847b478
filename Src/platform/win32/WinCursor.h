#pragma once

#include "platform/win32/WinMessages.h"

// The cursor: position in screen coordinates, clipping, the show counter and the shapes.
inline constexpr int IDC_ARROW_ID = 32512;
inline constexpr int IDC_WAIT_ID = 32514;
// MAKEINTRESOURCE forms of the two system cursors.
inline const char* const IDC_ARROW = reinterpret_cast<const char*>(static_cast<uintptr_t>(32512));
inline const char* const IDC_WAIT = reinterpret_cast<const char*>(static_cast<uintptr_t>(32514));

BOOL GetCursorPos(POINT* point);
// Moves the system cursor too when the point lies in a window's client area.
BOOL SetCursorPos(int x, int y);
BOOL ClientToScreen(HWND hwnd, POINT* point);
BOOL ScreenToClient(HWND hwnd, POINT* point);
// Confines the cursor to a screen rectangle; null releases it.
BOOL ClipCursor(const RECT* rect);
BOOL GetClipCursor(RECT* rect);
// The show counter: the cursor is visible while it is 0 or more. Returns the new count.
int ShowCursor(BOOL show);
// The system cursors for a null instance and IDC_ARROW or IDC_WAIT; null for anything else (the
// program has no cursor resources).
HCURSOR LoadCursorA(HINSTANCE instance, const char* name);
// The program has no icon resources: always null.
HICON LoadIconA(HINSTANCE instance, const char* name);
// Returns the previous cursor.
HCURSOR SetCursor(HCURSOR cursor);

// For the window layer: input moved the cursor to this screen point (clamped to the clip
// rectangle, which is returned in point).
void NoteCursorAt(POINT* point);
void ResetCursorForTests();
