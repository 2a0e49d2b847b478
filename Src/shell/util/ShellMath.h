#pragma once

#include <cstdint>

#include "gameplay/common/GameplayGlobals.h"  // LerpClamped
#include "platform/win32/WinMessages.h"

// True when the rectangles do not overlap; touching edges overlap.
bool RectsDisjoint(const RECT& a, const RECT& b);
// Counts the timer down by this frame's time (g_dwFrameTime); at the end reloads it and answers
// true.
bool TickCountdown(uint32_t* timer, uint32_t reload);
