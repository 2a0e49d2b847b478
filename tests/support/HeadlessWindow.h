#pragma once

#include "platform/win32/WinTypes.h"

// A window on the null window backend with the manual audio output, for programs outside the
// test fixtures (fuzz targets, benchmarks) that run a sprite-library root; the class name must
// be new to the process.
HWND MakeHeadlessWindow(const char* className, int width, int height);
