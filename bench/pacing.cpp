// Presents with the default interval on SDL's software renderer under the dummy driver (which
// cannot wait for a retrace) beside the plainest way to hold the same frame rate: the same frame
// filled straight into an SDL window surface and the rest of the refresh interval slept out with
// std::this_thread::sleep_until. Each side runs a frame at a time, in turn; the counters give each
// one's wall time and CPU time per frame, the share of a core each keeps busy, and the ratio of
// their CPU times per frame.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/gfx/GfxPresentPacer.h"
#include "platform/gfx/GfxSdlBackend.h"
#include "platform/win32/WinBackend.h"
#include "platform/win32/WinWindow.h"

#include "Paired.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kFrames = 60;

LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct Timing {
  std::vector<double> wall;
  std::vector<double> cpu;
};

template <class Frame>
void TimeFrames(Frame& frame, Timing* timing) {
  const double cpu = ThreadCpuSeconds();
  const double wall = bench::SecondsOf(frame);
  timing->wall.push_back(wall / kFrames);
  timing->cpu.push_back((ThreadCpuSeconds() - cpu) / kFrames);
}

void BM_PacedPresentsOverPlainSleep(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  ResetWindowLayerForTests(EWinBackend::Sdl);
  WNDCLASSA wc{};
  wc.lpfnWndProc = &Proc;
  wc.lpszClassName = "Bench";
  RegisterClassA(&wc);
  HWND hwnd = CreateWindowExA(0, "Bench", "Bench", WS_POPUP, 0, 0, kWidth, kHeight, nullptr,
                              nullptr, nullptr, nullptr);
  ShowWindow(hwnd, SW_SHOWNORMAL);
  CGfxSdlBackend backend;
  if (!backend.Open(hwnd, true) || !backend.IsPacingPresents()) {
    state.SkipWithError("the software renderer's presents are not paced");
    return;
  }
  const ZanGfxNativeTex backBuffer = backend.CreateTexture(kWidth, kHeight, D3DFMT_X8R8G8B8, true);
  SDL_Window* plainWindow = SDL_CreateWindow("Plain", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
  SDL_Surface* plainSurface = SDL_GetWindowSurface(plainWindow);
  const RECT whole{0, 0, kWidth, kHeight};
  const std::chrono::nanoseconds interval = GfxRefreshInterval(0);

  auto paced = [&] {
    for (int i = 0; i < kFrames; ++i) {
      backend.SetTarget(backBuffer);
      backend.Fill(whole, 0xff000000u | static_cast<uint32_t>(i));
      backend.Present(backBuffer);
    }
  };
  auto plain = [&] {
    auto next = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) {
      SDL_FillRect(plainSurface, nullptr, 0xff000000u | static_cast<uint32_t>(i));
      SDL_UpdateWindowSurface(plainWindow);
      next += interval;
      std::this_thread::sleep_until(next);
    }
  };
  Timing a;
  Timing b;
  bool flip = false;
  for (auto _ : state) {
    if (flip) {
      TimeFrames(plain, &b);
      TimeFrames(paced, &a);
    } else {
      TimeFrames(paced, &a);
      TimeFrames(plain, &b);
    }
    flip = !flip;
  }
  const double pacedWall = bench::Median(a.wall);
  const double pacedCpu = bench::Median(a.cpu);
  const double plainWall = bench::Median(b.wall);
  const double plainCpu = bench::Median(b.cpu);
  state.counters["paced_frame_ms"] = pacedWall * 1e3;
  state.counters["plain_frame_ms"] = plainWall * 1e3;
  state.counters["paced_core_share"] = pacedCpu / pacedWall;
  state.counters["plain_core_share"] = plainCpu / plainWall;
  state.counters["ratio"] = plainCpu > 0 ? pacedCpu / plainCpu : 0;
  SDL_DestroyWindow(plainWindow);
  backend.Close();
  ResetWindowLayerForTests();
}
BENCHMARK(BM_PacedPresentsOverPlainSleep)->Unit(benchmark::kMillisecond)->Iterations(6);

}  // namespace
