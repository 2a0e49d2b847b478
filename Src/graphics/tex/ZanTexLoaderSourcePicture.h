#pragma once

#include "graphics/tex/ZanTexLoaderSourceBase.h"

class CZanPicture;

// A texture from a decoded picture; an owned picture is deleted with the source.
class CZanTexLoaderSourcePicture : public CZanTexLoaderSourceBase {
public:
  CZanTexLoaderSourcePicture(CZanPicture* image, bool ownsImage, int format, uint32_t flags)
      : CZanTexLoaderSourceBase(format, flags), m_pImage(image), m_bOwnsImage(ownsImage) {}
  ~CZanTexLoaderSourcePicture() override;

  ZAN_DECLARE_CLASS_NAME();

  // Format 0 or -1 becomes, for good, A8R8G8B8 for a picture with alpha, else X8R8G8B8.
  bool Fill(CZanTex* tex) override;

  CZanPicture* m_pImage;
  bool m_bOwnsImage;
};
