#include "platform/win32/WinSystem.h"

#include <cstring>
#include <map>

#include "platform/win32/WinBackend.h"

namespace {

std::map<int, int>& Overrides() {
  static std::map<int, int> s_Overrides;
  return s_Overrides;
}

// Frame sizes that the layer uses for every window, so that client and outer sizes convert
// the same way everywhere.
int FixedMetric(int index) {
  switch (index) {
    case SM_CXBORDER:
    case SM_CYBORDER:
      return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
      return 3;
    case SM_CXFRAME:
    case SM_CYFRAME:
      return 4;
    case SM_CYCAPTION:
      return 23;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
      return 4;
    case SM_CMOUSEBUTTONS:
      return 3;
    default:
      return 0;
  }
}

int ScreenMetric(int index) {
  int width = 0;
  int height = 0;
  if (!GetWindowBackend().GetScreenSize(&width, &height)) {
    return 0;
  }
  return index == SM_CXSCREEN ? width : height;
}

int DigitizerMetric() {
  return GetWindowBackend().GetTouchDeviceCount() > 0 ? (NID_READY | NID_MULTI_INPUT) : 0;
}

// A touch device of SDL does not say how many contacts it follows; ten is what common screens do.
constexpr int kTouchPointsPerDevice = 10;

}  // namespace

int GetSystemMetrics(int index) {
  const auto found = Overrides().find(index);
  if (found != Overrides().end()) {
    return found->second;
  }
  switch (index) {
    case SM_CXSCREEN:
    case SM_CYSCREEN:
      return ScreenMetric(index);
    case SM_DIGITIZER:
      return DigitizerMetric();
    case SM_MAXIMUMTOUCHES:
      return GetWindowBackend().GetTouchDeviceCount() > 0 ? kTouchPointsPerDevice : 0;
    default:
      return FixedMetric(index);
  }
}

BOOL SystemParametersInfoA(UINT action, UINT, void* data, UINT) {
  if (action != SPI_GETWORKAREA || data == nullptr) {
    return FALSE;
  }
  RECT area{};
  if (!GetWindowBackend().GetWorkArea(&area)) {
    return FALSE;
  }
  std::memcpy(data, &area, sizeof area);
  return TRUE;
}

void SetSystemMetricOverride(int index, int value) { Overrides()[index] = value; }

void ClearSystemMetricOverrides() { Overrides().clear(); }

BOOL GetVersionExA(OSVERSIONINFOEXA* info) {
  if (info == nullptr) {
    return FALSE;
  }
  const DWORD size = info->dwOSVersionInfoSize;
  if (size != kOsVersionInfoSize && size != sizeof(OSVERSIONINFOEXA)) {
    return FALSE;
  }
  OSVERSIONINFOEXA answer{};
  answer.dwOSVersionInfoSize = size;
  answer.dwMajorVersion = 6;
  answer.dwMinorVersion = 1;
  answer.dwBuildNumber = 7601;
  answer.dwPlatformId = VER_PLATFORM_WIN32_NT;
  std::strcpy(answer.szCSDVersion, "Service Pack 1");
  answer.wServicePackMajor = 1;
  answer.wProductType = VER_NT_WORKSTATION;
  std::memcpy(info, &answer, size);
  return TRUE;
}

HGDIOBJ GetStockObject(int object) {
  // Stock objects are never looked into; a distinct non-null value per kind is all callers need.
  return object == BLACK_BRUSH ? reinterpret_cast<HGDIOBJ>(static_cast<uintptr_t>(0x10000 + object))
                               : nullptr;
}
