#pragma once

#include "platform/win32/WinMessages.h"

struct ZanFrameLayout;

// The screen the layout places its items on: whether the render-view frame is there, whether
// the wide layout is in use, and the visible rectangle in work coordinates (right and bottom
// exclusive).
struct LayoutScreen {
  bool bFrame = false;
  bool bWide = false;
  RECT rcVisible{};
};

inline constexpr int kWideLayoutWidth = 1200;

// The wide layout needs a view at least 1200 work pixels wide and the 4:3 layout not forced.
bool UsesWideLayout(int viewWidth, bool force4By3);
// The frame's view in work coordinates, right and bottom exclusive.
RECT LayoutVisibleRect(const ZanFrameLayout& layout);
// The screen of the sprite library's render-view frame now.
LayoutScreen CurrentLayoutScreen();
