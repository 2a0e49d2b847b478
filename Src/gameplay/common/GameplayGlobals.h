#pragma once

#include <cstdint>

// The game clock in ms (paused with the game) and this frame's clamped delta; the game manager
// writes both every frame.
extern uint32_t g_dwGameTime;
extern uint32_t g_dwFrameTime;
// The cursor in work-space pixels.
extern int32_t g_nMouseX;
extern int32_t g_nMouseY;
// The level being played (1 upward), the play mode (0 Delivery, 1 Relax) and the play sub-state;
// the play state keeps them.
extern int32_t g_CurrentLevel;
// The level a new game starts on (0 until a screen picks one).
extern int32_t g_StartLevel;
extern int32_t g_PlayMode;
extern int32_t g_PlaySubState;

inline constexpr int32_t kPlaySubStatePlay = 2;

// y0 up to x0, y1 from x1 on, linear between (y0 at x0 = x1, y1 past it). The shell's utilities
// and gameplay's interpolations over time share it.
float LerpClamped(float x0, float x1, float y0, float y1, float x);

// Work-space coordinates held as floats (saved ones are outside input) as whole pixels: truncated,
// NaN as 0, and kept within 2^24 of the origin so sums with offsets cannot overflow.
inline constexpr int32_t kMaxPixelCoord = 1 << 24;
int32_t PixelOf(float value);
// Picture offsets read from info files and saves are kept within this many pixels.
inline constexpr int32_t kMaxPictureOffset = 1 << 16;
