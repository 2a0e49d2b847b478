#pragma once

#include "graphics/image/ZanImageGeneric.h"
#include "graphics/image/ZanImageGray8Base.h"

// 8-bit pixels in a heap buffer: masks and kernels. Sizes that are not positive or past the
// picture cap give an empty image; pixels start at 0.
class CZanImageGray8Generic : public CZanImageGeneric<CZanImageGray8Base, uint8_t> {
public:
  CZanImageGray8Generic() = default;
  CZanImageGray8Generic(int32_t width, int32_t height);

  ZAN_DECLARE_CLASS_NAME();

  // Sizes that are not positive change nothing; the same size keeps the pixels; another size
  // starts them at 0.
  bool Resize(int32_t width, int32_t height) override;
  bool Lock() override { return true; }
  void Unlock() override {}
  virtual uint8_t* GetBytes() { return m_pBuffer.get(); }
};
