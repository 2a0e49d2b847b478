#pragma once

#include <cstdint>

// The program's own rand(): a linear congruential generator, so every run, platform and test
// draws the same sequence from the same seed. Results are 0..32767.
inline constexpr int32_t kZanRandMax = 32767;

int32_t ZanRand();
void ZanSeedRand(uint32_t seed);
