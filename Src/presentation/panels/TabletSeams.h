#pragma once

#include <cstdint>

// The tips' arrow that points the player at a control.
class CTipArrowSeam {
 public:
  virtual ~CTipArrowSeam() = default;
  virtual bool ArrowExists() = 0;
  virtual void SpawnArrow(int32_t x, int32_t y, int32_t layer, int32_t direction,
                          int32_t conditionFlags, uint32_t life) = 0;
};

// Unbound: no arrow.
struct TabletSeams {
  CTipArrowSeam* pTips = nullptr;
};

extern TabletSeams g_TabletSeams;
