/*
 * Converts between percentages and DirectSound's hundredths of a decibel, for volume and for pan,
 * using one table that the first caller builds.
 */
#include "app/sound/ZanDirectSoundVolume.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

const std::array<int32_t, 101>& Zan_VolumeTable() {
  static const std::array<int32_t, 101> s_Table = [] {
    std::array<int32_t, 101> table{};
    // Set by hand, because the formula divides by the percentage.
    table[0] = -10000;
    for (int v = 1; v <= 100; ++v) {
      // Half the percentage costs 1000: 50 gives -1000 * log2(2) = -1000, and 100 gives 0.
      table[v] = static_cast<int32_t>(std::trunc(-1000.0 * std::log2(100.0 / v)));
    }
    return table;
  }();
  return s_Table;
}

int32_t Zan_VolumeFromPercent(int32_t percent) {
  return Zan_VolumeTable()[std::clamp(percent, 0, 100)];
}

int32_t Zan_PanFromPercent(int32_t percent) {
  const int32_t p = std::clamp(percent, -100, 100);
  const auto& table = Zan_VolumeTable();
  // -100 reads table[0] = -10000, 50 gives -table[50] = 1000.
  return p < 0 ? table[static_cast<size_t>(100 + p)] : -table[static_cast<size_t>(100 - p)];
}

int32_t Zan_PercentFromVolume(int32_t volume) {
  if (volume == 0) {
    return 100;
  }
  // In 64 bits, so the most negative volume has a magnitude too.
  double decibels = static_cast<double>(std::abs(static_cast<int64_t>(volume)) / 100);
  auto percent = static_cast<int32_t>(std::trunc(100.0 * std::exp2(-decibels / 10.0)));
  return volume > 0 ? -percent : percent;
}
