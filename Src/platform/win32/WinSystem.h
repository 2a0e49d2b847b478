#pragma once

#include "platform/win32/WinMessages.h"

// System metrics, the work area, the version record and stock objects.
inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CXBORDER = 5;
inline constexpr int SM_CYBORDER = 6;
inline constexpr int SM_CXDLGFRAME = 7;
inline constexpr int SM_CYDLGFRAME = 8;
inline constexpr int SM_CXFIXEDFRAME = SM_CXDLGFRAME;
inline constexpr int SM_CYFIXEDFRAME = SM_CYDLGFRAME;
inline constexpr int SM_CYCAPTION = 4;
// Non-zero when the user has swapped the meanings of the left and right mouse buttons.
inline constexpr int SM_SWAPBUTTON = 23;
inline constexpr int SM_CXFRAME = 32;
inline constexpr int SM_CYFRAME = 33;
inline constexpr int SM_CXSIZEFRAME = SM_CXFRAME;
inline constexpr int SM_CYSIZEFRAME = SM_CYFRAME;
inline constexpr int SM_CXDOUBLECLK = 36;
inline constexpr int SM_CYDOUBLECLK = 37;
inline constexpr int SM_CMOUSEBUTTONS = 43;
inline constexpr int SM_DIGITIZER = 94;
inline constexpr int SM_MAXIMUMTOUCHES = 95;

// SM_DIGITIZER bits.
inline constexpr int NID_MULTI_INPUT = 0x40;
inline constexpr int NID_READY = 0x80;

inline constexpr UINT SPI_GETWORKAREA = 0x0030;

int GetSystemMetrics(int index);
// SPI_GETWORKAREA fills a RECT (right and bottom exclusive); other actions fail.
BOOL SystemParametersInfoA(UINT action, UINT param, void* data, UINT winIni);

// Makes GetSystemMetrics answer value for index (tests use it for the touch digitizer).
void SetSystemMetricOverride(int index, int value);
void ClearSystemMetricOverrides();

struct OSVERSIONINFOEXA {
  DWORD dwOSVersionInfoSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  char szCSDVersion[128];
  WORD wServicePackMajor;
  WORD wServicePackMinor;
  WORD wSuiteMask;
  BYTE wProductType;
  BYTE wReserved;
};
static_assert(sizeof(OSVERSIONINFOEXA) == 156);
inline constexpr DWORD kOsVersionInfoSize = 148;  // the record without the extended fields
inline constexpr DWORD VER_PLATFORM_WIN32_NT = 2;
inline constexpr BYTE VER_NT_WORKSTATION = 1;

// Answers Windows 7 (6.1, workstation): what the program's version checks expect of a system
// with touch input and no compatibility limits. The size field must be 148 or 156.
BOOL GetVersionExA(OSVERSIONINFOEXA* info);

using HGDIOBJ = void*;
inline constexpr int BLACK_BRUSH = 4;
HGDIOBJ GetStockObject(int object);
