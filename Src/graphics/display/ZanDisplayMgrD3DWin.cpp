/*
 * Owns the Direct3D 9 object, the view that holds the device, the texture manager and the list of
 * off-screen surfaces, and ties their lifetimes together. Init must have run before the view can
 * make a device, and Term takes the parts down again. When the view resets its device it calls
 * OnLostDevice here, then Reset, then OnResetDevice, and the manager passes both notices to the
 * listed surfaces and back to the view. Failed calls are reported through LogDxError.
 */
#include "graphics/display/ZanDisplayMgrD3DWin.h"

#include "foundation/log/ZanLogFile.h"
#include "graphics/display/ZanDisplayRenderSurfD3DWin.h"
#include "graphics/display/ZanDisplayRenderViewD3DWin.h"
#include "graphics/frame/ZanDisplayRenderViewFrame.h"
#include "graphics/tex/ZanTexMgrD3DWin.h"
#include "platform/gfx/D3DX.h"
#include "platform/gfx/GfxError.h"

// The static GetCurDisplayModeInfo finds its manager through this pointer and returns false while
// it is null.
CZanDisplayMgrD3DWin* g_pZanDisplayMgr = nullptr;
int g_nZanDisplayAdapter = 0;

ZAN_DEFINE_CLASS_NAME(CZanDisplayMgrBase, "CZanDisplayMgrBase")
ZAN_DEFINE_CLASS_NAME(CZanDisplayMgrD3DWin, "CZanDisplayMgrD3DWin")

CZanDisplayMgrD3DWin::CZanDisplayMgrD3DWin() = default;

CZanDisplayMgrD3DWin::~CZanDisplayMgrD3DWin() {
  if (m_bInit) {
    Term();
  }
  // Surfaces left in the list go before the device object they were made on.
  m_RenderSurfaces.RemoveAll();
}

bool CZanDisplayMgrD3DWin::Init(HWND window) {
  if (m_bInit) {
    return false;
  }
  if (m_bLogDxErrors && m_pLog != nullptr) {
    m_pLog->Printf("CZanDisplayMgrD3DWin::Init : output errors to log is enabled\n");
  }
  if (!m_pD3D) {
    // The window is stored only when the Direct3D object is made here. With m_pD3D already set,
    // m_hWnd keeps its value and m_bD3DCreated stays false, so Term leaves that object in place.
    m_hWnd = window;
    m_pD3D = Direct3DCreate9(D3D_SDK_VERSION);
    if (!m_pD3D) {
      return false;
    }
    m_bD3DCreated = true;
  }
  m_pRenderView = new CZanDisplayRenderViewD3DWin(this);
  m_pRenderViewFrame = new CZanDisplayRenderViewFrame(this);
  m_pTexMgr = new CZanTexMgrD3DWin();
  // Set before the texture manager starts: Term returns at once while m_bInit is false, so a
  // failed start would otherwise leave the three parts undeleted.
  m_bInit = true;
  if (m_pTexMgr->Init(this, 0)) {
    return true;
  }
  Term();
  return false;
}

void CZanDisplayMgrD3DWin::DeleteParts() {
  delete m_pRenderView;
  m_pRenderView = nullptr;
  delete m_pRenderViewFrame;
  m_pRenderViewFrame = nullptr;
  delete m_pTexMgr;
  m_pTexMgr = nullptr;
}

// Textures are freed and the frame is terminated before DeleteParts removes the view, which holds
// the device.
void CZanDisplayMgrD3DWin::Term() {
  if (!m_bInit) {
    return;
  }
  if (m_pTexMgr != nullptr) {
    m_pTexMgr->FreeAll();
  }
  if (m_pRenderViewFrame != nullptr) {
    m_pRenderViewFrame->Term();
  }
  DeleteParts();
  if (m_bD3DCreated) {
    m_pD3D.reset();
    m_bD3DCreated = false;
  }
  m_bInit = false;
}

CZanDisplayRenderSurfD3DWin* CZanDisplayMgrD3DWin::CreateRenderSurface(int width, int height,
                                                                       int format) {
  if (width < 1 || height < 1) {
    return nullptr;
  }
  IDirect3DDevice9* device = m_pRenderView != nullptr ? m_pRenderView->m_pD3DDevice.get() : nullptr;
  std::unique_ptr<IDirect3DTexture9> texture;
  // One mip level in the default pool, the pool Direct3D 9 requires for render targets. Such
  // textures block a device reset, which is why the surfaces must be told of a loss first.
  const HRESULT hr = D3DXCreateTexture(device, static_cast<UINT>(width), static_cast<UINT>(height),
                                       1, D3DUSAGE_RENDERTARGET,
                                       format == 2 ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8,
                                       D3DPOOL_DEFAULT, &texture);
  if (FAILED(hr)) {
    LogDxError(this, hr, "call to D3DXCreateTexture in CZanDisplayMgrD3DWin::CreateRenderSurface",
               __FILE__, __LINE__);
    if (IsOutOfMemory(hr)) {
      ++m_nSurfOutOfMemory;
    }
    return nullptr;
  }
  auto* surface = new CZanDisplayRenderSurfD3DWin(this, width, height, format, std::move(texture));
  CZanCollectionList::CElem* node = nullptr;
  if (!m_RenderSurfaces.AddTail(surface, &node)) {
    delete surface;
    return nullptr;
  }
  // The node lets ReleaseRenderSurface unlink the surface without a search. After the Release
  // below, the returned pointer depends on the list and holds until the surface is unlinked.
  surface->m_pNode = node;
  surface->SetHeapOwned(true);
  surface->Release();
  return surface;
}

