#pragma once

#include <map>
#include <vector>

#include "platform/gfx/GfxBackend.h"

enum class EGfxRecord { Open, SetTarget, Clip, Fill, Draw, Upload, Present, FullScreen };

// One call the null backend was asked to make.
struct ZanGfxRecord {
  EGfxRecord kind;
  ZanGfxNativeTex tex = 0;
  bool hasRect = false;
  RECT rect{};
  uint32_t argb = 0;
  std::vector<ZanGfxVertex> vertices;
};

// The records of every null backend, in call order, until cleared.
std::vector<ZanGfxRecord>& GfxNullRecords();
// The mode the null backend reports for its one adapter (1024x768 at 60 Hz, 32 bits by default).
void GfxSetNullDisplayMode(const D3DDISPLAYMODE& mode);
// Forgets the records and faults and restores the null display mode.
void GfxResetForTests();

// No display: textures and targets are CPU pixel arrays, fills change them, everything else is
// recorded only. Presents never wait, whatever the presentation interval: there is no display to
// keep up with, and tests present many frames through it.
class CGfxNullBackend : public CGfxBackend {
public:
  UINT GetAdapterCount() override { return 1; }
  bool GetDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) override;
  bool Open(HWND window, bool vsync) override;
  void Close() override {}
  bool GetClientSize(int* width, int* height) override;
  bool SetFullScreen(bool fullScreen) override;
  ZanGfxNativeTex CreateTexture(int width, int height, D3DFORMAT format, bool target) override;
  void DestroyTexture(ZanGfxNativeTex tex) override { m_Textures.erase(tex); }
  bool Upload(ZanGfxNativeTex tex, const RECT& rect, const uint32_t* pixels,
              int pitchBytes) override;
  // Textures are uploaded, so that tests see each upload among the records.
  bool KeepsTexturePixels() const override { return false; }
  bool LockPixels(ZanGfxNativeTex, const RECT&, uint32_t**, int*) override { return false; }
  void UnlockPixels(ZanGfxNativeTex) override {}
  bool SetTarget(ZanGfxNativeTex target) override;
  bool SetClip(const RECT* rect) override;
  bool Fill(const RECT& rect, uint32_t argb) override;
  bool DrawTriangles(ZanGfxNativeTex tex, const ZanGfxVertex* vertices, int count) override;
  bool Present(ZanGfxNativeTex backBuffer) override;
  bool ReadPixels(ZanGfxNativeTex target, const RECT& rect, uint32_t* out,
                  int pitchBytes) override;
  bool TakeResetEvent() override { return false; }

private:
  struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> words;
  };
  Pixels* Find(ZanGfxNativeTex tex);

  HWND m_hWnd = nullptr;
  std::map<ZanGfxNativeTex, Pixels> m_Textures;
  ZanGfxNativeTex m_nNext = 1;
  ZanGfxNativeTex m_nTarget = 0;
  bool m_bClip = false;
  RECT m_Clip{};
};
