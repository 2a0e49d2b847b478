/*
 * Adds a colour to the empty source: size, format and flags go to the base class, and m_dwColor
 * waits here for Fill.
 */
#pragma once

#include "graphics/tex/ZanTexLoaderSourceEmpty.h"

// A texture of one colour.
class CZanTexLoaderSourceSolid : public CZanTexLoaderSourceEmpty {
public:
  CZanTexLoaderSourceSolid(int width, int height, uint32_t color, int format, uint32_t flags)
      : CZanTexLoaderSourceEmpty(width, height, format, flags), m_dwColor(color) {}

  ZAN_DECLARE_CLASS_NAME();

  bool Fill(CZanTex* tex) override;

  uint32_t m_dwColor;
};
