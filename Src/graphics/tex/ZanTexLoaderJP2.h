/*
 * Ties the shared texture loading to the ".jp2" extension through its own Decode.
 */
#pragma once

#include "graphics/tex/ZanTexLoader.h"

// Loads ".jp2" images.
class CZanTexLoaderJP2 : public CZanTexLoader {
public:
  ZAN_DECLARE_CLASS_NAME();

  bool Decode(CZanPicture** image, const uint8_t* data, uint32_t size) override;
  const char* GetExtension() override { return ".jp2"; }
};
