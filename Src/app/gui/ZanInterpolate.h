#pragma once

#include <cstdint>

// The value between from and to that time now reaches on the way from t0 to t1: from until t0,
// to from t1 on, and in between the share of the way gone, truncated toward from.
int32_t Zan_InterpolateOverTime(int32_t now, int32_t t0, int32_t from, int32_t t1, int32_t to);
