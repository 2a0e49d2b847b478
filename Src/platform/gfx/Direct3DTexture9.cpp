/*
 * Moves texture pixels between callers and the renderer. On the copying path, a writable lock or
 * AddDirtyRect grows one dirty rectangle through MarkDirty, and Upload later sends that rectangle
 * and clears the mark. On the shared path, LockRect and UnlockRect go straight to the backend, so
 * CreateNative must have made the renderer texture first. The weak reference to the device's core
 * decides whether calls still work, and the destructor uses it to withdraw the texture from that
 * core.
 */
#include "platform/gfx/Direct3DTexture9.h"

#include <algorithm>
#include <cstdlib>

#include "platform/gfx/GfxFaults.h"

namespace {

int& PitchPadding() {
  static int s_nPadding = 0;
  return s_nPadding;
}

}  // namespace

// Negative values count as 0. Padding is read only when a texture is constructed, so existing
// textures keep their pitch.
void GfxSetPitchPaddingForTests(int extraPixels) { PitchPadding() = std::max(extraPixels, 0); }
int GfxGetPitchPadding() { return PitchPadding(); }

// IsRenderTarget reads m_Desc, which is declared before m_bShared and so is already set here. If
// calloc fails, m_Pixels stays null and HasPixels answers false.
IDirect3DTexture9::IDirect3DTexture9(std::weak_ptr<ZanGfxCore> core, const D3DSURFACE_DESC& desc,
                                     bool shared)
    : m_Core(std::move(core)), m_Desc(desc), m_bShared(shared && !IsRenderTarget()) {
  if (!IsRenderTarget() && !m_bShared) {
    m_nPitchPixels = static_cast<int32_t>(desc.Width) + PitchPadding();
    m_Pixels.reset(static_cast<uint32_t*>(
        std::calloc(static_cast<size_t>(m_nPitchPixels) * desc.Height, sizeof(uint32_t))));
  }
}

void IDirect3DTexture9::FreeDeleter::operator()(uint32_t* pixels) const { std::free(pixels); }

IDirect3DTexture9::~IDirect3DTexture9() {
  const auto core = m_Core.lock();
  if (!core) {
    return;
  }
  std::erase(core->textures, this);
  if (core->stageTexture == this) {
    core->stageTexture = nullptr;
  }
  // The renderer must be moved off this target before its texture is destroyed below.
  if (core->target == this) {
    core->target = nullptr;
    core->backend->SetTarget(core->backBuffer);
  }
  if (m_nNative != 0) {
    core->backend->DestroyTexture(m_nNative);
  }
}

HRESULT IDirect3DTexture9::GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) const {
  if (level != 0 || desc == nullptr || IsDead()) {
    return D3DERR_INVALIDCALL;
  }
  *desc = m_Desc;
  return D3D_OK;
}

HRESULT IDirect3DTexture9::LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect,
                                    DWORD flags) {
  // An injected fault returns before the texture is locked or marked dirty.
  if (const HRESULT fault = GfxTakeFault("LockRect"); FAILED(fault)) {
    return fault;
  }
  if (level != 0 || locked == nullptr || IsDead() || IsRenderTarget() || m_bLocked) {
    return D3DERR_INVALIDCALL;
  }
  const RECT area = rect != nullptr ? *rect
                                    : RECT{0, 0, static_cast<LONG>(m_Desc.Width),
                                           static_cast<LONG>(m_Desc.Height)};
  // Right and bottom are exclusive. Unlike AddDirtyRect, a rectangle partly outside the texture is
  // refused rather than clipped.
  if (area.left < 0 || area.top < 0 || area.left >= area.right || area.top >= area.bottom ||
      area.right > static_cast<LONG>(m_Desc.Width) ||
      area.bottom > static_cast<LONG>(m_Desc.Height)) {
    return D3DERR_INVALIDCALL;
  }
  if (m_bShared) {
    const auto core = m_Core.lock();
    uint32_t* pixels = nullptr;
    if (!core->backend->LockPixels(m_nNative, area, &pixels, &locked->Pitch)) {
      return D3DERR_INVALIDCALL;
    }
    locked->pBits = pixels;
    m_bLocked = true;
    return D3D_OK;
  }
  locked->Pitch = m_nPitchPixels * 4;
  // With width 100 and padding 4 the pitch is 104 pixels (416 bytes), so an area at left 10, top 2
  // starts at pixel 2 * 104 + 10 = 218.
  locked->pBits = &m_Pixels[static_cast<size_t>(area.top) * static_cast<size_t>(m_nPitchPixels) +
                            static_cast<size_t>(area.left)];
  m_bLocked = true;
  // Marked at lock time, so UnlockRect has no rectangle to record.
  if ((flags & D3DLOCK_READONLY) == 0) {
    MarkDirty(area);
  }
  return D3D_OK;
}