void CZanDisplayMgrD3DWin::ReleaseRenderSurface(CZanDisplayRenderSurfD3DWin* surface) {
  // A surface released while the device is lost has no texture; it goes all the same, so the
  // next reset does not bring it back.
  if (surface != nullptr && surface->m_pNode != nullptr) {
    CZanCollectionList::CElem* node = surface->m_pNode;
    // Cleared before the unlink, because unlinking deletes the surface and it must not be touched
    // afterwards.
    surface->m_pNode = nullptr;
    m_RenderSurfaces.UnlinkElem(node);
  }
}

void CZanDisplayMgrD3DWin::TellSurfaces(bool lost) {
  for (auto* node = m_RenderSurfaces.GetHeadElem(); node != nullptr; node = node->GetNext()) {
    auto* surface = static_cast<CZanDisplayRenderSurfD3DWin*>(node->GetObject());
    if (lost) {
      surface->OnLostDevice();
    } else {
      surface->OnResetDevice();
    }
  }
  if (m_pRenderView != nullptr) {
    if (lost) {
      m_pRenderView->OnLostDevice();
    } else {
      m_pRenderView->OnResetDevice();
    }
  }
}

void CZanDisplayMgrD3DWin::OnDeviceReleased() {
  for (auto* node = m_RenderSurfaces.GetHeadElem(); node != nullptr; node = node->GetNext()) {
    static_cast<CZanDisplayRenderSurfD3DWin*>(node->GetObject())->OnDeviceReleased();
  }
}

void CZanDisplayMgrD3DWin::OnLostDevice() { TellSurfaces(true); }

void CZanDisplayMgrD3DWin::OnResetDevice() { TellSurfaces(false); }

// Static and tolerant of a null manager, so callers need no test of their own. The pieces form one
// log line, ended by the last Printf.
void CZanDisplayMgrD3DWin::LogDxError(CZanDisplayMgrD3DWin* mgr, HRESULT hr, const char* call,
                                      const char* file, unsigned line) {
  if (mgr == nullptr || !mgr->m_bLogDxErrors || mgr->m_pLog == nullptr) {
    return;
  }
  ZanLogFile& log = *mgr->m_pLog;
  const char* message = DXGetErrorDescription(hr);
  log.Printf("CZanDisplayMgrD3DWin DXERROR : %s", call);
  log.Printf(" file=%s", file);
  log.Printf(" line=%u", line);
  if (message != nullptr) {
    log.Printf(" message=%s", message);
  } else {
    log.Printf(" message is unknown");
  }
  log.Printf("\n");
}

// The outputs are written only on success. A 32-bit X8R8G8B8 or A8R8G8B8 mode reports 32 bits per
// pixel, another format such as R5G6B5 reports 0.
bool CZanDisplayMgrD3DWin::GetCurDisplayModeInfo(int* bitsPerPixel, int* refreshRate, int* width,
                                                 int* height) {
  CZanDisplayMgrD3DWin* mgr = g_pZanDisplayMgr;
  if (mgr == nullptr || !mgr->m_pD3D || g_nZanDisplayAdapter < 0) {
    return false;
  }
  D3DDISPLAYMODE mode{};
  const HRESULT hr =
      mgr->m_pD3D->GetAdapterDisplayMode(static_cast<UINT>(g_nZanDisplayAdapter), &mode);
  if (FAILED(hr)) {
    LogDxError(mgr, hr,
               "call to GetAdapterDisplayMode in CZanDisplayMgrD3DWin::GetCurDisplayModeInfo",
               __FILE__, __LINE__);
    return false;
  }
  *width = static_cast<int>(mode.Width);
  *height = static_cast<int>(mode.Height);
  *bitsPerPixel = mode.Format == D3DFMT_X8R8G8B8 || mode.Format == D3DFMT_A8R8G8B8 ? 32 : 0;
  *refreshRate = static_cast<int>(mode.RefreshRate);
  return true;
}
