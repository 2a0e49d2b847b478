/*
 * Keeps one Direct3D 9 texture behind the size, format and flags held by the base class. Create
 * makes the device texture; pixels then get in through LockRect, writes into the lock's rows and
 * UnlockRect, a path that CopyFromImage follows too. m_pLock remembers the open lock between those
 * two calls, so that ReleaseTexture can close it before the texture goes. For format 1 the top
 * byte is forced to 0xFF right after creation and again at the end of a writing lock.
 */
#include "graphics/tex/ZanTexD3DWin.h"

#include <algorithm>

#include "graphics/display/ZanDisplayMgrD3DWin.h"
#include "graphics/display/ZanDisplayRenderViewD3DWin.h"
#include "graphics/picture/ZanPicture.h"
#include "graphics/tex/ZanTexLoaderSourceBase.h"
#include "graphics/tex/ZanTexLock.h"
#include "graphics/tex/ZanTexMgr.h"
#include "platform/gfx/D3DX.h"

ZAN_DEFINE_CLASS_NAME(CZanTexD3DWin, "CZanTexD3DWin")

CZanTexD3DWin::~CZanTexD3DWin() { ReleaseTexture(); }

// Null while the texture has no manager, so callers must allow for that.
CZanDisplayMgrD3DWin* CZanTexD3DWin::DisplayMgr() const {
  return m_pMgr != nullptr ? m_pMgr->m_pDisplayMgr : nullptr;
}

void CZanTexD3DWin::LogDx(HRESULT hr, const char* call, unsigned line, int32_t* counter) const {
  CZanDisplayMgrD3DWin* mgr = DisplayMgr();
  CZanDisplayMgrD3DWin::LogDxError(mgr, hr, call, __FILE__, line);
  // The counter goes up only for out-of-memory results; other failures are just logged.
  if (counter != nullptr && CZanDisplayMgrD3DWin::IsOutOfMemory(hr)) {
    ++*counter;
  }
}

bool CZanTexD3DWin::LockRect(CZanTexLock* lock, int mode, const RECT* rect) {
  if (lock == nullptr) {
    return false;
  }
  if (!m_pD3DTex) {
    LogFail("CZanTexD3DWin::LockRect failed because m_pD3DTex == null\n");
    return false;
  }
  RECT area{0, 0, m_nXSize, m_nYSize};
  if (rect != nullptr) {
    // The caller's edges are inclusive and Direct3D's right and bottom are exclusive, so 1 is
    // added before clipping: (2, 3, 5, 7) becomes (2, 3, 6, 8), 4 by 5 texels. The sum is made in
    // 64 bits, so a right edge of 0x7FFFFFFF is clipped instead of wrapping negative.
    area = RECT{std::max<LONG>(rect->left, 0), std::max<LONG>(rect->top, 0),
                static_cast<LONG>(std::min<int64_t>(int64_t{rect->right} + 1, m_nXSize)),
                static_cast<LONG>(std::min<int64_t>(int64_t{rect->bottom} + 1, m_nYSize))};
  }
  // Clipping can leave nothing: on a 64-wide texture a left of 64 meets a right of at most 64. The
  // lock object is then left unchanged.
  if (area.left >= area.right || area.top >= area.bottom) {
    LogFail("CZanTexD3DWin::LockRect failed because rect is not valid\n");
    return false;
  }
  D3DLOCKED_RECT locked{};
  // Without D3DLOCK_READONLY, Direct3D marks the area as changed and uploads it later.
  const HRESULT hr = m_pD3DTex->LockRect(0, &locked, rect != nullptr ? &area : nullptr,
                                         mode == CZanTexLock::kModeRead ? D3DLOCK_READONLY : 0);
  if (FAILED(hr)) {
    CZanDisplayMgrD3DWin* mgr = DisplayMgr();
    LogDx(hr, "call to LockRect", __LINE__, mgr != nullptr ? &mgr->m_nDrawOutOfMemory : nullptr);
    return false;
  }
  lock->m_bLocked = true;
  // Points at the area's top-left texel, so rows and columns count from the area, not from the
  // texture's corner.
  lock->m_pBits = static_cast<uint32_t*>(locked.pBits);
  lock->m_nPitch = locked.Pitch;
  lock->m_Rect = area;
  lock->m_pRect = rect != nullptr ? &lock->m_Rect : nullptr;
  lock->m_nMode = mode;
  lock->m_pTex = this;
  m_pLock = lock;
  return true;
}

