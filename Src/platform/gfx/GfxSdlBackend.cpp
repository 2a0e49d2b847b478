#include "platform/gfx/GfxSdlBackend.h"

#include <SDL.h>

#include <cstring>
#include <vector>

#include "platform/gfx/GfxSdlSpriteCopy.h"
#include "platform/gfx/GfxWindowGeometry.h"
#include "platform/win32/WinBackend.h"

namespace {

SDL_Rect ToSdl(const RECT& rect) {
  return SDL_Rect{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

bool EnsureVideo() {
  return SDL_WasInit(SDL_INIT_VIDEO) != 0 || SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

bool DrawGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const ZanGfxVertex* vertices,
                  int count) {
  static_assert(sizeof(SDL_Vertex) == sizeof(ZanGfxVertex));
  if (count == 0) {
    return true;
  }
  // The layouts match (position, RGBA bytes, texture coordinates); a copy keeps the types apart.
  thread_local std::vector<SDL_Vertex> scratch;
  scratch.resize(static_cast<size_t>(count));
  std::memcpy(scratch.data(), vertices, sizeof(SDL_Vertex) * static_cast<size_t>(count));
  return SDL_RenderGeometry(renderer, texture, scratch.data(), count, nullptr, 0) == 0;
}

// The refresh rate of the display the window is on; 0 when SDL does not know it.
int RefreshRateOf(SDL_Window* window) {
  SDL_DisplayMode mode{};
  return SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window), &mode) == 0
             ? mode.refresh_rate
             : 0;
}

// Whether the renderer is SDL's GL one over a GL that draws on the CPU (Mesa's llvmpipe,
// softpipe or swrast). Its context is current once the renderer exists.
bool IsGlOnTheCpu(const SDL_RendererInfo& info) {
  if (std::strncmp(info.name, "opengl", 6) != 0) {
    return false;
  }
  constexpr unsigned kGlRenderer = 0x1F01;
  using GetString = const unsigned char* (*)(unsigned);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const auto* name = getString != nullptr ? reinterpret_cast<const char*>(getString(kGlRenderer))
                                          : nullptr;
  return name != nullptr && (std::strstr(name, "llvmpipe") != nullptr ||
                             std::strstr(name, "softpipe") != nullptr ||
                             std::strstr(name, "Software Rasterizer") != nullptr);
}

}  // namespace

CGfxSdlBackend::~CGfxSdlBackend() { Close(); }

UINT CGfxSdlBackend::GetAdapterCount() {
  if (!EnsureVideo()) {
    return 0;
  }
  const int count = SDL_GetNumVideoDisplays();
  return count > 0 ? static_cast<UINT>(count) : 0;
}

bool CGfxSdlBackend::GetDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) {
  SDL_DisplayMode current{};
  if (!EnsureVideo() || SDL_GetCurrentDisplayMode(static_cast<int>(adapter), &current) != 0) {
    return false;
  }
  mode->Width = static_cast<UINT>(current.w);
  mode->Height = static_cast<UINT>(current.h);
  mode->RefreshRate = static_cast<UINT>(current.refresh_rate);
  // SDL calls its RGB888 mode 24 bits; what counts is the 4 bytes a pixel takes.
  mode->Format = SDL_BYTESPERPIXEL(current.format) == 4 ? D3DFMT_X8R8G8B8
                 : SDL_BYTESPERPIXEL(current.format) == 2 ? D3DFMT_R5G6B5
                                                          : D3DFMT_UNKNOWN;
  return true;
}

bool CGfxSdlBackend::Open(HWND window, bool vsync) {
  Close();
  m_pWindow = static_cast<SDL_Window*>(GetNativeWindowOf(window));
  if (m_pWindow == nullptr) {
    return false;
  }
  // Without a display only the software renderer works; asking for it spares loading GL.
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool headless = driver != nullptr && std::strcmp(driver, "dummy") == 0;
  const char* renderDriver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (headless || (renderDriver != nullptr && SDL_strcasecmp(renderDriver, "software") == 0)) {
    // The software renderer draws into the window's own pixels. SDL would show those through a
    // GL texture of the window, which with a software GL costs more than the drawing itself.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  }
  // Read before the renderer is made: the software one sets the hint for a while itself.
  const bool paced = SDL_GetHintBoolean(SDL_HINT_RENDER_VSYNC, vsync ? SDL_TRUE : SDL_FALSE);
  const Uint32 flags = SDL_RENDERER_TARGETTEXTURE | (paced ? SDL_RENDERER_PRESENTVSYNC : 0) |
                       (headless ? SDL_RENDERER_SOFTWARE : 0);
  m_pRenderer = SDL_CreateRenderer(m_pWindow, -1, flags);
  SDL_RendererInfo info{};
  if (m_pRenderer == nullptr || SDL_GetRendererInfo(m_pRenderer, &info) != 0) {
    Close();
    return false;
  }
  m_bSoftware = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  // The software renderer says it waits for the retrace but only copies to the window surface,
  // and a GL drawn on the CPU only copies to the window too.
  const bool rendererWaits = !m_bSoftware && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 &&
                             !IsGlOnTheCpu(info);
  m_Pacer.Start(paced ? GfxRefreshInterval(RefreshRateOf(m_pWindow)) : std::chrono::nanoseconds{0},
                rendererWaits);
  SDL_AddEventWatch(&CGfxSdlBackend::WatchEvents, this);
  m_bWatching = true;
  return true;
}

void CGfxSdlBackend::Close() {
  if (m_bWatching) {
    SDL_DelEventWatch(&CGfxSdlBackend::WatchEvents, this);
    m_bWatching = false;
  }
  for (auto& [id, texture] : m_Textures) {
    SDL_DestroyTexture(texture);
  }
  m_Textures.clear();
  m_TurnedCopy.Release();
  if (m_pRenderer != nullptr) {
    SDL_DestroyRenderer(m_pRenderer);
    m_pRenderer = nullptr;
  }
  m_pWindow = nullptr;
  m_nTarget = 0;
  m_nBackBuffer = 0;
  m_bDirect = false;
  m_Pacer.Stop();
}

int CGfxSdlBackend::WatchEvents(void* self, SDL_Event* event) {
  if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET) {
    static_cast<CGfxSdlBackend*>(self)->m_bReset = true;
  }
  return 0;
}

