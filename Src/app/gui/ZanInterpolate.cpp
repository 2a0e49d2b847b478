/*
 * Blends two integers linearly over time, measuring distances unsigned and applying the direction
 * last.
 */
#include "app/gui/ZanInterpolate.h"

#include "app/gui/ZanWideMath.h"

int32_t Zan_InterpolateOverTime(int32_t now, int32_t t0, int32_t from, int32_t t1, int32_t to) {
  if (now <= t0) {
    return from;
  }
  if (now >= t1) {
    return to;
  }
  const uint64_t done = ZanSpan(t0, now);
  const uint64_t span = ZanSpan(t0, t1);
  if (to > from) {
    return ZanStepFrom(from, ZanScale(done, ZanSpan(from, to), span));
  }
  // From 10 down to 0 with a third of the time gone, 10 / 3 truncates to 3, giving 7.
  return ZanStepFrom(from, -static_cast<int64_t>(ZanScale(done, ZanSpan(to, from), span)));
}
