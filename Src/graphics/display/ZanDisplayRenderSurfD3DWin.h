#pragma once

#include <memory>

#include "foundation/collection/ZanCollectionList.h"
#include "graphics/display/ZanDisplayRenderBase.h"
#include "platform/gfx/D3DX.h"

class CZanDisplayMgrD3DWin;
class CZanDisplayRenderViewD3DWin;

// A render-target texture drawn into with the view's sprite and later drawn like a texture.
// Made and released by the display manager; its pixels do not survive a device loss.
class CZanDisplayRenderSurfD3DWin : public CZanDisplayRenderBase {
public:
  CZanDisplayRenderSurfD3DWin(CZanDisplayMgrD3DWin* mgr, int width, int height, int format,
                              std::unique_ptr<IDirect3DTexture9> texture);
  ~CZanDisplayRenderSurfD3DWin() override;

  ZAN_DECLARE_CLASS_NAME();

  bool BeginDrawing(bool clear) override;
  void EndDrawing() override;
  void DrawTexEx(CZanTex* tex, float x, float y, float scaleX, float scaleY, float rotation,
                 const ZanRenderPoint* center, uint32_t argb, const RECT* source) override;
  void DrawTex(CZanTex* tex, float x, float y, const ZanRenderPoint* center, uint32_t argb,
               const RECT* source) override;
  void DrawSurfEx(CZanDisplayRenderSurfD3DWin* surf, float x, float y, float scaleX,
                  float scaleY, float rotation, const ZanRenderPoint* center, uint32_t argb,
                  const RECT* source) override;
  void DrawSurf(CZanDisplayRenderSurfD3DWin* surf, float x, float y,
                const ZanRenderPoint* center, uint32_t argb, const RECT* source) override;
  void DrawPoint(float x, float y, uint32_t argb) override;
  void DrawLine(float x1, float y1, float x2, float y2, uint32_t argb) override;
  void FillRect(float left, float top, float right, float bottom, uint32_t argb) override;
  bool SetClip(const RECT* rect) override;
  const RECT& GetClip() const override { return m_rcClip; }
  int GetWidth() const override { return m_nWidth; }
  int GetHeight() const override { return m_nHeight; }
  // A surface is never full screen.
  bool IsFullScreen() const override { return false; }
  bool SaveDeviceState() override { return true; }
  bool RestoreDeviceState() override { return true; }

  void OnLostDevice();
  void OnResetDevice();
  // The device itself is going: everything made on it goes too, and the surface stays dead (its
  // drawing fails) rather than reach the freed device.
  void OnDeviceReleased();
  IDirect3DSurface9* GetIDirect3DSurface9();
  ID3DXRenderToSurface* CreateRenderToSurface();
  int GetFormat() const { return m_nFormat; }
  IDirect3DTexture9* GetD3DTexture() const { return m_pD3DTex.get(); }

  CZanDisplayMgrD3DWin* m_pDisplayMgr;
  CZanCollectionList::CElem* m_pNode = nullptr;

private:
  D3DFORMAT D3DFormat() const { return m_nFormat == 2 ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8; }
  CZanDisplayRenderViewD3DWin* View() const;

  int m_nFormat;
  RECT m_rcClip;
  int m_nWidth;
  int m_nHeight;
  bool m_bDrawing = false;
  std::unique_ptr<IDirect3DTexture9> m_pD3DTex;
  std::unique_ptr<IDirect3DSurface9> m_pRenderTargetSurf;
  std::unique_ptr<ID3DXRenderToSurface> m_pRenderToSurface;
};
