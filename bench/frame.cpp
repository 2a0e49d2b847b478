// The render-view frame's cost: 1,000 64x64 sprites a frame drawn through the frame at 1280x720
// (work surface, border fills, one scaled draw onto the device) beside the same sprites straight
// on a 1024x768 device view; and a cross-fade frame beside a plain one.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "graphics/display/ZanDisplayMgrD3DWin.h"
#include "graphics/display/ZanDisplayRenderViewD3DWin.h"
#include "graphics/frame/ZanDisplayRenderViewFrame.h"
#include "graphics/tex/ZanTex.h"
#include "graphics/tex/ZanTexMgrD3DWin.h"
#include "platform/win32/WinBackend.h"
#include "platform/win32/WinWindow.h"

namespace {

constexpr int kSprites = 1000;

LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// A window and a device of its size on SDL's dummy driver, presenting without waiting.
struct Display {
  Display(const char* name, int width, int height) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = &Proc;
    wc.lpszClassName = name;
    RegisterClassA(&wc);
    hwnd = CreateWindowExA(0, name, name, WS_POPUP, 0, 0, width, height, nullptr, nullptr,
                           nullptr, nullptr);
    mgr.Init(hwnd);
    int status = 0;
    mgr.GetRenderView()->CreateDevice(false, width, height, 0, &status);
    mgr.GetRenderView()->m_D3DPP.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    tex = mgr.GetTexMgr()->CreateSolidTex(64, 64, 0xff336699, 2, 0);
  }
  HWND hwnd = nullptr;
  CZanDisplayMgrD3DWin mgr;
  CZanTex* tex = nullptr;
};

struct Displays {
  Displays() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    ResetWindowLayerForTests(EWinBackend::Sdl);
    direct = std::make_unique<Display>("Direct", 1024, 768);
    framed = std::make_unique<Display>("Framed", 1280, 720);
    framed->mgr.GetRenderViewFrame()->Init(&framed->mgr, 1024, 768, 1280, 720, nullptr, nullptr,
                                           nullptr, 0, nullptr, 0, 0);
  }
  std::unique_ptr<Display> direct;
  std::unique_ptr<Display> framed;
};

Displays& TheDisplays() {
  static Displays s_Displays;
  return s_Displays;
}

template <class Target>
void DrawSprites(Target* target, CZanTex* tex) {
  target->BeginDrawing(false);
  for (int i = 0; i < kSprites; ++i) {
    target->DrawTex(tex, static_cast<float>(i % 900), static_cast<float>(i % 700), nullptr,
                    0xffffffff, nullptr);
  }
  target->EndDrawing();
}

void BM_SpritesStraightOnView(benchmark::State& state) {
  Display& display = *TheDisplays().direct;
  for (auto _ : state) {
    DrawSprites(display.mgr.GetRenderView(), display.tex);
  }
  state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_SpritesStraightOnView)->Unit(benchmark::kMillisecond);

void BM_SpritesThroughFrame(benchmark::State& state) {
  Display& display = *TheDisplays().framed;
  for (auto _ : state) {
    DrawSprites(display.mgr.GetRenderViewFrame(), display.tex);
  }
  state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_SpritesThroughFrame)->Unit(benchmark::kMillisecond);

void BM_PlainFrame(benchmark::State& state) {
  CZanDisplayRenderViewFrame* frame = TheDisplays().framed->mgr.GetRenderViewFrame();
  for (auto _ : state) {
    frame->BeginDrawing(false);
    frame->EndDrawing();
  }
}
BENCHMARK(BM_PlainFrame)->Unit(benchmark::kMillisecond);

void BM_CrossFadeFrame(benchmark::State& state) {
  CZanDisplayRenderViewFrame* frame = TheDisplays().framed->mgr.GetRenderViewFrame();
  for (auto _ : state) {
    // A transition long enough never to end while measured.
    if (!frame->m_bTransitionActive) {
      frame->StartTransition(1'000'000'000, 8, 1, nullptr, nullptr);
    }
    frame->BeginDrawing(false);
    frame->EndDrawing();
  }
}
BENCHMARK(BM_CrossFadeFrame)->Unit(benchmark::kMillisecond);

}  // namespace
