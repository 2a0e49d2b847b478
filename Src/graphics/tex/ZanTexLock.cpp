/*
 * Closes a still open lock on destruction, so the texture must outlive it.
 */
#include "graphics/tex/ZanTexLock.h"

#include "graphics/tex/ZanTex.h"

ZAN_DEFINE_CLASS_NAME(CZanTexLock, "CZanTexLock")

CZanTexLock::~CZanTexLock() {
  if (m_bLocked && m_pTex != nullptr) {
    m_pTex->UnlockRect(this);
  }
}
