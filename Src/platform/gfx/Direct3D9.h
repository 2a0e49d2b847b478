#pragma once

#include <memory>

#include "platform/gfx/Direct3DDevice9.h"

// The adapters (SDL displays; one adapter for the null backend), their current modes and the
// devices made over windows.
class IDirect3D9 {
public:
  explicit IDirect3D9(std::unique_ptr<CGfxBackend> backend) : m_pBackend(std::move(backend)) {}

  UINT GetAdapterCount();
  // Format D3DFMT_X8R8G8B8 for every mode of 4 bytes a pixel.
  HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode);
  HRESULT CheckDeviceType(UINT adapter, D3DDEVTYPE type, D3DFORMAT displayFormat,
                          D3DFORMAT backBufferFormat, BOOL windowed);
  HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS9* caps);
  // A device over the parameters' window (else the focus window). The parameters receive the
  // back-buffer size chosen for a size of 0 in a window.
  HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD flags,
                       D3DPRESENT_PARAMETERS* params, std::unique_ptr<IDirect3DDevice9>* device);

private:
  std::unique_ptr<CGfxBackend> m_pBackend;
};

// Test hook: GetDeviceCaps answers these capabilities (their device type and adapter are
// replaced by the asked ones); null restores the real ones.
void GfxSetCapsForTests(const D3DCAPS9* caps);

// Null for a wrong SDK version.
std::unique_ptr<IDirect3D9> Direct3DCreate9(UINT sdkVersion);
