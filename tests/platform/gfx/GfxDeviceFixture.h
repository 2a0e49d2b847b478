/*
 * Gives graphics tests a fresh device over a shown test window. SetUp runs Start on the null
 * backend, and a test may call Start again for another backend or size. Window layer and graphics
 * state outlive a single test, so both Start and TearDown reset them, after releasing the device
 * and then the interface that created it.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/gfx/Direct3D9.h"
#include "platform/gfx/GfxNullBackend.h"
#include "platform/win32/WinBackend.h"
#include "platform/win32/WinWindow.h"

inline LRESULT GfxTestWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// A shown popup window of the current window layer.
inline HWND GfxShowTestWindow(int width, int height) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = &GfxTestWindowProc;
  wc.lpszClassName = "GfxTestWindow";
  RegisterClassA(&wc);
  // A popup has no frame, so its client area has the same size as the back buffer.
  HWND window = CreateWindowExA(0, "GfxTestWindow", "Gfx", WS_POPUP, 0, 0, width, height, nullptr,
                                nullptr, nullptr, nullptr);
  ShowWindow(window, SW_SHOWNORMAL);
  return window;
}

// A device over a small window on the null backend, or on SDL's dummy driver when asked.
class GfxDeviceTest : public ::testing::Test {
protected:

  void SetUp() override { Start(EWinBackend::Null); }

  void TearDown() override {
    m_pDevice.reset();
    m_pD3D.reset();
    ResetWindowLayerForTests();
    GfxResetForTests();
  }

  void Start(EWinBackend kind, int width = 100, int height = 100) {
    m_pDevice.reset();
    m_pD3D.reset();
    ResetWindowLayerForTests(kind);
    GfxResetForTests();
    HWND window = GfxShowTestWindow(width, height);
    m_pD3D = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(m_pD3D, nullptr);
    // Fields left at zero matter as well: no automatic depth buffer is requested.
    D3DPRESENT_PARAMETERS params{};
    params.BackBufferWidth = static_cast<UINT>(width);
    params.BackBufferHeight = static_cast<UINT>(height);
    params.Windowed = TRUE;
    params.hDeviceWindow = window;
    ASSERT_EQ(m_pD3D->CreateDevice(0, D3DDEVTYPE_HAL, window, 0, &params, &m_pDevice), D3D_OK);
  }

  // Borrowed pointer; another Start releases the device behind it.
  IDirect3DDevice9* Device() { return m_pDevice.get(); }

  std::unique_ptr<IDirect3D9> m_pD3D;
  std::unique_ptr<IDirect3DDevice9> m_pDevice;
};
