#pragma once

#include <memory>

#include "foundation/collection/ZanCollectionList.h"
#include "platform/gfx/Direct3D9.h"

class CZanRez;
class CZanText;
class ZanLogFile;
class CZanDisplayRenderSurfD3DWin;
class CZanDisplayRenderViewD3DWin;
class CZanDisplayRenderViewFrame;
class CZanTexMgrD3DWin;

// The display manager interface.
class CZanDisplayMgrBase : public CZanObject {
public:
  ZAN_DECLARE_CLASS_NAME();

  virtual void Term() = 0;
  // Format 2 is A8R8G8B8, anything else X8R8G8B8.
  virtual CZanDisplayRenderSurfD3DWin* CreateRenderSurface(int width, int height, int format) = 0;
  virtual void ReleaseRenderSurface(CZanDisplayRenderSurfD3DWin* surface) = 0;
  virtual CZanDisplayRenderViewD3DWin* GetRenderView() = 0;
  virtual CZanDisplayRenderViewFrame* GetRenderViewFrame() = 0;
  virtual CZanTexMgrD3DWin* GetTexMgr() = 0;
};

// The root of the engine's graphics: the device object, the device view, the texture manager
// and the render surfaces, told in order about device loss and reset; failed device calls are
// logged (when asked) and their out-of-memory results counted.
class CZanDisplayMgrD3DWin : public CZanDisplayMgrBase {
public:
  CZanDisplayMgrD3DWin();
  ~CZanDisplayMgrD3DWin() override;

  ZAN_DECLARE_CLASS_NAME();

  void Term() override;
  CZanDisplayRenderSurfD3DWin* CreateRenderSurface(int width, int height, int format) override;
  // Removes the surface from the list, which deletes it (also while the device is lost).
  void ReleaseRenderSurface(CZanDisplayRenderSurfD3DWin* surface) override;
  CZanDisplayRenderViewD3DWin* GetRenderView() override { return m_pRenderView; }
  CZanDisplayRenderViewFrame* GetRenderViewFrame() override { return m_pRenderViewFrame; }
  CZanTexMgrD3DWin* GetTexMgr() override { return m_pTexMgr; }
  virtual bool Init(HWND window);
  virtual void OnLostDevice();
  virtual void OnResetDevice();

  // One log line for a failed device call, when the manager logs errors.
  static void LogDxError(CZanDisplayMgrD3DWin* mgr, HRESULT hr, const char* call,
                         const char* file, unsigned line);
  // The current mode of adapter g_nZanDisplayAdapter of g_pZanDisplayMgr; false without either.
  static bool GetCurDisplayModeInfo(int* bitsPerPixel, int* refreshRate, int* width,
                                    int* height);
  static bool IsOutOfMemory(HRESULT hr) {
    return hr == D3DERR_OUTOFVIDEOMEMORY || hr == E_OUTOFMEMORY;
  }
  bool IsInit() const { return m_bInit; }
  CZanCollectionList& GetRenderSurfaces() { return m_RenderSurfaces; }

  bool m_bInit = false;
  CZanRez* m_pRez = nullptr;
  CZanText* m_pText = nullptr;
  ZanLogFile* m_pLog = nullptr;
  CZanCollectionList m_RenderSurfaces;
  bool m_bLogDxErrors = false;
  int32_t m_nTexOutOfMemory = 0;
  int32_t m_nSurfOutOfMemory = 0;
  int32_t m_nDrawOutOfMemory = 0;
  CZanDisplayRenderViewD3DWin* m_pRenderView = nullptr;
  CZanDisplayRenderViewFrame* m_pRenderViewFrame = nullptr;
  CZanTexMgrD3DWin* m_pTexMgr = nullptr;
  bool m_bD3DCreated = false;
  HWND m_hWnd = nullptr;
  std::unique_ptr<IDirect3D9> m_pD3D;

private:
  friend class CZanDisplayRenderViewD3DWin;
  void DeleteParts();
  void TellSurfaces(bool lost);
  // Called by the view before its device object goes.
  void OnDeviceReleased();
};

extern CZanDisplayMgrD3DWin* g_pZanDisplayMgr;
extern int g_nZanDisplayAdapter;
