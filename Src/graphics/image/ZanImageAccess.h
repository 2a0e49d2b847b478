#pragma once

#include <cstddef>
#include <cstdint>

#include "graphics/image/ZanImageBase.h"
#include "graphics/image/ZanRect.h"

// An image's pixels held open for one operation: locked (through GetBits) when made, unlocked
// when it goes, on every path. Ok() only when the image has Pixel-sized pixels of positive
// width, height and pitch, and rows that fit the pixels it reports, so the loops of the
// operations can never step outside.
template <class Pixel>
class CZanImageAccess {
public:
  explicit CZanImageAccess(CZanImageBase* image) : m_pImage(image) {
    if (image == nullptr || image->GetBitsPerPixel() != int32_t(sizeof(Pixel) * 8)) {
      m_pImage = nullptr;
      return;
    }
    auto* bits = static_cast<Pixel*>(image->GetBits());
    width = image->GetWidth();
    height = image->GetHeight();
    pitch = image->GetPitch();
    const int64_t needed = (int64_t{height} - 1) * pitch + width;
    if (bits != nullptr && width > 0 && height > 0 && pitch >= width &&
        image->GetPixelCount() >= needed) {
      m_pBits = bits;
    }
  }
  CZanImageAccess(const CZanImageAccess&) = delete;
  CZanImageAccess& operator=(const CZanImageAccess&) = delete;
  ~CZanImageAccess() {
    if (m_pImage != nullptr) {
      m_pImage->Unlock();
    }
  }

  bool Ok() const { return m_pBits != nullptr; }
  Pixel* Row(int64_t y) const { return m_pBits + static_cast<ptrdiff_t>(y * pitch); }
  Pixel& At(int64_t x, int64_t y) const { return Row(y)[x]; }
  ZanRect Whole() const { return ZanRect{0, 0, width - 1, height - 1}; }
  template <class Other>
  bool SameSize(const CZanImageAccess<Other>& o) const {
    return width == o.width && height == o.height;
  }

  int32_t width = 0;
  int32_t height = 0;
  int32_t pitch = 0;

private:
  CZanImageBase* m_pImage;
  Pixel* m_pBits = nullptr;
};

using CZanPixels8 = CZanImageAccess<uint8_t>;
using CZanPixels32 = CZanImageAccess<uint32_t>;
