/*
 * Passes the encoded bytes to the base class's shared decode, fixed to the PNG type.
 */
#include "graphics/tex/ZanTexLoaderPNG.h"

#include "graphics/picture/ZanPicture.h"

ZAN_DEFINE_CLASS_NAME(CZanTexLoaderPNG, "CZanTexLoaderPNG")

bool CZanTexLoaderPNG::Decode(CZanPicture** image, const uint8_t* data, uint32_t size) {
  return DecodePicture(image, data, size, CZanPicture::kTypePng);
}
