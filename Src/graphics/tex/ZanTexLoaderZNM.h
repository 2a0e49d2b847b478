#pragma once

#include "graphics/tex/ZanTexLoader.h"

// Loads ".znm" image scripts: the script composes the picture with the manager's resource
// provider and text system, and fails without either.
class CZanTexLoaderZNM : public CZanTexLoader {
public:
  ZAN_DECLARE_CLASS_NAME();

  bool Decode(CZanPicture** image, const uint8_t* data, uint32_t size) override;
  const char* GetExtension() override { return ".znm"; }
};
