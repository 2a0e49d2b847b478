#pragma once

#include <cmath>
#include <limits>

// A double truncated toward zero into an integer type, saturating at its range; NaN gives 0.
template <typename Int>
Int ZanTruncateToInt(double value) {
  constexpr Int kMin = std::numeric_limits<Int>::min();
  constexpr Int kMax = std::numeric_limits<Int>::max();
  if (std::isnan(value)) {
    return 0;
  }
  if (value <= static_cast<double>(kMin)) {
    return kMin;
  }
  if (value >= static_cast<double>(kMax)) {
    return kMax;
  }
  return static_cast<Int>(value);
}
