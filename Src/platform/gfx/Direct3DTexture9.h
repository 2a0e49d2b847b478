#pragma once

#include <memory>

#include "platform/gfx/GfxCore.h"

class IDirect3DDevice9;

// A one-level texture. Managed ones keep the authoritative pixels on the CPU: locks return a
// pointer into that copy, writable locks and AddDirtyRect mark a rectangle to upload, and the
// device uploads it before the next draw that uses the texture; they survive a device reset.
// Over a renderer that keeps its textures on the CPU and never loses them (SDL's software one)
// the renderer's texture is that copy: locks lock it and nothing is uploaded.
// Render targets (default pool) live on the renderer only, cannot be locked and lose their
// pixels on a reset. One lock at a time.
class IDirect3DTexture9 {
public:
  IDirect3DTexture9(const IDirect3DTexture9&) = delete;
  IDirect3DTexture9& operator=(const IDirect3DTexture9&) = delete;
  ~IDirect3DTexture9();

  HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) const;
  HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags);
  HRESULT UnlockRect(UINT level);
  // Null marks the whole texture.
  HRESULT AddDirtyRect(const RECT* rect);
  // Uploads a managed texture's dirty rectangle now rather than before its next draw.
  void PreLoad();
  // The device that made it is gone.
  bool IsDead() const { return m_Core.expired(); }
  bool IsRenderTarget() const { return m_Desc.Pool == D3DPOOL_DEFAULT; }
  // A managed texture whose CPU copy could not be allocated is unusable.
  bool HasPixels() const { return IsRenderTarget() || m_bShared || m_Pixels != nullptr; }

private:
  friend class IDirect3DDevice9;
  // shared: the renderer's texture holds the pixels (CGfxBackend::KeepsTexturePixels).
  IDirect3DTexture9(std::weak_ptr<ZanGfxCore> core, const D3DSURFACE_DESC& desc, bool shared);

  // Creates a render target's renderer texture; drops a managed one's and marks it wholly dirty,
  // to be made again at its next upload. A shared one's is made once and kept.
  bool CreateNative(CGfxBackend& backend);
  ZanGfxNativeTex MakeNative(CGfxBackend& backend) const;
  // Uploads the dirty rectangle of a managed texture, first making its renderer texture when it
  // has none.
  bool Upload(CGfxBackend& backend);
  void MarkDirty(const RECT& rect);

  std::weak_ptr<ZanGfxCore> m_Core;
  D3DSURFACE_DESC m_Desc;
  int32_t m_nPitchPixels = 0;
  // calloc'd: a big texture's zeros cost nothing until its pages are written, and a loaded
  // image writes every one of them.
  struct FreeDeleter {
    void operator()(uint32_t* pixels) const;
  };
  std::unique_ptr<uint32_t[], FreeDeleter> m_Pixels;
  ZanGfxNativeTex m_nNative = 0;
  bool m_bShared = false;
  bool m_bLocked = false;
  bool m_bDirty = false;
  RECT m_Dirty{};
};

// A texture's level 0 as a drawing target; it does not own the texture.
class IDirect3DSurface9 {
public:
  explicit IDirect3DSurface9(IDirect3DTexture9* texture) : m_pTexture(texture) {}
  IDirect3DTexture9* GetTexture() const { return m_pTexture; }
  HRESULT GetDesc(D3DSURFACE_DESC* desc) const { return m_pTexture->GetLevelDesc(0, desc); }

private:
  IDirect3DTexture9* m_pTexture;
};
