#pragma once

#include "platform/win32/WinMessages.h"

// Windows touch input: WM_TOUCH carries the number of records in wParam and a touch-input
// handle in lParam; the records are read with GetTouchInputInfo and the handle is closed with
// CloseTouchInputHandle (DefWindowProcA closes it for messages nobody handled).
struct HTOUCHINPUT__;
using HTOUCHINPUT = HTOUCHINPUT__*;

// The 40-byte record of the 32-bit layout: the source handle and the extra information are
// 32-bit slots here too.
struct TOUCHINPUT {
  LONG x;  // hundredths of a screen pixel
  LONG y;
  uint32_t hSource;
  DWORD dwID;
  DWORD dwFlags;
  DWORD dwMask;
  DWORD dwTime;
  uint32_t dwExtraInfo;
  DWORD cxContact;
  DWORD cyContact;
};
static_assert(sizeof(TOUCHINPUT) == 40);

inline constexpr DWORD TOUCHEVENTF_MOVE = 0x0001;
inline constexpr DWORD TOUCHEVENTF_DOWN = 0x0002;
inline constexpr DWORD TOUCHEVENTF_UP = 0x0004;
inline constexpr DWORD TOUCHEVENTF_PRIMARY = 0x0010;
inline constexpr DWORD TOUCHINPUTMASKF_TIMEFROMSYSTEM = 0x0001;
inline constexpr DWORD TWF_WANTPALM = 0x0002;

struct GESTURECONFIG {
  DWORD dwID;
  DWORD dwWant;
  DWORD dwBlock;
};

BOOL RegisterTouchWindow(HWND hwnd, DWORD flags);
BOOL UnregisterTouchWindow(HWND hwnd);
BOOL IsTouchWindow(HWND hwnd, DWORD* flags);
// size must be sizeof(TOUCHINPUT); copies at most count records.
BOOL GetTouchInputInfo(HTOUCHINPUT input, UINT count, TOUCHINPUT* records, int size);
BOOL CloseTouchInputHandle(HTOUCHINPUT input);
BOOL SetGestureConfig(HWND hwnd, DWORD reserved, UINT count, GESTURECONFIG* config, UINT size);

ATOM GlobalAddAtomA(const char* name);
// 0 on success, the atom when it was not found.
ATOM GlobalDeleteAtom(ATOM atom);

// The run-time lookup of system functions. "USER32.DLL" (any case, with or without the
// extension) is the only library; it offers the touch functions above by name, from a table
// that tests can change.
using FARPROC = void (*)();
HMODULE LoadLibraryA(const char* name);
FARPROC GetProcAddress(HMODULE module, const char* name);
BOOL FreeLibrary(HMODULE module);
// Makes GetProcAddress find (or miss) the named function.
void SetSystemFunctionAvailable(const char* name, bool available);

// For the window layer: one finger's contact at a screen position in pixels. Every down, move
// and up becomes a WM_TOUCH to hwnd when it is registered for touch.
enum class ETouchPhase { Down, Move, Up };
void InputTouch(HWND hwnd, int64_t finger, ETouchPhase phase, float screenX, float screenY);
// Ups for every finger still down (the focus went away while they were).
void LiftAllFingers();
// The number of touch-input handles not yet closed.
int GetOpenTouchHandleCount();
void ResetTouchForTests();
