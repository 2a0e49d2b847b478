/*
 * Gives up a held texture, manager first, while the holder's reference still keeps it alive.
 */
#include "graphics/frame/ZanHeldTex.h"

#include "graphics/tex/ZanTex.h"
#include "graphics/tex/ZanTexMgr.h"

void ZanReleaseHeldTex(CZanTex*& tex) {
  if (tex == nullptr) {
    return;
  }
  if (tex->m_pMgr != nullptr && tex->m_pMgrElem != nullptr) {
    tex->m_pMgr->ReleaseTex(tex);
  }
  tex->Release();
  tex = nullptr;
}
