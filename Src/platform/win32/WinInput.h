#pragma once

#include "platform/win32/WinMessages.h"

// Keyboard and button state and the translation of input into messages. The SDL backend and the
// scripted-input calls both arrive here, so scripted input behaves exactly like real input.

// Synchronous state: follows the messages as they are removed from the queue. High bit (0x8000)
// while down, bit 0 toggled by every press.
int16_t GetKeyState(int vk);
// Asynchronous state (GetAsyncKeyState) follows input as it arrives; both are cleared when the
// application loses the focus.
UINT GetDoubleClickTime();

enum class EMouseButton { Left, Right, Middle };

// Client coordinates of hwnd. Positions outside the client area move the cursor but post no
// message, as on Windows without capture.
void InputMouseMove(HWND hwnd, int x, int y);
void InputMouseButton(HWND hwnd, EMouseButton button, bool down, int x, int y);
// vk: the left or right form for Shift, Ctrl and Alt. A press while already down is a repeat.
void InputKey(HWND hwnd, int vk, bool down);
// UTF-8 text; each code point becomes one WM_CHAR.
void InputText(HWND hwnd, const char* utf8);
// WM_ACTIVATEAPP on a change only; losing the focus clears the key and button state and lifts
// the fingers that were down.
void InputActivate(HWND hwnd, bool active);
bool IsApplicationActive();
// The close button or a termination request: SC_CLOSE, so shutdown takes its normal path.
void InputClose(HWND hwnd);

// For the window layer: removal of an input message updates the synchronous state.
void NoteInputRemoved(const MSG& msg, int vk);
void ResetInputForTests();