bool CZanTexD3DWin::UnlockRect(CZanTexLock* lock) {
  if (!m_pD3DTex) {
    LogFail("CZanTexD3DWin::UnlockRect failed because m_pD3DTex == null\n");
    return false;
  }
  // Has to come before the device unlock, after which the bits pointer is no longer valid.
  if (lock != nullptr && lock->m_nMode != CZanTexLock::kModeRead) {
    KeepOpaque(*lock);
  }
  const HRESULT hr = m_pD3DTex->UnlockRect(0);
  if (lock != nullptr) {
    lock->m_bLocked = false;
  }
  // Forgotten even when the device call failed, so ReleaseTexture does not unlock a second time.
  m_pLock = nullptr;
  if (FAILED(hr)) {
    LogDx(hr, "call to UnlockRect", __LINE__, nullptr);
    return false;
  }
  return true;
}

void CZanTexD3DWin::KeepOpaque(const CZanTexLock& lock) const {
  if (m_nFormat != kFormatX8R8G8B8 || lock.m_pBits == nullptr) {
    return;
  }
  const LONG width = lock.m_Rect.right - lock.m_Rect.left;
  for (LONG y = 0; y < lock.m_Rect.bottom - lock.m_Rect.top; ++y) {
    uint32_t* row = lock.Row(y);
    for (LONG x = 0; x < width; ++x) {
      // 0x00123456 becomes 0xFF123456; the colour bytes stay as written.
      row[x] |= kOpaque;
    }
  }
}

bool CZanTexD3DWin::FillOpaqueBlack() {
  D3DLOCKED_RECT locked{};
  if (FAILED(m_pD3DTex->LockRect(0, &locked, nullptr, 0))) {
    return false;
  }
  for (int y = 0; y < m_nYSize; ++y) {
    // Pitch is the step between rows in bytes and can exceed width times 4.
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.pBits) +
                                            static_cast<intptr_t>(y) * locked.Pitch);
    std::fill(row, row + m_nXSize, kOpaque);
  }
  return SUCCEEDED(m_pD3DTex->UnlockRect(0));
}

bool CZanTexD3DWin::AddDirtyRect(const RECT* rect) {
  if (!m_pD3DTex) {
    LogFail("CZanTexD3DWin::AddDirtyRect failed because m_pD3DTex == null\n");
    return false;
  }
  RECT area{};
  if (rect != nullptr) {
    // Inclusive edges become exclusive: (0, 0, 9, 9) is passed as (0, 0, 10, 10), 10 by 10 texels.
    area = RECT{rect->left, rect->top, rect->right + 1, rect->bottom + 1};
  }
  const HRESULT hr = m_pD3DTex->AddDirtyRect(rect != nullptr ? &area : nullptr);
  if (FAILED(hr)) {
    LogDx(hr, "call to AddDirtyRect", __LINE__, nullptr);
    return false;
  }
  return true;
}

bool CZanTexD3DWin::Create(int width, int height, int format, uint32_t flags) {
  if (width < 1) {
    LogFail("CZanTexD3DWin::Create failed because nXSize <= 0\n");
    return false;
  }
  if (height < 1) {
    LogFail("CZanTexD3DWin::Create failed because nYSize <= 0\n");
    return false;
  }
  if (format != kFormatX8R8G8B8 && format != kFormatA8R8G8B8) {
    LogFail("CZanTexD3DWin::Create failed because valid nTextureFormat not specified\n");
    return false;
  }
  // Comes after the checks, so a bad argument leaves the present texture in place.
  ReleaseTexture();
  KeepSize(width, height, format, flags);
  CZanDisplayMgrD3DWin* mgr = DisplayMgr();
  CZanDisplayRenderViewD3DWin* view = mgr != nullptr ? mgr->GetRenderView() : nullptr;
  IDirect3DDevice9* device = view != nullptr ? view->m_pD3DDevice.get() : nullptr;
  // Asks for one mip level, so level 0, which the locks here use, is the whole texture. A null
  // device makes the call fail and takes the branch below.
  const HRESULT hr = D3DXCreateTexture(
      device, static_cast<UINT>(width), static_cast<UINT>(height), 1, 0,
      format == kFormatA8R8G8B8 ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &m_pD3DTex);
  if (FAILED(hr)) {
    m_pD3DTex.reset();
    LogDx(hr, "call to D3DXCreateTexture", __LINE__,
          mgr != nullptr ? &mgr->m_nTexOutOfMemory : nullptr);
    return false;
  }
  return format != kFormatX8R8G8B8 || FillOpaqueBlack();
}

