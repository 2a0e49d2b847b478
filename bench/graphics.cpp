// Device layer overhead, each piece beside plain SDL or plain copies in the same process: 1,000
// sprites through the render view beside SDL's own copies of the same sprites (through a target
// texture as the device does, and straight to the window); a full texture lock, write and
// upload beside a memcpy and beside SDL_UpdateTexture of the same bytes; a PNG loaded into a
// texture beside decoding it into a picture.
#include <SDL.h>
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
#include "platform/gfx/Direct3DTexture9.h"
#include "platform/win32/WinBackend.h"
#include "platform/win32/WinWindow.h"

#include "Paired.h"

namespace {

constexpr int kSprites = 1000;
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr uint32_t kSpriteColour = 0xff336699;

LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// The game's display over one window, and plain SDL over a second window with a renderer of
// the same kind. Vsync is off for both: the render view always asks for it, and SDL's hint
// overrides what any renderer asks.
struct Display {
  Display() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_RENDER_VSYNC", "0", 1);
    ResetWindowLayerForTests(EWinBackend::Sdl);
    WNDCLASSA wc{};
    wc.lpfnWndProc = &Proc;
    wc.lpszClassName = "Bench";
    RegisterClassA(&wc);
    hwnd = CreateWindowExA(0, "Bench", "Bench", WS_POPUP, 0, 0, kWidth, kHeight, nullptr, nullptr,
                           nullptr, nullptr);
    mgr.Init(hwnd);
    int status = 0;
    mgr.GetRenderView()->CreateDevice(false, kWidth, kHeight, 0, &status);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(SDL_GetRenderer(static_cast<SDL_Window*>(GetNativeWindowOf(hwnd))), &info);
    plainWindow = SDL_CreateWindow("Plain", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
    plain = SDL_CreateRenderer(plainWindow, DriverIndex(info.name), SDL_RENDERER_TARGETTEXTURE);
    SDL_GetRendererInfo(plain, &info);
    std::fprintf(stderr, "renderer: %s\n", info.name);
  }
  static int DriverIndex(const char* name) {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
      SDL_RendererInfo driver{};
      if (SDL_GetRenderDriverInfo(i, &driver) == 0 && std::strcmp(driver.name, name) == 0) {
        return i;
      }
    }
    return -1;
  }
  HWND hwnd = nullptr;
  CZanDisplayMgrD3DWin mgr;
  SDL_Window* plainWindow = nullptr;
  SDL_Renderer* plain = nullptr;
};

Display& TheDisplay() {
  static Display s_Display;
  return s_Display;
}

// Plain SDL's sprites: the solid 64x64 texture copied kSprites times and presented, drawn into
// a target texture that is then copied to the window, or straight into the window.
struct PlainSprites {
  explicit PlainSprites(SDL_Renderer* renderer) : pRenderer(renderer) {
    std::vector<uint32_t> pixels(64 * 64, kSpriteColour);
    pSprite =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 64, 64);
    SDL_UpdateTexture(pSprite, nullptr, pixels.data(), 64 * 4);
    SDL_SetTextureBlendMode(pSprite, SDL_BLENDMODE_BLEND);
    pTarget = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, kWidth,
                                kHeight);
  }
  ~PlainSprites() {
    SDL_DestroyTexture(pSprite);
    SDL_DestroyTexture(pTarget);
  }
  void Draw() const {
    SDL_SetRenderDrawColor(pRenderer, 0, 0, 0, 255);
    SDL_RenderClear(pRenderer);
    for (int i = 0; i < kSprites; ++i) {
      const SDL_FRect dest{static_cast<float>(i % 900), static_cast<float>(i % 700), 64, 64};
      SDL_RenderCopyF(pRenderer, pSprite, nullptr, &dest);
    }
  }
  void ThroughTarget() const {
    SDL_SetRenderTarget(pRenderer, pTarget);
    Draw();
    SDL_SetRenderTarget(pRenderer, nullptr);
    SDL_SetTextureBlendMode(pTarget, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(pRenderer, pTarget, nullptr, nullptr);
    SDL_RenderPresent(pRenderer);
  }
  void StraightToWindow() const {
    Draw();
    SDL_RenderPresent(pRenderer);
  }
  SDL_Renderer* pRenderer;
  SDL_Texture* pSprite = nullptr;
  SDL_Texture* pTarget = nullptr;
};

void DrawViewFrame(CZanDisplayRenderViewD3DWin* view, CZanTex* tex) {
  view->BeginDrawing(true);
  for (int i = 0; i < kSprites; ++i) {
    view->DrawTex(tex, static_cast<float>(i % 900), static_cast<float>(i % 700), nullptr,
                  0xffffffff, nullptr);
  }
  view->EndDrawing();
}

void SpritesPair(benchmark::State& state, bool straight) {
  Display& display = TheDisplay();
  CZanDisplayRenderViewD3DWin* view = display.mgr.GetRenderView();
  CZanTex* tex = display.mgr.GetTexMgr()->CreateSolidTex(64, 64, kSpriteColour, 2, 0);
  const PlainSprites plain(display.plain);
  bench::RunPaired(
      state,
      straight ? "SDL_RenderCopy straight to the window"
               : "SDL_RenderCopy through a target texture",
      [view, tex] { DrawViewFrame(view, tex); },
      [&plain, straight] { straight ? plain.StraightToWindow() : plain.ThroughTarget(); });
  state.SetItemsProcessed(state.iterations() * kSprites);
  display.mgr.GetTexMgr()->ReleaseTex(tex);
}

