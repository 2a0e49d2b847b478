#pragma once

#include "graphics/image/ZanImageBase.h"

// 32-bit images: each pixel 0xAARRGGBB.
class CZanImageRGBA32Base : public CZanImageBase {
public:
  ZAN_DECLARE_CLASS_NAME();

  int32_t GetBitsPerPixel() override { return 32; }

  // The first pixel while the image is locked, null otherwise; single-pixel access reads it.
  uint32_t* m_pLockedBits = nullptr;
};
