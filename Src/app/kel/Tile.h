#pragma once

#include "app/kel/Visual.h"

class CImage;
class CImageSet;
class CPage;

// A visual that never moves once it appears.
class CFixed : public CVisual {
public:
  using CVisual::CVisual;

  ZAN_DECLARE_CLASS_NAME();
};

// A picture painted once into the background page by the fixed manager, then deleted.
class CTile : public CFixed {
public:
  explicit CTile(CZanKel* kel) : CFixed(kel, 0) {}

  ZAN_DECLARE_CLASS_NAME();

  bool IsValid() override { return m_pImage != nullptr; }
  void Free() override;
  int32_t TypeId() override { return kTypeTile; }

  // Paints the image into the second page.
  virtual void Draw(CPage* first, CPage* second);
  virtual bool InitWithImage(int32_t x, int32_t y, CImage* image);
  // True also when the index shows no image (the tile then paints nothing).
  virtual bool InitFromSet(int32_t x, int32_t y, CImageSet* imageSet, int32_t index);
  virtual bool InitByName(int32_t x, int32_t y, const char* setName, int32_t index);

  CImage* m_pImage = nullptr;
};
