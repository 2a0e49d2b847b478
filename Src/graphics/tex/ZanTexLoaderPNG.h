/*
 * Ties the shared texture loading to the ".png" extension through its own Decode.
 */
#pragma once

#include "graphics/tex/ZanTexLoader.h"

// Loads ".png" images.
class CZanTexLoaderPNG : public CZanTexLoader {
public:
  ZAN_DECLARE_CLASS_NAME();

  bool Decode(CZanPicture** image, const uint8_t* data, uint32_t size) override;
  const char* GetExtension() override { return ".png"; }
};
