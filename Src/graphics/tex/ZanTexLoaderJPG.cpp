/*
 * Passes the encoded bytes to the base class's shared decode, fixed to the JPG type.
 */
#include "graphics/tex/ZanTexLoaderJPG.h"

#include "graphics/picture/ZanPicture.h"

ZAN_DEFINE_CLASS_NAME(CZanTexLoaderJPG, "CZanTexLoaderJPG")

bool CZanTexLoaderJPG::Decode(CZanPicture** image, const uint8_t* data, uint32_t size) {
  return DecodePicture(image, data, size, CZanPicture::kTypeJpg);
}
