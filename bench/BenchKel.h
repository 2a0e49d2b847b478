#pragma once

#include <cstdlib>

#include "app/kel/ZanKel.h"
#include "graphics/display/ZanDisplayMgrD3DWin.h"
#include "graphics/display/ZanDisplayRenderViewD3DWin.h"
#include "platform/audio/DsTestHooks.h"
#include "platform/win32/WinBackend.h"
#include "platform/win32/WinWindow.h"

// The sprite-library root the benchmarks draw with: a 1024 by 768 popup window of its own class
// on SDL's dummy video driver (the manual audio output), the root started on it windowed and
// presenting without waiting for the display. Answers the window.
inline HWND StartBenchKel(CZanKel& kel, const char* className) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  ResetWindowLayerForTests(EWinBackend::Sdl);
  ZanAudioSetBackend(ZanAudioBackend::Manual);
  WNDCLASSA wc{};
  wc.lpfnWndProc = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    return DefWindowProcA(hwnd, message, wParam, lParam);
  };
  wc.lpszClassName = className;
  RegisterClassA(&wc);
  HWND hwnd = CreateWindowExA(0, className, className, WS_POPUP, 0, 0, 1024, 768, nullptr,
                              nullptr, nullptr, nullptr);
  kel.Init(hwnd, 1024, 768, 32, CZanKel::kFlagWindowed | CZanKel::kFlagCapLogicDelta, nullptr,
           nullptr);
  kel.m_pDisplayMgr->GetRenderView()->m_D3DPP.PresentationInterval =
      D3DPRESENT_INTERVAL_IMMEDIATE;
  return hwnd;
}
