#pragma once

#include <memory>

#include "platform/gfx/GfxTypes.h"

// A backend texture; 0 is none.
using ZanGfxNativeTex = uint32_t;

// What the device asks of the renderer beneath it. Pixels are 32-bit ARGB words in rows top to
// bottom; rectangles are right and bottom exclusive. The SDL backend draws with SDL's 2D
// renderer; the null backend keeps pixels on the CPU and records what it is asked.
class CGfxBackend {
public:
  virtual ~CGfxBackend() = default;

  virtual UINT GetAdapterCount() = 0;
  virtual bool GetDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) = 0;

  // Opens the renderer over the window; the window's client size when asked.
  virtual bool Open(HWND window, bool vsync) = 0;
  virtual void Close() = 0;
  virtual bool GetClientSize(int* width, int* height) = 0;
  // Desktop full screen on or off.
  virtual bool SetFullScreen(bool fullScreen) = 0;
  // In full screen, the size the window really has, where the backend can tell: full screen is
  // the window over the desktop, not a display mode, so the back buffer takes the window's size.
  // False leaves the size asked for.
  virtual bool GetFullScreenSize(int* /*width*/, int* /*height*/) { return false; }

  virtual ZanGfxNativeTex CreateTexture(int width, int height, D3DFORMAT format, bool target) = 0;
  virtual void DestroyTexture(ZanGfxNativeTex tex) = 0;
  virtual bool Upload(ZanGfxNativeTex tex, const RECT& rect, const uint32_t* pixels,
                      int pitchBytes) = 0;
  // Whether a texture that is not a target may keep its pixels in the renderer's texture alone:
  // the renderer keeps them on the CPU, locks them with their contents and never loses them.
  // Such a texture is written through LockPixels instead of being uploaded.
  virtual bool KeepsTexturePixels() const = 0;
  // The rectangle's pixels of such a texture, to read and write until UnlockPixels.
  virtual bool LockPixels(ZanGfxNativeTex tex, const RECT& rect, uint32_t** pixels,
                          int* pitchBytes) = 0;
  virtual void UnlockPixels(ZanGfxNativeTex tex) = 0;

  // Draws go to this target texture from now on; the clip is dropped.
  virtual bool SetTarget(ZanGfxNativeTex target) = 0;
  // Null switches clipping off.
  virtual bool SetClip(const RECT* rect) = 0;
  // Replaces the pixels of the rectangle (inside the clip) with the colour, no blending.
  virtual bool Fill(const RECT& rect, uint32_t argb) = 0;
  // Textured (tex 0: untextured) triangles with source-alpha blending.
  virtual bool DrawTriangles(ZanGfxNativeTex tex, const ZanGfxVertex* vertices, int count) = 0;
  // Shows the back buffer stretched over the whole window.
  virtual bool Present(ZanGfxNativeTex backBuffer) = 0;
  virtual bool ReadPixels(ZanGfxNativeTex target, const RECT& rect, uint32_t* out,
                          int pitchBytes) = 0;
  // True once after the renderer lost its textures or targets (a device or target reset).
  virtual bool TakeResetEvent() = 0;
};

enum class EGfxBackend { Sdl, Null };

// A new backend of the kind that goes with the window layer's: the null one over null windows.
std::unique_ptr<CGfxBackend> GfxCreateBackend();
