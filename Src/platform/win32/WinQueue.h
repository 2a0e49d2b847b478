#pragma once

#include "platform/win32/WinMessages.h"

// The thread's message queue, retrieved in Windows' order: posted messages, then the quit
// message (so the queue is never empty while a quit is pending), then input (consecutive mouse
// moves coalesced), then paint.
BOOL PeekMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove);
// Posts WM_CHAR (WM_SYSCHAR for system keys) for Backspace, Tab, Enter, Escape and Ctrl+letter;
// printable text arrives from text input instead. True for key-down messages.
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageA(const MSG* msg);
// hwnd null posts a thread message; a handle that is no window is refused.
BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);

// For the window layer itself: input messages enter here. vk is the key or button the message
// is about (the left or right form for modifiers), so that removing the message updates the
// synchronous key state.
void QueueInputMessage(const MSG& msg, int vk);
// Drops every queued message of hwnd (closing the touch handles they carry).
void PurgeWindowMessages(HWND hwnd);
void ResetMessageQueueForTests();