void BM_SpritesViewOverSdlStraightToWindow(benchmark::State& state) { SpritesPair(state, true); }
void BM_SpritesViewOverSdlThroughTarget(benchmark::State& state) { SpritesPair(state, false); }
BENCHMARK(BM_SpritesViewOverSdlStraightToWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SpritesViewOverSdlThroughTarget)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same sprites turned by 30 degrees: on SDL's software renderer each is placed pixel by
// pixel, one copy per run of pixels showing one texel.
void BM_TurnedSpritesThroughView(benchmark::State& state) {
  Display& display = TheDisplay();
  CZanDisplayRenderViewD3DWin* view = display.mgr.GetRenderView();
  CZanTex* tex = display.mgr.GetTexMgr()->CreateSolidTex(64, 64, kSpriteColour, 2, 0);
  const ZanRenderPoint centre{32, 32};
  for (auto _ : state) {
    view->BeginDrawing(false);
    for (int i = 0; i < kSprites; ++i) {
      view->DrawTexEx(tex, static_cast<float>(i % 900) + 32.5f,
                      static_cast<float>(i % 700) + 32.25f, 1, 1, 0.5236f, &centre, 0xffffffff,
                      nullptr);
    }
    view->EndDrawing();
  }
  state.SetItemsProcessed(state.iterations() * kSprites);
  display.mgr.GetTexMgr()->ReleaseTex(tex);
}
BENCHMARK(BM_TurnedSpritesThroughView)->Unit(benchmark::kMillisecond);

// The lock, the write and the upload of a whole texture, nothing drawn.
void LockWriteUpload(CZanTex* tex, const std::vector<uint32_t>& source) {
  CZanTexLock lock;
  tex->LockRect(&lock, CZanTexLock::kModeReadWrite, nullptr);
  for (int y = 0; y < kHeight; ++y) {
    std::memcpy(lock.Row(y), &source[static_cast<size_t>(y) * kWidth], kWidth * 4);
  }
  tex->UnlockRect(&lock);
  static_cast<CZanTexD3DWin*>(tex)->GetD3DTexture()->PreLoad();
}

void BM_LockWriteUploadOverMemcpy(benchmark::State& state) {
  Display& display = TheDisplay();
  CZanTex* tex = display.mgr.GetTexMgr()->CreateEmptyTex(kWidth, kHeight, 2, 0);
  const std::vector<uint32_t> source(size_t{kWidth} * kHeight, 0xff102030);
  std::vector<uint32_t> dest(source.size());
  bench::RunPaired(
      state, "memcpy of the same bytes", [tex, &source] { LockWriteUpload(tex, source); },
      [&source, &dest] {
        std::memcpy(dest.data(), source.data(), source.size() * 4);
        benchmark::DoNotOptimize(dest.data());
      });
  state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4);
  display.mgr.GetTexMgr()->ReleaseTex(tex);
}
BENCHMARK(BM_LockWriteUploadOverMemcpy)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_LockWriteUploadOverSdlUpdateTexture(benchmark::State& state) {
  Display& display = TheDisplay();
  CZanTex* tex = display.mgr.GetTexMgr()->CreateEmptyTex(kWidth, kHeight, 2, 0);
  const std::vector<uint32_t> source(size_t{kWidth} * kHeight, 0xff102030);
  SDL_Texture* plain = SDL_CreateTexture(display.plain, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STATIC, kWidth, kHeight);
  bench::RunPaired(
      state, "SDL_UpdateTexture of the same bytes",
      [tex, &source] { LockWriteUpload(tex, source); },
      [plain, &source] { SDL_UpdateTexture(plain, nullptr, source.data(), kWidth * 4); });
  SDL_DestroyTexture(plain);
  display.mgr.GetTexMgr()->ReleaseTex(tex);
}
BENCHMARK(BM_LockWriteUploadOverSdlUpdateTexture)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Gradients with some texture and a varying alpha, so the file compresses like artwork.
std::vector<uint8_t> BenchPng() {
  std::vector<uint32_t> argb(size_t{kWidth} * kHeight);
  for (uint32_t y = 0; y < kHeight; ++y) {
    for (uint32_t x = 0; x < kWidth; ++x) {
      const uint32_t r = (x / 4) & 255, g = (y / 3) & 255, b = ((x ^ y) & 15) * 8 + (x + y) / 16;
      argb[size_t{y} * kWidth + x] = ((x + y) & 255) << 24 | r << 16 | g << 8 | (b & 255);
    }
  }
  std::vector<uint8_t> png;
  CZanPngWriter::WriteArgb(argb.data(), kWidth, kHeight, kWidth * 4, true, png);
  return png;
}

void BM_PngIntoTextureOverIntoPicture(benchmark::State& state) {
  Display& display = TheDisplay();
  const std::vector<uint8_t> png = BenchPng();
  CZanTexMgrD3DWin* texMgr = display.mgr.GetTexMgr();
  bench::RunPaired(
      state, "decoding the PNG into a picture alone",
      [&png, texMgr] {
        CZanTex* tex = texMgr->CreateTexFromMemory(png.data(), static_cast<uint32_t>(png.size()),
                                                   ".png", false, 0, 0);
        benchmark::DoNotOptimize(tex);
        texMgr->ReleaseTex(tex);
      },
      [&png] {
        CZanPicture picture;
        benchmark::DoNotOptimize(picture.Decode(png.data(), png.size(), CZanPicture::kTypePng));
      });
}
BENCHMARK(BM_PngIntoTextureOverIntoPicture)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