bool CGfxSdlBackend::GetClientSize(int* width, int* height) {
  return GfxTrueWindowSize(m_pWindow, width, height);
}

bool CGfxSdlBackend::SetFullScreen(bool fullScreen) {
  if (m_pWindow == nullptr ||
      SDL_SetWindowFullscreen(m_pWindow, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    return false;
  }
  GfxPlaceWindowAsRecorded(m_pWindow);
  return true;
}

bool CGfxSdlBackend::GetFullScreenSize(int* width, int* height) {
  return GfxTrueWindowSize(m_pWindow, width, height);
}

ZanGfxNativeTex CGfxSdlBackend::CreateTexture(int width, int height, D3DFORMAT format,
                                              bool target) {
  if (m_pRenderer == nullptr) {
    return 0;
  }
  const Uint32 sdlFormat =
      format == D3DFMT_A8R8G8B8 ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888;
  // The software renderer locks a streaming texture straight onto its surface's pixels;
  // elsewhere a streaming texture would keep a second copy of its own.
  const int access = target        ? SDL_TEXTUREACCESS_TARGET
                     : m_bSoftware ? SDL_TEXTUREACCESS_STREAMING
                                   : SDL_TEXTUREACCESS_STATIC;
  SDL_Texture* texture = SDL_CreateTexture(m_pRenderer, sdlFormat, access, width, height);
  if (texture == nullptr) {
    return 0;
  }
  // A known difference from Direct3D, kept on purpose: SDL blends the alpha channel itself as
  // srcA + dstA x (1 - srcA), where the fixed function's source-alpha blend applies the colour
  // factors to it too (srcA x srcA + dstA x (1 - srcA)). Colours blend alike; only the alpha
  // left in a render target differs.
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  const ZanGfxNativeTex id = m_nNext++;
  m_Textures.emplace(id, texture);
  return id;
}

SDL_Texture* CGfxSdlBackend::Find(ZanGfxNativeTex tex) const {
  const auto it = m_Textures.find(tex);
  return it == m_Textures.end() ? nullptr : it->second;
}

void CGfxSdlBackend::DestroyTexture(ZanGfxNativeTex tex) {
  const auto it = m_Textures.find(tex);
  if (it != m_Textures.end()) {
    SDL_DestroyTexture(it->second);
    m_Textures.erase(it);
  }
  if (tex == m_nBackBuffer) {
    m_nBackBuffer = 0;
    m_bDirect = false;
  }
}

bool CGfxSdlBackend::Upload(ZanGfxNativeTex tex, const RECT& rect, const uint32_t* pixels,
                            int pitchBytes) {
  m_Pacer.FrameBegun();
  SDL_Texture* texture = Find(tex);
  const SDL_Rect area = ToSdl(rect);
  return texture != nullptr && SDL_UpdateTexture(texture, &area, pixels, pitchBytes) == 0;
}

bool CGfxSdlBackend::LockPixels(ZanGfxNativeTex tex, const RECT& rect, uint32_t** pixels,
                                int* pitchBytes) {
  SDL_Texture* texture = Find(tex);
  const SDL_Rect area = ToSdl(rect);
  void* locked = nullptr;
  // Locking also runs the draws still queued that read the texture.
  if (!m_bSoftware || texture == nullptr ||
      SDL_LockTexture(texture, &area, &locked, pitchBytes) != 0) {
    return false;
  }
  *pixels = static_cast<uint32_t*>(locked);
  return true;
}

void CGfxSdlBackend::UnlockPixels(ZanGfxNativeTex tex) {
  if (SDL_Texture* texture = Find(tex)) {
    SDL_UnlockTexture(texture);
  }
}

SDL_Texture* CGfxSdlBackend::TargetOf(ZanGfxNativeTex tex) const {
  return m_bDirect && tex == m_nBackBuffer ? nullptr : Find(tex);
}

bool CGfxSdlBackend::CanDrawToWindow(SDL_Texture* backBuffer) const {
  int width = 0;
  int height = 0;
  int outputWidth = 0;
  int outputHeight = 0;
  return m_bSoftware && SDL_QueryTexture(backBuffer, nullptr, nullptr, &width, &height) == 0 &&
         SDL_GetRendererOutputSize(m_pRenderer, &outputWidth, &outputHeight) == 0 &&
         width == outputWidth && height == outputHeight;
}

bool CGfxSdlBackend::SetTarget(ZanGfxNativeTex target) {
  m_nTarget = target;
  return m_pRenderer != nullptr && SDL_SetRenderTarget(m_pRenderer, TargetOf(target)) == 0;
}

bool CGfxSdlBackend::SetClip(const RECT* rect) {
  if (m_pRenderer == nullptr) {
    return false;
  }
  if (rect == nullptr) {
    return SDL_RenderSetClipRect(m_pRenderer, nullptr) == 0;
  }
  const SDL_Rect area = ToSdl(*rect);
  return SDL_RenderSetClipRect(m_pRenderer, &area) == 0;
}

bool CGfxSdlBackend::Fill(const RECT& rect, uint32_t argb) {
  if (m_pRenderer == nullptr) {
    return false;
  }
  m_Pacer.FrameBegun();
  // SDL's clear ignores the clip rectangle, so clears are filled rectangles without blending.
  SDL_SetRenderDrawBlendMode(m_pRenderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(m_pRenderer, static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8),
                         static_cast<Uint8>(argb), static_cast<Uint8>(argb >> 24));
  const SDL_Rect area = ToSdl(rect);
  return SDL_RenderFillRect(m_pRenderer, &area) == 0;
}

bool CGfxSdlBackend::DrawTriangles(ZanGfxNativeTex tex, const ZanGfxVertex* vertices,
                                   int count) {
  if (m_pRenderer == nullptr) {
    return false;
  }
  m_Pacer.FrameBegun();
  SDL_Texture* texture = Find(tex);
  int texWidth = 0;
  int texHeight = 0;
  if (texture != nullptr) {
    SDL_QueryTexture(texture, nullptr, nullptr, &texWidth, &texHeight);
  }
  // Sprite quads without shear go as copies and the rest as geometry, in their order. SDL's
  // software triangle filler samples whole texels and never the last one of a span (a 2x1
  // texture turned by a quarter shows only its first texel); only unturned quads escape it,
  // as SDL copies those itself.
  bool drawn = true;
  int run = 0;
  for (int i = 0; i + 6 <= count; i += 6) {
    GfxSpriteCopy copy;
    if (texture == nullptr || !GfxAsSpriteCopy(vertices + i, texWidth, texHeight, &copy)) {
      continue;
    }
    drawn = DrawGeometry(m_pRenderer, texture, vertices + run, i - run) && drawn;
    drawn = GfxDrawSpriteCopy(m_pRenderer, texture, copy, m_bSoftware ? &m_TurnedCopy : nullptr) &&
            drawn;
    run = i + 6;
  }
  return DrawGeometry(m_pRenderer, texture, vertices + run, count - run) && drawn;
}

bool CGfxSdlBackend::Present(ZanGfxNativeTex backBuffer) {
  m_Pacer.FrameBegun();
  SDL_Texture* texture = Find(backBuffer);
  if (m_pRenderer == nullptr || texture == nullptr ||
      SDL_SetRenderTarget(m_pRenderer, nullptr) != 0) {
    return false;
  }
  // Off for the copy, and for the next frame when it is drawn straight into the window too.
  SDL_RenderSetClipRect(m_pRenderer, nullptr);
  bool copied = true;
  // A frame drawn straight into the window is already there.
  if (!m_bDirect || backBuffer != m_nBackBuffer) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    copied = SDL_RenderCopy(m_pRenderer, texture, nullptr, nullptr) == 0;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  }
  SDL_RenderPresent(m_pRenderer);
  m_Pacer.AfterPresent();
  m_nBackBuffer = backBuffer;
  m_bDirect = CanDrawToWindow(texture);
  return copied && SetTarget(m_nTarget);
}

bool CGfxSdlBackend::ReadPixels(ZanGfxNativeTex target, const RECT& rect, uint32_t* out,
                                int pitchBytes) {
  if (m_pRenderer == nullptr) {
    return false;
  }
  const ZanGfxNativeTex previous = m_nTarget;
  SDL_Rect clip{};
  SDL_RenderGetClipRect(m_pRenderer, &clip);
  const bool clipped = SDL_RenderIsClipEnabled(m_pRenderer) == SDL_TRUE;
  const SDL_Rect area = ToSdl(rect);
  const bool read = SetTarget(target) &&
                    SDL_RenderReadPixels(m_pRenderer, &area, SDL_PIXELFORMAT_ARGB8888, out,
                                         pitchBytes) == 0;
  SetTarget(previous);
  SDL_RenderSetClipRect(m_pRenderer, clipped ? &clip : nullptr);
  return read;
}

void GfxQuitSdlForTests() { SDL_Quit(); }
