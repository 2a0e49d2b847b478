/*
 * Works out the size of the game window at start. ComputeStartupWindow takes a percentage of the
 * screen, fits it to the work area and keeps its shape within limits, then lets the command-line
 * switches and last the settings replace the result. The running size lives in g_nWindowWidth and
 * g_nWindowHeight, which each stage may overwrite, so the order of the calls is the order of
 * precedence. The outer size is derived from the final values by adding frames and caption.
 */
#include "shell/startup/StartupWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/info/ZanCommandLine.h"
#include "foundation/string/ZanParser.h"
#include "foundation/string/ZanString.h"
#include "foundation/util/ZanStartupGlobals.h"
#include "platform/win32/PrivateProfile.h"

namespace {

constexpr double kPercentSlope = -1.317898110661269e-07;
// Chosen so that the line passes through 0.9 at an area of 786432 pixels, which is 1024 x 768.
constexpr double kPercentBase = 0.9 - kPercentSlope * 786432.0;
constexpr int32_t kMinSide = 128;
constexpr int32_t kMinUsableWidth = 20;
constexpr int32_t kMinUsableHeight = 15;

int32_t FitSide(int32_t wanted, int32_t maximum) {
  // The lower bound is applied last and so beats the maximum: wanted 500 with a maximum of 100
  // gives 128.
  const int32_t fit = std::min(wanted, maximum);
  return fit <= kMinSide ? kMinSide : fit;
}

// The default window: the screen share, shrunk on the axis that needs it most to fit the work
// area, the other axis scaled in proportion.
void DefaultSize(int32_t scrW, int32_t scrH, int32_t maxW, int32_t maxH, int32_t* w, int32_t* h) {
  const int32_t fitW = FitSide(scrW, maxW);
  const int32_t fitH = FitSide(scrH, maxH);
  // The share of each axis that is lost by fitting. With 1000 x 800 wanted and 900 x 600 allowed,
  // the losses are 0.1 and 0.25, so the height becomes 600 and the width 1000 * 599.5 / 800, cut
  // to 749. Both divisors must be above zero, which ComputeStartupWindow ensures.
  const double rW = std::abs(scrW - fitW) / static_cast<double>(scrW);
  const double rH = std::abs(scrH - fitH) / static_cast<double>(scrH);
  if (rW <= 0.0001 && rH <= 0.0001) {
    *w = scrW;
    *h = scrH;
  } else if (rW > rH) {
    *w = fitW;
    *h = static_cast<int32_t>(scrH * (fitW + (fitW > scrW ? 0.5 : -0.5)) / scrW);
  } else {
    *h = fitH;
    *w = static_cast<int32_t>(scrW * (fitH + (fitH > scrH ? 0.5 : -0.5)) / scrH);
  }
}

// Corrects the shape by shrinking one side, so a size that fitted still fits: 1000 x 1000 becomes
// 1000 x 781, and 2000 x 1000 becomes 1780 x 1000. The height test keeps the division from meeting
// zero.
void ClampAspect(int32_t* w, int32_t* h) {
  if (*h <= 0) {
    return;
  }
  const double ratio = static_cast<double>(*w) / *h;
  if (ratio < 1.28) {
    *h = static_cast<int32_t>(*w / 1.28 + 0.5);
  } else if (ratio > 1.78) {
    *w = static_cast<int32_t>(*h * 1.78 + 0.5);
  }
}

void ApplySettings(const DisplaySizeSettings& s, int32_t maxW, int32_t maxH, int32_t* w,
                   int32_t* h) {
  // The fixed size is tested first, so it wins when both keys are set, and it does not pass
  // through FitSide as the custom size does.
  if (s.Windowed1024x768 != 0) {
    *w = 1024;
    *h = 768;
  } else if (s.WindowedCustom != 0) {
    *w = FitSide(s.WindowedCustomWidth, maxW);
    *h = FitSide(s.WindowedCustomHeight, maxH);
  }
}

// The resolution switch reads letters as 0; a window too small to draw into is not a size the
// player asked for, so such a value is ignored.
bool ReadUsableResolution(CZanCollectionList* tokens, int32_t maxW, int32_t maxH) {
  // The switch reader writes straight to the globals, so the size from the earlier stages is saved
  // here and put back when the new one is refused. A size of 20 x 600 is refused, 21 x 16 is
  // accepted.
  const int32_t oldW = g_nWindowWidth;
  const int32_t oldH = g_nWindowHeight;
  if (!ReadResolutionSwitch(tokens, maxW, maxH)) {
    return false;
  }
  if (g_nWindowWidth <= kMinUsableWidth || g_nWindowHeight <= kMinUsableHeight) {
    g_nWindowWidth = oldW;
    g_nWindowHeight = oldH;
    return false;
  }
  return true;
}

}  // namespace

