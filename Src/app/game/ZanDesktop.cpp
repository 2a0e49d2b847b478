/*
 * Reads the primary display's work area and turns the running Windows version into one comparable
 * number. The version query goes through a function that takes the record as an argument, so the
 * mapping works on any record; it picks a helper by major version, and the helper decides by
 * platform, minor version or product type.
 */
#include "app/game/ZanDesktop.h"

namespace {

constexpr DWORD kPlatformWin32s = 0;
constexpr DWORD kPlatformWin9x = 1;

int CodeOfMajor4(const OSVERSIONINFOEXA& info) {
  switch (info.dwPlatformId) {
    case kPlatformWin9x:
      return info.dwMinorVersion < 10 ? 1200 : 1300;
    case VER_PLATFORM_WIN32_NT:
      return 1500;
    case kPlatformWin32s:
      return 1000;
    default:
      return 1650;
  }
}

int CodeOfMajor5(const OSVERSIONINFOEXA& info) {
  switch (info.dwMinorVersion) {
    case 0:
      return 1600;
    case 1:
      return 1700;
    case 2:
      return 1710;
    default:
      return 1790;
  }
}

int CodeOfMajor6(const OSVERSIONINFOEXA& info) {
  const bool workstation = info.wProductType == VER_NT_WORKSTATION;
  switch (info.dwMinorVersion) {
    case 0:
      return workstation ? 1800 : 1810;
    case 1:
      return workstation ? 1830 : 1820;
    // From 6.2 on, and for majors above 6, the result is the largest int, so a "this version or
    // newer" comparison still holds.
    default:
      return 0x7FFFFFFF;
  }
}

}  // namespace

bool Zan_GetPrimaryDisplayWorkAreaInfo(RECT* rect) {
  if (rect == nullptr) {
    return false;
  }
  RECT area{};
  // An empty area counts as a failed read and falls through to the screen size. A work area of
  // 0,0,1920,1040 is stored as 0,0,1919,1039.
  if (SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0) && area.right - area.left > 0 &&
      area.bottom - area.top > 0) {
    *rect = {area.left, area.top, area.right - 1, area.bottom - 1};
    return true;
  }
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  if (width > 0 && height > 0) {
    *rect = {0, 0, width - 1, height - 1};
    return true;
  }
  return false;
}

int Zan_WindowsVersionCodeOf(const OSVERSIONINFOEXA* info) {
  if (info == nullptr) {
    return 0;
  }
  switch (info->dwMajorVersion) {
    case 0:
    case 1:
    case 2:
    case 3:
      return 1000;
    case 4:
      return CodeOfMajor4(*info);
    case 5:
      return CodeOfMajor5(*info);
    case 6:
      return CodeOfMajor6(*info);
    default:
      return 0x7FFFFFFF;
  }
}

int Zan_GetWindowsVersionCode() {
  OSVERSIONINFOEXA info{};
  // GetVersionExA fails unless the size is set first.
  info.dwOSVersionInfoSize = sizeof info;
  return Zan_WindowsVersionCodeOf(GetVersionExA(&info) ? &info : nullptr);
}
