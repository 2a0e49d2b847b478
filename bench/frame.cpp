// The render-view frame's cost, as interleaved pairs: 1,000 64x64 sprites a frame straight on a
// 1024x768 device view beside the same through the frame at 1280x720 (work surface, border
// fills, one scaled draw onto the device); a plain frame beside a cross-fade frame.
#include <benchmark/benchmark.h>

#include <chrono>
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

// Runs a and b alternately, one of each an iteration, so that a busy machine weighs on both
// alike; reports the mean time of each and b's time over a's.
template <class A, class B>
void Interleaved(benchmark::State& state, A a, B b) {
  using Clock = std::chrono::steady_clock;
  Clock::duration timeA{};
  Clock::duration timeB{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    a();
    const auto t1 = Clock::now();
    b();
    timeB += Clock::now() - t1;
    timeA += t1 - t0;
  }
  const double n = static_cast<double>(state.iterations());
  const double msA = std::chrono::duration<double, std::milli>(timeA).count() / n;
  const double msB = std::chrono::duration<double, std::milli>(timeB).count() / n;
  state.counters["a_ms"] = msA;
  state.counters["b_ms"] = msB;
  state.counters["b_over_a"] = msB / msA;
}

// a: straight on the 1024x768 view; b: through the frame at 1280x720.
void BM_SpritesViewThenFrame(benchmark::State& state) {
  Displays& displays = TheDisplays();
  Interleaved(
      state,
      [&] { DrawSprites(displays.direct->mgr.GetRenderView(), displays.direct->tex); },
      [&] { DrawSprites(displays.framed->mgr.GetRenderViewFrame(), displays.framed->tex); });
}
BENCHMARK(BM_SpritesViewThenFrame)->Unit(benchmark::kMillisecond);

// a: a plain frame; b: a cross-fade frame (the snapshot under the new screen at half opacity).
void BM_PlainThenCrossFadeFrame(benchmark::State& state) {
  CZanDisplayRenderViewFrame* frame = TheDisplays().framed->mgr.GetRenderViewFrame();
  const auto present = [frame] {
    frame->BeginDrawing(false);
    frame->EndDrawing();
  };
  Interleaved(
      state,
      [&] {
        frame->m_bTransitionActive = false;
        present();
      },
      [&] {
        // Long enough never to end while measured; it takes no snapshot of its own.
        frame->StartTransition(1'000'000'000, 8, 1, nullptr, nullptr);
        present();
      });
}
BENCHMARK(BM_PlainThenCrossFadeFrame)->Unit(benchmark::kMillisecond);

}  // namespace