int GetWindowPercent(int32_t workWidth, int32_t workHeight) {
  const double area = static_cast<double>(workWidth) * workHeight;
  // The fraction is cut, not rounded: a work area of 1920 x 1080 gives 73.03 and so 73. Larger
  // areas get a smaller share until the clamp holds it at 60.
  const int percent = static_cast<int>(100.0 * (kPercentBase + kPercentSlope * area));
  return std::clamp(percent, 60, 90);
}

StartupWindowPlan ComputeStartupWindow(const DesktopMetrics& d, const std::string& cmdLine,
                                       const DisplaySizeSettings& settings) {
  const int32_t maxW = d.WorkWidth - 2 * d.FrameHeight - 16;
  const int32_t maxH = d.WorkHeight - 2 * d.FrameWidth - d.CaptionHeight - 16;
  CZanString line(cmdLine.c_str());
  CZanParserToZanCollectionList parser;
  CZanCollectionList* tokens = TokenizeCommandLine(&parser, &line);
  const int p = GetWindowPercent(d.WorkWidth, d.WorkHeight);
  int32_t aspectMaxW = p * d.ScreenWidth / 100;
  int32_t aspectMaxH = p * d.ScreenHeight / 100;
  GetCmdLineIntSwitch("ASPECTMAXWIDTH", tokens, &aspectMaxW, maxW);
  GetCmdLineIntSwitch("ASPECTMAXHEIGHT", tokens, &aspectMaxH, maxH);
  int32_t scrW = p * d.ScreenWidth / 100;
  int32_t scrH = p * d.ScreenHeight / 100;
  // Screen metrics of zero would make DefaultSize divide by zero, so a fixed size stands in for
  // them.
  if (scrW <= 0 || scrH <= 0) {
    scrW = 1024;
    scrH = 768;
  }
  StartupWindowPlan plan;
  DefaultSize(scrW, scrH, maxW, maxH, &g_nWindowWidth, &g_nWindowHeight);
  ClampAspect(&g_nWindowWidth, &g_nWindowHeight);
  const bool aspect = ReadAspectRatioSwitch(tokens, aspectMaxW, aspectMaxH, 0.33333f, 3.0f);
  // Both switches are read before their results are combined, so a usable resolution is applied
  // even after an aspect ratio was accepted. The settings applied below do not count as a custom
  // window size in the plan.
  const bool resolution = ReadUsableResolution(tokens, maxW, maxH);
  plan.CustomWindowSize = aspect || resolution;
  plan.CrudeZnms = HasCrudeZnmsSwitch(tokens);
  ApplySettings(settings, maxW, maxH, &g_nWindowWidth, &g_nWindowHeight);
  plan.ClientWidth = g_nWindowWidth;
  plan.ClientHeight = g_nWindowHeight;
  // Frames and caption are added back, then the total is held to the work area; the client size in
  // the plan is not reduced with it.
  plan.OuterWidth = std::min(g_nWindowWidth + 2 * d.FrameHeight, d.WorkWidth);
  plan.OuterHeight = std::min(g_nWindowHeight + 2 * d.FrameWidth + d.CaptionHeight, d.WorkHeight);
  return plan;
}

DisplaySizeSettings ReadDisplaySizeSettings(const std::string& iniFile) {
  const char* file = iniFile.c_str();
  DisplaySizeSettings s;
  s.Windowed1024x768 =
      static_cast<int32_t>(GetPrivateProfileIntA("Display", "Windowed1024x768", 0, file));
  s.WindowedCustom =
      static_cast<int32_t>(GetPrivateProfileIntA("Display", "WindowedCustom", 0, file));
  // The defaults match those of DisplaySizeSettings, so WindowedCustom set on its own asks for
  // 1280 x 800.
  s.WindowedCustomWidth =
      static_cast<int32_t>(GetPrivateProfileIntA("Display", "WindowedCustomWidth", 1280, file));
  s.WindowedCustomHeight =
      static_cast<int32_t>(GetPrivateProfileIntA("Display", "WindowedCustomHeight", 800, file));
  return s;
}
