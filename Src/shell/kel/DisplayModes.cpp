/*
 * Keeps the display's size, aspect and orientation in globals shared by the mode switches, and
 * converts sizes and points between the window, 4:3 and the work area.
 */
#include "shell/kel/DisplayModes.h"

#include <cmath>

#include "graphics/display/ZanDisplayMgrD3DWin.h"
#include "platform/win32/WinSystem.h"
#include "shell/common/ShellLog.h"

int32_t g_nFullScreenWidth = 0;
int32_t g_nFullScreenHeight = 0;
float g_fFullScreenAspect = 0.0f;
bool g_bFullScreenPortrait = false;
bool g_bWindowSizedOnce = false;
bool g_bDisplayChanging = false;
std::string g_sDisplayErrorTextId;

// 1280 x 720 becomes 960 x 720 and 1280 x 1024 becomes 1280 x 960. A ratio within 0.0001 of 4:3 is
// left alone, as is a height of zero or less, which could not be divided by.
void HoldToFourByThree(int32_t* width, int32_t* height) {
  constexpr double kFourByThree = 4.0 / 3.0;
  if (*height <= 0) {
    return;
  }
  const double ratio = static_cast<double>(*width) / *height;
  if (std::fabs(ratio - kFourByThree) <= 0.0001) {
    return;
  }
  if (ratio > kFourByThree) {
    *width = static_cast<int32_t>(*height * kFourByThree);
  } else {
    *height = static_cast<int32_t>(*width / kFourByThree);
  }
}

// Scales first, then takes off the origin: with a 1366-wide view on a 683-wide output and origin
// 171, x = 342 becomes 684 - 171 = 513.
void MapToWorkArea(int32_t* x, int32_t* y, const FrameScaling& s) {
  if (s.outputWidth <= 0 || s.outputHeight <= 0) {
    return;
  }
  // 64 bits: a view side times a window coordinate can pass the 32-bit range.
  *x = static_cast<int32_t>(int64_t{s.viewWidth} * *x / s.outputWidth - s.workOriginX);
  *y = static_cast<int32_t>(int64_t{s.viewHeight} * *y / s.outputHeight - s.workOriginY);
}

bool UpdateFullScreenDimensions() {
  int bits = 0;
  int refresh = 0;
  if (!CZanDisplayMgrD3DWin::GetCurDisplayModeInfo(&bits, &refresh, &g_nFullScreenWidth,
                                                   &g_nFullScreenHeight)) {
    g_nFullScreenWidth = GetSystemMetrics(SM_CXSCREEN);
    g_nFullScreenHeight = GetSystemMetrics(SM_CYSCREEN);
  }
  // A height of zero gives aspect 0 instead of a division by zero.
  g_fFullScreenAspect = g_nFullScreenHeight > 0
                            ? static_cast<float>(g_nFullScreenWidth) / g_nFullScreenHeight
                            : 0.0f;
  g_bFullScreenPortrait = g_nFullScreenWidth < g_nFullScreenHeight;
  LogPrintf("CGameMgr::UpdateFullScreenDimensions Width=%i Height=%i AspectRatio=%0.4f Portriat=%s",
            g_nFullScreenWidth, g_nFullScreenHeight, static_cast<double>(g_fFullScreenAspect),
            g_bFullScreenPortrait ? "true\n" : "false\n");
  return true;
}
