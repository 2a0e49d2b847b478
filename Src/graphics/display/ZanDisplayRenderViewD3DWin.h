#pragma once

#include <memory>

#include "graphics/display/ZanDisplayRenderView.h"
#include "platform/gfx/D3DX.h"

class CZanDisplayMgrD3DWin;
class ZanLogFile;

// The device view: the device over the game window, the one sprite through which everything 2D
// is drawn, the clip (a scissor rectangle) and the 2D device set-up; EndDrawing presents.
class CZanDisplayRenderViewD3DWin : public CZanDisplayRenderView {
public:
  // CreateDevice's status codes.
  enum : int {
    kCreated = 1,
    kHasDevice = 2,
    kNoDisplayMgr = 3,
    kDisplayMgrNotInit = 4,
    kNoDirect3D = 5,
    kSpriteFailed = 6,
    kCreateDeviceFailed = 7,
    kCapsFailed = 8,
    kDeviceTypeFailed = 9,
  };

  explicit CZanDisplayRenderViewD3DWin(CZanDisplayMgrD3DWin* mgr);
  ~CZanDisplayRenderViewD3DWin() override { ReleaseDevice(); }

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
  void DrawPoint(float x, float y, uint32_t argb) override {}
  void DrawLine(float x1, float y1, float x2, float y2, uint32_t argb) override {}
  void FillRect(float left, float top, float right, float bottom, uint32_t argb) override;
  bool SetClip(const RECT* rect) override;
  const RECT& GetClip() const override { return m_rcClip; }
  int GetWidth() const override { return m_nWidth; }
  int GetHeight() const override { return m_nHeight; }
  bool IsFullScreen() const override { return m_bFullScreen; }
  bool SaveDeviceState() override;
  bool RestoreDeviceState() override;

  // Width or height 0 keeps the current one.
  bool Change(bool fullScreen, int width, int height);
  bool CreateDevice(bool fullScreen, int width, int height, UINT adapter, int* status);
  void ReleaseDevice();
  void OnLostDevice();
  void OnResetDevice();

  void SetProjection(int width, int height);
  void SetDefaultStates();
  void ApplyClip(const RECT* rect, bool justBegun);
  // Sprite draws at (x, y), and scaled and rotated about the centre point.
  void DrawSprite(IDirect3DTexture9* texture, float x, float y, const ZanRenderPoint* center,
                  uint32_t argb, const RECT* source);
  void DrawSpriteEx(IDirect3DTexture9* texture, float x, float y, float scaleX, float scaleY,
                    float rotation, const ZanRenderPoint* center, uint32_t argb,
                    const RECT* source);
  // Logs a failed call and counts its out-of-memory result; true when hr succeeded.
  bool Check(HRESULT hr, const char* call, unsigned line);
  bool IsDrawing() const { return m_bDrawing; }
  // Tells the display manager of the loss, resets the device and tells it of the reset; on a
  // failed reset the text is logged and false returned.
  bool ResetDevice(const char* failText);
  ZanLogFile* GetLog() const;

  CZanDisplayMgrD3DWin* m_pDisplayMgrLog;
  CZanDisplayMgrD3DWin* m_pDisplayMgr;
  std::unique_ptr<IDirect3DDevice9> m_pD3DDevice;
  D3DDEVTYPE m_DevType = D3DDEVTYPE_HAL;
  UINT m_nAdapter = 0;
  D3DPRESENT_PARAMETERS m_D3DPP{};
  D3DVIEWPORT9 m_Viewport{};
  std::unique_ptr<ID3DXSprite> m_pSprite;

private:
  struct SavedState {
    DWORD renderStates[7];
    DWORD samplerStates[4];
    D3DMATERIAL9 material;
    DWORD fvf;
    D3DXMATRIX world;
    DWORD stageStates[3];
    IDirect3DTexture9* texture;
  };
  void BuildPresentParameters();

  bool m_bFullScreen = false;
  bool m_bDrawing = false;
  RECT m_rcClip{};
  int m_nWidth = 0;
  int m_nHeight = 0;
  bool m_bDeviceCreated = false;
  bool m_bDeviceStateSaved = false;
  SavedState m_Saved{};
};
