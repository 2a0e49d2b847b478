#pragma once

#include "app/kel/KelObj.h"
#include "foundation/collection/ZanCollectionList.h"

class CImage;
class CImageSet;
class CPage;
class CTile;

// Tiles waiting to be painted into the background page, in painting order. Each frame paints
// them once and deletes them; what they painted stays in the page's texture.
class CFixedMgr : public CKelObj {
public:
  explicit CFixedMgr(CZanKel* kel);
  ~CFixedMgr() override;

  ZAN_DECLARE_CLASS_NAME();

  void Free() override { RemoveAll(); }
  int32_t TypeId() override { return kTypeFixedMgr; }

  // Flags bit 0 puts the tile at the head (painted first, under the others), else at the tail.
  virtual CTile* AddTileWithImage(int32_t x, int32_t y, CImage* image, uint32_t flags);
  virtual CTile* AddTileFromSet(int32_t x, int32_t y, CImageSet* imageSet, int32_t index,
                                uint32_t flags);
  virtual CTile* AddTileByName(int32_t x, int32_t y, const char* setName, int32_t index,
                               uint32_t flags);
  virtual void DrawAndFlush(CPage* first, CPage* second);

  // Deletes every queued tile without painting it.
  void RemoveAll();
  int32_t GetCount() const { return m_List.GetCount(); }

  // Drops the queued tiles of every fixed manager that would paint the image: it is about to
  // be deleted, and tiles hold it by a plain pointer.
  static void ForgetImageEverywhere(const CImage* image);

  CZanCollectionList m_List;

private:
  CTile* Queue(CTile* tile, bool ok, uint32_t flags);
  void ForgetImage(const CImage* image);
};
