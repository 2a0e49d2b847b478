/*
 * Fills a texture by creating it at the stored size, without loading any pixels.
 */
#include "graphics/tex/ZanTexLoaderSourceEmpty.h"

#include "graphics/tex/ZanTex.h"

ZAN_DEFINE_CLASS_NAME(CZanTexLoaderSourceEmpty, "CZanTexLoaderSourceEmpty")

bool CZanTexLoaderSourceEmpty::Fill(CZanTex* tex) {
  return tex != nullptr && tex->Create(m_nWidth, m_nHeight, m_nFormat, m_nFlags);
}
