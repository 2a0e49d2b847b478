#pragma once

#include "graphics/tex/ZanTexLoaderSourceBase.h"

// A texture of a size whose pixels are left as the device gives them.
class CZanTexLoaderSourceEmpty : public CZanTexLoaderSourceBase {
public:
  CZanTexLoaderSourceEmpty(int width, int height, int format, uint32_t flags)
      : CZanTexLoaderSourceBase(format, flags), m_nWidth(width), m_nHeight(height) {}

  ZAN_DECLARE_CLASS_NAME();

  bool Fill(CZanTex* tex) override;

  int32_t m_nWidth;
  int32_t m_nHeight;
};
