#pragma once

#include <cstdint>

#include "platform/win32/WinMessages.h"

// What the frame's layout starts from. Sizes are in pixels; the back-frame size is 0 by 0 without
// a back frame. The rectangles (inclusive, back-frame coordinates) are optional: the maximum
// area that may be shown, the work area's placement and the area that must stay visible.
struct ZanFrameLayoutInput {
  int workWidth = 0;
  int workHeight = 0;
  int outputWidth = 0;
  int outputHeight = 0;
  int backFrameWidth = 0;
  int backFrameHeight = 0;
  const RECT* maxArea = nullptr;
  const RECT* workPlacement = nullptr;
  const RECT* keepArea = nullptr;
  uint32_t initFlags = 0;
  float toleranceX = 0.0f;
  float toleranceY = 0.0f;
};

// Where the work area, the visible part of the back frame and the output meet. "View" is the
// work surface: the visible part of back-frame space, captured at its own resolution and scaled
// once onto the output.
struct ZanFrameLayout {
  // Back-frame coordinates.
  RECT view{};
  RECT workPlacement{};
  // View coordinates; the work rectangle's left and top are the work origin.
  RECT workInView{};
  RECT visibleBackFrame{};
  // Work coordinates.
  RECT viewInWork{};
  RECT visibleBackFrameInWork{};
  RECT maxAreaInWork{};
  RECT keepAreaInWork{};
  bool viewEqualsWork = false;
  int outputCenterX = 0;
  int outputCenterY = 0;
  float scaleX = 1.0f;
  float scaleY = 1.0f;
  // The captured size: the work surface's width and height.
  int viewWidth = 0;
  int viewHeight = 0;
};

// The largest work surface the layout makes, a side.
inline constexpr int kZanFrameMaxViewSide = 16384;
// Every corner the layout gives lies within this of 0, so that the frame's sums and differences
// of two corners (strip rectangles, sizes) stay in the 32-bit range.
inline constexpr int kZanFrameCoordLimit = 1 << 30;
// Init flag: no work surface, the frame draws straight into the device view.
inline constexpr uint32_t kZanFrameNoWorkSurface = 1;
// Init flag: no snapshot surface.
inline constexpr uint32_t kZanFrameNoSnapshot = 2;

// Lays the work area out for the output; false (out untouched) when the sizes and rectangles do
// not fit together or a result would pass the coordinate limit or exceed the largest work surface.
bool ZanLayoutRenderViewFrame(const ZanFrameLayoutInput& in, ZanFrameLayout* out);
