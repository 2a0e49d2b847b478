/*
 * Supplies the device's textures. NewTex sets m_pMgr at once, because sources that look up a
 * loader refuse a texture without a manager.
 */
#include "graphics/tex/ZanTexMgrD3DWin.h"

#include "graphics/tex/ZanTexD3DWin.h"

ZAN_DEFINE_CLASS_NAME(CZanTexMgrD3DWin, "CZanTexMgrD3DWin")

CZanTex* CZanTexMgrD3DWin::NewTex() {
  auto* tex = new CZanTexD3DWin();
  tex->m_pMgr = this;
  return tex;
}
