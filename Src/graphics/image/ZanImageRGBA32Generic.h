#pragma once

#include "graphics/image/ZanImageGeneric.h"
#include "graphics/image/ZanImageRGBA32Base.h"

// 32-bit pixels in a heap buffer: the scratch pictures of the image operations. Sizes that are
// not positive or past the picture cap give an empty image; pixels start at 0.
class CZanImageRGBA32Generic : public CZanImageGeneric<CZanImageRGBA32Base, uint32_t> {
public:
  CZanImageRGBA32Generic(int32_t width, int32_t height);

  ZAN_DECLARE_CLASS_NAME();

  // Keeps the pixels when the size is unchanged; otherwise they start at 0.
  bool Resize(int32_t width, int32_t height) override;
  bool Lock() override;
  void Unlock() override { m_pLockedBits = nullptr; }
  bool HasAlpha() override { return true; }
};