HRESULT IDirect3DTexture9::UnlockRect(UINT level) {
  if (level != 0 || IsDead() || !m_bLocked) {
    return D3DERR_INVALIDCALL;
  }
  m_bLocked = false;
  if (m_bShared) {
    m_Core.lock()->backend->UnlockPixels(m_nNative);
  }
  return D3D_OK;
}

HRESULT IDirect3DTexture9::AddDirtyRect(const RECT* rect) {
  if (IsDead() || IsRenderTarget()) {
    return D3DERR_INVALIDCALL;
  }
  const RECT whole{0, 0, static_cast<LONG>(m_Desc.Width), static_cast<LONG>(m_Desc.Height)};
  if (rect == nullptr) {
    MarkDirty(whole);
    return D3D_OK;
  }
  // On a 64x64 texture, (-8, 10, 20, 80) is clipped to (0, 10, 20, 64); one wholly outside ends up
  // empty and is refused.
  const RECT area{std::max(rect->left, whole.left), std::max(rect->top, whole.top),
                  std::min(rect->right, whole.right), std::min(rect->bottom, whole.bottom)};
  if (area.left >= area.right || area.top >= area.bottom) {
    return D3DERR_INVALIDCALL;
  }
  MarkDirty(area);
  return D3D_OK;
}

void IDirect3DTexture9::PreLoad() {
  if (const auto core = m_Core.lock()) {
    Upload(*core->backend);
  }
}

// Keeps a single bounding box: marking (0, 0, 8, 8) and then (56, 56, 64, 64) makes the next
// upload send all 64x64 pixels.
void IDirect3DTexture9::MarkDirty(const RECT& rect) {
  if (!m_bDirty) {
    m_Dirty = rect;
    m_bDirty = true;
    return;
  }
  m_Dirty = {std::min(m_Dirty.left, rect.left), std::min(m_Dirty.top, rect.top),
             std::max(m_Dirty.right, rect.right), std::max(m_Dirty.bottom, rect.bottom)};
}

bool IDirect3DTexture9::CreateNative(CGfxBackend& backend) {
  if (m_bShared) {
    // The pixels live only in this texture, so making it again would lose them.
    if (m_nNative == 0) {
      m_nNative = MakeNative(backend);
    }
    return m_nNative != 0;
  }
  if (m_nNative != 0) {
    backend.DestroyTexture(m_nNative);
    m_nNative = 0;
  }
  if (!IsRenderTarget()) {
    // A managed texture reaches the renderer at its first upload: loading many images then
    // costs no renderer memory or clearing until each is drawn.
    MarkDirty(RECT{0, 0, static_cast<LONG>(m_Desc.Width), static_cast<LONG>(m_Desc.Height)});
    return true;
  }
  m_nNative = MakeNative(backend);
  return m_nNative != 0;
}

ZanGfxNativeTex IDirect3DTexture9::MakeNative(CGfxBackend& backend) const {
  return backend.CreateTexture(static_cast<int>(m_Desc.Width), static_cast<int>(m_Desc.Height),
                               m_Desc.Format, IsRenderTarget());
}

bool IDirect3DTexture9::Upload(CGfxBackend& backend) {
  if (m_bShared) {
    // AddDirtyRect can mark a shared texture too, but there is nothing to send.
    m_bDirty = false;
    return true;
  }
  if (!m_bDirty || IsRenderTarget()) {
    return true;
  }
  if (m_nNative == 0 && (m_nNative = MakeNative(backend)) == 0) {
    return false;
  }
  const uint32_t* first = &m_Pixels[static_cast<size_t>(m_Dirty.top) *
                                        static_cast<size_t>(m_nPitchPixels) +
                                    static_cast<size_t>(m_Dirty.left)];
  // On failure the rectangle stays dirty, so the next Upload tries again.
  if (!backend.Upload(m_nNative, m_Dirty, first, m_nPitchPixels * 4)) {
    return false;
  }
  m_bDirty = false;
  return true;
}
