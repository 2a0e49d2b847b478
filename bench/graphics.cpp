// Device layer overhead: sprite draws through the render view beside the same
// geometry handed straight to the SDL backend, a full texture lock-write-upload
// beside a memcpy, and a PNG item loaded into a texture beside decoding it
// alone.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "graphics/display/ZanDisplayMgrD3DWin.h"
#include "graphics/display/ZanDisplayRenderViewD3DWin.h"
#include "graphics/picture/ZanPicture.h"
#include "graphics/picture/ZanPngWriter.h"
#include "graphics/tex/ZanTex.h"
#include "graphics/tex/ZanTexD3DWin.h"
#include "graphics/tex/ZanTexLock.h"
#include "graphics/tex/ZanTexMgrD3DWin.h"
#include "platform/gfx/GfxSdlBackend.h"
#include "platform/win32/WinBackend.h"
#include "platform/win32/WinWindow.h"

namespace {

constexpr int kSprites = 1000;

LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

struct Display {
  Display() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    ResetWindowLayerForTests(EWinBackend::Sdl);
    WNDCLASSA wc{};
    wc.lpfnWndProc = &Proc;
    wc.lpszClassName = "Bench";
    RegisterClassA(&wc);
    hwnd = CreateWindowExA(0, "Bench", "Bench", WS_POPUP, 0, 0, 1024, 768,
                           nullptr, nullptr, nullptr, nullptr);
    mgr.Init(hwnd);
    int status = 0;
    mgr.GetRenderView()->CreateDevice(false, 1024, 768, 0, &status);
    mgr.GetRenderView()->m_D3DPP.PresentationInterval =
        D3DPRESENT_INTERVAL_IMMEDIATE;
  }
  HWND hwnd = nullptr;
  CZanDisplayMgrD3DWin mgr;
};

Display &TheDisplay() {
  static Display s_Display;
  return s_Display;
}

void BM_SpritesThroughView(benchmark::State &state) {
  Display &display = TheDisplay();
  CZanDisplayRenderViewD3DWin *view = display.mgr.GetRenderView();
  CZanTex *tex =
      display.mgr.GetTexMgr()->CreateSolidTex(64, 64, 0xff336699, 2, 0);
  for (auto _ : state) {
    view->BeginDrawing(false);
    for (int i = 0; i < kSprites; ++i) {
      view->DrawTex(tex, static_cast<float>(i % 900),
                    static_cast<float>(i % 700), nullptr, 0xffffffff, nullptr);
    }
    view->EndDrawing();
  }
  state.SetItemsProcessed(state.iterations() * kSprites);
  display.mgr.GetTexMgr()->ReleaseTex(tex);
}
BENCHMARK(BM_SpritesThroughView)->Unit(benchmark::kMillisecond);

// The same sprites turned by 30 degrees: on SDL's software renderer each is
// placed pixel by pixel, one copy per run of pixels showing one texel.
void BM_TurnedSpritesThroughView(benchmark::State &state) {
  Display &display = TheDisplay();
  CZanDisplayRenderViewD3DWin *view = display.mgr.GetRenderView();
  CZanTex *tex =
      display.mgr.GetTexMgr()->CreateSolidTex(64, 64, 0xff336699, 2, 0);
  const ZanRenderPoint centre{32, 32};
  for (auto _ : state) {
    view->BeginDrawing(false);
    for (int i = 0; i < kSprites; ++i) {
      view->DrawTexEx(tex, static_cast<float>(i % 900) + 32.5f,
                      static_cast<float>(i % 700) + 32.25f, 1, 1, 0.5236f,
                      &centre, 0xffffffff, nullptr);
    }
    view->EndDrawing();
  }
  state.SetItemsProcessed(state.iterations() * kSprites);
  display.mgr.GetTexMgr()->ReleaseTex(tex);
}
BENCHMARK(BM_TurnedSpritesThroughView)->Unit(benchmark::kMillisecond);

