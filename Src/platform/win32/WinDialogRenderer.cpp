/*
 * Draws the widget library's output into a box's window through SDL. Open must succeed before
 * UploadFont, and both before Draw. UploadFont hands its texture to the font atlas, and the
 * texture comes back as the texture id of the draw commands that use it.
 */
#include "platform/win32/WinDialogRenderer.h"

#include <SDL.h>
#include <imgui.h>

#include <cstring>

namespace {

// The dummy and offscreen drivers show nothing, and a null name means video was not started.
bool IsRealDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, "dummy") != 0 &&
         std::strcmp(driver, "offscreen") != 0;
}

void DrawList(SDL_Renderer* renderer, const ImDrawList& list) {
  const ImDrawVert* vertices = list.VtxBuffer.Data;
  for (const ImDrawCmd& cmd : list.CmdBuffer) {
    // ClipRect holds two corners, SDL wants a size: 10, 20, 110, 50 becomes 100 by 30 at 10, 20.
    const SDL_Rect clip{static_cast<int>(cmd.ClipRect.x), static_cast<int>(cmd.ClipRect.y),
                        static_cast<int>(cmd.ClipRect.z - cmd.ClipRect.x),
                        static_cast<int>(cmd.ClipRect.w - cmd.ClipRect.y)};
    if (clip.w <= 0 || clip.h <= 0) {
      continue;
    }
    SDL_RenderSetClipRect(renderer, &clip);
    // A command's indices count from its VtxOffset, so the vertex pointer moves on by that much
    // and the vertex count shrinks with it.
    const ImDrawVert* first = vertices + cmd.VtxOffset;
    constexpr int kStride = static_cast<int>(sizeof(ImDrawVert));
    SDL_RenderGeometryRaw(
        renderer, static_cast<SDL_Texture*>(cmd.TextureId), &first->pos.x, kStride,
        reinterpret_cast<const SDL_Color*>(&first->col), kStride, &first->uv.x, kStride,
        list.VtxBuffer.Size - static_cast<int>(cmd.VtxOffset), list.IdxBuffer.Data + cmd.IdxOffset,
        static_cast<int>(cmd.ElemCount), static_cast<int>(sizeof(ImDrawIdx)));
  }
}

}  // namespace

CWinDialogRenderer::~CWinDialogRenderer() {
  // The texture belongs to the renderer, so it goes first.
  if (m_pFont != nullptr) {
    SDL_DestroyTexture(m_pFont);
  }
  if (m_pRenderer != nullptr) {
    SDL_DestroyRenderer(m_pRenderer);
  }
}

bool CWinDialogRenderer::Open(void* nativeWindow) {
  if (nativeWindow == nullptr || !IsRealDisplay()) {
    return false;
  }
  auto* window = static_cast<SDL_Window*>(nativeWindow);
  m_pRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (m_pRenderer == nullptr) {
    // Software rendering is the fallback when no accelerated renderer can be made.
    m_pRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  return m_pRenderer != nullptr;
}

bool CWinDialogRenderer::UploadFont() {
  unsigned char* pixels = nullptr;
  int width = 0;
  int height = 0;
  ImGuiIO& io = ImGui::GetIO();
  io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
  m_pFont = SDL_CreateTexture(m_pRenderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width,
                              height);
  if (m_pFont == nullptr) {
    return false;
  }
  // The pitch is four bytes for each pixel of a row.
  SDL_UpdateTexture(m_pFont, nullptr, pixels, width * 4);
  // Glyph shapes are in the alpha channel; without blending, letters would show as solid blocks.
  SDL_SetTextureBlendMode(m_pFont, SDL_BLENDMODE_BLEND);
  io.Fonts->SetTexID(m_pFont);
  return true;
}

void CWinDialogRenderer::Draw(const ImDrawData& data) {
  SDL_SetRenderDrawColor(m_pRenderer, 240, 240, 240, 255);
  SDL_RenderSetClipRect(m_pRenderer, nullptr);
  SDL_RenderClear(m_pRenderer);
  for (int i = 0; i < data.CmdListsCount; ++i) {
    DrawList(m_pRenderer, *data.CmdLists[i]);
  }
  SDL_RenderSetClipRect(m_pRenderer, nullptr);
  SDL_RenderPresent(m_pRenderer);
}
