/*
 * Holds one position of a touch path with its time and flags, as a counted object that a stroke's
 * array can share.
 */
#pragma once

#include <cstdint>

#include "foundation/object/ZanObject.h"

// One point a finger passed, in game coordinates.
class CZanStrokePoint : public CZanObject {
public:
  CZanStrokePoint() = default;
  CZanStrokePoint(int32_t x, int32_t y, uint32_t time, uint32_t flags)
      : m_nX(x), m_nY(y), m_dwTime(time), m_dwFlags(flags) {}
  ~CZanStrokePoint() override;

  int32_t m_nX = 0;
  int32_t m_nY = 0;
  uint32_t m_dwTime = 0;
  uint32_t m_dwFlags = 0;
};
