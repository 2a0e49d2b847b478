#pragma once

#include "graphics/tex/ZanTexLoader.h"

// Loads ".znm" image scripts. There is no script interpreter yet, so every decode is refused.
class CZanTexLoaderZNM : public CZanTexLoader {
public:
  ZAN_DECLARE_CLASS_NAME();

  bool Decode(CZanPicture** image, const uint8_t* data, uint32_t size) override;
  const char* GetExtension() override { return ".znm"; }
};
