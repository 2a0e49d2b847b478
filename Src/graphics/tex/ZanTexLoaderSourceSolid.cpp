/*
 * Makes a one-colour texture in two steps: the base class's Fill must succeed before the colour is
 * written.
 */
#include "graphics/tex/ZanTexLoaderSourceSolid.h"

#include "graphics/tex/ZanTex.h"

ZAN_DEFINE_CLASS_NAME(CZanTexLoaderSourceSolid, "CZanTexLoaderSourceSolid")

bool CZanTexLoaderSourceSolid::Fill(CZanTex* tex) {
  if (!CZanTexLoaderSourceEmpty::Fill(tex)) {
    return false;
  }
  tex->FillRegion(m_dwColor, 0xffffffff, nullptr);
  return true;
}
