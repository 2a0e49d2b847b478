/*
 * Sizes the 8-bit heap image.
 */
#include "graphics/image/ZanImageGray8Generic.h"

ZAN_DEFINE_CLASS_NAME(CZanImageGray8Generic, "CZanImageGray8Generic")

CZanImageGray8Generic::CZanImageGray8Generic(int32_t width, int32_t height) {
  Resize(width, height);
}

bool CZanImageGray8Generic::Resize(int32_t width, int32_t height) {
  // Checked here because Reallocate frees the old pixels before it tries the new size; a size it
  // refuses leaves the image empty.
  return width > 0 && height > 0 && Reallocate(width, height, "CZanImageGray8Generic");
}
