/*
 * Presents a texture as a 32-bit image by locking it on demand. Lock fills m_Lock and
 * m_pLockedBits, which stay valid until Unlock; GetBits locks and leaves it so, while GetPitch
 * restores the state it found. Resize and Free go through DropTex, which unlocks before letting
 * the texture go.
 */
#include "graphics/image/ZanImageRGBA32Video.h"

#include "graphics/display/ZanDisplayMgrD3DWin.h"
#include "graphics/tex/ZanTex.h"
#include "graphics/tex/ZanTexMgrD3DWin.h"

ZAN_DEFINE_CLASS_NAME(CZanImageRGBA32Video, "CZanImageRGBA32Video")

CZanImageRGBA32Video::CZanImageRGBA32Video(CZanTex* tex) : m_pTex(tex) {
  m_bAngleInDegrees = true;
}

CZanImageRGBA32Video::~CZanImageRGBA32Video() { DropTex(); }

int32_t CZanImageRGBA32Video::GetWidth() { return m_pTex != nullptr ? m_pTex->GetXSizeInt() : 0; }

int32_t CZanImageRGBA32Video::GetHeight() { return m_pTex != nullptr ? m_pTex->GetYSizeInt() : 0; }

void CZanImageRGBA32Video::DropTex() {
  // Must come first, as unlocking still needs m_pTex.
  Unlock();
  if (m_pTex != nullptr && m_bOwnsTex) {
    // A texture that has a manager is given back through it, otherwise released directly.
    if (m_pTex->m_pMgr != nullptr) {
      m_pTex->m_pMgr->ReleaseTex(m_pTex);
    } else {
      m_pTex->Release();
    }
  }
  m_pTex = nullptr;
  m_bOwnsTex = false;
}

bool CZanImageRGBA32Video::Resize(int32_t width, int32_t height) {
  if (m_pTex != nullptr && width == GetWidth() && height == GetHeight()) {
    return true;
  }
  // The old texture goes before the new one is asked for, so a failure leaves the view empty.
  DropTex();
  CZanTexMgr* mgr = g_pZanDisplayMgr != nullptr ? g_pZanDisplayMgr->GetTexMgr() : nullptr;
  if (mgr == nullptr) {
    return false;
  }
  m_pTex = mgr->CreateEmptyTex(width, height, CZanTex::kFormatA8R8G8B8, 0);
  m_bOwnsTex = m_pTex != nullptr;
  return m_pTex != nullptr;
}

void CZanImageRGBA32Video::Free() { DropTex(); }

int32_t CZanImageRGBA32Video::GetPitch() {
  if (m_bLocked) {
    // The lock gives bytes per row and a pixel takes four: 1024 bytes are 256 pixels.
    return m_Lock.m_nPitch / 4;
  }
  if (!Lock()) {
    return 0;
  }
  const int32_t pitch = m_Lock.m_nPitch / 4;
  Unlock();
  return pitch;
}

// On an unlocked view this costs a lock and unlock, through GetPitch.
int32_t CZanImageRGBA32Video::GetPixelCount() { return GetPitch() * GetHeight(); }

bool CZanImageRGBA32Video::Lock() {
  // Locks do not nest: a second Lock changes nothing, and one Unlock ends them all.
  if (m_bLocked) {
    return true;
  }
  if (m_pTex == nullptr || !m_pTex->LockRect(&m_Lock, CZanTexLock::kModeReadWrite, nullptr)) {
    return false;
  }
  m_pLockedBits = m_Lock.m_pBits;
  m_bLocked = true;
  return true;
}

void CZanImageRGBA32Video::Unlock() {
  if (m_bLocked) {
    m_pTex->UnlockRect(&m_Lock);
  }
  m_bLocked = false;
  m_pLockedBits = nullptr;
}

bool CZanImageRGBA32Video::HasAlpha() {
  return m_pTex != nullptr && m_pTex->GetFormat() == CZanTex::kFormatA8R8G8B8;
}

void* CZanImageRGBA32Video::GetBits() { return Lock() ? m_pLockedBits : nullptr; }

bool CZanImageRGBA32Video::Fill(uint32_t argb) {
  if (m_pTex == nullptr) {
    return false;
  }
  // Any lock is given up first, so pointers from GetBits are stale afterwards.
  Unlock();
  const RECT whole{0, 0, GetWidth() - 1, GetHeight() - 1};
  return m_pTex->FillRegion(argb, 0xffffffff, &whole);
}
