#pragma once

#include <cstdint>

// The loading screen's progress bar: a strip of the background page that grows with the images
// loaded, coloured over the picture and never erased while the screen lasts.

// The images a full start-up loads.
inline constexpr int64_t kExpectedImageCount = 1770;

// count x 100 / 1770, truncated (it may pass 100).
int32_t LoadingPercent(int64_t count);
// The bar's right edge: 606 + trunc(percent x 3.7) below 100, 974 from 100; below 1 counts as 0.
int32_t LoadingBarRight(int32_t percent);
// The bar's colour filled into the background page, each pixel's alpha kept.
void DrawLoadingBar(int32_t percent);
