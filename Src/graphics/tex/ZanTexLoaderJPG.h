/*
 * Ties the shared texture loading to the ".jpg" extension through its own Decode.
 */
#pragma once

#include "graphics/tex/ZanTexLoader.h"

// Loads ".jpg" images.
class CZanTexLoaderJPG : public CZanTexLoader {
public:
  ZAN_DECLARE_CLASS_NAME();

  bool Decode(CZanPicture** image, const uint8_t* data, uint32_t size) override;
  const char* GetExtension() override { return ".jpg"; }
};
