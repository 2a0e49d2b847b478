#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// A float truncated towards zero to an int, as a C cast would, except that NaN gives 0 and
// values beyond the int range give its nearest end instead of undefined behaviour. Numbers that
// come from outside (scripts, pictures) go through here before they become sizes or channels.
template <class Float>
int32_t ZanFloatToInt(Float value) {
  if (std::isnan(value)) {
    return 0;
  }
  if (value >= Float(std::numeric_limits<int32_t>::max())) {
    return std::numeric_limits<int32_t>::max();
  }
  if (value <= Float(std::numeric_limits<int32_t>::min())) {
    return std::numeric_limits<int32_t>::min();
  }
  return static_cast<int32_t>(value);
}
