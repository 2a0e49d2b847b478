#pragma once

#include <memory>

#include "graphics/image/ZanImagePixels.h"

// The heap buffer and sizes that both generic images keep, over the 32-bit or 8-bit base.
// Without a buffer all sizes are 0.
template <class Base, class Pixel>
class CZanImageGeneric : public Base {
public:
  bool IsValid() override { return m_pBuffer != nullptr; }
  int32_t GetWidth() override { return m_nWidth; }
  int32_t GetHeight() override { return m_nHeight; }
  int32_t GetPitch() override { return m_nPitch; }
  int32_t GetPixelCount() override { return m_nPixelCount; }
  void* GetBits() override { return m_pBuffer.get(); }
  void Free() override {
    this->Unlock();
    m_pBuffer.reset();
    m_nWidth = m_nHeight = m_nPitch = m_nPixelCount = 0;
  }

  std::unique_ptr<Pixel[]> m_pBuffer;
  int32_t m_nWidth = 0;
  int32_t m_nHeight = 0;
  int32_t m_nPitch = 0;
  int32_t m_nPixelCount = 0;

protected:
  // Keeps the pixels at the same size; otherwise new zeroed pixels, or empty when refused.
  bool Reallocate(int32_t width, int32_t height, const char* who) {
    if (m_pBuffer && width == m_nWidth && height == m_nHeight) {
      return true;
    }
    Free();
    m_pBuffer = ZanAllocImagePixels<Pixel>(width, height, who);
    if (!m_pBuffer) {
      return false;
    }
    m_nWidth = m_nPitch = width;
    m_nHeight = height;
    m_nPixelCount = width * height;
    return true;
  }
};
