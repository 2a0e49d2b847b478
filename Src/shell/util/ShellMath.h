#pragma once

#include <cstdint>

#include "platform/win32/WinMessages.h"

// True when the rectangles do not overlap; touching edges overlap.
bool RectsDisjoint(const RECT& a, const RECT& b);
// y0 up to x0, y1 from x1 on, linear between.
float LerpClamped(float x0, float x1, float y0, float y1, float x);
// Counts the timer down by this frame's time (g_dwFrameTime); at the end reloads it and answers
// true.
bool TickCountdown(uint32_t* timer, uint32_t reload);
