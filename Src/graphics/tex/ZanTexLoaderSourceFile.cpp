/*
 * Fills a texture from a file through the loader that the texture's manager finds for the path's
 * extension.
 */
#include "graphics/tex/ZanTexLoaderSourceFile.h"

#include "graphics/tex/ZanTex.h"
#include "graphics/tex/ZanTexLoader.h"
#include "graphics/tex/ZanTexMgr.h"

ZAN_DEFINE_CLASS_NAME(CZanTexLoaderSourceFile, "CZanTexLoaderSourceFile")

bool CZanTexLoaderSourceFile::Fill(CZanTex* tex) {
  if (tex == nullptr || !m_pPath || m_pPath->GetLength() == 0 || tex->m_pMgr == nullptr) {
    return false;
  }
  CZanString ext;
  ZanTexGetExtension(&ext, m_pPath.get());
  // For "a.png" the manager is asked for ".png", dot included.
  CZanTexLoader* loader = tex->m_pMgr->FindLoaderStr(&ext);
  return loader != nullptr && loader->LoadTexFromFileStr(&tex, m_pPath.get(), m_nFormat, m_nFlags);
}
