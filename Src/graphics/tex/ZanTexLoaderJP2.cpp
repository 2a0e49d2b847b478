/*
 * Passes the encoded bytes to the base class's shared decode, fixed to the JP2 type.
 */
#include "graphics/tex/ZanTexLoaderJP2.h"

#include "graphics/picture/ZanPicture.h"

ZAN_DEFINE_CLASS_NAME(CZanTexLoaderJP2, "CZanTexLoaderJP2")

bool CZanTexLoaderJP2::Decode(CZanPicture** image, const uint8_t* data, uint32_t size) {
  return DecodePicture(image, data, size, CZanPicture::kTypeJp2);
}
