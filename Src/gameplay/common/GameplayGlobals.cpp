#include "gameplay/common/GameplayGlobals.h"

#include <algorithm>

#include "foundation/util/ZanTruncate.h"

uint32_t g_dwGameTime = 0;
uint32_t g_dwFrameTime = 0;
int32_t g_nMouseX = 0;
int32_t g_nMouseY = 0;
int32_t g_CurrentLevel = 1;
int32_t g_PlayMode = 0;
int32_t g_PlaySubState = 0;

float LerpClamped(uint32_t now, uint32_t t0, float v0, uint32_t t1, float v1) {
  if (now <= t0 && t0 < t1) {
    return v0;
  }
  if (now >= t1 || t1 <= t0) {
    return v1;
  }
  const float f = static_cast<float>(now - t0) / static_cast<float>(t1 - t0);
  return v0 + (v1 - v0) * f;
}

int32_t PixelOf(float value) {
  return std::clamp(ZanTruncateToInt<int32_t>(value), -kMaxPixelCoord, kMaxPixelCoord);
}
