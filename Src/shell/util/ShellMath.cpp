#include "shell/util/ShellMath.h"

#include "shell/game/GameGlobals.h"

bool RectsDisjoint(const RECT& a, const RECT& b) {
  return a.right < b.left || b.right < a.left || a.bottom < b.top || b.bottom < a.top;
}

float LerpClamped(float x0, float x1, float y0, float y1, float x) {
  if (x <= x0) {
    return y0;
  }
  if (x >= x1) {
    return y1;
  }
  return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
}

bool TickCountdown(uint32_t* timer, uint32_t reload) {
  if (*timer > g_dwFrameTime) {
    *timer -= g_dwFrameTime;
    return false;
  }
  *timer = reload;
  return true;
}
