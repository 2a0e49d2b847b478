#pragma once

#include <cstdint>
#include <string>

#include "shell/common/DesktopMetrics.h"

// The settings file's window-size keys (section Display).
struct DisplaySizeSettings {
  int32_t Windowed1024x768 = 0;
  int32_t WindowedCustom = 0;
  int32_t WindowedCustomWidth = 1280;
  int32_t WindowedCustomHeight = 800;
};

struct StartupWindowPlan {
  int32_t ClientWidth = 0;
  int32_t ClientHeight = 0;
  int32_t OuterWidth = 0;
  int32_t OuterHeight = 0;
  bool CustomWindowSize = false;
  bool CrudeZnms = false;
};

// The share of the screen in percent that the default window takes, from the work area's size:
// 90 at 1024 x 768, falling linearly to 60, clamped to 60..90.
int GetWindowPercent(int32_t workWidth, int32_t workHeight);
// The window's client and outer sizes from the desktop, the command line and the settings, in
// that order of strength (the settings win).
StartupWindowPlan ComputeStartupWindow(const DesktopMetrics& desktop, const std::string& cmdLine,
                                       const DisplaySizeSettings& settings);
DisplaySizeSettings ReadDisplaySizeSettings(const std::string& iniFile);
