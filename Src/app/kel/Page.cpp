/*
 * Keeps the sizes of pages and the texture behind a virtual page. A virtual page holds one texture
 * at most: Create and the two loaders release the old one, then ask the root's texture manager for
 * the new one. If that fails the page is left without a texture, and IsValid answers false until a
 * later call succeeds.
 */
#include "app/kel/Page.h"

#include "app/kel/ZanKel.h"
#include "graphics/tex/ZanTex.h"
#include "graphics/tex/ZanTexMgr.h"

ZAN_DEFINE_CLASS_NAME(CPage, "CPage")
ZAN_DEFINE_CLASS_NAME(CViewPage, "CViewPage")
ZAN_DEFINE_CLASS_NAME(CVirtPage, "CVirtPage")

bool CViewPage::Set(int32_t width, int32_t height, int32_t depth) {
  // Any size is accepted, but IsValid stays false for a width below 1.
  m_nWidth = width;
  m_nHeight = height;
  m_nDepth = depth;
  return true;
}

CVirtPage::~CVirtPage() { ReleaseTex(); }

void CVirtPage::ReleaseTex() {
  if (m_pTex == nullptr) {
    return;
  }
  if (CZanTexMgr* mgr = m_pKel != nullptr ? m_pKel->GetTexMgr() : nullptr) {
    mgr->ReleaseTex(m_pTex);
  }
  // Cleared so that the destructor after Free does not release the same texture twice.
  m_pTex = nullptr;
}

void CVirtPage::Free() {
  ReleaseTex();
  // A width of 0 is enough to make IsValid false; the other sizes stay.
  m_nWidth = 0;
}

bool CVirtPage::SetSize(int32_t width, int32_t height, int32_t depth) {
  if (width < 1 || height < 1) {
    return false;
  }
  m_nWidth = width;
  m_nHeight = height;
  m_nDepth = depth;
  // A new size resets the visible part to the whole page, dropping any offset set before.
  m_nLeft = m_nTop = 0;
  m_nVisibleWidth = width;
  m_nVisibleHeight = height;
  return true;
}

bool CVirtPage::SetSizeChecked(int32_t width, int32_t height, int32_t depth) {
  // Tested first, so a refused depth changes nothing.
  if (depth != 8 && depth != 16 && depth != 24 && depth != 32) {
    return false;
  }
  return SetSize(width, height, depth);
}

bool CVirtPage::Create(int32_t width, int32_t height, int32_t depth, uint32_t flags) {
  // The flags are stored even when the size is then refused.
  m_dwKelFlags = flags;
  if (width < 1 || height < 1) {
    if (m_pKel != nullptr) {
      m_pKel->RecordError(m_nId == kScreenPageId ? CZanKel::kErrorPage1Size
                                                 : CZanKel::kErrorPage2Size);
    }
    return false;
  }
  // The size is recorded before the texture exists, so it stays even if no texture can be made.
  SetSize(width, height, depth);
  ReleaseTex();
  CZanTexMgr* mgr = m_pKel != nullptr ? m_pKel->GetTexMgr() : nullptr;
  if (mgr == nullptr) {
    return false;
  }
  // The pixel format does not follow depth: a page of depth 16 also gets an X8R8G8B8 texture.
  m_pTex = mgr->CreateEmptyTex(width, height, CZanTex::kFormatX8R8G8B8, 0);
  return m_pTex != nullptr;
}

bool CVirtPage::LoadFromRezItem(CZanRezItem* item) {
  ReleaseTex();
  CZanTexMgr* mgr = m_pKel != nullptr ? m_pKel->GetTexMgr() : nullptr;
  m_pTex = mgr != nullptr ? mgr->CreateTexFromRezItem(item, 0, 0) : nullptr;
  return m_pTex != nullptr;
}

bool CVirtPage::LoadFromFile(const char* path) {
  ReleaseTex();
  CZanTexMgr* mgr = m_pKel != nullptr ? m_pKel->GetTexMgr() : nullptr;
  // A null path fails like a missing texture manager, after the old texture has already gone.
  m_pTex = mgr != nullptr && path != nullptr ? mgr->CreateTexFromFile(path, 0, 0) : nullptr;
  return m_pTex != nullptr;
}
