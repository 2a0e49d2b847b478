/*
 * Answers adapter and capability queries and creates devices on top of a graphics backend. The
 * IDirect3D9 object asks its own backend about displays, while each device gets a new one from
 * GfxCreateBackend. Most calls first ask GfxTakeFault and return a failure it reports before
 * touching arguments or outputs.
 */
#include "platform/gfx/Direct3D9.h"

#include "platform/gfx/GfxFaults.h"
#include "platform/gfx/GfxNullBackend.h"
#include "platform/gfx/GfxSdlBackend.h"
#include "platform/win32/WinBackend.h"

namespace {

constexpr D3DCAPS9 kRealCaps{D3DDEVTYPE_HAL, 0, D3DDEVCAPS_HWTRANSFORMANDLIGHT, 16384, 16384,
                             0xFFFFFF};

// One copy for the whole process: a set of capabilities installed by GfxSetCapsForTests stays in
// force until it is replaced or null restores kRealCaps.
D3DCAPS9& Caps() {
  static D3DCAPS9 caps = kRealCaps;
  return caps;
}

}  // namespace

void GfxSetCapsForTests(const D3DCAPS9* caps) { Caps() = caps != nullptr ? *caps : kRealCaps; }

// Follows the window backend, so that null windows are paired with the null graphics backend and
// other kinds with SDL.
std::unique_ptr<CGfxBackend> GfxCreateBackend() {
  if (GetWindowBackendKind() == EWinBackend::Null) {
    return std::make_unique<CGfxNullBackend>();
  }
  return std::make_unique<CGfxSdlBackend>();
}

std::unique_ptr<IDirect3D9> Direct3DCreate9(UINT sdkVersion) {
  // The version is tested first, so a call with a wrong one returns without asking for a fault.
  if (sdkVersion != D3D_SDK_VERSION || FAILED(GfxTakeFault("Direct3DCreate9"))) {
    return nullptr;
  }
  return std::make_unique<IDirect3D9>(GfxCreateBackend());
}

UINT IDirect3D9::GetAdapterCount() { return m_pBackend->GetAdapterCount(); }

HRESULT IDirect3D9::GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) {
  if (const HRESULT fault = GfxTakeFault("GetAdapterDisplayMode"); FAILED(fault)) {
    return fault;
  }
  if (mode == nullptr || adapter >= GetAdapterCount()) {
    return D3DERR_INVALIDCALL;
  }
  return m_pBackend->GetDisplayMode(adapter, mode) ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT IDirect3D9::CheckDeviceType(UINT adapter, D3DDEVTYPE type, D3DFORMAT displayFormat,
                                    D3DFORMAT backBufferFormat, BOOL windowed) {
  if (const HRESULT fault = GfxTakeFault("CheckDeviceType"); FAILED(fault)) {
    return fault;
  }
  if (adapter >= GetAdapterCount() || type != D3DDEVTYPE_HAL) {
    return D3DERR_INVALIDCALL;
  }
  // A format pair that is not supported is reported as not available, unlike a bad adapter or
  // device type, which is an invalid call. Alpha is accepted in the back buffer but not in the
  // display format.
  const bool known = displayFormat == D3DFMT_X8R8G8B8 &&
                     (backBufferFormat == D3DFMT_X8R8G8B8 || backBufferFormat == D3DFMT_A8R8G8B8);
  return known ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT IDirect3D9::GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS9* caps) {
  if (const HRESULT fault = GfxTakeFault("GetDeviceCaps"); FAILED(fault)) {
    return fault;
  }
  if (caps == nullptr || adapter >= GetAdapterCount() || type != D3DDEVTYPE_HAL) {
    return D3DERR_INVALIDCALL;
  }
  *caps = Caps();
  // Overwritten after the copy, so substituted capabilities still carry the type and adapter that
  // were asked for.
  caps->DeviceType = type;
  caps->AdapterOrdinal = adapter;
  return D3D_OK;
}

HRESULT IDirect3D9::CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD flags,
                                 D3DPRESENT_PARAMETERS* params,
                                 std::unique_ptr<IDirect3DDevice9>* device) {
  if (const HRESULT fault = GfxTakeFault("CreateDevice"); FAILED(fault)) {
    return fault;
  }
  if (params == nullptr || device == nullptr || adapter >= GetAdapterCount() ||
      type != D3DDEVTYPE_HAL) {
    return D3DERR_INVALIDCALL;
  }
  HWND window = params->hDeviceWindow != nullptr ? params->hDeviceWindow : focusWindow;
  std::unique_ptr<IDirect3DDevice9> made(new IDirect3DDevice9(GfxCreateBackend(), window));
  // The caller's pointer is assigned after Open succeeds; on failure the half-made device is
  // destroyed here and *device keeps its old value.
  if (const HRESULT hr = made->Open(params); FAILED(hr)) {
    return hr;
  }
  *device = std::move(made);
  return D3D_OK;
}
