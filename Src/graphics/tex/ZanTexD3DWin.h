#pragma once

#include <memory>

#include "graphics/tex/ZanTex.h"
#include "platform/gfx/Direct3DTexture9.h"

class CZanDisplayMgrD3DWin;

// The texture on the device: one managed-pool texture whose CPU copy survives device loss.
class CZanTexD3DWin : public CZanTex {
public:
  CZanTexD3DWin() = default;
  ~CZanTexD3DWin() override;

  ZAN_DECLARE_CLASS_NAME();

  bool Exists() override { return m_pD3DTex != nullptr; }
  bool LockRect(CZanTexLock* lock, int mode, const RECT* rect) override;
  bool UnlockRect(CZanTexLock* lock) override;
  bool AddDirtyRect(const RECT* rect) override;
  bool Create(int width, int height, int format, uint32_t flags) override;
  // Rows of the picture (bottom-up) become texture rows top-down; texels the picture does not
  // cover are cleared to 0 (black, and opaque in format 1).
  bool CopyFromImage(CZanPicture* image) override;
  // Lets go of the device texture (closing an open lock); false when there is none.
  bool ReleaseTexture() override;
  // A new format is handed to the source, which fills the texture again.
  void SetFormat(int format) override;
  void Unload() override { ReleaseTexture(); }
  // An empty texture of the same size, format and flags.
  bool Reload() override;

  IDirect3DTexture9* GetD3DTexture() const { return m_pD3DTex.get(); }

private:
  // A texture without alpha is opaque: its top byte stays 0xFF, as uploads of pictures keep it,
  // whatever software writes put there.
  static constexpr uint32_t kOpaque = 0xFF000000u;

  CZanDisplayMgrD3DWin* DisplayMgr() const;
  void KeepOpaque(const CZanTexLock& lock) const;
  bool FillOpaqueBlack();
  void LogDx(HRESULT hr, const char* call, unsigned line, int32_t* counter) const;

  std::unique_ptr<IDirect3DTexture9> m_pD3DTex;
  CZanTexLock* m_pLock = nullptr;
};
