#include "foundation/util/ZanRandom.h"

namespace {
// The C runtime starts from seed 1 until it is seeded.
uint32_t g_nRandState = 1;
}  // namespace

int32_t ZanRand() {
  g_nRandState = g_nRandState * 214013u + 2531011u;
  return static_cast<int32_t>((g_nRandState >> 16) & 0x7fffu);
}

void ZanSeedRand(uint32_t seed) { g_nRandState = seed; }
