#pragma once

#include <cstdint>
#include <string>

// The output set-up: the 1024 x 768 work area scaled into the full screen or the window.
inline constexpr int kWorkWidth = 1024;
inline constexpr int kWorkHeight = 768;

extern int32_t g_nFullScreenWidth;
extern int32_t g_nFullScreenHeight;
extern float g_fFullScreenAspect;
extern bool g_bFullScreenPortrait;
extern bool g_bWindowSizedOnce;
extern bool g_bDisplayChanging;
extern std::string g_sDisplayErrorTextId;

// The client size held to 4:3: a wider size keeps its height, a taller one its width.
void HoldToFourByThree(int32_t* width, int32_t* height);
// How the frame scales its work surface (the visible view, holding the work area at an origin)
// onto the output.
struct FrameScaling {
  int32_t viewWidth = kWorkWidth;
  int32_t viewHeight = kWorkHeight;
  int32_t outputWidth = kWorkWidth;
  int32_t outputHeight = kWorkHeight;
  int32_t workOriginX = 0;
  int32_t workOriginY = 0;
};

// A window point in work-area coordinates; unchanged for an empty output.
void MapToWorkArea(int32_t* x, int32_t* y, const FrameScaling& scaling);
// The display's current size (the display manager's mode, else the desktop's), aspect and
// orientation, logged.
bool UpdateFullScreenDimensions();
