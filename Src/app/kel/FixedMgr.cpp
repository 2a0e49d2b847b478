/*
 * Queues tiles for the background page and hands each one to drawing once before deleting it. The
 * three add functions differ only in how the tile finds its image; all end in Queue, which settles
 * order and ownership.
 */
#include "app/kel/FixedMgr.h"

#include "app/kel/KelLiveList.h"
#include "app/kel/Tile.h"

ZAN_DEFINE_CLASS_NAME(CFixedMgr, "CFixedMgr")

CFixedMgr::CFixedMgr(CZanKel* kel) : CKelObj(kel, 0) { KelLiveList<CFixedMgr>::Add(this); }

CFixedMgr::~CFixedMgr() {
  RemoveAll();
  KelLiveList<CFixedMgr>::Remove(this);
}

void CFixedMgr::RemoveAll() {
  while (CZanObject* tile = m_List.TakeHead()) {
    tile->Release();
    delete static_cast<CTile*>(tile);
  }
}

// Takes over the tile in every case: a failed Init or a failed insertion deletes it, so a null
// result leaves the caller nothing to free. With A and B queued, adding C with bit 0 set gives C,
// A, B.
CTile* CFixedMgr::Queue(CTile* tile, bool ok, uint32_t flags) {
  if (!ok) {
    delete tile;
    return nullptr;
  }
  const bool queued = (flags & 1) != 0 ? m_List.AddHead(tile) : m_List.AddTail(tile);
  if (!queued) {
    delete tile;
    return nullptr;
  }
  return tile;
}

CTile* CFixedMgr::AddTileWithImage(int32_t x, int32_t y, CImage* image, uint32_t flags) {
  auto* tile = new CTile(m_pKel);
  return Queue(tile, tile->InitWithImage(x, y, image), flags);
}

CTile* CFixedMgr::AddTileFromSet(int32_t x, int32_t y, CImageSet* imageSet, int32_t index,
                                 uint32_t flags) {
  auto* tile = new CTile(m_pKel);
  return Queue(tile, tile->InitFromSet(x, y, imageSet, index), flags);
}

CTile* CFixedMgr::AddTileByName(int32_t x, int32_t y, const char* setName, int32_t index,
                                uint32_t flags) {
  auto* tile = new CTile(m_pKel);
  return Queue(tile, tile->InitByName(x, y, setName, index), flags);
}

void CFixedMgr::DrawAndFlush(CPage* first, CPage* second) {
  // Each tile leaves the list before it is drawn, so the queue is empty afterwards.
  while (CZanObject* object = m_List.TakeHead()) {
    auto* tile = static_cast<CTile*>(object);
    tile->Draw(first, second);
    tile->Release();
    delete tile;
  }
}

void CFixedMgr::ForgetImage(const CImage* image) {
  CZanCollectionList::CElem* elem = m_List.GetHeadElem();
  while (elem != nullptr) {
    // Read before the node may be unlinked, as the walk can't continue from a removed one.
    CZanCollectionList::CElem* next = elem->GetNext();
    auto* tile = static_cast<CTile*>(elem->GetObject());
    if (tile->m_pImage == image) {
      m_List.UnlinkElem(elem);
      delete tile;
    }
    elem = next;
  }
}

void CFixedMgr::ForgetImageEverywhere(const CImage* image) {
  for (CFixedMgr* mgr : KelLiveList<CFixedMgr>::All()) {
    mgr->ForgetImage(image);
  }
}
