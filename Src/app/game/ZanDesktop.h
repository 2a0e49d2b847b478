#pragma once

#include "platform/win32/WinMessages.h"
#include "platform/win32/WinSystem.h"

// The work area of the primary display with right and bottom inclusive; false (rect untouched)
// when neither the work area nor the screen size can be read.
bool Zan_GetPrimaryDisplayWorkAreaInfo(RECT* rect);
// A number for the running Windows version (1830 for the 6.1 workstation this system reports).
int Zan_GetWindowsVersionCode();
// The number for a version record; null stands for a failed query.
int Zan_WindowsVersionCodeOf(const OSVERSIONINFOEXA* info);
