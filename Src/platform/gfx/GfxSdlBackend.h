#pragma once

#include <atomic>
#include <map>
#include <vector>

#include "platform/gfx/GfxBackend.h"
#include "platform/gfx/GfxPresentPacer.h"
#include "platform/gfx/GfxSdlTurnedCopy.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
union SDL_Event;

// SDL's 2D renderer over the window layer's SDL window: the GPU where there is one, SDL's
// software renderer under the dummy video driver.
//
// Blending differs from Direct3D's fixed function in one respect, kept on purpose: SDL blends
// the alpha channel of the target as srcA + dstA * (1 - srcA), where Direct3D would apply the
// colour factors to it as well. Only render targets that are later drawn with their alpha see it.
//
// Opened with vsync, presents are one display refresh apart: SDL's renderer waits for the
// retrace where it can, and the backend's pacer waits on the clock where it cannot (the software
// renderer, the dummy driver, a display without a retrace). SDL's vsync hint, when set, overrides
// what the device asks, as it does for SDL's own renderers.
class CGfxSdlBackend : public CGfxBackend {
public:
  explicit CGfxSdlBackend(ZanGfxPaceClock clock = GfxSteadyPaceClock())
      : m_Pacer(std::move(clock)) {}
  ~CGfxSdlBackend() override;

  UINT GetAdapterCount() override;
  bool GetDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) override;
  bool Open(HWND window, bool vsync) override;
  void Close() override;
  bool GetClientSize(int* width, int* height) override;
  bool SetFullScreen(bool fullScreen) override;
  bool GetFullScreenSize(int* width, int* height) override;
  ZanGfxNativeTex CreateTexture(int width, int height, D3DFORMAT format, bool target) override;
  void DestroyTexture(ZanGfxNativeTex tex) override;
  bool Upload(ZanGfxNativeTex tex, const RECT& rect, const uint32_t* pixels,
              int pitchBytes) override;
  // The software renderer's textures are CPU surfaces that are never lost.
  bool KeepsTexturePixels() const override { return m_bSoftware; }
  bool LockPixels(ZanGfxNativeTex tex, const RECT& rect, uint32_t** pixels,
                  int* pitchBytes) override;
  void UnlockPixels(ZanGfxNativeTex tex) override;
  bool SetTarget(ZanGfxNativeTex target) override;
  bool SetClip(const RECT* rect) override;
  bool Fill(const RECT& rect, uint32_t argb) override;
  bool DrawTriangles(ZanGfxNativeTex tex, const ZanGfxVertex* vertices, int count) override;
  bool Present(ZanGfxNativeTex backBuffer) override;
  bool ReadPixels(ZanGfxNativeTex target, const RECT& rect, uint32_t* out,
                  int pitchBytes) override;
  bool TakeResetEvent() override { return m_bReset.exchange(false); }
  // Frames go straight to the window rather than through the back buffer texture: with SDL's
  // software renderer, which keeps the window's pixels after a present (so they can still be
  // read back), once a present has shown the back buffer's size to need no stretching.
  bool IsDrawingToWindow() const { return m_bDirect; }
  // Whether presents wait on the backend's own clock rather than the renderer's retrace.
  bool IsPacingPresents() const { return m_Pacer.IsWaiting(); }

private:
  static int WatchEvents(void* self, SDL_Event* event);
  SDL_Texture* Find(ZanGfxNativeTex tex) const;
  // What SDL draws into for one of our targets: the window for the back buffer drawn straight.
  SDL_Texture* TargetOf(ZanGfxNativeTex tex) const;
  bool CanDrawToWindow(SDL_Texture* backBuffer) const;

  SDL_Window* m_pWindow = nullptr;
  SDL_Renderer* m_pRenderer = nullptr;
  std::map<ZanGfxNativeTex, SDL_Texture*> m_Textures;
  ZanGfxNativeTex m_nNext = 1;
  ZanGfxNativeTex m_nTarget = 0;
  // The texture the last present showed, and whether frames now go straight to the window.
  ZanGfxNativeTex m_nBackBuffer = 0;
  bool m_bDirect = false;
  std::atomic<bool> m_bReset = false;
  bool m_bWatching = false;
  bool m_bSoftware = false;  // SDL's software renderer, which places turned copies badly
  CGfxSdlTurnedCopy m_TurnedCopy;
  CGfxPresentPacer m_Pacer;
};

// Shuts SDL down at the end of a test program, so the leak check does not count SDL's own
// process-wide allocations.
void GfxQuitSdlForTests();