namespace {

// Blue comes first in memory: the bytes 0x10, 0x20, 0x30 give 0x302010.
uint32_t Bgr(const uint8_t* p) { return (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0]; }

// One loop each with and without an alpha row, so neither tests for it per pixel.
void CopyRow(const uint8_t* bgr, const uint8_t* alpha, int width, uint32_t* out) {
  if (alpha == nullptr) {
    for (int col = 0; col < width; ++col) {
      out[col] = 0xff000000u | Bgr(bgr + static_cast<size_t>(col) * 3);
    }
    return;
  }
  for (int col = 0; col < width; ++col) {
    out[col] = (uint32_t{alpha[col]} << 24) | Bgr(bgr + static_cast<size_t>(col) * 3);
  }
}

}  // namespace

bool CZanTexD3DWin::CopyFromImage(CZanPicture* image) {
  if (!m_pD3DTex || image == nullptr || !image->IsValid()) {
    return false;
  }
  // The device is asked for the size because D3DXCreateTexture may adjust the one it was given.
  D3DSURFACE_DESC desc{};
  if (FAILED(m_pD3DTex->GetLevelDesc(0, &desc))) {
    return false;
  }
  CZanTexLock lock;
  if (!LockRect(&lock, CZanTexLock::kModeReadWrite, nullptr)) {
    return false;
  }
  const int texWidth = static_cast<int>(desc.Width);
  const int texHeight = static_cast<int>(desc.Height);
  const int imageWidth = static_cast<int>(image->GetWidth());
  const int imageHeight = static_cast<int>(image->GetHeight());
  const int width = std::min(texWidth, imageWidth);
  // When either condition fails, CopyRow gets no alpha row and writes 0xFF.
  const bool withAlpha = m_nFormat == kFormatA8R8G8B8 && image->AlphaIsValid();
  for (int row = 0; row < texHeight; ++row) {
    uint32_t* out = lock.Row(row);
    if (row >= imageHeight) {
      std::fill(out, out + texWidth, 0u);
      continue;
    }
    // With a picture 4 rows high, texture row 0 reads picture row 3 and texture row 3 reads row 0.
    const uint32_t y = static_cast<uint32_t>(imageHeight - 1 - row);
    CopyRow(image->GetRow(y), withAlpha ? image->GetAlphaRow(y) : nullptr, width, out);
    // A picture 5 wide in a texture 8 wide leaves the last 3 texels of the row to clear.
    std::fill(out + width, out + texWidth, 0u);
  }
  UnlockRect(&lock);
  return true;
}

bool CZanTexD3DWin::ReleaseTexture() {
  if (!m_pD3DTex) {
    return false;
  }
  if (m_pLock != nullptr) {
    m_pD3DTex->UnlockRect(0);
    m_pLock->m_bLocked = false;
    m_pLock = nullptr;
  }
  m_pD3DTex.reset();
  return true;
}

void CZanTexD3DWin::SetFormat(int format) {
  if (format == m_nFormat) {
    return;
  }
  m_nFormat = format;
  if (m_pSource != nullptr) {
    // The source must learn the format before Fill, which creates the texture anew with the
    // source's own format.
    m_pSource->SetFormat(format);
    m_pSource->Fill(this);
  }
}

bool CZanTexD3DWin::Reload() {
  ReleaseTexture();
  // The source is not asked to fill the texture, so the old pixels are gone.
  return Create(m_nXSize, m_nYSize, m_nFormat, m_nFlags);
}
