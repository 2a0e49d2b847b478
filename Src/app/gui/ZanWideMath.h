#pragma once

#include <cstdint>

// Share-of-the-way arithmetic in 64 bits: a 32-bit product of a long span and a wide range
// overflows. Every factor is the distance between two 32-bit values, so the product of two of
// them always fits in 64 unsigned bits.

// high - low for low <= high.
inline uint64_t ZanSpan(int32_t low, int32_t high) {
  return static_cast<uint64_t>(int64_t{high} - low);
}

// part * whole / of, truncated; of must not be 0.
inline uint64_t ZanScale(uint64_t part, uint64_t whole, uint64_t of) { return part * whole / of; }

// base moved by a step that keeps it inside the 32-bit range it came from.
inline int32_t ZanStepFrom(int32_t base, int64_t step) {
  return static_cast<int32_t>(int64_t{base} + step);
}
