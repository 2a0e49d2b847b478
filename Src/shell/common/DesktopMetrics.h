/*
 * Groups the desktop's sizes and orientation in one plain struct that starts as a 1024 x 768
 * landscape screen.
 */
#pragma once

#include <cstdint>

// The desktop as start-up reads it.
struct DesktopMetrics {
  int32_t WorkWidth = 1024;
  int32_t WorkHeight = 768;
  int32_t ScreenWidth = 1024;
  int32_t ScreenHeight = 768;
  int32_t MenuHeight = 0;
  int32_t CaptionHeight = 0;
  int32_t FrameWidth = 0;
  int32_t FrameHeight = 0;
  bool Portrait = false;
};
