/*
 * Tests rectangles for overlap and counts timers down by frame time.
 */
#include "shell/util/ShellMath.h"

#include "shell/common/GameGlobals.h"

bool RectsDisjoint(const RECT& a, const RECT& b) {
  return a.right < b.left || b.right < a.left || a.bottom < b.top || b.bottom < a.top;
}

bool TickCountdown(uint32_t* timer, uint32_t reload) {
  // With a 16 ms frame, a timer at 17 drops to 1 and one at 16 fires; the test also prevents
  // unsigned wraparound.
  if (*timer > g_dwFrameTime) {
    *timer -= g_dwFrameTime;
    return false;
  }
  *timer = reload;
  return true;
}
