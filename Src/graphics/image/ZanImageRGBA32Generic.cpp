/*
 * Sizes and locks the 32-bit heap image.
 */
#include "graphics/image/ZanImageRGBA32Generic.h"

ZAN_DEFINE_CLASS_NAME(CZanImageRGBA32Generic, "CZanImageRGBA32Generic")

CZanImageRGBA32Generic::CZanImageRGBA32Generic(int32_t width, int32_t height) {
  Resize(width, height);
}

bool CZanImageRGBA32Generic::Resize(int32_t width, int32_t height) {
  // Unlike the 8-bit image, a size that is not positive empties this one.
  return Reallocate(width, height, "CZanImageRGBA32Generic");
}

bool CZanImageRGBA32Generic::Lock() {
  // An empty image also locks, with a null pointer.
  m_pLockedBits = m_pBuffer.get();
  return true;
}
