#pragma once

#include <array>
#include <cstdint>

// Volume table: percent 0..100 to DirectSound volume; each halving of the percentage is -10 dB,
// 0 is silence (-10000). Built once, shared by everyone.
const std::array<int32_t, 101>& Zan_VolumeTable();
// Percent clamped to 0..100, then the table entry.
int32_t Zan_VolumeFromPercent(int32_t percent);
// Pan percent clamped to -100..100 (left to right), then DirectSound's pan: the far side is
// attenuated as the volume table says for 100 less the pan's size.
int32_t Zan_PanFromPercent(int32_t percent);
// Back from DirectSound volume, counting whole decibels: -1000 is 50, -415 is 75, -99 is 100.
int32_t Zan_PercentFromVolume(int32_t volume);
