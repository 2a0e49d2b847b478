#include "graphics/tex/ZanTexLoaderZNM.h"

ZAN_DEFINE_CLASS_NAME(CZanTexLoaderZNM, "CZanTexLoaderZNM")

bool CZanTexLoaderZNM::Decode(CZanPicture** image, const uint8_t* data, uint32_t size) {
  return false;
}