void BM_SpritesRawBackend(benchmark::State &state) {
  Display &display = TheDisplay();
  display.mgr.GetRenderView()->ReleaseDevice();
  // SDL allows one renderer per window, so the raw one goes before the view's
  // comes back.
  {
    CGfxSdlBackend backend;
    backend.Open(display.hwnd, false);
    std::vector<uint32_t> pixels(64 * 64, 0xff336699);
    const ZanGfxNativeTex tex =
        backend.CreateTexture(64, 64, D3DFMT_A8R8G8B8, false);
    backend.Upload(tex, RECT{0, 0, 64, 64}, pixels.data(), 256);
    const ZanGfxNativeTex target =
        backend.CreateTexture(1024, 768, D3DFMT_X8R8G8B8, true);
    for (auto _ : state) {
      backend.SetTarget(target);
      for (int i = 0; i < kSprites; ++i) {
        const float x = static_cast<float>(i % 900);
        const float y = static_cast<float>(i % 700);
        const ZanGfxVertex a{x, y, 255, 255, 255, 255, 0, 0};
        const ZanGfxVertex b{x + 64, y, 255, 255, 255, 255, 1, 0};
        const ZanGfxVertex c{x + 64, y + 64, 255, 255, 255, 255, 1, 1};
        const ZanGfxVertex d{x, y + 64, 255, 255, 255, 255, 0, 1};
        const ZanGfxVertex quad[6] = {a, b, c, a, c, d};
        backend.DrawTriangles(tex, quad, 6);
      }
      backend.Present(target);
    }
  }
  state.SetItemsProcessed(state.iterations() * kSprites);
  int status = 0;
  display.mgr.GetRenderView()->CreateDevice(false, 1024, 768, 0, &status);
  display.mgr.GetRenderView()->m_D3DPP.PresentationInterval =
      D3DPRESENT_INTERVAL_IMMEDIATE;
}
BENCHMARK(BM_SpritesRawBackend)->Unit(benchmark::kMillisecond);

void BM_LockWriteUpload(benchmark::State &state) {
  Display &display = TheDisplay();
  CZanDisplayRenderViewD3DWin *view = display.mgr.GetRenderView();
  CZanTex *tex = display.mgr.GetTexMgr()->CreateEmptyTex(1024, 768, 2, 0);
  std::vector<uint32_t> source(1024 * 768, 0xff102030);
  for (auto _ : state) {
    CZanTexLock lock;
    tex->LockRect(&lock, CZanTexLock::kModeReadWrite, nullptr);
    for (int y = 0; y < 768; ++y) {
      std::memcpy(lock.Row(y), &source[static_cast<size_t>(y) * 1024],
                  1024 * 4);
    }
    tex->UnlockRect(&lock);
    // The upload happens at the next draw of the texture.
    view->BeginDrawing(false);
    view->DrawTex(tex, 0, 0, nullptr, 0xffffffff, nullptr);
    view->EndDrawing();
  }
  state.SetBytesProcessed(state.iterations() * 1024 * 768 * 4);
  display.mgr.GetTexMgr()->ReleaseTex(tex);
}
BENCHMARK(BM_LockWriteUpload)->Unit(benchmark::kMillisecond);

void BM_PlainMemcpy(benchmark::State &state) {
  std::vector<uint32_t> source(1024 * 768, 0xff102030);
  std::vector<uint32_t> dest(1024 * 768);
  for (auto _ : state) {
    std::memcpy(dest.data(), source.data(), source.size() * 4);
    benchmark::DoNotOptimize(dest.data());
  }
  state.SetBytesProcessed(state.iterations() * 1024 * 768 * 4);
}
BENCHMARK(BM_PlainMemcpy)->Unit(benchmark::kMillisecond);

std::vector<uint8_t> BenchPng() {
  std::vector<uint32_t> pixels(256 * 256);
  for (size_t i = 0; i < pixels.size(); ++i) {
    pixels[i] = 0x80000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
  }
  std::vector<uint8_t> png;
  CZanPngWriter::WriteArgb(pixels.data(), 256, 256, 1024, true, png);
  return png;
}

void BM_PngIntoTexture(benchmark::State &state) {
  Display &display = TheDisplay();
  const std::vector<uint8_t> png = BenchPng();
  for (auto _ : state) {
    CZanTex *tex = display.mgr.GetTexMgr()->CreateTexFromMemory(
        png.data(), static_cast<uint32_t>(png.size()), ".png", false, 0, 0);
    benchmark::DoNotOptimize(tex);
    display.mgr.GetTexMgr()->ReleaseTex(tex);
  }
}
BENCHMARK(BM_PngIntoTexture)->Unit(benchmark::kMillisecond);

void BM_PngDecodeOnly(benchmark::State &state) {
  const std::vector<uint8_t> png = BenchPng();
  for (auto _ : state) {
    CZanPicture picture;
    benchmark::DoNotOptimize(
        picture.Decode(png.data(), png.size(), CZanPicture::kTypePng));
  }
}
BENCHMARK(BM_PngDecodeOnly)->Unit(benchmark::kMillisecond);

} // namespace
