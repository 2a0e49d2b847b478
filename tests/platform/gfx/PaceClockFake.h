#pragma once

#include <chrono>
#include <vector>

#include "platform/gfx/GfxPresentPacer.h"

// A pace clock that only moves when told to or when slept on, and keeps every sleep asked of it.
struct PaceClockFake {
  std::chrono::nanoseconds now{0};
  // Added to every sleep, as a busy machine would.
  std::chrono::nanoseconds oversleep{0};
  std::vector<std::chrono::nanoseconds> sleeps;

  ZanGfxPaceClock Seam() {
    return ZanGfxPaceClock{[this] { return now; },
                           [this](std::chrono::nanoseconds duration) {
                             sleeps.push_back(duration);
                             now += duration + oversleep;
                           }};
  }
};
