/*
 * Creates a texture from encoded bytes: the texture's manager finds the loader for m_sExt, which
 * then gets the bytes, format and flags. The constructor keeps the pointer, not a copy, so bytes
 * the source does not own must stay valid until the last Fill.
 */
#include "graphics/tex/ZanTexLoaderSourceMemory.h"

#include "graphics/tex/ZanTex.h"
#include "graphics/tex/ZanTexLoader.h"
#include "graphics/tex/ZanTexMgr.h"

ZAN_DEFINE_CLASS_NAME(CZanTexLoaderSourceMemory, "CZanTexLoaderSourceMemory")

CZanTexLoaderSourceMemory::CZanTexLoaderSourceMemory(const uint8_t* data, uint32_t size,
                                                     const char* ext, bool ownsData, int format,
                                                     uint32_t flags)
    : CZanTexLoaderSourceBase(format, flags), m_pData(data), m_nSize(size), m_bOwnsData(ownsData) {
  // A null ext leaves m_sExt empty, and Fill then returns false.
  if (ext != nullptr) {
    m_sExt.SetUtf8(ext);
  }
}

CZanTexLoaderSourceMemory::~CZanTexLoaderSourceMemory() {
  if (m_bOwnsData) {
    delete[] m_pData;
  }
}

bool CZanTexLoaderSourceMemory::Fill(CZanTex* tex) {
  if (tex == nullptr || m_pData == nullptr || m_nSize == 0 || m_sExt.GetLength() == 0 ||
      tex->m_pMgr == nullptr) {
    return false;
  }
  CZanTexLoader* loader = tex->m_pMgr->FindLoaderStr(&m_sExt);
  return loader != nullptr && loader->LoadTex(&tex, m_pData, m_nSize, m_nFormat, m_nFlags);
}
