/*
 * Sets up tiles and paints them through their image. The three initialisers differ in how they
 * find the image and in what counts as failure, but each success ends in InitVisual, which resets
 * placement and flags, so special flags have to be set afterwards.
 */
#include "app/kel/Tile.h"

#include "app/kel/Image.h"
#include "app/kel/ImageMgr.h"
#include "app/kel/ImageSet.h"
#include "app/kel/ZanKel.h"
#include "foundation/log/ZanMissingItems.h"

ZAN_DEFINE_CLASS_NAME(CFixed, "CFixed")
ZAN_DEFINE_CLASS_NAME(CTile, "CTile")

void CTile::Free() {
  m_pImage = nullptr;
  m_nX = kKelUnset;
  m_Drawn.rc.left = kKelUnset;
  m_Drawn.marker = -1;
}

void CTile::Draw(CPage* first, CPage* second) {
  if (m_pImage != nullptr) {
    m_pImage->Draw(this, second);
  }
}

bool CTile::InitWithImage(int32_t x, int32_t y, CImage* image) {
  if (image == nullptr) {
    return false;
  }
  m_pImage = image;
  return InitVisual(x, y);
}

bool CTile::InitFromSet(int32_t x, int32_t y, CImageSet* imageSet, int32_t index) {
  if (imageSet == nullptr) {
    return false;
  }
  m_pImage = imageSet->FrameLookup(index);
  return InitVisual(x, y);
}

bool CTile::InitByName(int32_t x, int32_t y, const char* setName, int32_t index) {
  CImageMgr* mgr = m_pKel != nullptr ? m_pKel->m_pImageMgr : nullptr;
  m_pImage = mgr != nullptr ? mgr->GetImage(setName, index) : nullptr;
  if (m_pImage == nullptr) {
    // This tells an unknown set from a known one that lacks the frame; without an image manager
    // the frame is reported.
    if (mgr != nullptr && mgr->FindImageSet(setName) == nullptr) {
      ZanReportMissingItem("set", setName);
    } else {
      ZanReportMissingFrame(setName, index);
    }
    return false;
  }
  return InitVisual(x, y);
}
