/*
 * Fills a texture from an archive item: the item's type code becomes an extension, the extension
 * picks a loader from the texture's manager, and that loader reads the item. The source holds one
 * reference from construction to destruction, so the item is still there when Fill runs.
 */
#include "graphics/tex/ZanTexLoaderSourceRezItem.h"

#include <string>

#include "foundation/rez/ZanRezItem.h"
#include "foundation/rez/ZanRezMgr.h"
#include "graphics/tex/ZanTex.h"
#include "graphics/tex/ZanTexLoader.h"
#include "graphics/tex/ZanTexMgr.h"

ZAN_DEFINE_CLASS_NAME(CZanTexLoaderSourceRezItem, "CZanTexLoaderSourceRezItem")

CZanTexLoaderSourceRezItem::CZanTexLoaderSourceRezItem(CZanRezItem* item, int format,
                                                       uint32_t flags)
    : CZanTexLoaderSourceBase(format, flags), m_pItem(item) {
  if (m_pItem != nullptr) {
    m_pItem->AddRef();
  }
}

CZanTexLoaderSourceRezItem::~CZanTexLoaderSourceRezItem() {
  if (m_pItem != nullptr) {
    m_pItem->Release();
  }
}

bool CZanTexLoaderSourceRezItem::Fill(CZanTex* tex) {
  if (tex == nullptr || m_pItem == nullptr || tex->m_pMgr == nullptr) {
    return false;
  }
  char type[8] = {};
  // The dot is added because FindLoader compares it as part of the extension.
  const std::string ext = std::string(".") + CZanRezMgr::TypeToString(type, m_pItem->GetTypeCode());
  CZanTexLoader* loader = tex->m_pMgr->FindLoader(ext.c_str());
  return loader != nullptr && loader->LoadTexFromRezItem(&tex, m_pItem, m_nFormat, m_nFlags);
}
