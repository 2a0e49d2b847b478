#pragma once

#include "graphics/image/ZanImageBase.h"

// 8-bit images (masks, coverage maps, disc kernels): each pixel one unsigned byte.
class CZanImageGray8Base : public CZanImageBase {
public:
  ZAN_DECLARE_CLASS_NAME();

  int32_t GetBitsPerPixel() override { return 8; }
  bool HasAlpha() override { return false; }

  // The factor by which discs are drawn oversampled into this image.
  int32_t m_nOversample = 8;
};
