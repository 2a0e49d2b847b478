#pragma once

#include "graphics/tex/ZanTexLoaderSourceBase.h"

class CZanRezItem;

// A texture from an archive item, decoded by the loader of the item's type (".PNG" for PNG).
class CZanTexLoaderSourceRezItem : public CZanTexLoaderSourceBase {
public:
  // Takes a reference on the item (which may be null).
  CZanTexLoaderSourceRezItem(CZanRezItem* item, int format, uint32_t flags);
  ~CZanTexLoaderSourceRezItem() override;

  ZAN_DECLARE_CLASS_NAME();

  bool Fill(CZanTex* tex) override;

  CZanRezItem* m_pItem;
};
