/*
 * Builds a manager's texture from a source, filling it before it is registered.
 */
#include "graphics/tex/ZanTexLoaderSourceBase.h"

#include "graphics/tex/ZanTex.h"
#include "graphics/tex/ZanTexMgr.h"

ZAN_DEFINE_CLASS_NAME(CZanTexLoaderSourceBase, "CZanTexLoaderSourceBase")

CZanTex* CZanTexLoaderSourceBase::CreateTex(CZanTexMgr* mgr) {
  if (mgr == nullptr) {
    // No texture took the source's reference, so it is dropped here.
    Release();
    return nullptr;
  }
  CZanTex* tex = mgr->NewTex();
  if (tex == nullptr) {
    Release();
    return nullptr;
  }
  tex->SetSource(this);
  if (!Fill(tex)) {
    delete tex;
    return nullptr;
  }
  mgr->RegisterTex(tex);
  return tex;
}
